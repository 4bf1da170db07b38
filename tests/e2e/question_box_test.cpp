// Questions that ask for a name, as a new player meets them on the real display with fed keys
// and mouse clicks: the name typed at once, without a click into the field first, and one click
// on Save saving under it. Once in the editor's menu (where the "e" of the name must not start
// a test drive afterwards) and once in the message box that saves a replay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/replay/replay_file.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "race/session/starters.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::OnEveryFrame;
using kvtest::Press;

constexpr int kFrameMs = 25;
constexpr int kFrameCap = 3000;

// The player's hands: one step a frame, each step waiting for what the game shows. A click
// holds the button for one frame and lets go in the next, as a hand does.
class Hands {
public:
    // Each step returns true when it has acted and the next step may follow.
    using Step = std::function<bool()>;

    void Frame() {
        ++frames;
        if (frames > kFrameCap) {
            input::TestFeed().Close(); // stuck: the window close ends every loop
            return;
        }
        if (held) {
            input::TestFeed().MouseRelease(1);
            held = false;
            return;
        }
        if (wait > 0) {
            --wait;
            return;
        }
        if (step < steps.size() && steps[step]())
            ++step;
    }

    // The middle of a gadget pressed now and let go in the next frame.
    void ClickOn(const zel_TGadget &gadget) {
        input::TestFeed().MouseMove(gadget.AbsoluteX() + static_cast<int>(gadget.gW) / 2,
                                    gadget.AbsoluteY() + static_cast<int>(gadget.gH) / 2);
        input::TestFeed().MousePress(1);
        held = true;
        ++clicks;
        wait = 2;
    }

    std::vector<Step> steps;
    size_t step = 0;
    int frames = 0;
    int clicks = 0;
    int wait = 0;
    bool held = false;
};

class QuestionBox : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        input::ClearAppTerminate();
        DisplayStartupTest::TearDown();
    }

    // The game started into its start screen, every frame of either loop handed to the hands.
    void Start() {
        WriteSettings(kvtest::kWindowedSettings);
        SetLauncherFrameHook([](int pass) {
            if (pass == 1)
                Press(VKEY_RETURN);
        });
        ASSERT_EQ(RunStartupBody(), 0);
        sys::SetClockSource([this] { return now_; });
        OnEveryFrame([this] { Tick(); });
    }
    void Tick() {
        hands.Frame();
        now_ += kFrameMs;
    }

    Hands hands;

private:
    int now_ = 1000000;
};

TEST_F(QuestionBox, TheEditorsTrackNameTakesTypingAtOnceAndOneClickOnSaveSaves) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string file = UserFolder() + "Tracks/Speedway.trk";
    bool savedAfterOneClick = false;
    std::string fieldAfterTyping;
    int modeAfterContinue = -1;
    int framesEditing = 0;
    bool backAtStart = false;
    hands.steps = {
        [this] {
            if (zel_ScreenName() != "screen_start" || track->mode != CMODE_NONE)
                return false;
            hands.ClickOn(*btn_Editor);
            return true;
        },
        // The menu is up: "NewTrack" rubbed out and the new name typed, no click on the field.
        [] {
            if (track->mode != CMODE_EDITORMENU)
                return false;
            if (txt_Editor_TrackName->GetText().empty())
                return true;
            Press(VKEY_BACK); // one a frame, as a finger taps it
            return false;
        },
        [] {
            input::TestFeed().TypeUtf8("Speedway");
            return true;
        },
        [this, &fieldAfterTyping] {
            fieldAfterTyping = txt_Editor_TrackName->GetText();
            hands.ClickOn(*btn_Editor_SaveTrack);
            return true;
        },
        [this, &savedAfterOneClick, file] {
            savedAfterOneClick = io::FileType(file) == io::FILETYPE_FILE;
            hands.ClickOn(*btn_Editor_Continue);
            return true;
        },
        // Back in the editor for a while: the "e"s typed into the name start no test drive.
        [&modeAfterContinue, &framesEditing] {
            if (track->mode == CMODE_EDITORMENU)
                return false;
            modeAfterContinue = track->mode;
            return ++framesEditing >= 10;
        },
        [] {
            Press(VKEY_ESCAPE);
            return true;
        },
        [this] {
            if (track->mode != CMODE_EDITORMENU)
                return false;
            hands.ClickOn(*btn_Editor_Exit);
            return true;
        },
        [&backAtStart] {
            if (zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE) {
                backAtStart = true;
                input::TestFeed().Close();
                return true;
            }
            Press(VKEY_RETURN); // the question on the way out, answered Yes
            return false;
        },
    };

    EXPECT_EQ(Main(), 0);
    sys::SetClockSource(nullptr);

    ASSERT_LE(hands.frames, kFrameCap) << "stuck at step " << hands.step;
    EXPECT_EQ(fieldAfterTyping, "Speedway") << "the keys landed in the field without a click into it";
    EXPECT_TRUE(savedAfterOneClick) << "one click on Save saved the track";
    EXPECT_EQ(modeAfterContinue, CMODE_EDITOR) << "Continue Editing goes on editing, no test drive";
    EXPECT_TRUE(backAtStart);
}

TEST_F(QuestionBox, AReplayIsSavedUnderANameTypedAtOnceWithOneClick) {
    // A short replay of one car on the quick race's track, listed on the start screen.
    replay::ReplayData data;
    data.trackName = DefaultQuickRaceTrack();
    replay::CarRecord car{"Ann", 1, 1, 1, 1, {}};
    for (int i = 0; i < 400; ++i) {
        TReplayFrame frame;
        frame.id = 1;
        frame.controller = 1;
        frame.x = 1000.0f + static_cast<float>(i);
        frame.y = 1000.0f;
        frame.lap = 1;
        frame.pos = 1;
        frame.fuel = 50.0f;
        frame.tyrewear = 100.0f;
        car.frames.push_back(frame);
    }
    data.cars.push_back(car);
    ASSERT_NO_FATAL_FAILURE(Start());
    io::CreateDir(UserFolder() + "Replays");
    ASSERT_TRUE(replay::WriteReplayFile(UserFolder() + "Replays/Old.rep", data));

    std::string question, notice, typedInBox;
    int clicksToSave = -1;
    hands.steps = {
        [this] {
            if (zel_ScreenName() != "screen_start" || track->mode != CMODE_NONE)
                return false;
            hands.ClickOn(*btn_LoadReplay);
            return true;
        },
        [this] {
            if (pan_LoadReplay->gHidden != 0)
                return false;
            hands.ClickOn(*btn_LoadReplay_Load);
            return true;
        },
        [] {
            if (track->mode != CMODE_REPLAY)
                return false;
            Press(VKEY_F1);
            return true;
        },
        // The question is up: the name typed at once, the pointer nowhere near the field.
        [&question] {
            if (!bMessageBoxIsUp)
                return false;
            question = lbl_MessageBox_Description->GetText();
            input::TestFeed().TypeUtf8("Typed");
            return true;
        },
        [this, &typedInBox] {
            typedInBox = txt_MessageBox_Txt->GetText();
            hands.clicks = 0;
            hands.ClickOn(*btn_MessageBox_Yes);
            return true;
        },
        [this, &notice, &clicksToSave, question] {
            if (!bMessageBoxIsUp || lbl_MessageBox_Description->GetText() == question)
                return false;
            notice = lbl_MessageBox_Description->GetText();
            clicksToSave = hands.clicks;
            Press(VKEY_RETURN);
            return true;
        },
        [] {
            if (bMessageBoxIsUp || track->mode != CMODE_REPLAY)
                return false;
            Press(VKEY_ESCAPE);
            return true;
        },
        [] {
            if (track->mode != CMODE_NONE)
                return false;
            input::TestFeed().Close();
            return true;
        },
    };

    EXPECT_EQ(Main(), 0);
    sys::SetClockSource(nullptr);

    ASSERT_LE(hands.frames, kFrameCap) << "stuck at step " << hands.step;
    EXPECT_EQ(question, "Save this replay under the name:");
    EXPECT_EQ(typedInBox, "Typed") << "the keys landed in the field without a click into it";
    EXPECT_EQ(clicksToSave, 1) << "one click on Save";
    EXPECT_EQ(notice, "The replay has been saved.");
    EXPECT_EQ(io::FileType(UserFolder() + "Replays/Typed.rep"), io::FILETYPE_FILE);
}

} // namespace
