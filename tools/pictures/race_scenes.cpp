/*
 * Stages a race without the game's own loop and grabs pictures of it. RaceView's constructor fills
 * the game's globals with pictures, a built-in track and a field of cars, and its destructor
 * clears or restores them, so a second view in one process starts afresh. Place sets the cars
 * along the racing line, Step moves them and the clocks on, Frame renders, and the Draw methods
 * combine these. The HUD is drawn through a global hook that SetUpHud installs, so a picture
 * depends on what earlier calls left behind.
 */
#include <cmath>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/surroundings/blur.h"
#include "car/surroundings/particle.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/font_text.h"
#include "config/race_options.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/stream.h"
#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/car_panels.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "race/draw/render.h"
#include "race/draw/resident_pictures.h"
#include "race/grid.h"
#include "race/hud/pit_panel.h"
#include "race/hud/race_info.h"
#include "race/hud/race_panels.h"
#include "race/hud/start_lights.h"
#include "scenes.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"

namespace scenes {

namespace {

// Radians in one degree; dividing by it turns an angle from atan2 into degrees.
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// How far a car moves along the racing line per step, in track pixels.
constexpr float kStepLength = 7.0f;

// The path is relative to gAppLoc, so this works only once the constructor has pointed that at the
// source tree's data folder.
gfx::ImageRef FromData(const std::string &path) {
    return gfx::LoadImage(gAppLoc + path);
}

// The first track-level column and row with a tile lie 10 pixels from the minimap's corner.
void SetMiniMapOffsets(TTrack &t) {
    // -1 means not found yet. No real offset can equal it, because 10 - 16 * n is always even. A
    // track without such tiles keeps -1 in both.
    t.mapoffsetx = t.mapoffsety = -1;
    for (int c = 0; c < kTrackW && t.mapoffsetx == -1; ++c)
        for (int r = 0; r < kTrackH; ++r)
            if (t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)].id > -1) {
                // With the first tile in column 3 this is 10 - 48 = -38, and that column, 16 * 3 =
                // 48 pixels in, lands at 10. The break leaves only the inner loop; the outer one
                // stops on its own condition.
                t.mapoffsetx = 10 - 16 * c;
                break;
            }
    // A second scan with the rows outermost, since the topmost tile need not be in the leftmost
    // column.
    for (int r = 0; r < kTrackH && t.mapoffsety == -1; ++r)
        for (int c = 0; c < kTrackW; ++c)
            if (t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)].id > -1) {
                t.mapoffsety = 10 - 16 * r;
                break;
            }
}

} // namespace

// The initialisers save the globals before the body overwrites them. The display must already be
// open, as the screen size is read from it.
RaceView::RaceView()
    : savedAppLoc_(gAppLoc), savedScreenW_(screenW), savedScreenH_(screenH), savedOriginX_(originx),
      savedOriginY_(originy) {
    gAppLoc = KV_SOURCE_DIR "/data/";
    screenW = gfx::DisplayWidth();
    screenH = gfx::DisplayHeight();
    input::UseFeed(true);
    fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
    fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
    SetUpRacePanels();
    img_HiLite = FromData("Media/Cars/HiLite.png");
    gfx::MidHandleImage(img_HiLite);
    img_Speedo = FromData("Media/Interface/Speedo.png");
    img_Needle = FromData("Media/Interface/Needle.png");
    gfx::SetImageHandle(img_Needle, 15, 33);
    img_SpeedBlocks = gfx::LoadAnimImage(gAppLoc + "Media/Interface/SpeedBlocks.png", 38, 38, 0, 9);
    img_Damage = FromData("Media/Interface/Damage.png");
    img_Fuel = FromData("Media/Interface/Fuel.png");
    img_TyreSmall_Soft = FromData("Media/Interface/TyreSmall_Dry.png");
    img_TyreSmall_Hard = FromData("Media/Interface/TyreSmall_Hard.png");
    img_TyreSmall_Wet = FromData("Media/Interface/TyreSmall_Wet.png");
    img_TyreSoft = FromData("Media/Interface/Tyre_Dry.png");
    img_TyreHard = FromData("Media/Interface/Tyre_Hard.png");
    img_TyreWet = FromData("Media/Interface/Tyre_Wet.png");
    TParticle::SetUpParticleImage();
    dashboardLabels = {"Gear", "Throttle", "Brake", "Boost", true};

    // No career database here: the garages show no team, as a game without teams would, rather
    // than every frame asking the database for them.
    if (!TTeam::list) {
        TTeam::list.emplace();
        // Marks the list as made here, so the destructor drops it but leaves one that was there
        // before.
        ownTeams_ = true;
    }
    track = TTrack::Create();
    std::vector<unsigned char> bytes;
    // Without the track no cars are made, and the null track makes Ready answer false.
    if (!io::LoadBytes("incbin::Inc/Track_" + std::to_string(kTrack) + ".trk", bytes)) {
        track.reset();
        return;
    }
    DecodeTrack(*track, bytes.data(), bytes.size());
    // The cars read the surfaces, which a track loaded by the game brings with it.
    track->tileset->LoadPatterns();
    SetMiniMapOffsets(*track);
    track->mode = CMODE_DRIVING;
    track->racestatus = CRACE_RUNNING;

    // Two cars of each team, one behind the other along the racing line from its start; the
    // player drives the fifth.
    TCar::list.emplace();
    // Ids and positions count from 1, so the car at index 4, the only one with controller 1, has
    // driver id 5, which EnterGrid relies on.
    for (int i = 0; i < kCars; ++i) {
        auto car = std::make_shared<TCar>();
        car->controller = i == 4 ? 1 : 0;
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->id = i + 1;
        car->mydriver->name = "Driver " + std::to_string(i + 1);
        car->mydriver->shortname = "DRV" + std::to_string(i + 1);
        car->slot = i;
        // Index 4 gets Car_3a and index 5 Car_3b: the halved index picks the team, the remainder
        // its car.
        gfx::ImageRef picture =
            FromData("Media/Cars/Car_" + std::to_string(i / 2 + 1) + (i % 2 == 0 ? "a" : "b") + ".png");
        gfx::MidHandleImage(picture);
        SetCarPicture(*car, std::move(picture));
        car->position = i + 1;
        car->fuel = 80.0f - static_cast<float>(i);
        car->tyrewear = 90.0f;
        // Runs through 0, 10, 20, 30 and 40 and starts again, so the field shows different states
        // of damage.
        car->damage = static_cast<float>(i % 5) * 10.0f;
        car->tyretype = i % 3;
        car->speed = 7.0f;
        car->gear = 5;
        car->revs = 0.8f;
        car->gassing = 1;
        car->kers = 60.0f;
        TCar::list->push_back(car);
        // Integer division gives both cars of a team the same distance. Each pair starts 64 pixels
        // behind the one before it, with the first pair farthest along.
        along_.push_back(static_cast<float>(kCars / 2 - i / 2) * 64.0f);
    }
    // The first call puts the cars on the line and the second moves them one step, so the old
    // position is a point on the line too and not the car's initial one.
    Place(0.0f);
    Place(kStepLength);
    UpdateOrigin();
    UpdateOrigin();
    // As the race loop does before its first frame.
    MakeRacePicturesResident();
}

// Runs after a failed load as well, when there is no track and no car list was made. The saved
// globals go back after the race state has been cleared.
RaceView::~RaceView() {
    ResetRaceHudState();
    ResetLocaleState();
    keystring.fill(std::string());
    TCar::list.reset();
    ResetCarLooks();
    track.reset();
    if (ownTeams_) {
        TTeam::list.reset();
    }
    fnt_Small.reset();
    fnt_Medium.reset();
    ResetRaceDrawState();
    ResetDrawHooks();
    TParticle::imgSpark.reset();
    TParticle::imgSmoke.reset();
    TParticle::imgBits.reset();
    input::UseFeed(false);
    TTileSet::selectedtile = 0;
    originx = savedOriginX_;
    originy = savedOriginY_;
    gAppLoc = savedAppLoc_;
    screenW = savedScreenW_;
    screenH = savedScreenH_;
}

// Must be asked before drawing: the Draw methods use the track without testing it.
bool RaceView::Ready() const {
    return track != nullptr && track->l_waypoints.size() > 2;
}

// Moves each car on by a distance and works out its position afresh from its total in along_,
// which has one entry per car in list order.
void RaceView::Place(float advance) {
    const WayPointList &line = track->l_waypoints;
    const size_t points = line.size();
    for (size_t i = 0; i < TCar::list->size(); ++i) {
        TCar &car = *(*TCar::list)[i];
        along_[i] += advance;
        // Walk the line from its first point by the car's distance.
        float left = along_[i];
        size_t k = 0;
        // With no points in the line the loop does not run, and these values stand for a line from
        // the corner heading right.
        float ax = 0, ay = 0, dx = 1, dy = 0;
        // The index wraps, so the line is a closed loop. The guard ends the walk after four
        // rounds, for instance when every segment has length zero.
        for (size_t guard = 0; guard < points * 4; ++guard, k = (k + 1) % points) {
            const TWayPoint &a = *line[k], &b = *line[(k + 1) % points];
            ax = static_cast<float>(a.x);
            ay = static_cast<float>(a.y);
            dx = static_cast<float>(b.x) - ax;
            dy = static_cast<float>(b.y) - ay;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A segment of length zero is passed over, which also keeps the division below from
            // dividing by zero.
            if (length > 0.0f && left <= length) {
                dx /= length;
                dy /= length;
                break;
            }
            // With segments of 100 and 80 and a distance of 150, the first leaves 50, and the walk
            // stops 50 pixels into the second.
            left -= length;
        }
        // Saved before the new position is written, so the car keeps where it was one step ago.
        car.oldx = car.x;
        car.oldy = car.y;
        // Side by side in pairs, as they would run in a pack.
        const float side = (i % 2 == 0 ? -1.0f : 1.0f) * 20.0f;
        // (dx, dy) has length one here and (-dy, dx) is at right angles to it. On a line heading
        // right, the even car sits 20 pixels above it and the odd one 20 below.
        car.x = ax + dx * left - dy * side;
        car.y = ay + dy * left + dx * side;
        // In degrees: 0 for a line heading right and 90 for one heading down the y axis.
        car.direction = std::atan2(dy, dx) / kDegrees;
    }
}

namespace {

// The session around the player's panels as a race in its fourth lap would have it.
struct HudScene {
    // Loaded by SetUpHud and handed to the panels at each draw.
    gfx::ImageRef forecast;
    // Set from the view's clock by SetUpHud and advanced with it in Step.
    int clock = 0;
};

// One scene shared by Step, SetUpHud and the draw hook, which takes no arguments and so cannot be
// handed it.
HudScene &Hud() {
    static HudScene scene;
    return scene;
}

} // namespace

void RaceView::Step() {
    Place(kStepLength);
    // Damaged cars smoke and every car runs fast enough to leave a blur trail.
    clock_ += 25;
    // The HUD's clock runs with the race, so the running lap time changes every step as it does
    // in the game.
    Hud().clock += 25;
    // After the cars have moved and the clock has advanced, since particles and blur are made from
    // both.
    for (const TCarRef &car : *TCar::list) {
        UpdateCarParticles(*car, clock_, 0.0f);
        UpdateCarBlur(*car, clock_);
    }
    // Last, so that the view follows where the cars now are.
    UpdateOrigin();
}

// Moves nothing itself; it draws the state that Step or a caller has left.
void RaceView::Frame(float tween) {
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    Render(tween);
}

// Sets mode and view first, then the scale, then the tile size derived from it, and only then
// steps. The cars are therefore 14 pixels farther on in each picture.
gfx::PixmapRef RaceView::DrawRace(int view) {
    OpView = view;
    track->mode = CMODE_DRIVING;
    track->editing = 0;
    UpdateTrackScale(*track);
    track->tilesize = track->mastertilesize * track->scale;
    // Two steps, so that both origins follow the car at this scale.
    Step();
    Step();
    Frame(0.5f);
    return GrabScreen();
}

gfx::PixmapRef RaceView::DrawInfoPanels() {
    for (const TCarRef &car : *TCar::list) {
        car->infoalpha = 2.0f;
    }
    gfx::PixmapRef picture = DrawRace(2);
    // Cleared again so that the next picture does not show the panels.
    for (const TCarRef &car : *TCar::list) {
        car->infoalpha = 0.0f;
    }
    return picture;
}

// Shows the same track in editor mode and then returns to driving. The origin is not put back;
// DrawRace's steps bring it to the car again.
gfx::PixmapRef RaceView::DrawEditor() {
    track->mode = CMODE_EDITOR;
    track->editing = 1;
    track->editlevel = 5;
    UpdateTrackScale(*track);
    track->tilesize = track->mastertilesize * track->scale;
    // The start of the racing line in the middle of the screen.
    const TWayPoint &first = *track->l_waypoints.front();
    // On a screen 800 wide with the point at x = 500 this is -100, which brings the point to 400.
    originx = static_cast<float>(screenW / 2 - first.x);
    originy = static_cast<float>(screenH / 2 - first.y);
    UpdateOrigin();
    UpdateOrigin();
    input::TestFeed().MouseMove(screenW / 2 + 40, screenH / 2 + 60);
    Frame(0.0f);
    gfx::PixmapRef picture = GrabScreen();
    track->mode = CMODE_DRIVING;
    track->editing = 0;
    return picture;
}

namespace {

// Runs as the drawInfo hook. It looks the player up at each draw instead of keeping a pointer, and
// draws nothing when no car has controller 1.
void DrawSceneInfo() {
    TCar *player = nullptr;
    for (const TCarRef &car : *TCar::list)
        if (car->controller == 1)
            player = car.get();
    if (!player)
        return;
    RaceInfoLinks links;
    links.gameClock = Hud().clock;
    links.myDriverId = player->mydriver->id;
    links.panelAlpha = 0.8f;
    links.cloud = 88;
    links.cloudinc = 1;
    links.forecastPicture = Hud().forecast;
    DrawCarInfo(*player, links);
    // Tested at draw time, so one hook serves both the race and the pit menu.
    if (track->mode == CMODE_PITSTOP)
        DrawPitPanel();
}

// Called anew for each HUD picture, so the player's values below are the same whatever was drawn
// before. The language must be loaded and chosen before the key names and labels are set up.
void SetUpHud(int clock) {
    LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
    SetCurrentLocale("en");
    SetUpKeyNames();
    // The panels' words are looked up again, in the language just loaded.
    hudLabels = RaceInfoLabels{};
    img_RecordStar = gfx::LoadImage(gAppLoc + "Media/Interface/Star.png");
    img_TyreTread = gfx::LoadImage(gAppLoc + "Media/Interface/Tyre_Tread.png");
    img_Kers = gfx::LoadImage(gAppLoc + "Media/Interface/KERS.png");
    // The handle is set only if the picture loaded.
    if (img_Kers)
        gfx::MidHandleImage(img_Kers);
    Hud().forecast = gfx::LoadAnimImage(gAppLoc + "Media/Weather/Forecast.png", 40, 32, 0, 4);
    Hud().clock = clock;
    // Captures nothing, so unlike the hook in EnterGrid it holds no pointer to a view.
    GetDrawHooks().drawInfo = [] { DrawSceneInfo(); };
    track->totallaps = 10;
    // Equal to the player's best lap below, and the player is entered as its holder, so the panels
    // agree with each other.
    track->laprecord = 83120;
    for (const TCarRef &car : *TCar::list) {
        if (car->controller != 1)
            continue;
        car->position = 3;
        car->lapscomplete = 3;
        // Counted back from the clock, so the running lap stands at 41234. DrawRace's two steps
        // add 50, and its picture has 41284.
        car->lapstarttime = clock - 41234;
        car->lastlaptime = 84512;
        car->bestlaptime = 83120;
        car->tyrewear = 58.0f;
        car->tyretype = 0;
        car->fuel = 34.0f;
        track->lapholder = car->mydriver->id;
    }
}

} // namespace

gfx::PixmapRef RaceView::DrawRaceHud() {
    SetUpHud(clock_);
    return DrawRace(2);
}

// Takes no step and sets neither view nor scale, so it shows the cars where the last picture left
// them. The pit values must be in place before Frame.
gfx::PixmapRef RaceView::DrawPitMenu() {
    SetUpHud(clock_);
    track->mode = CMODE_PITSTOP;
    track->pitstop_op = 2;
    track->pitstop_fuel = 71.0f;
    track->pitstop_tyre = 3;
    track->pitstop_kers = 1;
    Frame(1.0f);
    gfx::PixmapRef picture = GrabScreen();
    track->mode = CMODE_DRIVING;
    return picture;
}

} // namespace scenes

namespace scenes {

// Changes global state that LeaveGrid undoes, so the two belong in pairs: a second entry without
// leaving would save 5 as the id to restore.
void RaceView::EnterGrid(bool setUpMenu) {
    SetUpHud(clock_);
    // The capture copies the id now, before the next line overwrites it.
    restoreDriverId_ = [saved = gMyDriverId] { gMyDriverId = saved; };
    gMyDriverId = 5; // the fifth car, the player's
    track->racestatus = CRACE_GRID;
    for (size_t i = 0; i < TCar::list->size(); ++i) {
        TCar &car = *(*TCar::list)[i];
        // Back to list order before the grid is laid out, which also undoes the third place
        // SetUpHud has just given the player.
        car.position = static_cast<int>(i) + 1;
        car.speed = 0.0f;
    }
    ResetStartingPositions();
    // With old and present position equal, the cars stand still whatever tween the frame uses.
    for (const TCarRef &car : *TCar::list) {
        car->oldx = car->x;
        car->oldy = car->y;
    }
    UpdateOrigin();
    UpdateOrigin();
    // Three lights lit of five, the controls box beside them; in the set-up menu its panel instead.
    track->gridstarttime = clock_ - 5500;
    track->rnd_racestart = 1000;
    lightsounds = 3;
    // Holds this view's pointer, so LeaveGrid must replace the hook before the view goes. The
    // lights appear only in driving mode; in the set-up menu DrawSceneInfo adds the pit panel.
    GetDrawHooks().drawInfo = [this] {
        DrawSceneInfo();
        if (track->mode == CMODE_DRIVING) {
            StartLightsLinks links;
            links.gameClock = clock_;
            DrawStartLights(*track, links);
        }
    };
    OpView = 2;
    track->mode = setUpMenu ? CMODE_PITSTOP : CMODE_DRIVING;
    track->pitstop_op = 2;
    track->pitstop_fuel = 71.0f;
    track->pitstop_tyre = 3;
    track->pitstop_kers = 1;
    // After mode and view are set, in the same order as in DrawRace.
    UpdateTrackScale(*track);
    track->tilesize = track->mastertilesize * track->scale;
}

// The cars keep their grid places and zero speed, so running pictures are best drawn before the
// grid, as DrawHud does.
void RaceView::LeaveGrid() {
    GetDrawHooks().drawInfo = [] { DrawSceneInfo(); };
    // Empty unless EnterGrid has run, in which case the driver id is put back once and then
    // forgotten.
    if (restoreDriverId_)
        restoreDriverId_();
    restoreDriverId_ = nullptr;
    track->racestatus = CRACE_RUNNING;
    track->mode = CMODE_DRIVING;
}

// Draws without a step, because Step would move the cars off the grid and back onto the racing
// line.
gfx::PixmapRef RaceView::DrawGrid() {
    EnterGrid(false);
    Frame(1.0f);
    gfx::PixmapRef picture = GrabScreen();
    LeaveGrid();
    return picture;
}

} // namespace scenes
