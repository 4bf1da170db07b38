/*
 * Holds the shared set-up and clean-up for tests that run the whole start in one process. Each
 * fixture swaps the clock, input feed, log path and, for recording tests, the graphics backend for
 * test versions, then undoes this in TearDown. ResetAfterStart runs at both ends, so a test begins
 * from the same state whatever the last one left. The free functions feed keys, button events and
 * per-frame work to a running start.
 */
#include "startup_fixture.h"

#include <cstdlib>

#include "frontend/front_background.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "zel/event.h"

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
    // The lambda keeps its own copy of now, since the local ends with SetUp; readings give 3, 6, 9
    // and so on.
    sys::SetClockSource([now]() mutable { return now += 3; });
    input::UseFeed(true);
    sys::SetLogPath(home_.Path("korvane.log"));
    // Has to follow ResetAfterStart, which turns this flag off.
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

void DisplayStartupTest::SetUp() {
    const char *display = std::getenv("DISPLAY");
    // The skip returns before the base SetUp, but GoogleTest still runs TearDown.
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no X display";
    StartupTest::SetUp();
}

void RecordingStartupTest::SetUp() {
    StartupTest::SetUp();
    UseBackend(std::make_unique<gfx::RecordingBackend>());
}

void RecordingStartupTest::TearDown() {
    recorder_ = nullptr;
    gfx::SetBackend(nullptr);
    StartupTest::TearDown();
}

void RecordingStartupTest::UseBackend(std::unique_ptr<gfx::RecordingBackend> backend) {
    // The raw pointer is taken before the move, which leaves backend empty.
    recorder_ = backend.get();
    gfx::SetBackend(std::move(backend));
}

void Press(int key) {
    input::TestFeed().KeyPress(key);
    input::TestFeed().KeyRelease(key);
}

void Click(zel_TGadget *button) {
    zel_TEvent::Create(EVENT_GADGETSELECT, button, 0, 0, 0);
}

void OnEveryFrame(std::function<void()> menuFrame, std::function<void()> sessionFrame) {
    GetSessionHooks().drawFrontEndBackground = [menuFrame = std::move(menuFrame)] {
        menuFrame();
        return DrawFrontEndBackground();
    };
    GetDrawHooks().drawMessages = [sessionFrame = std::move(sessionFrame)] {
        sessionFrame();
        TScreenMessage::DrawAll();
    };
}

} // namespace kvtest
