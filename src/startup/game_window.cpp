/*
 * Takes the game from the launcher's choices to an open window: reads the settings, works out how
 * to centre the 800 by 600 layout, sets up graphics, starts decoding and shows the splash picture.
 * The screen sizes must be read before the offsets that depend on them.
 */
#include "startup/game_window.h"

#include "config/config_reader.h"
#include "config/credits.h"
#include "config/display.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "config/splash_screen.h"
#include "config/user_folder.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "startup/launcher/launcher.h"
#include "startup/startup_phases.h"

int gLowDetail = 0;

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;
constexpr int kSplashHoldMs = 250;

int ReadSetting(const char *key, float low, float high) {
    return static_cast<int>(LoadVariable(SettingsIniPath(), key, low, high));
}

} // namespace

// Half the spare space goes on each side: a 1920 by 1080 display gives offsets of 560 and 240, and
// 800 by 600 gives 0.
int CentringOffset(int displaySize, int layoutSize) {
    return (displaySize - layoutSize) / 2;
}

void OpenGameWindow(StartupRun &run) {
    gLanguageStr = ChosenLanguage();
    credits.clear();
    LoadCredits();
    // A chosen mod's folder takes precedence; the program's own is used when none is set.
    run.dataLoc = gModLoc.empty() ? gAppLoc : gModLoc;
    // Whole milliseconds per update: 60 updates a second would give 16, and ups must not be 0.
    update_time = 1000 / ups;
    gStartTime = sys::Millisecs();
    gFreeSound = ReadSetting("freesound", 0, 1);
    gLowDetail = ReadSetting("lowdetail", 0, 1);
    screenW = ReadSetting("screenw", 800, 12000);
    screenH = ReadSetting("screenh", 600, 12000);
    gFullscreen = ReadSetting("fullscreen", 0, 1);
    gSaveRaceReport = ReadSetting("saveracereport", 0, 1);
    gOffSetX = CentringOffset(screenW, kLayoutWidth);
    gOffSetY = CentringOffset(screenH, kLayoutHeight);
    // The launcher window becomes the game window: pictures and fonts loaded so far stay valid.
    gfx::WarmUpLater(false);
    SetUpGraphicsWindow(gFullscreen);
    // The workers decode while the splash fades in and holds.
    StartDecodingAhead(run);
    sys::SeedRnd(static_cast<uint64_t>(sys::Millisecs()));
    img_Loading = LoadMyImage("incbin::Inc/Splash1.jpg");
    DoSplashScreen(img_Loading, kSplashHoldMs);
    LoadingMark(0);
}
