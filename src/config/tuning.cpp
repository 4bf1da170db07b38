/*
 * Looks up tuning values by key and keeps the constants that other code reads directly. A single
 * lookup goes from FindTuningKey, which supplies the copy, kind and range, through TuningFile,
 * which turns the copy into a path, to the config reader. LoadCarIni chooses its file once and
 * then writes all car constants through the pointers in kCarKeys, and LoadGuiColours does the same
 * for the colours by single lookups. The constants hold their start values until a loader runs,
 * and ResetTuning restores them from a snapshot taken at program start.
 */
#include "config/tuning.h"

#include <vector>

#include "config/config_reader.h"
#include "config/debug_trace.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"

float CFUELWEIGHT = 10000.0f;
float CFUEL_CONSUMPTION = 0.0006f;
float CTYRE_WEAR_TARMAC = 0.0006f;
float CTYRE_WEAR_RUMBLE = 0.005f;
float CTYRE_WEAR_GRASS = 0.04f;
float CTYRE_WEAR_GRAVEL = 0.05f;
float CTYRECHANGETIME = 3000.0f;
float CKERSCHANGETIME = 3500.0f;
float CHANDLING_STANDARD = 2.1f;
float CACCEL_STANDARD = 0.11f;
float CTOPSPEED_STANDARD = 9.0f;
float CSLIPSTREAM_MIN = 0.85f;
float CSLIPSTREAM_DIST = 80.0f;
float CSLIPSTREAM_GAIN = 0.02f;
float CSLIPSTREAM_ANGLE = 25.0f;
float CDRIFT = 0.955f;
float CFRIC_TARMAC = 0.986f;
float CFRIC_RUMBLE = 0.983f;
float CFRIC_GRASS = 0.925f;
float CFRIC_GRAVEL = 0.915f;
float CFRIC_PITLANE = 0.975f;
float CVOL_ENGINE = 0.25f;
float CDAMAGE_CARS = 0.8f;
float CDAMAGE_WALL = 2.0f;
float CCOMSPEED_EASY = 2000.0f;
float CCOMSPEED_NORMAL = 4000.0f;
float CCOMSPEED_HARD = 6000.0f;

std::string CDEFCOL1 = "aaaaaa";
std::string CDEFCOL2 = "ffffff";
std::string CDEFCOL3 = "000000";
std::string CDEFCOL4 = "0000ff";
// Four minutes, in ms. The loaders below leave this value and the engine switch after it alone;
// only ResetTuning writes them here.
float CQUALIFYING_TIME = 240000.0f;
int CSOUND_F1ENGINE = 1;

namespace {

constexpr std::string_view kEngineIni = "Settings/Engine.ini";
// Joined with kEngineIni this gives "incbin::Inc/Settings/Engine.ini", the copy inside the
// program, so the car constants have a source that does not depend on files in the install folder.
constexpr std::string_view kBuiltInFolder = "incbin::Inc/";

// Ties a key to the global it fills, so that loading, taking the snapshot and resetting can share
// one list. A new entry also needs a row in kTuningKeys, because LoadCarIni uses the row it finds
// without testing for null.
struct CarKey {
    std::string_view key;
    float *target;
};

// In the order LoadCarIni reads them.
const CarKey kCarKeys[] = {
    {"fuelweight", &CFUELWEIGHT},
    {"fuelconsumption", &CFUEL_CONSUMPTION},
    {"tyreweartarmac", &CTYRE_WEAR_TARMAC},
    {"tyrewearrumble", &CTYRE_WEAR_RUMBLE},
    {"tyreweargrass", &CTYRE_WEAR_GRASS},
    {"tyreweargravel", &CTYRE_WEAR_GRAVEL},
    {"tyrechangetime", &CTYRECHANGETIME},
    {"kerschangetime", &CKERSCHANGETIME},
    {"handling_standard", &CHANDLING_STANDARD},
    {"accel_standard", &CACCEL_STANDARD},
    {"topspeed_standard", &CTOPSPEED_STANDARD},
    {"slipstream_min", &CSLIPSTREAM_MIN},
    {"slipstream_dist", &CSLIPSTREAM_DIST},
    {"slipstream_gain", &CSLIPSTREAM_GAIN},
    {"slipstream_angle", &CSLIPSTREAM_ANGLE},
    {"drift", &CDRIFT},
    {"fric_tarmac", &CFRIC_TARMAC},
    {"fric_rumble", &CFRIC_RUMBLE},
    {"fric_grass", &CFRIC_GRASS},
    {"fric_gravel", &CFRIC_GRAVEL},
    {"fric_pitlane", &CFRIC_PITLANE},
    {"enginevolume", &CVOL_ENGINE},
    {"damage_cars", &CDAMAGE_CARS},
    {"damage_wall", &CDAMAGE_WALL},
    {"comspeed_easy", &CCOMSPEED_EASY},
    {"comspeed_normal", &CCOMSPEED_NORMAL},
    {"comspeed_hard", &CCOMSPEED_HARD},
};

// What every tuning constant holds when the program starts, taken during static start-up from
// the definitions above (the same file, so they are set first); a reset puts them back.
struct StartValues {
    // Entry i belongs to kCarKeys[i]; ResetTuning relies on the two having the same order and
    // length.
    std::vector<float> cars;
    std::array<std::string, 4> colours;
    float qualifyingTime = 0.0f;
    int f1Engine = 0;
};

StartValues TakeStartValues() {
    StartValues start;
    for (const CarKey &car : kCarKeys) {
        start.cars.push_back(*car.target);
    }
    start.colours = {CDEFCOL1, CDEFCOL2, CDEFCOL3, CDEFCOL4};
    start.qualifyingTime = CQUALIFYING_TIME;
    start.f1Engine = CSOUND_F1ENGINE;
    return start;
}

// Being const, the snapshot stays the same however often the loaders overwrite the globals, so a
// reset can be repeated.
const StartValues kStartValues = TakeStartValues();

using C = TuningCopy;
constexpr bool kText = true;
constexpr bool kNumber = false;

// One row per key: name, copy, whether it is text, and the lowest and highest value. Text rows
// carry 0, 0 because their range is not used by ReadTuningText. The copy decides whether a mod can
// change a key: "udpport" is Install and stays out of its reach, while "port" is Game and follows
// the mod's file.
const TuningKey kTuningKeys[] = {
    {"saveloc", C::Install, kText, 0, 0},
    {"udpport", C::Install, kNumber, 0, 100000000},
    {"packetsendrate", C::Install, kNumber, 0, 9999},

    {"colpanel", C::Game, kText, 0, 0},
    {"colbutton", C::Game, kText, 0, 0},
    {"coltext", C::Game, kText, 0, 0},
    {"col4", C::Game, kText, 0, 0},
    {"panalpha", C::Game, kNumber, 0, 1},
    {"qualifyingtime", C::Game, kNumber, 10000, 1800000},
    {"sound_f1engine", C::Game, kNumber, 0, 1},
    {"seasonlength", C::Game, kNumber, 1, 100},
    {"careerlength", C::Game, kNumber, 1, 1000},
    {"showcollcircles", C::Game, kNumber, 0, 1},
    {"limitscroll", C::Game, kNumber, 0, 1},
    {"rainlight", C::Game, kNumber, 0, 1},
    {"raindrops", C::Game, kNumber, 100, 10000},
    {"port", C::Game, kNumber, 0, 100000000},
    {"proxy", C::Game, kText, 0, 0},
    {"points_01", C::Game, kNumber, 0, 9999},
    {"points_02", C::Game, kNumber, 0, 9999},
    {"points_03", C::Game, kNumber, 0, 9999},
    {"points_04", C::Game, kNumber, 0, 9999},
    {"points_05", C::Game, kNumber, 0, 9999},
    {"points_06", C::Game, kNumber, 0, 9999},
    {"points_07", C::Game, kNumber, 0, 9999},
    {"points_08", C::Game, kNumber, 0, 9999},
    {"points_09", C::Game, kNumber, 0, 9999},
    {"points_10", C::Game, kNumber, 0, 9999},
    {"points_11", C::Game, kNumber, 0, 9999},
    {"points_12", C::Game, kNumber, 0, 9999},
    {"points_13", C::Game, kNumber, 0, 9999},
    {"points_14", C::Game, kNumber, 0, 9999},
    {"points_15", C::Game, kNumber, 0, 9999},
    {"points_16", C::Game, kNumber, 0, 9999},
    {"points_17", C::Game, kNumber, 0, 9999},
    {"points_18", C::Game, kNumber, 0, 9999},
    {"points_19", C::Game, kNumber, 0, 9999},
    {"points_20", C::Game, kNumber, 0, 9999},
    {"points_21", C::Game, kNumber, 0, 9999},
    {"points_22", C::Game, kNumber, 0, 9999},
    {"points_23", C::Game, kNumber, 0, 9999},
    {"points_24", C::Game, kNumber, 0, 9999},
    {"collisioncheckdist_front", C::Game, kNumber, 0, 100},
    {"collisionangle_front", C::Game, kNumber, 0, 360},
    {"collisionsize_front", C::Game, kNumber, 0, 100},
    {"collisioncheckdist_side", C::Game, kNumber, 0, 100},
    {"collisionangle_side", C::Game, kNumber, 0, 360},
    {"collisionsize_side", C::Game, kNumber, 0, 100},
    {"collisioncheckdist_rear", C::Game, kNumber, 0, 100},
    {"collisionangle_rear", C::Game, kNumber, 0, 360},
    {"collisionsize_rear", C::Game, kNumber, 0, 100},

    {"fuelweight", C::Car, kNumber, 1, 10000},
    {"fuelconsumption", C::Car, kNumber, 0, 10},
    {"tyreweartarmac", C::Car, kNumber, 0, 10},
    {"tyrewearrumble", C::Car, kNumber, 0, 10},
    {"tyreweargrass", C::Car, kNumber, 0, 10},
    {"tyreweargravel", C::Car, kNumber, 0, 10},
    {"tyrechangetime", C::Car, kNumber, 10, 10000},
    {"kerschangetime", C::Car, kNumber, 10, 10000},
    {"handling_standard", C::Car, kNumber, 0, 10},
    {"accel_standard", C::Car, kNumber, 0, 1},
    {"topspeed_standard", C::Car, kNumber, 5, 15},
    {"slipstream_min", C::Car, kNumber, 0.25f, 1},
    {"slipstream_dist", C::Car, kNumber, 10, 200},
    {"slipstream_gain", C::Car, kNumber, 0.01f, 0.25f},
    {"slipstream_angle", C::Car, kNumber, 1, 45},
    {"drift", C::Car, kNumber, 0, 1},
    {"fric_tarmac", C::Car, kNumber, 0, 1},
    {"fric_rumble", C::Car, kNumber, 0, 1},
    {"fric_grass", C::Car, kNumber, 0, 1},
    {"fric_gravel", C::Car, kNumber, 0, 1},
    {"fric_pitlane", C::Car, kNumber, 0, 1},
    {"enginevolume", C::Car, kNumber, 0.1f, 1},
    {"damage_cars", C::Car, kNumber, 0.1f, 10},
    {"damage_wall", C::Car, kNumber, 0.1f, 10},
    {"comspeed_easy", C::Car, kNumber, 500, 10000},
    {"comspeed_normal", C::Car, kNumber, 500, 10000},
    {"comspeed_hard", C::Car, kNumber, 500, 10000},
};

// A mod replaces the tuning file only when it brings one; otherwise its keys would all read
// the middle of their ranges.
bool ModHasTuningFile() {
    // The empty test comes first because without a mod the path would shrink to
    // "Settings/Engine.ini", relative to the working directory. A folder of that name does not
    // count as a tuning file.
    return !gModLoc.empty() && io::FileType(gModLoc + std::string(kEngineIni)) == io::FILETYPE_FILE;
}

} // namespace

const TuningKey *FindTuningKey(std::string_view key) {
    // Names must match exactly, including case. The result points into the constant table, so
    // callers may keep it and must not free it.
    for (const TuningKey &k : kTuningKeys) {
        if (k.key == key) {
            return &k;
        }
    }
    return nullptr;
}

std::string TuningFile(TuningCopy copy) {
    const std::string file(kEngineIni);
    // A mod's file wins for both Car and Game keys; the two differ only without one. Then
    // "fric_grass" comes from the built-in copy and "panalpha" from the install folder, so editing
    // the install folder's file changes the panel but not the grip on grass.
    if (copy != TuningCopy::Install && ModHasTuningFile()) {
        return gModLoc + file;
    }
    if (copy == TuningCopy::Car) {
        return std::string(kBuiltInFolder) + file;
    }
    return gAppLoc + file;
}

float ReadTuning(std::string_view key) {
    const TuningKey *k = FindTuningKey(key);
    // A text key is refused as well, since its 0, 0 range means nothing for a number.
    if (!k || k->text) {
        sys::LogLine("Not a tuning number: " + std::string(key));
        return 0.0f;
    }
    // The path is worked out on each call, so a change of gModLoc counts from the next read on.
    return LoadVariable(TuningFile(k->copy), k->key, k->min, k->max);
}

int ReadTuningInt(std::string_view key) {
    // The value passes through a float, which holds whole numbers exactly up to 16777216. Every
    // valid port fits well inside that, but larger values may come out slightly different from the
    // file.
    return static_cast<int>(ReadTuning(key));
}

std::string ReadTuningText(std::string_view key) {
    const TuningKey *k = FindTuningKey(key);
    // The mirror of the test in ReadTuning: a number key asked for as text is logged and answered
    // with an empty string.
    if (!k || !k->text) {
        sys::LogLine("Not a tuning text: " + std::string(key));
        return {};
    }
    return LoadVariableString(TuningFile(k->copy), k->key);
}

int ReadTuningPort(std::string_view key) {
    // The port rows allow up to 100000000, so a value such as 70000 passes the range in the table
    // and is first turned down here.
    const auto isPort = [](int v) { return v >= 1 && v <= 65535; };
    const int port = ReadTuningInt(key);
    // An unknown key has already been logged and read as 0. Returning it here also guarantees that
    // the row fetched below is not null.
    if (isPort(port) || !FindTuningKey(key)) {
        return port;
    }
    const TuningKey *k = FindTuningKey(key);
    // The built-in file is named directly because TuningFile would lead back to the install or mod
    // copy that has just given the unusable value.
    const int builtIn =
        static_cast<int>(LoadVariable(std::string(kBuiltInFolder) + std::string(kEngineIni), k->key, k->min, k->max));
    return isPort(builtIn) ? builtIn : 0;
}

void LoadCarIni(std::string_view folder) {
    // Whether a mod counts is judged by gModLoc, but the path is built from the folder passed in,
    // so the caller must pass the folder of the chosen mod, with its closing slash. Without a mod
    // tuning file the argument is ignored.
    const std::string base = ModHasTuningFile() ? std::string(folder) : std::string(kBuiltInFolder);
    DebugTrace(base);
    const std::string file = base + std::string(kEngineIni);
    for (const CarKey &car : kCarKeys) {
        // Each name in kCarKeys has a row in the key table, so the pointer is used unchecked. A
        // misspelt name in either list would crash here.
        const TuningKey *k = FindTuningKey(car.key);
        *car.target = LoadVariable(file, k->key, k->min, k->max);
    }
}

void LoadGuiColours() {
    // These four are Game keys, so the colours follow a mod's file. They are plain copies, and
    // this has to run again after another mod is chosen.
    CDEFCOL1 = ReadTuningText("colpanel");
    CDEFCOL2 = ReadTuningText("colbutton");
    CDEFCOL3 = ReadTuningText("coltext");
    CDEFCOL4 = ReadTuningText("col4");
}

std::array<int, 25> ReadPointsAward() {
    // The braces set all 25 entries to zero. The loop starts at 1, so a finishing position can
    // serve as the index without subtracting one.
    std::array<int, 25> points{};
    for (int place = 1; place <= 24; ++place) {
        // The keys have two digits: place 9 reads "points_09" and place 10 reads "points_10".
        const std::string key = (place < 10 ? "points_0" : "points_") + std::to_string(place);
        points[static_cast<size_t>(place)] = ReadTuningInt(key);
    }
    return points;
}

std::array<CollCircleKeys, 3> ReadCollisionCircleKeys() {
    static constexpr std::string_view kRows[] = {"front", "side", "rear"};
    std::array<CollCircleKeys, 3> rows{};
    // The row order is fixed by kRows: 0 front, 1 side, 2 rear. Row 1, for example, takes its
    // angle from "collisionangle_side".
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string suffix(kRows[i]);
        rows[i].distance = ReadTuning("collisioncheckdist_" + suffix);
        rows[i].angle = ReadTuning("collisionangle_" + suffix);
        rows[i].size = ReadTuning("collisionsize_" + suffix);
    }
    return rows;
}

void ResetTuning() {
    // Only the values in memory go back; no tuning file is read or written.
    for (size_t i = 0; i < std::size(kCarKeys); ++i) {
        *kCarKeys[i].target = kStartValues.cars[i];
    }
    CDEFCOL1 = kStartValues.colours[0];
    CDEFCOL2 = kStartValues.colours[1];
    CDEFCOL3 = kStartValues.colours[2];
    CDEFCOL4 = kStartValues.colours[3];
    CQUALIFYING_TIME = kStartValues.qualifyingTime;
    CSOUND_F1ENGINE = kStartValues.f1Engine;
}
