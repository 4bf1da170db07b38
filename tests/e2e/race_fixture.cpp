/*
 * Plays the player with a fed Enter and queued button clicks: ToStartScreen has to succeed before
 * RunQuickRace, and TearDown clears the process-wide clock source and close request before the
 * base teardown.
 */
#include "race_fixture.h"

#include <gtest/gtest.h>

#include "frontend/front_gadgets.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/session/session_hooks.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "zel/gadgets/button.h"

namespace kvtest {

void RaceTest::TearDown() {
    clock_.reset();
    sys::SetClockSource(nullptr);
    input::ClearAppTerminate();
    RecordingStartupTest::TearDown();
}

void RaceTest::ToStartScreen(const std::string &settings) {
    WriteSettings(settings);
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });
    // A failure returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(RunStartupBody(), 0);
    GetSessionHooks().setUpStartScreen();
}

void RaceTest::RunQuickRace() {
    ASSERT_NE(btn_QuickRace, nullptr);
    ASSERT_NE(btn_QuickRace_Race, nullptr);
    // The panel opens with the first track and the first driver chosen.
    Click(btn_QuickRace);
    GetSessionHooks().frontEndEvents();
    Click(btn_QuickRace_Race);
    // The whole race runs inside this call, so set hooks and frame callbacks beforehand.
    GetSessionHooks().frontEndEvents();
}

} // namespace kvtest
