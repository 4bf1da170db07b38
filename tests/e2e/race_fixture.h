#pragma once
// A race driven from the start screen in one process: the recorded start left at the start
// screen, a manual clock the test moves frame by frame, and the window close a race test may
// leave pending taken back, so the next test starts with a closed-over program body.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "startup_fixture.h"

namespace kvtest {

class RaceTest : public RecordingStartupTest {
protected:
    void TearDown() override;

    // The settings written, the launcher left with Enter and the start screen set up, as the
    // front-end loop opens it.
    void ToStartScreen(const std::string &settings = kWindowedSettings);
    // The start screen's quick-race panel opened and its race button chosen (the first track as
    // the first driver), the front end run until that race is left.
    static void RunQuickRace();

    std::unique_ptr<sys::ManualClock> clock_;
};

} // namespace kvtest
