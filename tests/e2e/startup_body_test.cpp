// The program body from an empty user folder to the door of the front-end loop, on the real
// GL display, driven with the input feed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "car/surroundings/car_sounds.h"
#include "casino/casino_screens.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/folders.h"
#include "config/interface_sounds.h"
#include "config/user_folder.h"
#include "locale/locale.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/pixmap.h"
#include "race/hud/race_panels.h"
#include "race/session/radio.h"
#include "startup/game_window.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "startup/startup.h"
#include "startup/startup_phases.h"
#include "startup_fixture.h"
#include "support/access_rules.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "zel/gadget.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// What a first start writes into an empty user folder, compared byte for byte, so the order of the
// keys and the CR LF line ends count too.
const char *const kDefaultSettings = "screenw=800\r\nscreenh=600\r\nfullscreen=1\r\nlanguage=en\r\ndebug=0\r\n"
                                     "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n";

// One colour, each channel from 0 to 255.
struct Rgb {
    int r, g, b;
};

// Splits a packed pixel into its channels, red in bits 16 to 23, green in 8 to 15 and blue in the
// lowest eight. 0xFF8040 gives 255, 128 and 64, and whatever stands above bit 23 is masked away.
Rgb PixelOf(const gfx::Pixmap &pixmap, int x, int y) {
    const uint32_t p = pixmap.ReadPixel(x, y);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

using StartupBody = kvtest::DisplayStartupTest;

// The hooks gather settings, folders and pictures while the start runs, since those moments are
// gone once it returns. The checks follow afterwards.
TEST_F(StartupBody, EnterStartsTheGameOnTheChosenDisplayBehindTwelveLoadingMarks) {
    std::string settingsAtLauncher;
    bool foldersAtLauncher = true;
    gfx::PixmapRef launcher;
    SetLauncherFrameHook([&](int pass) {
        // Read in the very first pass, so the files and folders must exist before the launcher
        // takes any input.
        if (pass == 0) {
            settingsAtLauncher = ReadUserFile("Settings/Settings.ini");
            for (const char *sub : kUserSubFolders) {
                foldersAtLauncher = foldersAtLauncher && io::FileType(UserFolder() + sub) == io::FILETYPE_DIR;
            }
        }
        // The picture has to be taken before Enter is fed, because the launcher's 600 by 400
        // display then gives way to the game's.
        if (pass == 2) {
            launcher = gfx::GrabPixmap(0, 0, 600, 400);
            input::TestFeed().KeyPress(VKEY_RETURN);
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
    });
    gfx::PixmapRef loading;
    SetLoadingMarkHook([&](int step) {
        // One mark halfway through the loading is enough to show that the new display can be
        // grabbed at its full size.
        if (step == 50) {
            loading = gfx::GrabPixmap(0, 0, screenW, screenH);
        }
    });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_TRUE(foldersAtLauncher) << "the user folder's seven sub-folders";
    EXPECT_EQ(settingsAtLauncher, kDefaultSettings);
    EXPECT_EQ(io::FileType(UserFolder() + "Database/KRVN.db"), io::FILETYPE_FILE);

    // The launcher: logo over a panel that fills the window.
    ASSERT_TRUE(launcher);
    // Two points far apart, at the bottom left and near the right edge. A sum above 60 rules out a
    // black window, and nearly equal red and blue show the same panel under both.
    const Rgb corner = PixelOf(*launcher, 20, 390);
    const Rgb side = PixelOf(*launcher, 585, 120);
    EXPECT_GT(corner.r + corner.g + corner.b, 60) << "the panel covers the window";
    EXPECT_NEAR(corner.r, side.r, 6);
    EXPECT_NEAR(corner.b, side.b, 6);
    // Samples 320 pixels along row 55 and counts those above 200 in every channel. More than 20 of
    // them must come from something brighter than the panel.
    int brightLogoPixels = 0;
    for (int x = 140; x < 460; ++x) {
        const Rgb p = PixelOf(*launcher, x, 55);
        brightLogoPixels += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
    }
    EXPECT_GT(brightLogoPixels, 20) << "the logo over the top";

    // The game display: the size chosen in the launcher, on the same window.
    ASSERT_GE(cmb_Res->SelectedItem(), 0);
    const TMyGfxModes &chosen = *TMyGfxModes::list.at(static_cast<size_t>(cmb_Res->SelectedItem()));
    EXPECT_EQ(screenW, chosen.w);
    EXPECT_EQ(screenH, chosen.h);
    EXPECT_EQ(gfx::DisplayWidth(), chosen.w);
    EXPECT_EQ(gfx::DisplayHeight(), chosen.h);
    // The panels are laid out for a width of 800 and shifted by half of what is left over. At 1024
    // the shift is 112, and a panel centred twice would stand at 224.
    EXPECT_EQ(gOffSetX, (chosen.w - 800) / 2);
    EXPECT_EQ(zel_GetPanel("pan_settings")->gX, static_cast<float>(gOffSetX)) << "panels centred once";
    ASSERT_TRUE(loading);

    const std::vector<int> marks = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    EXPECT_EQ(LoadingMarks(), marks);

    // What only a race uses waits for the first race: its sounds and the terrain patterns; the
    // casino's sounds wait for the first visit.
    ASSERT_TRUE(track && track->tileset);
    EXPECT_FALSE(track->tileset->tracktile_array.at(0).imgpat);
    EXPECT_FALSE(snd_EngineSports);
    EXPECT_FALSE(snd_0);
    EXPECT_FALSE(snd_CasinoAmbience);
    EXPECT_FALSE(snd_Cash);
    // Without an audio device no sound can be loaded, so the loading on demand is checked only
    // where the click sound exists.
    if (snd_Click) { // an audio device is open
        EXPECT_TRUE(chn_CasinoAmbience && chn_Casino);
        LoadRaceSounds();
        EXPECT_TRUE(snd_EngineSports && snd_0 && snd_FuelLow && snd_Lights1);
        // The reference is kept to compare with the one after the second call: a fresh load would
        // put another object in its place.
        const audio::SoundRef engine = snd_EngineSports;
        LoadRaceSounds();
        EXPECT_EQ(snd_EngineSports, engine) << "a later race loads nothing again";
        LoadCasinoSoundsOnce();
        EXPECT_TRUE(snd_CasinoAmbience && snd_RouletteSpin && snd_SlotsWin && snd_Cash);
        const audio::SoundRef ambience = snd_CasinoAmbience;
        LoadCasinoSoundsOnce();
        EXPECT_EQ(snd_CasinoAmbience, ambience) << "a later visit loads nothing again";
    }

    // Key codes with the names they must have. Codes 0, 3 and 299 have none and must give an empty
    // text, while 226 is a single backslash.
    struct Name {
        int code;
        const char *text;
    } names[] = {{37, "Left Arrow"}, {65, "A"}, {112, "F1"}, {160, "Left Shift"},
                 {226, "\\"},        {0, ""},   {3, ""},     {299, ""}};
    for (const Name &name : names) {
        EXPECT_EQ(keystring.at(static_cast<size_t>(name.code)), name.text) << "key code " << name.code;
    }
    EXPECT_NE(ReadUserFile("Settings/Settings.ini").find("language=en\r\n"), std::string::npos);
}

// Collects every warning and error line of the log into one text, so that a failure prints all of
// them at once.
TEST_F(StartupBody, DebugLogHoldsNoWarningForAnyFileTheStartLoads) {
    // Both temporaries hold the same text, so the position found in one is valid in the other. The
    // seven characters of debug=0 make way for as many.
    WriteSettings(std::string(kDefaultSettings).replace(std::string(kDefaultSettings).find("debug=0"), 7, "debug=1"));
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });

    ASSERT_EQ(RunStartupBody(), 0);

    const std::string log = sys::LogCapture();
    // rfind with position 0 matches only at the very start, so these must be the log's first three
    // lines, in this order.
    EXPECT_EQ(log.rfind("Logging started\nLoad Language file\nLoad variable: language\n", 0), 0u) << log.substr(0, 200);
    std::string problems;
    size_t start = 0;
    // Walks the log line by line. A last line without a line end gives npos: substr then takes the
    // rest, and start is set to the size, which ends the loop.
    while (start < log.size()) {
        const size_t end = log.find('\n', start);
        const std::string line = log.substr(start, end - start);
        if (line.rfind("WARNING! >>>>", 0) == 0 || line.rfind("ERROR! >>>>", 0) == 0) {
            problems += line + "\n";
        }
        start = end == std::string::npos ? log.size() : end + 1;
    }
    EXPECT_EQ(problems, "");
    EXPECT_NE(log.find("AudioDriver: "), std::string::npos);
    EXPECT_EQ(io::FileType(sys::LogPath()), io::FILETYPE_FILE);
}

// Press and release are fed in the same pass, so the button is already up again when the next
// frame begins. The click must still count.
TEST_F(StartupBody, AClickOnOkShorterThanAFrameStartsTheGame) {
    SetLauncherFrameHook([](int pass) {
        if (pass == 1) {
            input::TestFeed().MouseMove(btn_ok->AbsoluteX() + static_cast<int>(btn_ok->gW) / 2,
                                        btn_ok->AbsoluteY() + static_cast<int>(btn_ok->gH) / 2);
            input::TestFeed().MousePress(1);
            input::TestFeed().MouseRelease(1);
        }
        // A way out in case the click has no effect: Escape closes the launcher, and the checks
        // below fail instead of the test hanging.
        if (pass == 8) {
            input::TestFeed().KeyPress(VKEY_ESCAPE); // the click was lost
        }
    });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(LoadingMarks().empty()) << "the game went on past the launcher";
}

TEST_F(StartupBody, AnUnknownLanguageCodeRunsInEnglishAndIsWrittenBackAsEnglish) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=xx\r\n");
    std::string flagOfLanguage;
    SetLauncherFrameHook([&](int pass) {
        if (pass == 1) {
            // Read while the launcher is up, to show that English is already in force there and
            // not only in the file written on leaving.
            flagOfLanguage = GetLocaleText("Tag_NationId");
            input::TestFeed().KeyPress(VKEY_ESCAPE);
        }
    });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_EQ(GetCurrentLocale(), "en");
    // The language is named outright here, so the expected text does not depend on the one in
    // force.
    EXPECT_EQ(flagOfLanguage, GetLocaleText("Tag_NationId", "en"));
    EXPECT_TRUE(imgLang) << "the English flag";
    EXPECT_EQ(fntname, "ARLRDBD.TTF");
    ASSERT_GE(cmb_Language->SelectedItem(), 0);
    // The row shown must be the one of English, not merely some valid row.
    EXPECT_EQ(cmb_Language->SelectedText(), cmb_Language->GetText(GetLanguageNum("en")));
    EXPECT_NE(ReadUserFile("Settings/Settings.ini").find("language=en\r\n"), std::string::npos);
}

// Each case spoils the documents folder in its own way and expects exactly one serious message,
// with the system's own words for that error.
TEST_F(StartupBody, AnUnusableSaveFolderIsNamedWithTheReasonInTheBoxAndOnStandardError) {
    struct Case {
        const char *what;
        std::function<void()> spoil;
        const char *reason;
    } cases[] = {
        {"a read-only documents folder",
         [this] { ASSERT_EQ(chmod(home_.Folder().MakeDir("Documents").c_str(), 0555), 0); }, std::strerror(EACCES)},
        {"a file where the documents folder should be", [this] { home_.Folder().Write("Documents", "not a folder"); },
         std::strerror(ENOTDIR)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the folder. The second could not put a file in a place where
        // the first had left a directory.
        std::filesystem::remove_all(home_.Path("Documents"));
        c.spoil();
        std::vector<std::string> boxes;
        // Takes the messages in place of a real box, which would wait for someone to close it. It
        // is taken out again after the run, because it refers to a local vector.
        sys::SetNotifier([&](const std::string &text, bool serious) {
            EXPECT_TRUE(serious);
            boxes.push_back(text);
        });
        testing::internal::CaptureStderr();
        int status = 0;
        {
            // Root is normally not held back by mode bits such as 0555, so the start runs under
            // this object. The inner block ends it before anything is cleaned up.
            const kvtest::PermissionsHoldForRoot strict;
            status = RunStartupBody();
        }
        const std::string stderrText = testing::internal::GetCapturedStderr();
        sys::SetNotifier(nullptr);
        // Gives the write permission back, so that the next case and the fixture can remove the
        // folder.
        chmod(home_.Path("Documents").c_str(), 0755);

        EXPECT_EQ(status, 1);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string folder = home_.Path("Documents/Korvane/");
        // The box and standard error must both name the folder and the reason.
        for (const std::string &text : {boxes[0], stderrText}) {
            EXPECT_NE(text.find("save folder " + folder), std::string::npos) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
}

// The body runs once per process, so this is the only test that enters it through the
// game's own door.
TEST_F(StartupBody, EscapeWritesTheSettingsAndOpensNoGameDisplay) {
    // The fraction is deliberate: 0.9 is expected back as 0, so it is cut off and not rounded up
    // to full screen. The lowdetail value must survive unchanged.
    WriteSettings("lowdetail=1\r\nfullscreen=0.9\r\nlanguage=en\r\n");
    int frames = 0;
    SetLauncherFrameHook([&](int pass) {
        ++frames;
        if (pass == 1) {
            input::TestFeed().KeyPress(VKEY_ESCAPE);
        }
    });

    EXPECT_EQ(ProgramBody(), 0);

    // Passes are counted from 0 and Escape is fed in pass 1, which makes two frames.
    EXPECT_EQ(frames, 2);
    // Still the launcher's size, so no game display was opened.
    EXPECT_EQ(gfx::DisplayWidth(), 600);
    EXPECT_EQ(gfx::DisplayHeight(), 400);
    const std::string settings = ReadUserFile("Settings/Settings.ini");
    EXPECT_NE(settings.find("fullscreen=0\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("lowdetail=1\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("language=en\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(LoadingMarks().empty());
    // The stock files are copied while the launcher shows; leaving it waits for every copy.
    for (const StockFile &stock : kStockFiles) {
        EXPECT_EQ(io::FileType(UserFolder() + stock.target), io::FILETYPE_FILE) << stock.target;
    }

    // A second entry does nothing at all.
    io::DeleteFile(UserFolder() + "Settings/Settings.ini");
    EXPECT_EQ(ProgramBody(), 0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(io::FileType(UserFolder() + "Settings/Settings.ini"), io::FILETYPE_NONE);
}

} // namespace
