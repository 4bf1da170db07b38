// The window's own event path: SDL events pushed into the queue the way a window would
// deliver them, under SDL's dummy video driver so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    EXPECT_TRUE(input::KeyDown(VKEY_SHIFT));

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
