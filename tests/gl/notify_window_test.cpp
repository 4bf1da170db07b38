// The game's own message window, the one that shows when the system's box cannot.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/notify_window.h"

namespace {

// Two tests cover the message window from different sides. The first opens it for real, so it
// skips unless DISPLAY is set and not empty, and it closes the window with key presses queued
// beforehand. The second never asks for a display: it paints the window into a pixmap and reads
// the pixels, comparing a short text with a long one.
bool HaveDisplay() {
    const char *display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

TEST(NotifyWindow, OpensOnTheDisplayAndClosesOnEnterOrEscape) {
    if (!HaveDisplay()) {
        GTEST_SKIP() << "no X display";
    }
    // SDL_PushEvent needs the event queue, so the events subsystem is started first and stopped
    // only after both windows have closed.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    const char *longPath = "Error 1: Unable to create save folder "
                           "/home/player/Documents/a/very/long/folder/name/that/cannot/fit/on/one/line/Korvane/ "
                           "(Permission denied). Zażółć gęślą jaźń.";

    // The call below runs on this thread, so nothing could press a key once it has begun; the key
    // has to be waiting in the queue already.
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

TEST(NotifyWindow, WrapsItsTextToItsWidthAndGrowsToFit) {
    const std::string path = "/home/player/Documents/a/very/long/folder/name/that/cannot/fit/on/one/line/Korvane/";
    const std::string notice = "Your settings could not be saved to " + path +
                               "Settings/Settings.ini (permission "
                               "denied). They stay in force until the game closes.";
    const gfx::PixmapRef shortOne = sys::PaintNotifyWindow("Short note.", false);
    const gfx::PixmapRef longOne = sys::PaintNotifyWindow(notice + " " + notice, false);
    ASSERT_TRUE(shortOne && longOne);
    EXPECT_EQ(longOne->Width(), shortOne->Width()) << "as wide as ever";
    // Four more lines at 21 pixels each, so at least 84 pixels taller.
    EXPECT_GE(longOne->Height(), shortOne->Height() + 4 * 21) << "taller by the lines it wraps into";
    // The ground shows in both side margins down the whole text: no line runs off either edge.
    const uint32_t ground = longOne->ReadPixel(longOne->Width() - 1, 1);
    // The lowest 70 rows are left out, since the button there would count as ink. A picture 300
    // high is read down to row 229.
    const int textBottom = longOne->Height() - 20 - 30 - 20;
    int inked = 0;
    for (int y = 0; y < textBottom; ++y) {
        for (int x = longOne->Width() - 14; x < longOne->Width(); ++x)
            ASSERT_EQ(longOne->ReadPixel(x, y), ground) << "right margin at " << x << "," << y;
        for (int x = 6; x < 20; ++x)
            ASSERT_EQ(longOne->ReadPixel(x, y), ground) << "left margin at " << x << "," << y;
        for (int x = 20; x < longOne->Width() - 14; ++x)
            inked += longOne->ReadPixel(x, y) != ground ? 1 : 0;
    }
    // A picture with no text at all would pass both margin checks, so enough ink must be found
    // between them.
    EXPECT_GT(inked, 2000) << "the text is there";
    // The last line is drawn too, right above the button's margin.
    int lastLineInk = 0;
    for (int y = textBottom - 21; y < textBottom; ++y)
        for (int x = 20; x < longOne->Width() - 14; ++x)
            lastLineInk += longOne->ReadPixel(x, y) != ground ? 1 : 0;
    EXPECT_GT(lastLineInk, 20);
}

} // namespace
