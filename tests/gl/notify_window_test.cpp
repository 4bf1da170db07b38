// The game's own message window, the one that shows when the system's box cannot.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/notify_window.h"

namespace {

bool HaveDisplay() {
    const char *display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

TEST(NotifyWindow, OpensOnTheDisplayAndClosesOnEnterOrEscape) {
    if (!HaveDisplay()) {
        GTEST_SKIP() << "no X display";
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    const char *longPath = "Error 1: Unable to create save folder "
                           "/home/player/Documents/a/very/long/folder/name/that/cannot/fit/on/one/line/Korvane/ "
                           "(Permission denied). Zażółć gęślą jaźń.";

    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&enter);
    EXPECT_TRUE(sys::ShowOwnNotifyWindow("Korvane", longPath, true));

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    EXPECT_TRUE(sys::ShowOwnNotifyWindow("Korvane", "Short note.", false));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
