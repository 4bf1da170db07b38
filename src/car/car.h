#pragma once
// One car of a session and the class-wide list of all of them. The fields are the shared
// vocabulary of the car model, its surroundings, the race rules, drawing, replays and online play.
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/car_controls.h"
#include "car/replay_frame.h"

class TDriver;
class TWayPoint;
class CarParticles;
class BlurTrail;
struct CarVoices;

struct CarOptions;
struct CarStateMessage;
struct CarInfoMessage;

// A cosine and a sine worked out from one angle, kept with the angle's bits. A car holding its
// line keeps its heading to the bit for step after step, and the same angle always gives the
// same two numbers, so they are worked out again only when the angle changes.
struct KeptTrig {
    std::uint32_t angle = 0;
    bool known = false;
    double cos = 0.0;
    double sin = 0.0;

    // Whether the numbers kept are the given angle's; if not, the caller works them out and
    // keeps them with Keep.
    bool For(float a) const { return known && angle == std::bit_cast<std::uint32_t>(a); }
    void Keep(float a, double c, double s) {
        angle = std::bit_cast<std::uint32_t>(a);
        known = true;
        cos = c;
        sin = s;
    }
};

// A look-ahead circle: distance ahead, angle from the heading in degrees, size, each per unit of
// speed; and where the last test placed it and whether it hit.
class TCollCircle {
public:
    float distance = 0.0f;
    float angle = 0.0f;
    float size = 0.0f;
    int myx = 0;
    int myy = 0;
    float mysize = 0.0f;
    int mystate = 0;
    // The cosine and sine of the heading the circle was last placed at, its angle added.
    KeptTrig heading;
    static std::shared_ptr<TCollCircle> Create(float distance, float angle, float size);
};

class TCar;
using TCarRef = std::shared_ptr<TCar>;

class TCar {
public:
    int lastsendcar = 0;
    int lastsendcarinfo = 0;
    int randno = 0;
    // Order of making in the run (1 for the first car). Orders that find two cars level on every
    // key fall back on it, so the outcome is the same on every run and every machine.
    int serial = 0;
    // Order of making in the session, from 0: drawing and the HUD keep what they show of the
    // car under it.
    int slot = 0;
    // The car's smoke, dust and spray, and its speed blur: fixed pools that the surroundings make
    // at their first use; none until then.
    std::shared_ptr<CarParticles> l_particles;
    std::shared_ptr<BlurTrail> l_blur;
    int lastparticle = 0;
    int lastblur = 0;
    int controller = 0; // 0 computer, 1 local player, 2 remote player
    std::shared_ptr<TDriver> mydriver;
    std::string sportsname;
    float lapstartdamage = 0.0f;
    float damage = 0.0f;
    float fuel = 0.0f;
    float fuellastlap = 0.0f;
    float fuelconsumption = 0.0f;
    int tyretype = 0; // 0 soft, 1 hard, 2 wet
    float tyrewear = 0.0f;
    float kers = 0.0f;
    // The player's or the remote player's controls for this step; a computer driver leaves them.
    CarControls controls;
    int gassing = 0;  // 1 accelerating, 0 coasting, -1 braking
    int steering = 0; // -1 left, 0 none, 1 right
    int boost = 0;
    int pitting = 0;
    int pitstop = 0; // 0, or the game-clock time of the stop plus 1
    int lastpitstop = -100000;
    int pittimedisplay = -100000;
    int position = 0;
    int pittime = 0;
    int minimumpit = 0;
    int lastwallcollision = 0;
    int qualifyorder = 0;
    float slipstream = 0.0f;
    int nocollision = 0;
    int colr = 0;
    int colg = 0;
    int colb = 0;
    // Which of its team's two cars it is painted as: 1 or 2, 0 for neither. The race drawing
    // keeps the picture, chosen by this, the team or the sports car's name.
    int livery = 0;
    float x = 100.0f;
    float y = 100.0f;
    // False while the car still stands where it was made, off the track: the editor's cars until
    // a grid slot or a test drive puts them on it. The minimap leaves such a car out.
    bool placed = true;
    float oldx = 100.0f;
    float oldy = 100.0f;
    float xvel = 0.0f;
    float yvel = 0.0f;
    float speed = 0.0f;
    float drift = 0.0f;
    float steer = 0.0f;
    float direction = 0.0f;
    float olddirection = 0.0f;
    int terrain = 0; // 0 blank, 1 tarmac, 2 rumble, 3 grass, 4 gravel, 5 pit lane
    int oldterrain = 0;
    std::shared_ptr<std::vector<TReplayFrame>> l_ReplayFrames; // grown in large blocks, not per frame
    int link_CurrentFrame = -1;                                // index into l_ReplayFrames, -1 for none
    float gsteer = 0.0f;
    float gx = 100.0f;
    float gy = 100.0f;
    float oldgx = 100.0f;
    float oldgy = 100.0f;
    float gdirection = 0.0f;
    std::shared_ptr<std::vector<TReplayFrame>> l_GhostLap;
    int link_CurrentGhostFrame = -1;
    int lapscomplete = -1;
    int lastqualifyinglap = -99;
    int lastwayline = 0;
    std::shared_ptr<TWayPoint> nextwp;
    float dir2wp = 0.0f;
    float limitspeed = 1.0f;
    float topspeed = 8.5f;
    float handling = 0.0f;
    float accel = 0.0f;
    float startaccel = 0.0f;
    int lapstarttime = 0;
    int lastlaptime = 0;
    int bestlaptime = 0;
    int lastlapmillisecs = 0;
    float infoalpha = 0.0f;
    std::string colour;
    // The car's channels, held for the sound out that plays them; none in a silent race.
    std::shared_ptr<CarVoices> voices;
    int gear = 0;
    float revs = 0.0f;
    int forecast = 0;
    int lastforecast = 0;
    int randomoffspell = 0;
    std::shared_ptr<TCollCircle> coll_fleft;
    std::shared_ptr<TCollCircle> coll_fright;
    std::shared_ptr<TCollCircle> coll_left;
    std::shared_ptr<TCollCircle> coll_right;
    std::shared_ptr<TCollCircle> coll_rleft;
    std::shared_ptr<TCollCircle> coll_rright;
    // The heading's cosine and sine as the motion works them out, straight on and square to
    // either side for the slide, and the computer driver's heading vector.
    KeptTrig motionahead;
    KeptTrig motionleft;
    KeptTrig motionright;
    KeptTrig lookahead;

    // Absent until the first car is made; emptied at the end of every session, never discarded.
    static std::optional<std::vector<TCarRef>> list;
    static int sortby;
    static int serialcount;
    static int slotcount;
    // Counts the sorts of the list over the whole run (never reset): what a comparison works out
    // about a car's place on the track holds until the next sort begins.
    static unsigned sortcount;
    static std::string folder;
    static int replaycarid;

    TCar();

    static int ClearAll();
    int Clear();

    static int Create(int controller, const std::shared_ptr<TDriver> &driver, const std::string &name);
    static TCarRef CreateReplayCar(int controller, const std::shared_ptr<TDriver> &driver);
    int LoadCarStats();
    int LoadDefaultColour(const std::string &key);

    static int UpdateAll();
    static int UpdatePositionsAll();
    static int UpdateInfoAlphaAll();
    int UpdateInfoAlpha();
    int Update();
    int ValidateDamage();
    // A remote player's car takes the state its player sent: the controls and motion, and half
    // the way to the position predicted there. Cars of this machine ignore the messages.
    void ReceiveState(const CarStateMessage &message);
    void ReceiveInfo(const CarInfoMessage &message);

    // The common physics after whichever driver gave the car its controls this step, and its
    // later stages, each of which can also run alone.
    void Physics(int road);
    void BurnFuelAndTyres(const CarOptions &options, float fuelload, float wetness);
    void CapSpeedAndTurn(float wetness, double power);
    void Motion(float wetness, double power);
    void SendState();

private:
    void ReadPlayerControls(float rate);
    // A remote player's controls become the car's steering, throttle and boost.
    void TakeRemoteControls();
    void TrackPlayerTarget();
};

// The car state of the run back to program start: no list, spawn counters at their first place.
void ResetCarState();
