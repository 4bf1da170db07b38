// The centred layout and the loading screen's car, on the recording backend: the launcher
// offers its two display modes, and the settings file picks one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "career/season/hub_gadgets.h"
#include "casino/casino_screens.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/folders.h"
#include "config/tuning.h"
#include "frontend/front_gadgets.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/pixmap.h"
#include "platform/recording_backend.h"
#include "startup/game_window.h"
#include "startup/gui_language_setup.h"
#include "startup/launcher/launcher.h"
#include "startup/race_constants.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using StartupOnRecording = kvtest::RecordingStartupTest;

// Runs a full start at two sizes. The expected offsets are half of what the display has beyond 800
// by 600: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
TEST_F(StartupOnRecording, TheLayoutIsCentredAndTheCarDrivesAlongTheBottom) {
    struct Case {
        int width, height;
        int offsetX, offsetY;
        int carXAtTen;
    } cases[] = {
        {800, 600, 0, 0, 80},
        {1024, 768, 112, 84, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Both sizes run in one process, so the first start's state has to go before the second.
        // The reset also clears the stop flag, which is why it is set again straight after.
        kvtest::ResetAfterStart();
        SetStopBeforeFrontEnd(true);
        WriteSettings("screenw=" + std::to_string(c.width) + "\r\nscreenh=" + std::to_string(c.height) +
                      "\r\nfullscreen=0\r\nlanguage=en\r\n");
        SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });
        // Stays at -1 when no image is found on the car's row, so the check at the end fails
        // instead of passing by accident.
        float carX = -1;
        // Clearing the calls at step 0 leaves only what the loading screen draws. At step 10 the
        // car is picked out by its row, 36 pixels above the bottom (564 or 732); it may have been
        // drawn several times by then, and the last match overwrites the earlier ones, giving its
        // newest position. The hook refers to carX and c, which live for one turn of the loop.
        SetLoadingMarkHook([&](int step) {
            if (step == 0) {
                recorder_->ClearCalls();
            } else if (step == 10) {
                for (const gfx::RecordedCall &call : recorder_->Calls()) {
                    if (call.kind == gfx::RecordedCall::Kind::Image && call.y == static_cast<float>(c.height - 36)) {
                        carX = call.x;
                    }
                }
            }
        });

        ASSERT_EQ(RunStartupBody(), 0);

        EXPECT_EQ(recorder_->Width(), c.width);
        EXPECT_EQ(recorder_->Height(), c.height);
        EXPECT_EQ(gOffSetX, c.offsetX);
        EXPECT_EQ(gOffSetY, c.offsetY);
        zel_TPanel *panel = zel_GetPanel("pan_settings");
        ASSERT_NE(panel, nullptr);
        // Only the larger size can show a repeated move: shifted twice, the panel would be at 224,
        // while offsets of 0 hide it.
        EXPECT_EQ(panel->gX, static_cast<float>(c.offsetX)) << "every panel moves once, by the offsets";
        EXPECT_EQ(panel->gY, static_cast<float>(c.offsetY));
        EXPECT_EQ(carX, static_cast<float>(c.carXAtTen));
    }
}

TEST_F(StartupOnRecording, PopUpsDarkenTheScreenBehindAndPicturesKeepTheirOwnColours) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });

    ASSERT_EQ(RunStartupBody(), 0);

    const zel_TPanel *back = zel_GetPanel("pan_messageboxback");
    const zel_TPanel *box = zel_GetPanel("pan_messageboxfore");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(box, nullptr);
    // Sums the three channels, so the box colour checked below counts as 0x40 + 0x4B + 0x5B = 230
    // and the backdrop has to come in under that.
    const auto brightness = [](const std::array<int, 3> &c) { return c[0] + c[1] + c[2]; };
    EXPECT_LT(brightness(back->gColour), brightness(box->gColour)) << "the box stands out from its backdrop";
    EXPECT_LT(back->gAlpha, 0.8f) << "the screen shows through the backdrop";
    EXPECT_EQ(box->gColour, (std::array<int, 3>{0x40, 0x4B, 0x5B})) << "the box in the panel colour";
    const zel_TGadget *logo = zel_GetGadget("pan_logo/img_logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->gColour, (std::array<int, 3>{255, 255, 255})) << "the logo is not tinted";
}

TEST_F(StartupOnRecording, AChosenModSuppliesTuningAndBackgroundsAndTheLanguageNamesTheKeys) {
    kvtest::TempFolder pictures;
    const std::string modFolder = UserFolder() + "Mods/Rally/";
    // Each value tests a different rule: the colour is used as given, 5000 is raised to 10000, 250
    // is cut to 100, and 15.9 loses its fraction to become 15, where rounding would give 16. Keys
    // left out here show the fallback to the built-in file.
    home_.Folder().Write("Documents/Korvane/Mods/Rally/Settings/Engine.ini",
                         "colpanel=112233\r\nqualifyingtime=5000\r\nseasonlength=250\r\npoints_02=15.9\r\n");
    home_.Folder().MakeDir("Documents/Korvane/Mods/Rally/Media/Backgrounds");
    // PNG data under a .jpg name, so the picture loads only if its content decides the format. Its
    // width of 32 tells it apart from the install folder's wider backgrounds.
    ASSERT_TRUE(gfx::SavePixmapPNG(gfx::Pixmap(32, 16, gfx::ARGB(255, 10, 20, 30)),
                                   modFolder + "Media/Backgrounds/bg_home.jpg"));
    home_.Folder().Write("Documents/Korvane/Mods/notes.txt", "a file is no mod");
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=pl\r\n");
    int modItems = 0;
    // The item count is copied out while the launcher is running, for checking after the start.
    // Item 0 is "No", so item 1 is the Rally folder; it has to be selected before Return is fed,
    // because that key leaves the launcher with the current choice.
    SetLauncherFrameHook([&](int) {
        modItems = cmb_Mod->CountItems();
        cmb_Mod->SelectItem(1);
        input::TestFeed().KeyPress(VKEY_RETURN);
    });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_EQ(modItems, 2) << "\"No\" and the one sub-folder";
    EXPECT_EQ(gModLoc, modFolder);
    EXPECT_EQ(CDEFCOL1, "112233");
    // The text "112233" is read as three hexadecimal pairs, one for each colour channel.
    EXPECT_EQ(zel_GetPanel("pan_settings")->gColour, (std::array<int, 3>{0x11, 0x22, 0x33}));
    EXPECT_FLOAT_EQ(OpPanelAlpha, 0.9f) << "a key the mod lacks comes from the built-in tuning file";
    EXPECT_FLOAT_EQ(CQUALIFYING_TIME, 10000.0f);
    EXPECT_EQ(CSOUND_F1ENGINE, 1);
    EXPECT_EQ(gNoofWeeks, 100);
    // The award table is indexed from 1, so points_02 changes entry 2 and first place keeps the
    // built-in 25.
    EXPECT_EQ(pointsaward[1], 25);
    EXPECT_EQ(pointsaward[2], 15);
    ASSERT_TRUE(img_Bg_Home);
    EXPECT_EQ(img_Bg_Home->Width(), 32) << "the mod's own background";
    ASSERT_TRUE(img_Bg_Teams);
    EXPECT_GT(img_Bg_Teams->Width(), 32) << "the install folder's where the mod has none";
    EXPECT_EQ(fntname, "trebucbd.ttf");
    // The table is indexed by key code: 37 is the left arrow and 32 the space bar, both named in
    // Polish because of language=pl.
    EXPECT_EQ(keystring[37], "Strzałka w lewo");
    EXPECT_EQ(keystring[32], "Spacja");
}

// Odd differences lose their half pixel: (1367 - 800) / 2 is 283.5 and gives 283, the same as for
// 1366, and 601 over 600 gives 0.
TEST(StartupLayout, CentringOffsetsRoundTowardZero) {
    struct Case {
        int display, layout, offset;
    } cases[] = {{1024, 800, 112}, {768, 600, 84}, {1366, 800, 283}, {1367, 800, 283}, {800, 800, 0}, {601, 600, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(CentringOffset(c.display, c.layout), c.offset) << c.display << " over " << c.layout;
    }
}

// Uses no fixture, so the test saves and restores the globals it changes. The checks are EXPECTs,
// which carry on after a failure, so the restoring lines at the end are still reached.
TEST(StartupLog, FallsBackToTheUserFolderWhereTheLogCannotBeWritten) {
    kvtest::TempFolder user;
    const std::string savedSaveloc = gSaveloc;
    gSaveloc = user.Root() + "/";
    // The parent folder does not exist, so the log file cannot be created there, and that forces
    // the fallback.
    sys::SetLogPath(user.Path("no such folder/korvane.log"));

    SwitchLog(true);
    sys::LogLine("a line");
    SwitchLog(false);

    EXPECT_EQ(sys::LogPath(), user.Path("korvane.log"));
    // Compares the whole file: switching on writes the first line, and switching off adds nothing.
    EXPECT_EQ(user.Read("korvane.log").value_or(""), "Logging started\na line\n");
    sys::SetLogPath("");
    gSaveloc = savedSaveloc;
}

} // namespace
