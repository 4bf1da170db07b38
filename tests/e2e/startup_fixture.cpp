#include "startup_fixture.h"

#include "config/control_codes.h"
#include "config/folders.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "startup/launcher/launcher_screen.h"
#include "startup/startup.h"
#include "startup/wiring.h"
#include "zel/gui.h"

namespace kvtest {

void ResetAfterStart() {
    zel_ResetToolkit();
    TMyGfxModes::list.clear();
    locales.clear();
    ok = 0;
    gJoyCount = 0;
    gModLoc.clear();
    fntname = "ARLRDBD.TTF";
    imgLang.reset();
    btn_ok = nullptr;
    cmb_Language = cmb_Screen = cmb_Detail = cmb_Mod = cmb_Res = nullptr;
    lbl_Detail = lbl_Joypad = nullptr;
    SetLauncherFrameHook(nullptr);
    SetLoadingMarkHook(nullptr);
    SetStopBeforeFrontEnd(false);
    ResetHooks();
    sys::SetLogging(false);
}

void StartupTest::SetUp() {
    ResetAfterStart();
    int now = 0;
    sys::SetClockSource([now]() mutable { return now += 3; });
    input::UseFeed(true);
    sys::SetLogPath(home_.Path("korvane.log"));
    SetStopBeforeFrontEnd(true);
}

void StartupTest::TearDown() {
    ResetAfterStart();
    input::UseFeed(false);
    sys::SetClockSource(nullptr);
    sys::SetLogPath("");
}

std::string StartupTest::UserFolder() const {
    return home_.Path("Documents/Korvane/");
}

void StartupTest::WriteSettings(const std::string &text) const {
    home_.Folder().Write("Documents/Korvane/Settings/Settings.ini", text);
}

std::string StartupTest::ReadUserFile(const std::string &relative) const {
    return home_.Folder().Read("Documents/Korvane/" + relative).value_or("");
}

} // namespace kvtest
