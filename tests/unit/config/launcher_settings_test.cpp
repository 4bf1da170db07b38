/*
 * Checks the settings text that WriteIniWith produces from the launcher's choices. The choices are
 * indexes into global lists of graphics modes and locales, so the fixture fills both with known
 * entries. The tests compare exact text, including key order and CR LF line ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/launcher.h"
#include "config/launcher_lists.h"
#include "config/user_folder.h"
#include "config_fixture.h"
#include "platform/files.h"
#include "platform/stream.h"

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
        TMyGfxModes::list.clear();
        locales = savedLocales_;
        gDebugMode = gFreeSound = gSaveRaceReport = 0;
        ConfigSandbox::TearDown();
    }
    std::string Settings() {
        std::string text;
        // The marker keeps a file that could not be loaded apart from an empty one.
        return io::LoadText(SettingsIniPath(), text) ? text : "<missing>";
    }

private:
    std::vector<std::string> savedLocales_;
};

TEST_F(LauncherSettings, WritesTheChoicesInOrder) {
    gDebugMode = 1;
    gSaveRaceReport = 1;
    // The choices are mode, fullscreen, language and low detail: mode 1 is 1280 by 1024 and
    // language 2 is fr. The debug and race report lines come from the globals set above.
    WriteIniWith({1, 0, 2, 1});
    EXPECT_EQ(Settings(), "screenw=1280\r\nscreenh=1024\r\nfullscreen=0\r\nlanguage=fr\r\ndebug=1\r\n"
                          "lowdetail=1\r\nfreesound=0\r\nsaveracereport=1\r\n");
}

TEST_F(LauncherSettings, KeepsTheSizeWhenNoModeIsSelected) {
    dir_.Write("user/Settings/Settings.ini", "screenw=1600\r\nscreenh=900\r\nlanguage=de\r\n");
    // Index -1 selects no mode, so 1600 by 900 is carried over from the file although the list has
    // no such entry.
    WriteIniWith({-1, 1, -1, 0});
    EXPECT_EQ(Settings(), "screenw=1600\r\nscreenh=900\r\nfullscreen=1\r\nlanguage=de\r\ndebug=0\r\n"
                          "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n");

    // No settings file and no modes: the default size, never the middle of a range.
    io::DeleteFile(SettingsIniPath());
    TMyGfxModes::list.clear();
    WriteIniWith({0, 1, 1, 0});
    // The two size lines take 13 characters each, line ends included, hence 26.
    EXPECT_EQ(Settings().substr(0, 26), "screenw=800\r\nscreenh=600\r\n");
}

} // namespace
