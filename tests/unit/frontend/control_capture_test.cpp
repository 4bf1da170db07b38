// Binding a control: which held input wins, the axis thresholds and the sides the axes already
// stood past when the capture began, and the wait that ends on an input or on a close request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/control_codes.h"
#include "frontend/dialogs/control_capture.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace {

// Runs each test on the scripted input feed with no joystick counted, and switches the feed off
// again afterwards.
class ControlCapture : public ::testing::Test {
protected:
    void SetUp() override {
        input::UseFeed(true);
        gJoyCount = 0;
    }
    void TearDown() override {
        // The hook is global and may hold a lambda that refers to a test's locals, so it is
        // cleared before the next test.
        SetCapturePassHook({});
        input::UseFeed(false);
        gJoyCount = 0;
    }
};

TEST_F(ControlCapture, TheFirstHeldInputInTestOrderGivesTheCode) {
    struct Case {
        const char *what;
        bool joystick;
        bool hasZ;
        std::vector<int> keys;
        std::vector<int> buttons;
        float x, y, z;
        AxisRest rest;
        // A key gives its own positive code, button n gives -(n + 1), so button 2 is -3, and axis
        // directions start at -100: X negative -100, X positive -101, Y negative -102, Y positive
        // -103, Z positive -105.
        int code;
    };
    // The threshold is on the position itself, not on the distance from rest: a stick resting at
    // 0.3 binds at 0.5 after moving only 0.2. What rest rules out is a side already past the
    // threshold, so the trigger resting at -1 can still bind its positive side at 0.8.
    const Case cases[] = {
        {"keys 37 and 39 at once: the lower", false, true, {VKEY_RIGHT, VKEY_LEFT}, {}, 0, 0, 0, {}, VKEY_LEFT},
        {"Escape binds like any key", false, true, {VKEY_ESCAPE}, {}, 0, 0, 0, {}, VKEY_ESCAPE},
        {"a key beats a joystick button", true, true, {'W'}, {0}, 0, 0, 0, {}, 'W'},
        {"button 2", true, true, {}, {2, 5}, 0, 0, 0, {}, -3},
        {"a button beats an axis", true, true, {}, {31}, -1, 0, 0, {}, -32},
        {"X at 0.4 is no direction", true, true, {}, {}, 0.4f, -0.4f, 0.4f, {}, kNoNewControl},
        {"X at 0.5", true, true, {}, {}, 0.5f, 0, 0, {}, -101},
        {"X beats Y, negative first", true, true, {}, {}, -0.9f, -0.9f, 0, {}, -100},
        {"Y down", true, true, {}, {}, 0, 0.6f, 0, {}, -103},
        {"Z up", true, true, {}, {}, 0, 0, 0.7f, {}, -105},
        {"a stick resting at 0.3, pushed to 0.5", true, true, {}, {}, 0.5f, 0, 0, {0.3f, 0, 0}, -101},
        {"a stick resting at -0.3 on Y, pushed to -0.5", true, true, {}, {}, 0, -0.5f, 0, {0, -0.3f, 0}, -102},
        {"a trigger resting at -1 never binds itself", true, true, {}, {}, 0, 0, -1.0f, {0, 0, -1.0f}, kNoNewControl},
        {"the same trigger pulled", true, true, {}, {}, 0, 0, 0.8f, {0, 0, -1.0f}, -105},
        {"a stick held from the click stays unbound", true, true, {}, {}, 0.9f, 0, 0, {0.9f, 0, 0}, kNoNewControl},
        {"a device without Z never gives Z", true, false, {}, {}, 0, 0, 0.9f, {}, kNoNewControl},
        {"Z pinned at -1.1 or below", true, true, {}, {}, 0, 0, -1.5f, {}, kNoNewControl},
        {"no joystick: buttons and axes unread", false, true, {}, {1}, 0.9f, 0, 0, {}, kNoNewControl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the feed so that nothing held in the previous case is still down; the reference
        // below is taken afterwards.
        input::UseFeed(true);
        input::Feed &feed = input::TestFeed();
        feed.SetJoystick(c.joystick ? 1 : 0, c.hasZ);
        // FindNewControl is called directly here, so the count that GetNewControl would refresh is
        // set by hand.
        gJoyCount = c.joystick ? 1 : 0;
        for (int key : c.keys) {
            feed.KeyPress(key);
        }
        for (int button : c.buttons) {
            feed.JoyPress(button);
        }
        feed.JoyAxes(c.x, c.y, c.z);
        EXPECT_EQ(FindNewControl(c.rest), c.code);
    }
}

TEST_F(ControlCapture, TheWaitEndsWithTheFirstFreshInput) {
    // A key held from the click is flushed away; the key pressed while waiting binds.
    input::TestFeed().KeyPress(VKEY_RETURN);
    std::vector<int> passes;
    // Passes count from 1. W goes down in pass 3, so the capture ends there after two waits of 5
    // ms, which is the 10 on the clock.
    SetCapturePassHook([&passes](int pass) {
        passes.push_back(pass);
        if (pass == 3) {
            input::TestFeed().KeyPress('W');
        }
    });
    sys::ManualClock clock;
    EXPECT_EQ(GetNewControl(VKEY_UP), 'W');
    EXPECT_EQ(passes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clock.Now(), 10) << "about 5 ms between passes";
}

TEST_F(ControlCapture, ACloseRequestKeepsTheOldBinding) {
    SetCapturePassHook([](int pass) {
        if (pass == 2) {
            input::TestFeed().Close();
        }
    });
    sys::ManualClock clock;
    EXPECT_EQ(GetNewControl(VKEY_UP), VKEY_UP);
    EXPECT_TRUE(input::AppTerminate()) << "the request stays for the loop that asked";
}

TEST_F(ControlCapture, AJoystickFoundAtTheCaptureCounts) {
    // gJoyCount is still 0 from SetUp, so button 4 can only bind as -5 if the capture itself looks
    // for joysticks.
    input::TestFeed().SetJoystick(1);
    SetCapturePassHook([](int pass) {
        if (pass == 2) {
            input::TestFeed().JoyPress(4);
        }
    });
    sys::ManualClock clock;
    EXPECT_EQ(GetNewControl(VKEY_UP), -5);
    EXPECT_EQ(gJoyCount, 1);
}

} // namespace
