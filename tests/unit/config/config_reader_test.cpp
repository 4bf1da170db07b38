/*
 * Checks how LoadVariable and LoadVariableString pick a value out of key=value files, how RootPath
 * completes a path, and how the ValidateMinMax functions clamp. The reader tests write small files
 * into the sandbox's install, user or mod folder, ask for a key and compare the value. Several
 * also compare the log, which shows the places a lookup went through. TakeLog returns only the
 * lines added since the last call, so those checks depend on the order of the reads before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <sys/stat.h>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config_fixture.h"
#include "platform/stream.h"
#include "support/access_rules.h"

namespace {

using kvtest::ConfigSandbox;

// One file and the number expected from it. The content is a std::string so that it can hold a
// zero byte, and the name is printed when the case fails.
struct NumberCase {
    const char *name;
    std::string content;
    const char *key;
    float min, max, expected;
};

class ReaderTest : public ConfigSandbox {};

TEST_F(ReaderTest, NumberLinesFollowTheFileRules) {
    // The key is matched as the beginning of a line, one character is skipped, and the number is
    // read from there. For "fuelweight2=5" the skipped character is the 2, "=5" reads as 0, and
    // the range lifts it to 1; as the last match wins, the 5000 before it is lost. Clamping comes
    // last, so ranges are chosen to tell cases apart: with 2 to 9, inf gives 2 and not 9, which
    // shows it was read as 0. The row with the zero byte passes its length of 9, or the string
    // would end at that byte.
    const NumberCase cases[] = {
        {"key matches without regard to case", "FuelWeight=500\r\n", "FUELWEIGHT", 1, 10000, 500},
        {"blank before the equals sign reads 0, clamped", "fuelweight =500\r\n", "fuelweight", 1, 10000, 1},
        {"blank after the equals sign is skipped", "fuelweight= 500\r\n", "fuelweight", 1, 10000, 500},
        {"one skipped character, whatever it is", "fuelweight:750\n", "fuelweight", 1, 10000, 750},
        {"a longer key that begins with the key matches too", "fuelweight=5000\r\nfuelweight2=5\r\n", "fuelweight", 1,
         10000, 1},
        {"last line wins", "a=1\r\nb=7\r\na=2\r\n", "a", 0, 10, 2},
        {"letters after the number are ignored", "fuelweight=5000kg\r\n", "fuelweight", 1, 10000, 5000},
        {"no number in front reads 0, clamped", "x=abc\r\n", "x", 5, 10, 5},
        {"above the range is clamped", "fuelweight=20000\r\n", "fuelweight", 1, 10000, 10000},
        {"last line without a line end", "a=1\r\na=3", "a", 0, 10, 3},
        {"LF only", "a=4\nb=1\n", "a", 0, 10, 4},
        {"sign, fraction and exponent", "a=-2.5e1\r\n", "a", -100, 100, -25},
        {"an exponent without digits is not part of the number", "a=5e\r\n", "a", 0, 10, 5},
        {"hexadecimal is not read", "a=0x10\r\n", "a", 0, 100, 0},
        {"a leading point", "a=.5\r\n", "a", 0, 10, 0.5f},
        {"a trailing point and a plus sign", "a=+5.\r\n", "a", 0, 10, 5},
        {"beyond the float range is clamped", "a=1e400\r\n", "a", 0, 10, 10},
        {"below the float range reads 0", "a=1e-400\r\n", "a", -1, 10, 0},
        {"inf and nan are not numbers", "a=inf\r\nb=nan\r\n", "a", 2, 9, 2},
        {"a zero byte ends the line", std::string("a=3\0a=4\r\n", 9), "a", 0, 10, 4},
        {"remarks and blank lines are skipped", "; a remark\r\n\r\na=6\r\n", "a", 0, 10, 6},
    };
    for (const NumberCase &c : cases) {
        // Every case overwrites the same file, so no line of an earlier case can match.
        dir_.Write("app/Settings/Test.ini", c.content);
        EXPECT_FLOAT_EQ(LoadVariable("Settings/Test.ini", c.key, c.min, c.max), c.expected) << c.name;
    }
}

TEST_F(ReaderTest, TextValuesComeBackInLowerCaseAndUntrimmed) {
    // The line end is dropped but the blank before it belongs to the value.
    dir_.Write("app/Settings/Test.ini", "ColPanel=AAbbCC \r\nproxy=\r\n");
    EXPECT_EQ(LoadVariableString("Settings/Test.ini", "COLPANEL"), "aabbcc ");
    EXPECT_EQ(LoadVariableString("Settings/Test.ini", "proxy"), "");
    EXPECT_EQ(LoadVariableString("Settings/Test.ini", "missing"), "");
    // An empty value and a missing key both come back as "", and only the log tells them apart:
    // proxy gets no "Could not load" line. Keys are logged in lower case, however they were asked
    // for.
    EXPECT_EQ(TakeLog(), "Load variable: colpanel\nLoad variable: proxy\nLoad variable: missing\n"
                         "Could not load variable: missing\n");
}

TEST_F(ReaderTest, ReadersNeedNoWriteAccess) {
    // An install the player may not write to: the file refuses a write, even from root
    // (whom CI runs as, and whose override is dropped here), and still gives its values.
    const std::string path = dir_.Write("app/Settings/Locked.ini", "colpanel=AABBCC\r\nfuelweight=640\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.Path("app/Settings").c_str(), 0555), 0); // nor can it be replaced
    // Created after the file and the modes are set up, and kept to the end of the test so that the
    // reads below run under the same restriction.
    const kvtest::PermissionsHoldForRoot strict;
    // Without this proof that writing fails, the reads below would say nothing about the access
    // they need.
    ASSERT_EQ(io::OpenStream(path, io::OpenMode::ReadWrite), nullptr) << "the file must refuse a write";
    ASSERT_EQ(io::OpenStream(path, io::OpenMode::Write), nullptr);
    EXPECT_EQ(LoadVariableString("Settings/Locked.ini", "colpanel"), "aabbcc");
    EXPECT_FLOAT_EQ(LoadVariable("Settings/Locked.ini", "fuelweight", 1, 10000), 640);
    // Built-in resources cannot be written at all.
    EXPECT_EQ(LoadVariableString("incbin::Inc/Settings/Engine.ini", "colpanel"), "404b5b");
    EXPECT_EQ(dir_.Read("app/Settings/Locked.ini"), "colpanel=AABBCC\r\nfuelweight=640\r\n");
}

TEST_F(ReaderTest, MissingNumberKeyFallsBackToTheBuiltInCopy) {
    dir_.Write("app/Settings/Engine.ini", "fuelweight=9000\r\n");
    const std::string path = gAppLoc + "Settings/Engine.ini";

    // A key found in the file ends the lookup: the log has one line and no mention of the built-in
    // copy.
    EXPECT_FLOAT_EQ(LoadVariable(path, "fuelweight", 1, 10000), 9000);
    EXPECT_EQ(TakeLog(), "Load variable: fuelweight\n");

    // Only in the built-in copy: its value, clamped.
    EXPECT_FLOAT_EQ(LoadVariable(path, "topspeed_standard", 5, 15), 9.0f);
    // A path without a root and with a backslash reaches the same built-in copy as the full path
    // above.
    EXPECT_FLOAT_EQ(LoadVariable("Settings\\Engine.ini", "qualifyingtime", 10000, 1800000), 240000);
    EXPECT_EQ(TakeLog(), "Load variable: topspeed_standard\nCould not find topspeed_standard trying incbin...\n"
                         "Load variable: qualifyingtime\nCould not find qualifyingtime trying incbin...\n");

    // In neither: 0, clamped into the range.
    EXPECT_FLOAT_EQ(LoadVariable(path, "nosuchkey", 3, 9), 3);
    // The three lines follow the lookup: the key is asked for, the file lacks it, and the built-in
    // copy lacks it too.
    EXPECT_EQ(TakeLog(), "Load variable: nosuchkey\nCould not find nosuchkey trying incbin...\n"
                         "Could not load variable: nosuchkey\n");
}

TEST_F(ReaderTest, UnopenableFilesGiveTheMiddleOfTheRange) {
    const std::string missing = gAppLoc + "Settings/Missing.ini";
    // No file and no built-in copy gives the middle, (0 + 1) / 2 = 0.5. This differs from a key
    // missing in files that do open, which reads 0 and is then clamped.
    EXPECT_FLOAT_EQ(LoadVariable(missing, "lowdetail", 0, 1), 0.5f);
    EXPECT_EQ(TakeLog(), "Load variable: lowdetail\nCould not open file: " + missing + ": lowdetail\n");

    // A file without a built-in copy that lacks the key.
    dir_.Write("user/Save/Other.ini", "a=1\r\n");
    const std::string other = gSaveloc + "Save/Other.ini";
    EXPECT_FLOAT_EQ(LoadVariable(other, "b", 0, 10), 5);
    EXPECT_EQ(TakeLog(), "Load variable: b\nCould not find b trying incbin...\nCould not open file from incbin:" +
                             other + ": b\n");
    // Text has no range to take a middle from, so the result is empty.
    EXPECT_EQ(LoadVariableString(missing, "colpanel"), "");
}

TEST_F(ReaderTest, SettingsFileFallsBackToItsDefaults) {
    const std::string settings = gSaveloc + "Settings/Settings.ini";
    // Missing file: the defaults, never the middle of the range.
    EXPECT_FLOAT_EQ(LoadVariable(settings, "screenw", 800, 12000), 800);
    EXPECT_FLOAT_EQ(LoadVariable(settings, "screenH", 600, 12000), 600);
    // The middle of this range would be 0.5 and a plain missing key would give 0, so the 1 can
    // only come from the defaults.
    EXPECT_FLOAT_EQ(LoadVariable(settings, "fullscreen", 0, 1), 1);
    EXPECT_FLOAT_EQ(LoadVariable(settings, "lowdetail", 0, 1), 0);
    EXPECT_EQ(LoadVariableString(settings, "language"), "en");

    // A file that lacks some keys.
    dir_.Write("user/Settings/Settings.ini", "screenw=1024\r\ndebug=7\r\n");
    EXPECT_FLOAT_EQ(LoadVariable(settings, "screenw", 800, 12000), 1024);
    // A value that is present is clamped like in any other file: 7 becomes 1.
    EXPECT_FLOAT_EQ(LoadVariable(settings, "debug", 0, 1), 1);
    EXPECT_FLOAT_EQ(LoadVariable(settings, "screenh", 600, 12000), 600);
    EXPECT_FLOAT_EQ(LoadVariable(settings, "fullscreen", 0, 1), 1);
    // The fallback works key by key: screenw comes from the file while language still comes from
    // the defaults.
    EXPECT_EQ(LoadVariableString(settings, "language"), "en");
}

TEST_F(ReaderTest, FilesAModLacksReadAsTheInstallFolders) {
    dir_.Write("app/Settings/Engine.ini", "seasonlength=12\r\ncolpanel=ABCDEF\r\n");
    gModLoc = gSaveloc + "Mods/Plain/";
    dir_.MakeDir("user/Mods/Plain");
    const std::string modFile = gModLoc + "Settings/Engine.ini";
    // The mod folder exists but has no Engine.ini, so the install's file answers; careerlength is
    // missing there as well and comes from the built-in copy.
    EXPECT_FLOAT_EQ(LoadVariable(modFile, "seasonlength", 1, 100), 12);
    EXPECT_FLOAT_EQ(LoadVariable(modFile, "careerlength", 1, 1000), 10); // built-in value
    EXPECT_EQ(LoadVariableString(modFile, "colpanel"), "abcdef");
    // A mod that brings the file is read as it stands.
    dir_.Write("user/Mods/Plain/Settings/Engine.ini", "seasonlength=3\r\n");
    EXPECT_FLOAT_EQ(LoadVariable(modFile, "seasonlength", 1, 100), 3);
    // Once the mod has its own file, the install's colpanel is no longer looked up for it.
    EXPECT_EQ(LoadVariableString(modFile, "colpanel"), "");
}

TEST_F(ReaderTest, RootingLeavesRootedAndBuiltInPathsAlone) {
    // A path without a root gets the install folder in front, and its backslashes stay as they
    // are.
    EXPECT_EQ(RootPath("Media\\Interface\\Fuel.png"), gAppLoc + "Media\\Interface\\Fuel.png");
    EXPECT_EQ(RootPath(gSaveloc + "Tracks/a.trk"), gSaveloc + "Tracks/a.trk");
    EXPECT_EQ(RootPath("incbin::Inc/bg.jpg"), "incbin::Inc/bg.jpg");
    // No mod: the empty mod root is never contained in a path.
    EXPECT_EQ(RootPath("Skin/graphics/panel.png"), gAppLoc + "Skin/graphics/panel.png");
    gModLoc = gSaveloc + "Mods/Fast/";
    EXPECT_EQ(RootPath(gModLoc + "Settings/Engine.ini"), gModLoc + "Settings/Engine.ini");
}

TEST(Validate, ClampsIntoTheRange) {
    struct Case {
        // The last two rows have a minimum above the maximum, and there the maximum wins: 1 in
        // 4..2 gives 2, not 4.
        int value, min, max, expected;
    } cases[] = {{5, 0, 3, 3}, {-2, 0, 3, 0}, {2, 0, 3, 2}, {1, 4, 2, 2}, {9, 4, 2, 2}};
    for (const Case &c : cases) {
        // The functions change their argument in place, so a copy is passed and the original value
        // stays available for the message.
        int v = c.value;
        ValidateMinMax(v, c.min, c.max);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.min << ".." << c.max;
    }
    // Every ordered comparison with NaN is false, so a simple check against both limits would let
    // it through. It has to come out as the minimum.
    float f = std::numeric_limits<float>::quiet_NaN();
    ValidateMinMaxFloat(f, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(f, 0.5f);
    f = 7.0f;
    ValidateMinMaxFloat(f, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(f, 2.0f);
}

} // namespace
