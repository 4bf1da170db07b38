#include "startup_fixture.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "startup/game_state.h"
#include "startup/startup.h"

namespace kvtest {

void ResetAfterStart() {
    ResetGameState();
    SetLauncherFrameHook(nullptr);
    SetLoadingMarkHook(nullptr);
    SetStopBeforeFrontEnd(false);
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
