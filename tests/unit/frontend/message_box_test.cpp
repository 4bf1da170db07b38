// The modal message box on the shipped skin: how it is answered by keys and buttons, how it is
// laid out for one and two buttons, its text with substitutions, the text field the caller
// reads afterwards, and that nothing of its answer leaks to the screen behind.
#include "frontend/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/gui_navigation.h"
#include "platform/keys.h"
#include "skin_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// The box runs its own loop inside DoMessage and returns only when answered, so a test cannot act
// between frames from outside. Each test puts its input into onFrame before the call; the loop
// runs it with the number of the current frame, and the test then checks the returned answer, the
// count in frames and the state the gadgets were left in.
class MessageBox : public kvtest::ShippedSkinTest {
protected:
    // Posts the finished select event straight into the queue, without moving the pointer, so a
    // click can land in an exact frame together with a key. The cast is there because the event
    // takes a mutable gadget.
    static void Click(const zel_TGadget *button) {
        zel_TEvent::Create(EVENT_GADGETSELECT, const_cast<zel_TGadget *>(button), 0, 0, 0);
    }
};

TEST_F(MessageBox, IsAnsweredByEnterEscapeAndItsButtons) {
    enum Act { Enter, Escape, EnterAndEscape, ClickYes, ClickNo, EscapeAndClickYes, EnterAndClickNo };
    struct Case {
        const char *what;
        int type;
        Act act;
        int answer;
    };
    // Type 1 is the box with two buttons, type 0 the one with a single OK button. The combined
    // acts put two inputs into one frame to pin their order: a click beats a key, and Escape beats
    // Enter.
    const Case cases[] = {
        {"Enter", 1, Enter, 1},
        {"Escape", 1, Escape, 0},
        {"Enter and Escape in one frame: Escape wins", 1, EnterAndEscape, 0},
        {"the first button", 1, ClickYes, 1},
        {"the second button", 1, ClickNo, 0},
        {"a click decides over a key of the same frame", 1, EscapeAndClickYes, 1},
        {"the second button over Enter", 1, EnterAndClickNo, 0},
        {"OK box, Enter", 0, Enter, 1},
        {"OK box, Escape", 0, Escape, 0},
        {"OK box, its button", 0, ClickYes, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The frame number runs on from one box to the next within a test. Without the reset, the
        // second case would start past frame 3, its input would never come and DoMessage would not
        // return.
        frames = 0;
        onFrame = [&c](int frame) {
            if (frame != 3) {
                return;
            }
            if (c.act == Enter || c.act == EnterAndEscape || c.act == EnterAndClickNo) {
                input::TestFeed().KeyPress(VKEY_RETURN);
            }
            if (c.act == Escape || c.act == EnterAndEscape || c.act == EscapeAndClickYes) {
                input::TestFeed().KeyPress(VKEY_ESCAPE);
            }
            if (c.act == ClickYes || c.act == EscapeAndClickYes) {
                Click(btn_MessageBox_Yes);
            }
            if (c.act == ClickNo || c.act == EnterAndClickNo) {
                Click(btn_MessageBox_No);
            }
        };
        EXPECT_EQ(DoMessage("CMESSAGE_DELETE", c.type, "x", "", "", "", 0), c.answer);
        EXPECT_EQ(frames, 3) << "answered in the frame it was given";
        // Both keys are let go whichever of them the case pressed, so none is still down when the
        // next case presses it.
        for (int key : {VKEY_RETURN, VKEY_ESCAPE}) {
            input::TestFeed().KeyRelease(key);
        }
    }
}

// An online game's connections are served in every frame the box waits, or the other machines
// would take this one for gone.
TEST_F(MessageBox, ServesTheNetworkInEveryFrameItWaits) {
    int served = 0;
    GetDialogHooks().serviceNetwork = [&served] { ++served; };
    onFrame = [](int frame) {
        if (frame == 5) {
            input::TestFeed().KeyPress(VKEY_RETURN);
        }
    };
    EXPECT_EQ(DoMessage("CMESSAGE_DELETE", 1, "x", "", "", "", 0), 1);
    input::TestFeed().KeyRelease(VKEY_RETURN);
    // The answering frame counts too: Enter comes in frame 5 and the hook has run five times, not
    // four.
    EXPECT_EQ(served, frames);
    EXPECT_EQ(served, 5);
    // The hook holds a reference to the local counter, so it has to go before the test returns.
    ResetDialogHooks();
}

TEST_F(MessageBox, APointerClickOnTheSecondButtonAnswersIt) {
    // This goes through the pointer and the button's own hit test, where Click would skip both.
    onFrame = [](int frame) { kvtest::ClickAt(*btn_MessageBox_No, frame, 2); };
    EXPECT_EQ(DoMessage("CMESSAGE_DELETE", 1, "x", "", "", "", 0), 0);
    EXPECT_TRUE(SoundHeard()) << "the click is heard";
}

// The driving controls work the box's own buttons, never those of the screen behind it.
TEST_F(MessageBox, TheControlsChooseAndPressItsButtonsOnly) {
    // The box hands over the gadget its buttons belong to, and the hook must pass it on: that
    // argument is what keeps the search away from the buttons of screen_start, set below as the
    // screen behind.
    GetDialogHooks().buttonControls = [](zel_TGadget *restrictTo) { return CheckZelButtonControls(restrictTo); };
    zel_SetScreen(std::string("screen_start"), 0);
    struct Case {
        const char *what;
        int type;
        int x, y; // the pointer at the start
        std::vector<int> keys;
        int answer;
    };
    const Case cases[] = {
        {"Space presses the nearest of its buttons, not a nearer one of the screen", 1, 130, 330, {VKEY_SPACE}, 1},
        {"right twice to the second button, then Space", 1, 0, 0, {VKEY_RIGHT, VKEY_RIGHT, VKEY_SPACE}, 0},
        {"an OK box: down to its button, then Space", 0, 400, 0, {VKEY_DOWN, VKEY_SPACE}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frames = 0;
        // Silences the click of the case before, which SoundHeard could otherwise still report for
        // this one.
        audio::StopChannel(chn_FX);
        onFrame = [&c](int frame) {
            // Frame 1 only places the pointer. The keys follow one a frame from frame 2, hence the
            // index frame - 2.
            if (frame == 1) {
                input::TestFeed().MouseMove(c.x, c.y);
            } else if (frame - 2 < static_cast<int>(c.keys.size())) {
                input::TestFeed().KeyPress(c.keys[static_cast<size_t>(frame - 2)]);
                // Released in the frame of its press, so that the second Right of a case counts as
                // a new press.
                input::TestFeed().KeyRelease(c.keys[static_cast<size_t>(frame - 2)]);
            }
        };
        EXPECT_EQ(DoMessage("CMESSAGE_DELETE", c.type, "x", "", "", "", 0), c.answer);
        // One frame for the pointer and one for each key: three keys give an answer in frame 4.
        EXPECT_EQ(frames, static_cast<int>(c.keys.size()) + 1) << "answered in the frame of the press";
        EXPECT_TRUE(SoundHeard()) << "the press is heard as a click";
    }
    ResetDialogHooks();
}

TEST_F(MessageBox, ThePressThatOpenedItDoesNotAnswerItAndItsAnswerReachesNothingBehind) {
    // Leaves a finished Enter press waiting before the box opens. If the box took it, the answer
    // would be 1 in an early frame instead of 0 in frame 4.
    input::TestFeed().KeyPress(VKEY_RETURN);
    input::TestFeed().KeyRelease(VKEY_RETURN);
    int flagWhileOpen = 0;
    size_t popUpsWhileOpen = 0;
    onFrame = [&](int frame) {
        // Read inside the loop because both values are back to their resting state once DoMessage
        // returns.
        flagWhileOpen = bMessageBoxIsUp;
        popUpsWhileOpen = zel_GUI::gPopUps.size();
        if (frame == 4) {
            input::TestFeed().KeyPress(VKEY_ESCAPE);
            // Events of the screen behind, queued in the answering frame, are dropped with it.
            Click(btn_MessageBox_No);
            input::TestFeed().KeyPress(VKEY_SPACE);
        }
    };
    EXPECT_EQ(DoMessage("CMESSAGE_DELETE", 1, "x", "", "", "", 0), 0) << "Enter before the box was not its answer";
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(flagWhileOpen, 1);
    EXPECT_EQ(popUpsWhileOpen, 2u) << "the veil and the box";
    EXPECT_EQ(bMessageBoxIsUp, 0);
    EXPECT_TRUE(zel_GUI::gPopUps.empty());
    EXPECT_EQ(zel_EventQueueSize(), 0);
    EXPECT_EQ(input::KeyHit(VKEY_SPACE), 0);
    // The answering key is used up as well, or the same Escape would also act on the screen
    // behind.
    EXPECT_EQ(input::KeyHit(VKEY_ESCAPE), 0);
}

TEST_F(MessageBox, LaysOutOneOrTwoButtonsAndTheTextWithItsSubstitutions) {
    // Escape in every frame closes each box at once. The gadgets keep their text and place after
    // closing, and that is what the checks below read.
    onFrame = [](int) { input::TestFeed().KeyPress(VKEY_ESCAPE); };
    ASSERT_NE(pan_MessageBoxFore, nullptr);
    // The button's left edge when it is centred: half the panel less half the button. The casts
    // compare whole pixels.
    const int centreX = static_cast<int>(pan_MessageBoxFore->gW / 2 - btn_MessageBox_Yes->gW / 2);

    // The OK box comes first on purpose: it moves the first button and hides the second, so the
    // next box shows that both are put right again.
    DoMessage("CMESSAGE_DELETE", 0, "a $amount file", "Go", "Stay", "12", 0);
    EXPECT_EQ(btn_MessageBox_Yes->gLabel->GetText(), "OK") << "an OK box ignores the labels";
    EXPECT_EQ(static_cast<int>(btn_MessageBox_Yes->gX), centreX);
    EXPECT_EQ(btn_MessageBox_No->gHidden, 1);
    EXPECT_EQ(lbl_MessageBox_Description->GetText(), "Delete \"a 12 file\"? This cannot be undone.")
        << "$amount inside the item is replaced too";

    DoMessage("CMESSAGE_DELETE", 1, "", "", "Stay", "", 0);
    // An empty label falls back to the default text, while the given "Stay" is used as it is.
    EXPECT_EQ(btn_MessageBox_Yes->gLabel->GetText(), "Yes");
    EXPECT_EQ(btn_MessageBox_No->gLabel->GetText(), "Stay");
    EXPECT_EQ(static_cast<int>(btn_MessageBox_Yes->gX), 10) << "back at its place after an OK box";
    EXPECT_EQ(btn_MessageBox_No->gHidden, 0);

    DoMessage("NO_SUCH_KEY", 1, "", "", "", "", 0);
    EXPECT_EQ(lbl_MessageBox_Description->GetText(), "@NO_SUCH_KEY") << "a missing text still makes a box";

    // Centred on any display, the veil over all of it with a margin.
    screenW = 1024;
    screenH = 768;
    DoMessage("CMESSAGE_DELETE", 1, "", "", "", "", 0);
    EXPECT_EQ(static_cast<int>(pan_MessageBoxFore->gX), static_cast<int>(512 - pan_MessageBoxFore->gW / 2));
    EXPECT_EQ(static_cast<int>(pan_MessageBoxFore->gY), static_cast<int>(384 - pan_MessageBoxFore->gH / 2));
    EXPECT_EQ(static_cast<int>(pan_MessageBoxBack->gX), -10);
    // Ten pixels of margin on each side: 1024 + 20 is 1044, and 768 + 20 is 788 for the height.
    EXPECT_EQ(static_cast<int>(pan_MessageBoxBack->gW), 1044);
    EXPECT_EQ(static_cast<int>(pan_MessageBoxBack->gH), 788);
}

TEST_F(MessageBox, TheTextFieldKeepsTheCallersTextAndTakesWhatThePlayerTypes) {
    ASSERT_NE(txt_MessageBox_Txt, nullptr);
    txt_MessageBox_Txt->SetText("Old");
    onFrame = [](int) { input::TestFeed().KeyPress(VKEY_ESCAPE); };
    DoMessage("CMESSAGE_DELETE", 1, "", "", "", "", 0);
    EXPECT_EQ(txt_MessageBox_Txt->gHidden, 1) << "hidden unless asked for";
    EXPECT_EQ(txt_MessageBox_Txt->GetText(), "Old");

    txt_MessageBox_Txt->SetText("");
    bool redWhileTyping = false;
    bool stillOpenAfterFirstEnter = false;
    // The frame number is not reset here. The first box closed in frame 1, so this one begins with
    // frame 2, the frame named for the click into the field.
    onFrame = [&](int frame) {
        kvtest::ClickAt(*txt_MessageBox_Txt, frame, 2);
        if (frame == 4) {
            input::TestFeed().TypeUtf8("Monza");
        }
        if (frame == 5) {
            // Typed in frame 4 and looked at in frame 5, after the field has had a frame to take
            // the text.
            redWhileTyping = txt_MessageBox_Txt->gColour == std::array<int, 3>{255, 0, 0};
            input::TestFeed().KeyPress(VKEY_RETURN); // taken by the field to end its input
        }
        if (frame == 6) {
            // Reached only if the loop outlived the Enter of frame 5, which shows that the field
            // kept that key from answering the box.
            stillOpenAfterFirstEnter = true;
            // Without the release, the press in frame 7 would not be a new one.
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
        if (frame == 7) {
            input::TestFeed().KeyPress(VKEY_RETURN);
        }
    };
    // The last argument asks for the text field; the answer 1 comes from the second Enter.
    EXPECT_EQ(DoMessage("CMESSAGE_DELETE", 1, "", "", "", "", 1), 1);
    EXPECT_EQ(txt_MessageBox_Txt->gHidden, 0);
    EXPECT_TRUE(redWhileTyping);
    EXPECT_TRUE(stillOpenAfterFirstEnter);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(txt_MessageBox_Txt->GetText(), "Monza");
    EXPECT_EQ(txt_MessageBox_Txt->gMode, zel_TTextField::IDLE_MODE);
    EXPECT_EQ(txt_MessageBox_Txt->gColour, (std::array<int, 3>{200, 200, 200})) << "grey again once typed";
}

// With the window gone no key or click can come any more, so the loop has to end by itself, and in
// the same frame, with the answer that changes nothing.
TEST_F(MessageBox, AWindowClosedUnderItAnswersAsEscape) {
    onFrame = [](int frame) {
        if (frame == 2) {
            input::TestFeed().Close();
        }
    };
    EXPECT_EQ(DoMessage("CMESSAGE_DELETE", 1, "", "", "", "", 0), 0);
    EXPECT_EQ(frames, 2);
}

} // namespace
