// The launcher's helpers with real gadgets on the recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_reader.h"
#include "config/folders.h"
#include "config/user_folder.h"
#include "locale/locale.h"
#include "platform/desktop.h"
#include "platform/stream.h"
#include "startup/game_state.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gui.h"

namespace {

// Drives the launcher's language set-up, mod list and settings input against a temporary folder
// tree and combo boxes built by hand. The launcher functions take their gadgets from globals such
// as cmb_Mod and btn_ok and their input from the toolkit's event queue, so a test fills those
// first, then calls the function and checks globals, queue and files. Folder paths, locale list
// and current locale are shared by the whole process: they are saved before a test changes them
// and put back after it.
class Launcher : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        zel_ResetToolkit();
        // The order matters: TearDown restores these by index, 0 to gAppLoc, 1 to gSaveloc and 2
        // to gModLoc.
        saved_ = {gAppLoc, gSaveloc, gModLoc};
        gAppLoc = dir_.Root() + "/app/";
        gSaveloc = dir_.Root() + "/user/";
        gModLoc.clear();
        dir_.MakeDir("user/Settings");
        dir_.MakeDir("user/Mods");
        savedLocales_ = locales;
        savedLocale_ = GetCurrentLocale();
        fntname = "ARLRDBD.TTF";
        ok = 0;
    }
    void TearDown() override {
        // A test's restart callback captures that test's locals by reference, and they are gone by
        // now, so it must not stay installed.
        SetLauncherRestart(nullptr);
        ResetGameState();
        locales = savedLocales_;
        SetCurrentLocale(savedLocale_);
        gAppLoc = saved_[0];
        gSaveloc = saved_[1];
        gModLoc = saved_[2];
        RecordingDisplayTest::TearDown();
    }
    zel_TComboBox *Combo(const std::string &name) {
        return zel_CreateComboBox(name, "", 0, 0, 100, 20, 0, 0, 0, nullptr);
    }

    kvtest::TempFolder dir_;

private:
    std::array<std::string, 3> saved_;
    std::vector<std::string> savedLocales_;
    std::string savedLocale_;
};

TEST_F(Launcher, SetUpLanguagePicksTheFontAndFlagOfTheLanguage) {
    // The tag's text picks the flag file: "de" gives DE, so NationIm_DE.png, 4 pixels wide; "en"
    // gives GB and 5 pixels.
    dir_.Write("app/Languages/KRVN.kxt", R"(<locale default="en">
<tag name="Tag_NationId"><trans lang="en">GB</trans><trans lang="de">DE</trans></tag>
</locale>)");
    dir_.MakeDir("app/Media/Nations");
    // Told apart by their widths.
    ASSERT_TRUE(
        gfx::SavePixmapPNG(gfx::Pixmap(4, 3, gfx::ARGB(255, 1, 2, 3)), dir_.Path("app/Media/Nations/NationIm_DE.png")));
    ASSERT_TRUE(
        gfx::SavePixmapPNG(gfx::Pixmap(5, 3, gfx::ARGB(255, 3, 2, 1)), dir_.Path("app/Media/Nations/NationIm_GB.png")));
    std::filesystem::create_directory_symlink(std::string(KV_FIXTURES_DIR) + "/skin", dir_.Path("app/Skin"));

    // A code the language file does not hold reads as English throughout.
    struct Case {
        const char *settings;
        const char *language;
        const char *font;
        int flagWidth;
    } cases[] = {
        {"language=en\r\n", "en", "ARLRDBD.TTF", 5},
        {"language=DE\r\n", "de", "trebucbd.ttf", 4},
        {"language=xx\r\n", "en", "ARLRDBD.TTF", 5},
        {"screenw=800\r\nlanguage=\r\n", "en", "ARLRDBD.TTF", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        zel_ResetToolkit();
        // Without this the "xx" case would start with the trebucbd.ttf left by the German one.
        fntname = "ARLRDBD.TTF";
        dir_.Write("user/Settings/Settings.ini", c.settings);
        EXPECT_EQ(SetUpLanguage(), 0);
        EXPECT_EQ(ChosenLanguage(), c.language);
        EXPECT_EQ(GetCurrentLocale(), c.language);
        EXPECT_EQ(fntname, c.font);
        ASSERT_TRUE(imgLang);
        EXPECT_EQ(gfx::ImageWidth(imgLang), c.flagWidth);
        EXPECT_TRUE(zel_GetFont("Default"));
    }
    int r = 0, g = 0, b = 0;
    gfx::GetMaskColour(r, g, b);
    // Packs the three channels into one number, so 255000255 means red 255, green 0, blue 255.
    EXPECT_EQ(r * 1000000 + g * 1000 + b, 255000255);
}

TEST_F(Launcher, ModListHoldsTheSubFoldersOfMods) {
    AddLocaleText("No", "No", "en", 0);
    SetCurrentLocale("en");
    cmb_Mod = Combo("cmb_mod");
    ASSERT_TRUE(cmb_Mod);
    UpdateModCombo();
    EXPECT_EQ(cmb_Mod->CountItems(), 1);
    EXPECT_EQ(cmb_Mod->SelectedItem(), 0);

    dir_.MakeDir("user/Mods/Fast Cars");
    dir_.MakeDir("user/Mods/Alpha");
    dir_.Write("user/Mods/readme.txt", "not a mod");
    // The second call must rebuild the list: appending to the earlier "No" row would give four
    // rows, not three. Alpha comes first although it was created last.
    UpdateModCombo();
    ASSERT_EQ(cmb_Mod->CountItems(), 3);
    EXPECT_EQ(cmb_Mod->GetText(0), "No");
    EXPECT_EQ(cmb_Mod->GetText(1), "Alpha");
    EXPECT_EQ(cmb_Mod->GetText(2), "Fast Cars");
    EXPECT_EQ(cmb_Mod->SelectedItem(), 0);
    EXPECT_EQ(cmb_Mod->GetData(2), 0);
}

TEST_F(Launcher, OkAcceptsAndAPickedLanguageIsWrittenBeforeTheRestart) {
    locales = {"de", "en"};
    // Created in the same order as the rows of cmb_Res, so picking row 1 there writes screenw=1024
    // and screenh=768.
    TMyGfxModes::Create(800, 600);
    TMyGfxModes::Create(1024, 768);
    cmb_Language = Combo("cmb_language");
    cmb_Screen = Combo("cmb_screen");
    cmb_Detail = Combo("cmb_detail");
    cmb_Res = Combo("cmb_res");
    btn_ok = Combo("btn_ok");
    for (const std::string &code : locales) {
        cmb_Language->AddItem(code, 1);
    }
    cmb_Screen->AddItem("Window", 0);
    cmb_Screen->AddItem("Full Screen", 0);
    cmb_Detail->AddItem("High", 0);
    cmb_Detail->AddItem("Low", 0);
    cmb_Res->AddItem("800 x 600", 0);
    cmb_Res->AddItem("1024 x 768", 0);
    cmb_Screen->SelectItem(1);
    cmb_Detail->SelectItem(0);
    cmb_Res->SelectItem(1);
    // SelectItem posts select events of its own; left in the queue, they would be handled by the
    // first CheckSettingsInput below.
    while (zel_PollEvent() != 0) {
    }

    // Neither event may accept: the first has the right gadget but the wrong kind, the second the
    // right kind but another gadget.
    zel_CreateEvent(EVENT_GADGETACTION, btn_ok, 0, 0, 0);
    zel_CreateEvent(EVENT_GADGETSELECT, cmb_Screen, 0, 0, 0);
    CheckSettingsInput();
    EXPECT_EQ(ok, 0);
    zel_CreateEvent(EVENT_GADGETSELECT, btn_ok, 0, 0, 0);
    CheckSettingsInput();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(zel_EventQueueSize(), 0);

    int restarts = 0;
    std::string written;
    // Reads the file at the moment of the restart, which proves the settings were saved before it
    // and not after.
    SetLauncherRestart([&] {
        ++restarts;
        io::LoadText(SettingsIniPath(), written);
    });
    cmb_Language->SelectItem(0); // posts the GadgetSelect the player's pick would
    zel_CreateEvent(EVENT_GADGETSELECT, btn_ok, 0, 0, 0);
    // Still 1 from the accept above; cleared so that a handled OK event would show.
    ok = 0;
    CheckSettingsInput();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ok, 0); // the events behind the language pick are not handled
    EXPECT_EQ(zel_EventQueueSize(), 0);
    EXPECT_EQ(written, "screenw=1024\r\nscreenh=768\r\nfullscreen=1\r\nlanguage=de\r\ndebug=0\r\nlowdetail=0\r\n"
                       "freesound=0\r\nsaveracereport=0\r\n");

    // When the settings cannot be written, a fresh start would read the old language back:
    // the launcher stays, and the pick counts for this run.
    std::filesystem::remove(SettingsIniPath());
    // A folder in the file's place makes the write fail.
    dir_.MakeDir("user/Settings/Settings.ini");
    int told = 0;
    sys::SetNotifier([&](const std::string &, bool) { ++told; });
    cmb_Language->SelectItem(1);
    CheckSettingsInput();
    sys::SetNotifier(nullptr);
    EXPECT_EQ(restarts, 1) << "no restart into the old language";
    EXPECT_EQ(told, 1);
    // The path is a folder now, so this "en" cannot have been read from the file.
    EXPECT_EQ(LoadVariableString(SettingsIniPath(), "language"), "en");
}

} // namespace
