// The window's own event path: SDL events pushed into the queue the way a window would
// deliver them, under SDL's dummy video driver so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "config/control_codes.h"
#include "frontend/dialogs/control_capture.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace {

class InputEvents : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
        }
        input::UseFeed(false);
        input::PollSystem(); // whatever SDL queued on start-up
        input::FlushKeys();
        input::FlushMouse();
        input::ClearAppTerminate();
    }
    void TearDown() override {
        input::UseFeed(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

TEST_F(InputEvents, KeysArriveAsVirtualKeysAndRepeatsAreNotHits) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1);
    input::PollSystem();
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1);
    input::PollSystem();
    EXPECT_TRUE(input::KeyDown(VKEY_LEFT));
    EXPECT_EQ(input::KeyHit(VKEY_LEFT), 1);

    Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE); // no virtual key: dropped
    input::PollSystem();
    EXPECT_FALSE(input::KeyDown(VKEY_LEFT));
    EXPECT_TRUE(input::KeyDown(VKEY_LSHIFT));
    EXPECT_FALSE(input::KeyDown(VKEY_SHIFT)) << "left Shift is no generic Shift";

    // After a flush a held key reads as up; its auto-repeat must not bring it back as a press.
    input::FlushKeys();
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, 1);
    input::PollSystem();
    EXPECT_FALSE(input::KeyDown(VKEY_LSHIFT));
    EXPECT_EQ(input::KeyHit(VKEY_LSHIFT), 0);
}

TEST_F(InputEvents, TextMouseWheelAndWindowEvents) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC");
    SDL_PushEvent(&text);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 33;
    click.button.y = 44;
    SDL_PushEvent(&click);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);

    input::PollSystem();
    EXPECT_EQ(input::GetChar(), u'a');
    EXPECT_EQ(input::GetChar(), 0xE9);
    EXPECT_EQ(input::GetChar(), 0x20AC);
    EXPECT_EQ(input::GetChar(), 0);
    EXPECT_TRUE(input::MouseDown(2)) << "SDL's right button is our 2";
    EXPECT_EQ(input::MouseHit(2), 1);
    EXPECT_EQ(input::MouseX(), 33);
    EXPECT_EQ(input::MouseY(), 44);
    EXPECT_EQ(input::MouseZ(), 1) << "a flipped wheel turns the other way";
    EXPECT_TRUE(input::AppSuspended());
    input::PollSystem();
    EXPECT_TRUE(input::AppTerminate());
}

// From the key to the options button: the code a capture binds, the name it shows, and that
// the other side of a modifier leaves the binding alone. The generic Shift, Control and Alt,
// Clear, Pause, Caps Lock and 220 are never reported, so never bound.
TEST_F(InputEvents, SidedModifiersAndBackslashBindAsThemselves) {
    const std::array<int, 7> savedControls = OpControls;
    const int savedJoy = gJoyCount;
    gJoyCount = 0;
    struct Case {
        SDL_Scancode key;
        int code;
        const char *tag;
        SDL_Scancode otherSide; // SDL_SCANCODE_UNKNOWN: a key without sides
    };
    const Case cases[] = {
        {SDL_SCANCODE_LSHIFT, 160, "key_ShiftLeft", SDL_SCANCODE_RSHIFT},
        {SDL_SCANCODE_RSHIFT, 161, "key_ShiftRight", SDL_SCANCODE_LSHIFT},
        {SDL_SCANCODE_LCTRL, 162, "key_ControlLeft", SDL_SCANCODE_RCTRL},
        {SDL_SCANCODE_RCTRL, 163, "key_ControlRight", SDL_SCANCODE_LCTRL},
        {SDL_SCANCODE_LALT, 164, "key_AltKeyLeft", SDL_SCANCODE_RALT},
        {SDL_SCANCODE_RALT, 165, "key_AltKeyRight", SDL_SCANCODE_LALT},
        {SDL_SCANCODE_BACKSLASH, 226, "key_Backslash", SDL_SCANCODE_UNKNOWN},
    };
    for (const Case &c : cases) {
        AddLocaleText(c.tag, std::string("name of ") + c.tag, "en", 0);
    }
    SetCurrentLocale("en");
    SetUpKeyNames();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        input::FlushKeys();
        Key(SDL_KEYDOWN, c.key);
        input::PollSystem();
        for (int never : {12, 16, 17, 18, 19, 20, 220}) {
            EXPECT_FALSE(input::KeyDown(never)) << never;
        }
        OpControls[CONTROL_KERS] = FindNewControl(AxisRest{});
        EXPECT_EQ(OpControls[CONTROL_KERS], c.code);
        EXPECT_EQ(GetButtonLabel(CONTROL_KERS), std::string("name of ") + c.tag);
        EXPECT_EQ(ButtonDown(CONTROL_KERS), 1);
        Key(SDL_KEYUP, c.key);
        if (c.otherSide != SDL_SCANCODE_UNKNOWN) {
            Key(SDL_KEYDOWN, c.otherSide);
        }
        input::PollSystem();
        input::PollSystem(); // past the frame that a press holds for
        EXPECT_EQ(ButtonDown(CONTROL_KERS), 0) << "the other side is a key of its own";
        Key(SDL_KEYUP, c.otherSide);
        input::PollSystem();
    }
    OpControls = savedControls;
    gJoyCount = savedJoy;
}

// A key the map has no code for presses nothing: a capture goes on waiting rather than binding a
// control without a name that any other such key would answer.
TEST_F(InputEvents, AKeyWithoutACodePressesNothingAndBindsNothing) {
    const int savedJoy = gJoyCount;
    gJoyCount = 0;
    for (const SDL_Scancode key : {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_PAUSE, SDL_SCANCODE_NONUSBACKSLASH,
                                   SDL_SCANCODE_KP_EQUALS, SDL_SCANCODE_MUTE}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        input::FlushKeys();
        Key(SDL_KEYDOWN, key);
        input::PollSystem();
        EXPECT_FALSE(input::KeyDown(0));
        EXPECT_EQ(input::KeyHit(0), 0);
        EXPECT_EQ(FindNewControl(AxisRest{}), kNoNewControl);
        Key(SDL_KEYUP, key);
        input::PollSystem();
    }
    gJoyCount = savedJoy;
}

TEST_F(InputEvents, FeedShutsOutTheDevices) {
    input::UseFeed(true);
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    input::PollSystem();
    EXPECT_FALSE(input::KeyDown(VKEY_SPACE));
    input::UseFeed(false);
    input::PollSystem();
    EXPECT_FALSE(input::KeyDown(VKEY_SPACE)) << "events that arrived under the feed are gone";
}

} // namespace
