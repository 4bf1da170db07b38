#pragma once
// The tuning file "Settings/Engine.ini": which copy each key comes from, the range it is read
// with, and the constants that the car model, the GUI and the race code keep from it.
#include <array>
#include <string>
#include <string_view>

// Car and computer-driver constants, read by LoadCarIni. They start at the built-in values (as
// the ranges clamp them) so that code running before LoadCarIni still sees sane numbers.
extern float CFUELWEIGHT;
extern float CFUEL_CONSUMPTION;
extern float CTYRE_WEAR_TARMAC;
extern float CTYRE_WEAR_RUMBLE;
extern float CTYRE_WEAR_GRASS;
extern float CTYRE_WEAR_GRAVEL;
extern float CTYRECHANGETIME;
extern float CKERSCHANGETIME;
extern float CHANDLING_STANDARD;
extern float CACCEL_STANDARD;
extern float CTOPSPEED_STANDARD;
extern float CSLIPSTREAM_MIN;
extern float CSLIPSTREAM_DIST;
extern float CSLIPSTREAM_GAIN;
extern float CSLIPSTREAM_ANGLE;
extern float CDRIFT;
extern float CFRIC_TARMAC;
extern float CFRIC_RUMBLE;
extern float CFRIC_GRASS;
extern float CFRIC_GRAVEL;
extern float CFRIC_PITLANE;
extern float CVOL_ENGINE;
extern float CDAMAGE_CARS;
extern float CDAMAGE_WALL;
extern float CCOMSPEED_EASY;
extern float CCOMSPEED_NORMAL;
extern float CCOMSPEED_HARD;

// GUI colours (six hexadecimal digits, lower case as the reader returns them): panel, button,
// text and pointer.
extern std::string CDEFCOL1;
extern std::string CDEFCOL2;
extern std::string CDEFCOL3;
extern std::string CDEFCOL4;
// The qualifying session's time limit in ms.
extern float CQUALIFYING_TIME;
// 1: race cars play the gear, top-speed and revving clips; 0: the single sports-engine clip.
extern int CSOUND_F1ENGINE;

// Which copy of the tuning file a key is read from.
enum class TuningCopy {
    Install, // always the install folder's copy
    Car,     // the mod's copy when a mod with its own file is chosen, else the built-in copy
    Game,    // the mod's copy when a mod with its own file is chosen, else the install folder's
};

struct TuningKey {
    std::string_view key;
    TuningCopy copy;
    bool text;
    float min;
    float max;
};

// Every key that the game reads, with its copy and range.
const TuningKey *FindTuningKey(std::string_view key);
// The tuning file of a copy. A chosen mod without its own Engine.ini counts as no mod.
std::string TuningFile(TuningCopy copy);

// A number key from its copy with its range (0 and a log line for a key that is not a tuning key).
float ReadTuning(std::string_view key);
// The same, truncated toward zero.
int ReadTuningInt(std::string_view key);
// A text key from its copy, in lower case.
std::string ReadTuningText(std::string_view key);
// `port` or `udpport`; a value outside 1..65535 counts as not set, so the built-in value
// applies, and 0 when that is no port either.
int ReadTuningPort(std::string_view key);

// Reads the 27 car and computer-driver constants from folder + "Settings/Engine.ini"; with no
// mod chosen (or a mod without its own tuning file) from the built-in copy instead.
void LoadCarIni(std::string_view folder);
// colpanel, colbutton, coltext and col4 into CDEFCOL1..CDEFCOL4.
void LoadGuiColours();
// Championship points for finishing positions 1..24 (entry 0 stays 0).
std::array<int, 25> ReadPointsAward();

// The look-ahead circles of one pair (front, side, rear): read at every car creation.
struct CollCircleKeys {
    float distance = 0;
    float angle = 0;
    float size = 0;
};
std::array<CollCircleKeys, 3> ReadCollisionCircleKeys();

// Every constant above back to the value the program starts with (tests that read several
// tuning files in one process).
void ResetTuning();
