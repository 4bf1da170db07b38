/*
 * Checks where each tuning value comes from and how it is limited, given a built-in Engine.ini, a
 * copy in the install folder and possibly one in a mod. The table below repeats the reference
 * file, and its joined text serves both as the expected bytes and as the fixture's install copy.
 * Tests overwrite that copy or point gModLoc at a mod, then read values through the ReadTuning
 * functions or load them into global constants with LoadCarIni.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config/key_value_file.h"
#include "config/tuning.h"
#include "config_fixture.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/stream.h"

namespace {

using kvtest::ConfigSandbox;

// The built-in tuning file, line by line.
const std::vector<std::pair<std::string, std::string>> kBuiltIn = {
    {"saveloc", "0"},
    {"udpport", "7777"},
    {"packetsendrate", "100"},
    {"port", "0"},
    {"proxy", "0"},
    {"colpanel", "404B5B"},
    {"colbutton", "5A6A80"},
    {"coltext", "ECEFF2"},
    {"col4", "0000FF"},
    {"panalpha", "0.9"},
    {"raindrops", "500"},
    {"enginevolume", "0.25"},
    {"handling_standard", "2.1"},
    {"accel_standard", "0.110"},
    {"topspeed_standard", "9.0"},
    {"drift", "0.955"},
    {"fric_tarmac", "0.986"},
    {"fric_rumble", "0.983"},
    {"fric_grass", "0.925"},
    {"fric_gravel", "0.915"},
    {"fric_pitlane", "0.975"},
    {"collisioncheckdist_front", "4.5"},
    {"collisionsize_front", "4.0"},
    {"collisionangle_front", "20.0"},
    {"collisioncheckdist_side", "1.0"},
    {"collisionsize_side", "3.5"},
    {"collisionangle_side", "60.0"},
    {"collisioncheckdist_rear", "4.0"},
    {"collisionsize_rear", "3.0"},
    {"collisionangle_rear", "160.0"},
    {"showcollcircles", "0"},
    {"fuelconsumption", "0.0006"},
    {"tyreweartarmac", "0.0006"},
    {"tyrewearrumble", "0.005"},
    {"tyreweargrass", "0.0400"},
    {"tyreweargravel", "0.0500"},
    {"tyrechangetime", "3000"},
    {"kerschangetime", "3500"},
    {"damage_wall", "2.0"},
    {"damage_cars", "0.8"},
    {"comspeed_easy", "2000"},
    {"comspeed_normal", "4000"},
    {"comspeed_hard", "6000"},
    {"comspeed_extreme", "8000"},
    {"qualifyingtime", "240000"},
    {"seasonlength", "20"},
    {"careerlength", "10"},
    {"limitscroll", "0"},
    {"rainlight", "0"},
    {"sound_f1engine", "1"},
    {"fuelweight", "12000"},
    {"slipstream_min", "0.85"},
    {"slipstream_dist", "80"},
    {"slipstream_gain", "0.02"},
    {"slipstream_angle", "25"},
    {"points_01", "25"},
    {"points_02", "18"},
    {"points_03", "15"},
    {"points_04", "12"},
    {"points_05", "10"},
    {"points_06", "8"},
    {"points_07", "6"},
    {"points_08", "4"},
    {"points_09", "2"},
    {"points_10", "1"},
    {"points_11", "0"},
    {"points_12", "0"},
    {"points_13", "0"},
    {"points_14", "0"},
    {"points_15", "0"},
    {"points_16", "0"},
    {"points_17", "0"},
    {"points_18", "0"},
    {"points_19", "0"},
    {"points_20", "0"},
    {"points_21", "0"},
    {"points_22", "0"},
    {"points_23", "0"},
    {"points_24", "0"},
};

// Joins the table in its own order with CR LF ends. The byte comparison depends on both, so
// reordering the table breaks it even if no value changes.
std::string BuiltInText() {
    std::string text;
    for (const auto &[key, value] : kBuiltIn) {
        text += key + "=" + value + "\r\n";
    }
    return text;
}

// The size is passed along because resource bytes need not end in a zero.
std::string AsString(io::ResourceBytes r) {
    return {reinterpret_cast<const char *>(r.bytes.data()), r.bytes.size()};
}

// The install copy starts out equal to the built-in file. A test that wants other values writes to
// the same path.
class TuningTest : public ConfigSandbox {
protected:
    void SetUp() override {
        ConfigSandbox::SetUp();
        dir_.Write("app/Settings/Engine.ini", BuiltInText());
    }
};

TEST(BuiltInEngineIni, IsByteForByteTheReferenceFile) {
    const io::ResourceBytes builtIn = io::FindResource("Inc/Settings/Engine.ini");
    ASSERT_TRUE(builtIn.found);
    // The number of keys is fixed as well, so a key dropped from both the table and the file is
    // still noticed.
    ASSERT_EQ(kBuiltIn.size(), 79u);
    EXPECT_EQ(builtIn.bytes.size(), 1407u);
    EXPECT_EQ(AsString(builtIn), BuiltInText());

    // The install folder's copy carries every key too, text keys included (they have no fallback).
    std::string install;
    ASSERT_TRUE(io::LoadText(std::string(KV_SOURCE_DIR) + "/data/Settings/Engine.ini", install));
    EXPECT_EQ(install, BuiltInText());
}

TEST(BuiltInEngineIni, EveryKeyReadsItsValue) {
    // The incbin prefix addresses the built-in resource and not a file on disk.
    const std::string file = "incbin::Inc/Settings/Engine.ini";
    for (const auto &[key, value] : kBuiltIn) {
        // Text keys come back in lower case, so 404B5B is expected as 404b5b. Other keys are
        // compared as numbers.
        if (const TuningKey *k = FindTuningKey(key); k && k->text) {
            EXPECT_EQ(LoadVariableString(file, key), kv::Lower(value)) << key;
        } else {
            // The wide range keeps limits out of this check: fuelweight reads as its written 12000
            // here, while LoadCarIni brings it down to 10000.
            EXPECT_FLOAT_EQ(LoadVariable(file, key, -1e9f, 1e9f), std::strtof(value.c_str(), nullptr)) << key;
        }
    }
}

TEST_F(TuningTest, ReadsEachKeyWithItsRange) {
    const auto points = ReadPointsAward();
    // The index is the finishing place, so entry 0 belongs to no place and holds 0.
    const int expected[] = {0, 25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
    for (int place = 0; place <= 10; ++place) {
        EXPECT_EQ(points[static_cast<size_t>(place)], expected[place]) << place;
    }
    for (int place = 11; place <= 24; ++place) {
        EXPECT_EQ(points[static_cast<size_t>(place)], 0) << place;
    }
    EXPECT_EQ(ReadTuningInt("seasonlength"), 20);
    EXPECT_FLOAT_EQ(ReadTuning("panalpha"), 0.9f);
    EXPECT_EQ(ReadTuningText("colpanel"), "404b5b");

    LoadCarIni(gAppLoc);
    EXPECT_FLOAT_EQ(CFUELWEIGHT, 10000); // the built-in 12000 is beyond the range
    EXPECT_FLOAT_EQ(CTOPSPEED_STANDARD, 9.0f);
    EXPECT_FLOAT_EQ(CCOMSPEED_HARD, 6000);

    // The circles come in the order front, side, rear. One different field is checked in each,
    // which would expose a swap of circles or of fields.
    const auto circles = ReadCollisionCircleKeys();
    EXPECT_FLOAT_EQ(circles[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(circles[1].angle, 60.0f);
    EXPECT_FLOAT_EQ(circles[2].size, 3.0f);
}

TEST_F(TuningTest, EachKeyComesFromItsCopy) {
    // The values are chosen to meet a rule each: 12.9 is cut to 12, and a season length of 0 is
    // raised to 1. The missing careerlength falls back to the built-in 10.
    dir_.Write("app/Settings/Engine.ini",
               "points_05=12.9\r\nseasonlength=0\r\nfuelweight=500\r\nudpport=8000\r\ncolpanel=123456\r\n");
    // Not in the install copy: the built-in value; below the range: the minimum; truncated.
    EXPECT_EQ(ReadTuningInt("careerlength"), 10);
    EXPECT_EQ(ReadTuningInt("seasonlength"), 1);
    EXPECT_EQ(ReadPointsAward()[5], 12);
    // Without a mod the car constants ignore the install copy.
    LoadCarIni(gAppLoc);
    EXPECT_FLOAT_EQ(CFUELWEIGHT, 10000);

    // A mod with its own file: car and game keys from it, the install keys still from the install copy.
    gModLoc = gSaveloc + "Mods/Fast/";
    // These keys also stand in the install copy with other values, so each result shows its
    // source: 700 and fedcba are the mod's, while port 8000 instead of 9000 is the install copy's.
    dir_.Write("user/Mods/Fast/Settings/Engine.ini", "fuelweight=700\r\nudpport=9000\r\ncolpanel=FEDCBA\r\n");
    LoadCarIni(gModLoc);
    EXPECT_FLOAT_EQ(CFUELWEIGHT, 700);
    EXPECT_EQ(ReadTuningText("colpanel"), "fedcba");
    EXPECT_EQ(ReadTuningPort("udpport"), 8000);

    // A mod without its own file reads as no mod, not as the middle of every range.
    gModLoc = gSaveloc + "Mods/Plain/";
    // The folder exists but has no Engine.ini. The car constants then use the built-in file, 12000
    // limited to 10000, while colpanel comes from the install copy.
    dir_.MakeDir("user/Mods/Plain");
    LoadCarIni(gModLoc);
    EXPECT_FLOAT_EQ(CFUELWEIGHT, 10000);
    EXPECT_EQ(ReadTuningInt("careerlength"), 10);
    EXPECT_EQ(ReadTuningText("colpanel"), "123456");
}

TEST_F(TuningTest, AResetPutsBackTheStartValuesOfWhatAModRead) {
    gModLoc = gSaveloc + "Mods/Fast/";
    dir_.Write("user/Mods/Fast/Settings/Engine.ini",
               "fuelweight=700\r\ndrift=0.5\r\ncomspeed_hard=9000\r\ncolpanel=FEDCBA\r\n");
    LoadCarIni(gModLoc);
    // This is what carries colpanel into CDEFCOL1; LoadCarIni alone is not relied on for the
    // colours.
    LoadGuiColours();
    // These two are changed directly, so the reset must also cover constants that the mod file did
    // not mention.
    CQUALIFYING_TIME = 60000;
    CSOUND_F1ENGINE = 0;
    // Without these checks the test could pass although the mod's values had not been loaded at
    // all.
    ASSERT_FLOAT_EQ(CFUELWEIGHT, 700);
    ASSERT_EQ(CDEFCOL1, "fedcba");

    ResetTuning();

    struct Start {
        const char *what;
        float now, start;
    };
    // The start value for fuel weight is the limited 10000, not the 12000 written in the built-in
    // file.
    const Start numbers[] = {
        {"fuel weight", CFUELWEIGHT, 10000.0f},
        {"drift", CDRIFT, 0.955f},
        {"hard speed", CCOMSPEED_HARD, 6000.0f},
        {"qualifying", CQUALIFYING_TIME, 240000.0f},
        {"engine sound", static_cast<float>(CSOUND_F1ENGINE), 1.0f},
    };
    for (const Start &n : numbers) {
        EXPECT_FLOAT_EQ(n.now, n.start) << n.what;
    }
    // The start colour differs from the 404b5b that both the built-in file and the install copy
    // hold, so the reset does not amount to reading colpanel again.
    EXPECT_EQ(CDEFCOL1, "aaaaaa");
    EXPECT_EQ(CDEFCOL4, "0000ff");
}

TEST_F(TuningTest, PortsOutsideTheValidRangeCountAsNotSet) {
    // A bad port is not moved to the nearest limit as a season length is. Both 70000 and 0 give
    // the built-in 7777 for udpport, and 99999999 gives the built-in 0 for port.
    struct Case {
        const char *line;
        const char *key;
        int expected;
    } cases[] = {
        {"udpport=27015\r\n", "udpport", 27015}, {"udpport=70000\r\n", "udpport", 7777},
        {"udpport=0\r\n", "udpport", 7777},      {"port=8080\r\n", "port", 8080},
        {"port=99999999\r\n", "port", 0},        {"port=0\r\n", "port", 0},
    };
    for (const Case &c : cases) {
        dir_.Write("app/Settings/Engine.ini", c.line);
        EXPECT_EQ(ReadTuningPort(c.key), c.expected) << c.line;
    }
}

TEST_F(TuningTest, SavelocNamesTheUserFolder) {
    // The home is set up before the fallback is worked out, so the expected path and FindSaveloc
    // start from the same folder. It must live until the loop is done.
    kvtest::ScopedHome home;
    const std::string fallback = io::DocumentsFolder() + "/Korvane/";
    // A value counts as a folder here when it starts with a slash after trimming; 0, abc and a
    // missing key give the fallback. The result ends in one slash, whether or not the file wrote
    // it, and keeps its capitals, unlike the colour texts.
    struct Case {
        std::string line;
        std::string expected;
    } cases[] = {
        {"saveloc=0\r\n", fallback},
        {"saveloc= abc \r\n", fallback},
        {"saveloc=/Data/MyGames\r\n", "/Data/MyGames/"},
        {"saveloc=  /data/Korvane/ \r\n", "/data/Korvane/"},
        {"colpanel=AAAAAA\r\n", fallback},
    };
    for (const Case &c : cases) {
        dir_.Write("app/Settings/Engine.ini", c.line);
        EXPECT_EQ(FindSaveloc(), c.expected) << c.line;
    }
}

} // namespace
