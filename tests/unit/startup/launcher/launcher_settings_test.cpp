/*
 * Runs the launcher's saving of its choices against a sandbox folder and compares the settings
 * file with the exact expected text. The choices arrive as a display mode index, fullscreen, a
 * language index and low detail, and the two indices are looked up in lists that the fixture
 * fills. When the file can't be written, the values are held in memory and read back through the
 * normal loading calls until a later write succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "config/config_reader.h"
#include "config/key_value_file.h"
#include "config/user_folder.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "startup/game_state.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "unit/config/config_fixture.h"

namespace {

class LauncherSettings : public kvtest::ConfigSandbox {
protected:
    void SetUp() override {
        ConfigSandbox::SetUp();
        savedLocales_ = locales;
        locales = {"de", "en", "fr"};
        TMyGfxModes::list.clear();
        TMyGfxModes::Create(800, 600);
        TMyGfxModes::Create(1280, 1024);
    }
    void TearDown() override {
        ResetGameState();
        locales = savedLocales_;
        ConfigSandbox::TearDown();
    }
    std::string Settings() {
        std::string text;
        // The marker keeps a file that can't be read apart from an empty one.
        return io::LoadText(SettingsIniPath(), text) ? text : "<missing>";
    }

private:
    std::vector<std::string> savedLocales_;
};

TEST_F(LauncherSettings, WritesTheChoicesInOrder) {
    gDebugMode = 1;
    gSaveRaceReport = 1;
    // Mode 1 is 1280 by 1024 and language 2 is "fr"; the debug and race report lines come from the
    // globals set above.
    WriteIniWith({1, 0, 2, 1});
    EXPECT_EQ(Settings(), "screenw=1280\r\nscreenh=1024\r\nfullscreen=0\r\nlanguage=fr\r\ndebug=1\r\n"
                          "lowdetail=1\r\nfreesound=0\r\nsaveracereport=1\r\n");
}

TEST_F(LauncherSettings, AnUnwritableSettingsFileIsToldOnceWithItsPathAndTheChoicesStillCount) {
    std::vector<std::string> told;
    sys::SetNotifier([&](const std::string &text, bool) { told.push_back(text); });
    dir_.MakeDir("user/Settings/Settings.ini"); // no file can take the folder's place
    WriteIniWith({1, 0, 0, 0});
    WriteIniWith({1, 1, 2, 0});
    // The notifier holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    sys::SetNotifier(nullptr);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(SettingsIniPath()), std::string::npos) << told[0];
    EXPECT_NE(TakeLog().find("Could not write " + SettingsIniPath()), std::string::npos);
    EXPECT_EQ(LoadVariableString(SettingsIniPath(), "language"), "fr") << "the latest choice, for this run";
    EXPECT_EQ(LoadVariable(SettingsIniPath(), "screenw", 800, 99999), 1280);
    EXPECT_EQ(LoadVariable(SettingsIniPath(), "fullscreen", 0, 1), 1);

    // A new run starts afresh: nothing held, and the player is told again.
    ResetGameState();
    EXPECT_FALSE(kv::IsHeldUnwritten(SettingsIniPath()));
    sys::SetNotifier([&](const std::string &text, bool) { told.push_back(text); });
    WriteIniWith({-1, 0, 0, 0});
    sys::SetNotifier(nullptr);
    EXPECT_EQ(told.size(), 2u);
    // The lists are filled again after the reset, so that index 0 means 800 by 600 and language 1
    // means "en" in the last write.
    locales = {"de", "en", "fr"};
    TMyGfxModes::Create(800, 600);
    TMyGfxModes::Create(1280, 1024);

    // Once the file can be written again, it speaks for itself.
    ASSERT_EQ(rmdir(SettingsIniPath().c_str()), 0);
    WriteIniWith({0, 0, 1, 0});
    EXPECT_FALSE(kv::IsHeldUnwritten(SettingsIniPath()));
    EXPECT_EQ(Settings(), "screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\ndebug=0\r\n"
                          "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n");
}

TEST_F(LauncherSettings, KeepsTheSizeWhenNoModeIsSelected) {
    dir_.Write("user/Settings/Settings.ini", "screenw=1600\r\nscreenh=900\r\nlanguage=de\r\n");
    // An index of -1 means nothing is selected, and the size and language already in the file are
    // kept.
    WriteIniWith({-1, 1, -1, 0});
    EXPECT_EQ(Settings(), "screenw=1600\r\nscreenh=900\r\nfullscreen=1\r\nlanguage=de\r\ndebug=0\r\n"
                          "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n");

    // No settings file and no modes: the default size, never the middle of a range.
    io::DeleteFile(SettingsIniPath());
    TMyGfxModes::list.clear();
    WriteIniWith({0, 1, 1, 0});
    // The two size lines are 13 characters each with their line ends, 26 together.
    EXPECT_EQ(Settings().substr(0, 26), "screenw=800\r\nscreenh=600\r\n");
}

} // namespace
