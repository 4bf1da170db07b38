/*
 * Checks how a number stored in OpControls for an action turns into held and hit answers and into
 * a label. A test binds a code to an action, sends simulated key, joystick or mouse events through
 * the input feed, and asks ButtonDown, ButtonHit or GetButtonLabel about that action. The bindings
 * and the joystick count are globals that outlive a test, so the fixture saves and restores them.
 * In the cases below, keys have positive codes, joystick buttons run from -1 to -32, and axes and
 * hats start at -100.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/control_codes.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace {

class ControlCodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        input::UseFeed(true);
        // The old bindings are copied before the defaults overwrite them; the other way round
        // TearDown would restore the defaults instead.
        saved_ = OpControls;
        savedJoy_ = gJoyCount;
        OpControls = kDefaultControls;
    }
    void TearDown() override {
        OpControls = saved_;
        gJoyCount = savedJoy_;
        input::UseFeed(false);
    }
    // Binds the code to action 0 and answers whether it is held.
    int DownWith(int code) {
        // The binding stays after the call, so a ButtonHit(0) or GetButtonLabel(0) that follows
        // asks about the same code.
        OpControls[0] = code;
        return ButtonDown(0);
    }
    input::Feed &feed = input::TestFeed();

private:
    // Seven actions give the valid indexes 0 to 6, which is why 7 serves below as the first index
    // past the end.
    std::array<int, 7> saved_{};
    int savedJoy_ = 0;
};

TEST_F(ControlCodesTest, KeysAreHeldAndHitByTheirCode) {
    feed.KeyPress(VKEY_UP);
    EXPECT_EQ(ButtonDown(CONTROL_ACCELERATE), 1);
    EXPECT_EQ(ButtonDown(CONTROL_BRAKE), 0);
    EXPECT_EQ(ButtonHit(CONTROL_ACCELERATE), 1);
    EXPECT_EQ(ButtonHit(CONTROL_ACCELERATE), 0);  // asking consumed the hit
    EXPECT_EQ(ButtonDown(CONTROL_ACCELERATE), 1); // still held
    feed.KeyRelease(VKEY_UP);
    EXPECT_EQ(ButtonDown(CONTROL_ACCELERATE), 0);

    // Two actions on one key share one hit.
    OpControls[CONTROL_INFO] = VKEY_UP;
    feed.KeyPress(VKEY_UP);
    EXPECT_EQ(ButtonHit(CONTROL_INFO), 1);
    EXPECT_EQ(ButtonHit(CONTROL_ACCELERATE), 0);
}

TEST_F(ControlCodesTest, JoystickButtonsAndAxes) {
    feed.SetJoystick(1, true);
    // A button's code is its number plus one, negated: button 20 is -21 and button 0 is -1. Button
    // 15 is pressed too because the hit for -21 is looked up there.
    feed.JoyPress(20);
    feed.JoyPress(15);
    EXPECT_EQ(DownWith(-21), 1); // button 20 held
    EXPECT_EQ(ButtonHit(0), 1);  // hits above 15 are asked of button 15
    EXPECT_EQ(ButtonHit(0), 0);

    // The X threshold is strict: 0.4 is not enough and 0.41 is. Z also has an outer limit, so -0.5
    // holds -104 but -1.1 does not. Codes -106 and -114 stay at 0 even with the three axes at 1.
    struct Case {
        float x, y, z;
        int code, held;
    } cases[] = {
        {-0.4f, 0, 0, -100, 0}, {-0.41f, 0, 0, -100, 1}, {0.4f, 0, 0, -101, 0},  {0.41f, 0, 0, -101, 1},
        {0, -0.5f, 0, -102, 1}, {0, 0.5f, 0, -103, 1},   {0, 0.5f, 0, -102, 0},  {0, 0, -0.5f, -104, 1},
        {0, 0, 0.5f, -105, 1},  {0, 0, -1.1f, -104, 0},  {0, 0, -1.5f, -104, 0}, {1, 1, 1, -106, 0},
        {1, 1, 1, -114, 0},
    };
    for (const Case &c : cases) {
        feed.JoyAxes(c.x, c.y, c.z);
        EXPECT_EQ(DownWith(c.code), c.held) << "code " << c.code << " at " << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(ButtonHit(0), 0) << "axis codes have no hits";
    }

    // A device without a Z axis never holds the Z directions.
    feed.SetJoystick(1, false);
    feed.JoyAxes(0, 0, 0.9f);
    EXPECT_EQ(DownWith(-105), 0);
}

TEST_F(ControlCodesTest, DamagedCodesAreNeverHeldHitOrNamed) {
    feed.SetJoystick(1, true);
    // With all buttons down, a damaged code that was mistaken for some button number would answer
    // 1 and fail.
    for (int b = 0; b < input::kJoyButtons; ++b) {
        feed.JoyPress(b);
    }
    for (int code : {256, 300, 100000, -33, -99, -114, -1000000}) {
        EXPECT_EQ(DownWith(code), 0) << code;
        EXPECT_EQ(ButtonHit(0), 0) << code;
        EXPECT_EQ(GetButtonLabel(0), "") << code;
    }
    // From here the action index is out of range, not the code stored under it.
    EXPECT_EQ(ButtonDown(7), 0);
    EXPECT_EQ(ButtonDown(-1), 0);
    EXPECT_EQ(GetButtonLabel(99), "");
}

TEST_F(ControlCodesTest, LabelsNameEachKindOfControl) {
    AddLocaleText("tla_JoyButton", "Btn", "en", 0);
    AddLocaleText("tla_JoyAxis", "Axis", "en", 0);
    AddLocaleText("tla_JoyHat", "Hat", "en", 0);
    AddLocaleText("Up", "Up", "en", 0);
    AddLocaleText("Left", "Left", "en", 0);
    AddLocaleText("key_CursorLeft", "Cursor Left", "en", 0);
    SetCurrentLocale("en");
    // The key names are built after the texts and the language are in place, because "Cursor Left"
    // comes from them.
    SetUpKeyNames();

    // An axis label leaves out the direction, so -100 and -101 are both "Axis X", while a hat
    // label includes it.
    struct Case {
        int code;
        const char *label;
    } cases[] = {
        {VKEY_LEFT, "Cursor Left"}, {-1, "Btn 1"},    {-32, "Btn 32"},    {-100, "Axis X"},
        {-101, "Axis X"},           {-103, "Axis Y"}, {-105, "Axis Z"},   {-106, "Axis R"},
        {-109, "Axis U"},           {-110, "Hat Up"}, {-113, "Hat Left"}, {7, ""},
    };
    for (const Case &c : cases) {
        OpControls[2] = c.code;
        EXPECT_EQ(GetButtonLabel(2), c.label) << c.code;
    }
    EXPECT_EQ(keystring[111], keystring[108]); // both keypad slashes share one name
}

TEST_F(ControlCodesTest, FlushDropsPendingPresses) {
    feed.SetJoystick(1, true);
    gJoyCount = 1;
    feed.KeyPress(VKEY_LEFT);
    feed.JoyPress(3);
    feed.MousePress(1);
    // Code -4 is button 3, the one pressed above.
    OpControls[1] = -4;

    MyFlushJoy(0);
    EXPECT_EQ(ButtonHit(0), 0);
    EXPECT_EQ(ButtonDown(0), 0);
    EXPECT_EQ(ButtonHit(1), 0);
    EXPECT_EQ(input::MouseHit(1), 1); // the mouse is kept without its flag

    feed.MousePress(1);
    MyFlushJoy(1);
    EXPECT_EQ(input::MouseHit(1), 0);

    // Without a joystick found, its presses stay.
    gJoyCount = 0;
    feed.JoyPress(3);
    MyFlushJoy(1);
    EXPECT_EQ(ButtonHit(1), 1);
}

} // namespace
