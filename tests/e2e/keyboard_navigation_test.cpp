// The start screen worked with the keyboard alone, on the real GL display: the arrow keys walk
// the pointer to each of its buttons and Space presses it, which the game answers as it answers a
// mouse click: the click sound, and whatever the button does (a race, the replay list, the track
// editor), the exit button last, which ends the front-end loop. On the way, the exit button's
// tooltip shows beside the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "career/database.h"
#include "config/display.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "locale/locale.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "race/hud/race_panels.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::OnEveryFrame;
using kvtest::Press;

constexpr int kFrameMs = 25;
constexpr int kFrameCap = 3000;

struct Visit {
    zel_TButton *button = nullptr;
    int moves = 0;      // arrow keys it took to reach
    bool heard = false; // the click sound followed the press
    bool ranSession = false;
    bool openedReplays = false;
    bool openedQuickRace = false;
};

// The player's hands, one action per frame, on whichever loop draws it.
class Player {
public:
    explicit Player(std::vector<zel_TButton *> buttons) {
        for (zel_TButton *button : buttons)
            visits.push_back(Visit{button});
    }

    void Frame() {
        ++frames;
        if (frames > kFrameCap) {
            input::TestFeed().Close();
            return;
        }
        if (bMessageBoxIsUp != 0) {
            // Leaving the editor is confirmed; any other question declined.
            Press(leavingEditor ? VKEY_RETURN : VKEY_ESCAPE);
            return;
        }
        // The first frame after a press, whichever loop draws it, hears its click.
        if (pressed && !soundChecked) {
            visits[next].heard = audio::ChannelPlaying(chn_FX);
            audio::StopChannel(chn_FX);
            soundChecked = true;
        }
        if (track->mode != CMODE_NONE) {
            LeaveSession();
            return;
        }
        leavingEditor = false;
        if (next >= visits.size())
            return;
        Visit &visit = visits[next];
        if (pressed) {
            visit.openedReplays = pan_LoadReplay && pan_LoadReplay->gHidden == 0;
            visit.openedQuickRace = pan_QuickRace && pan_QuickRace->gHidden == 0;
            pressed = false;
            ++next;
            // A button of a screen still to be built may leave the start screen: back to it.
            if (zel_ScreenName() != "screen_start")
                GetSessionHooks().setUpStartScreen();
            return;
        }
        int x = 0, y = 0;
        Centre(*visit.button, x, y);
        const int px = input::MouseX(), py = input::MouseY();
        if (px == x && py == y) {
            if (visit.button == btn_ExitGame && !tipShot) {
                // The pointer has rested on the exit button for a frame: its tip shows.
                Press(VKEY_F1 + 7); // F8
                tipShot = true;
                return;
            }
            Press(VKEY_SPACE);
            pressed = true;
            soundChecked = false;
            return;
        }
        ++visit.moves;
        if (y < py - 4)
            Press(VKEY_UP);
        else if (y > py + 4)
            Press(VKEY_DOWN);
        else
            Press(x < px ? VKEY_LEFT : VKEY_RIGHT);
    }

    std::vector<Visit> visits;
    size_t next = 0;
    int frames = 0;
    bool tipShot = false;
    bool pressed = false; // Space fed, its pass not yet seen by a frame

private:
    static void Centre(const zel_TButton &button, int &x, int &y) {
        x = static_cast<int>(static_cast<float>(button.AbsoluteX()) + button.gW / 2.0f);
        y = static_cast<int>(static_cast<float>(button.AbsoluteY()) + button.gH / 2.0f);
    }
    // The session a press started is left at once: the race from its results, the editor by its
    // Exit.
    void LeaveSession() {
        if (next < visits.size())
            visits[next].ranSession = true;
        if (track->mode == CMODE_EDITORMENU || track->mode == CMODE_EDITOR) {
            leavingEditor = true;
            kvtest::Click(btn_Editor_Exit);
        } else {
            kvtest::Click(btn_RaceInfoContinue);
        }
    }

    bool soundChecked = false;
    bool leavingEditor = false;
};

class KeyboardNavigation : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        sys::SetClockSource(nullptr);
        input::ClearAppTerminate();
        DisplayStartupTest::TearDown();
    }
};

// A pixel of the tooltip's box: a neutral light grey (the display's drawing lightens it a little).
bool TipGrey(uint32_t pixel) {
    const int r = static_cast<int>((pixel >> 16) & 255), g = static_cast<int>((pixel >> 8) & 255),
              b = static_cast<int>(pixel & 255);
    return r == g && g == b && r > 185 && r < 215;
}

TEST_F(KeyboardNavigation, EveryStartScreenButtonIsReachedWithTheArrowsAndPressedWithSpace) {
    WriteSettings(kvtest::kWindowedSettings);
    SetLauncherFrameHook([](int pass) {
        if (pass == 1)
            Press(VKEY_RETURN);
    });
    ASSERT_EQ(RunStartupBody(), 0);

    // A click sound that outlasts any frame, so the frame after a press still hears it.
    snd_Click = audio::CreateSound(std::vector<short>(22050 * 20, 0), 1, 22050);
    int now = 1000000;
    sys::SetClockSource([&now] { return now; });
    Player player(
        {btn_NewGame, btn_LoadGame, btn_QuickRace, btn_LoadReplay, btn_Editor, btn_Online, btn_Options, btn_ExitGame});
    gfx::PixmapRef tipPicture;
    GetSessionHooks().printScreen = [&tipPicture] {
        tipPicture = gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    };
    const auto frame = [&player, &now] {
        player.Frame();
        now += kFrameMs;
    };
    OnEveryFrame(frame);
    input::TestFeed().MouseMove(400, 20);

    EXPECT_EQ(Main(), 0);
    // The exit button's pass ended the loop: no frame followed its press.
    if (player.pressed && player.next + 1 == player.visits.size()) {
        player.visits.back().heard = audio::ChannelPlaying(chn_FX);
        ++player.next;
    }

    ASSERT_LE(player.frames, kFrameCap) << "stuck on button " << player.next;
    ASSERT_EQ(player.next, player.visits.size()) << "every button reached and pressed";
    for (const Visit &visit : player.visits) {
        SCOPED_TRACE(visit.button->gName);
        EXPECT_GT(visit.moves, 0) << "reached with the arrow keys";
        EXPECT_TRUE(visit.heard) << "the press made the click sound";
    }
    EXPECT_TRUE(player.visits[2].ranSession || player.visits[2].openedQuickRace) << "the quick race answered";
    EXPECT_TRUE(player.visits[3].openedReplays) << "the replay list opened";
    EXPECT_TRUE(player.visits[4].ranSession) << "the track editor ran";
    EXPECT_FALSE(db.IsOpen()) << "the exit button closed the save";

    // The exit button's tooltip, in its grey box beside the pointer: a long run of its grey.
    ASSERT_TRUE(tipPicture);
    int longestRun = 0;
    for (int y = 0; y < tipPicture->Height() / 2; ++y) {
        int run = 0;
        for (int x = 0; x < tipPicture->Width(); ++x) {
            run = TipGrey(tipPicture->ReadPixel(x, y)) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, 40) << "the tip's box";
    if (const char *folder = std::getenv("KV_PICTURE_DIR"))
        gfx::SavePixmapPNG(*tipPicture, std::string(folder) + "/start_screen_exit_tip.png");
}

} // namespace
