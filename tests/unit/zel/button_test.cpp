/*
 * Drives zel buttons with simulated mouse input and checks the events they post, the size they
 * take and what they draw. A test builds gadgets on the fixture's panel, moves the pointer,
 * presses or releases, then runs zel_Refresh so the toolkit acts on that input. Results come back
 * by two routes: the event queue, emptied by Drain or by polling, and the recorder's list of draw
 * calls. Both hold what earlier steps left, so a test clears them just before the step it
 * measures.
 */
#include "zel/gadgets/button.h"

#include <algorithm>
#include <any>
#include <string>

#include "zel/gadgets/label.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class ButtonTest : public zeltest::ZelSkinnedPanelTest {
protected:
    // One frame with the button held for `held` frames, then released.
    void Click(int x, int y, int held) {
        MoveMouse(x, y);
        Press();
        // Each held frame posts one action, so `held` is also the number of EVENT_GADGETACTION
        // events to expect; the refresh after Release posts the select.
        for (int i = 0; i < held; ++i)
            zel_Refresh();
        Release();
        zel_Refresh();
    }
};

TEST_F(ButtonTest, HeldFramesPostActionsAndTheReleaseSelectsAndFollowsTheLink) {
    zel_TScreen *target = zel_CreateScreen("screen_target", "");
    zel_TButton *button = zel_CreateButton("btn", "key", 100, 100, 80, 30, panel);
    // Names match whatever their case: the upper-case link finds screen_target.
    button->SetNameLink("SCREEN_TARGET");
    button->SetNameLink("screen_nowhere"); // keeps the link it has
    button->SetAlpha(0.5f);                // dimmed buttons still click
    Drain();
    Click(110, 110, 3);
    std::vector<int> ids;
    zel_Object extra;
    while (zel_PollEvent() != 0) {
        if (zel_EventID() == EVENT_MOUSEOVER)
            continue;
        ids.push_back(zel_EventID());
        EXPECT_EQ(zel_EventSource(), button);
        // Overwritten on each pass, so after the loop it holds the extra of the last event,
        // EVENT_SETSCREEN, which carries the screen to show.
        extra = zel_EventExtra();
    }
    EXPECT_EQ(ids, (std::vector<int>{EVENT_GADGETACTION, EVENT_GADGETACTION, EVENT_GADGETACTION, EVENT_GADGETSELECT,
                                     EVENT_SETSCREEN}));
    EXPECT_EQ(std::any_cast<zel_TScreen *>(extra), target);
    EXPECT_EQ(zel_GUI::gCurrentScreen, target);
}

TEST_F(ButtonTest, AClickInsideOneFrameSelectsOnceAndAHeldPressWaitsForTheRelease) {
    zel_TButton *button = zel_CreateButton("btn", "", 100, 100, 80, 30, panel);
    MoveMouse(110, 110);
    zel_Refresh();
    Drain();
    // What the game does each frame: poll the devices, then refresh the toolkit.
    const auto frame = [] {
        input::PollSystem();
        zel_Refresh();
    };
    // Both edges arrive before the first poll, so a single frame has to report the press and the
    // release; reading just the current button level would lose the click.
    Press();
    Release();
    frame();
    frame();
    frame();
    // One 11 and one 12 over three frames: the first frame handles the whole click and the two
    // idle frames repeat nothing.
    EXPECT_EQ(DrainIds(), (std::vector<int>{11, 12}));
    EXPECT_NE(button->gState, zel_TGadget::MOUSEDOWN_STATE);

    Press();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(button->gState, zel_TGadget::MOUSEDOWN_STATE);
    EXPECT_EQ(DrainIds(), (std::vector<int>{11, 11, 11})) << "held, not selected yet";
    Release();
    frame();
    EXPECT_EQ(DrainIds(), (std::vector<int>{12}));
}

TEST_F(ButtonTest, HiddenWhileHeldStillReleases) {
    zel_TButton *button = zel_CreateButton("btn", "", 100, 100, 80, 30, panel);
    MoveMouse(110, 110);
    Press();
    zel_Refresh();
    // Hiding comes between press and release. The button must still see the release, or it would
    // stay held; its select therefore arrives after the hide event.
    button->Hide();
    Release();
    zel_Refresh();
    EXPECT_EQ(DrainIds(), (std::vector<int>{EVENT_GADGETACTION, EVENT_HIDE, EVENT_GADGETSELECT}));
}

TEST_F(ButtonTest, CircleButtonHitsInsideTheRadiusOnly) {
    zel_TButton *round = zel_CreateCircleButton("btn_round", "", 200, 200, 10, panel);
    // A circle button is placed by its centre: radius 10 around (200, 200) gives a width of 20.
    EXPECT_FLOAT_EQ(round->gW, 20);
    struct Case {
        int x, y;
        bool inside;
    };
    // The edge itself is outside. Distance 10 misses at (210, 200) and (200, 190), while distance
    // 9 hits at (209, 200) and (200, 191).
    for (const Case c : {Case{210, 200, false}, Case{209, 200, true}, Case{200, 191, true}, Case{200, 190, false}}) {
        MoveMouse(c.x, c.y);
        zel_Refresh();
        EXPECT_EQ(round->gState == zel_TGadget::MOUSEOVER_STATE, c.inside) << c.x << "," << c.y;
    }
    // The corner moves to (50, 60), yet gX and gY keep the centre, one radius further on: 50 + 10
    // and 60 + 10.
    round->SetTopLeft(50, 60);
    EXPECT_FLOAT_EQ(round->gX, 60);
    EXPECT_FLOAT_EQ(round->gY, 70);
}

TEST_F(ButtonTest, ImageButtonTakesThePictureSizeWhereNoneIsGiven) {
    const std::string star = KV_FIXTURES_DIR "/skin/Panels/pictures/star.png"; // 24 x 16
    // A size of 0 means "take it from the picture", separately for width and height.
    zel_TButton *both = zel_CreateImageButton("img_both", star, 10, 10, 0, 0, panel);
    zel_TButton *height = zel_CreateImageButton("img_height", star, 10, 10, 50, 0, panel);
    zel_TButton *missing = zel_CreateImageButton("img_missing", "/no/such.png", 10, 10, 0, 0, panel);
    EXPECT_FLOAT_EQ(both->gW, 24);
    EXPECT_FLOAT_EQ(both->gH, 16);
    EXPECT_FLOAT_EQ(height->gW, 50);
    EXPECT_FLOAT_EQ(height->gH, 16);
    // The 24 px picture is centred in the 50 px button: 10 + 25 - 12 = 23.
    EXPECT_EQ(height->gImgX, 10 + 25 - 12);
    EXPECT_FLOAT_EQ(missing->gW, 0);
    // Looks at the newest trace line, so this check has to come before anything else that might
    // trace.
    EXPECT_EQ(zel_TraceLines().back(), "Null image, matey!");
    EXPECT_EQ(both->gLabel, nullptr);
    EXPECT_EQ(both->gBackground, 0);
    // A gadget needs a name; an empty one gives no button.
    EXPECT_EQ(zel_CreateButton("", "x", 0, 0, 1, 1, panel), nullptr);
}

TEST_F(ButtonTest, TooltipStaysOnTheDisplay) {
    zel_TButton *left = zel_CreateButton("btn_left", "", 100, 100, 80, 30, panel);
    zel_TButton *right = zel_CreateButton("btn_right", "", 700, 100, 100, 30, panel);
    zel_TButton *wide = zel_CreateButton("btn_wide", "", 500, 200, 200, 30, panel);
    left->gTip = right->gTip = "Tip";
    // Too long to fit right of the pointer, though the pointer is far from the edge.
    wide->gTip = std::string(60, 'W');
    const float tw = gfx::TextWidth("Tip"), ww = gfx::TextWidth(wide->gTip);
    // Guards the third case: if the wide tip fitted right of the pointer, the test would no longer
    // reach the left-hand placement.
    ASSERT_GT(510 + 22 + ww, zel_GUI::gWidth);
    struct Case {
        int mouseX, mouseY;
        // Refers to the button's own gTip, so the tips must not change until the loop is done.
        const std::string &tip;
        float textX;
    };
    // The text starts 22 px right of the pointer. Where that does not fit, it ends 10 px left of
    // it, but never starts before x = 2, which is what the long tip runs into if it is wider than
    // the space on the left.
    for (const Case c : {Case{110, 110, left->gTip, 110 + 22.0f}, Case{710, 110, right->gTip, 710 - 10 - tw},
                         Case{510, 210, wide->gTip, std::max(2.0f, 510 - 10 - ww)}}) {
        MoveMouse(c.mouseX, c.mouseY);
        Recorder().ClearCalls();
        zel_Refresh();
        const gfx::RecordedCall *tip = nullptr;
        for (const auto &call : Recorder().Calls())
            if (call.kind == gfx::RecordedCall::Kind::Text && call.text == c.tip)
                tip = &call;
        ASSERT_NE(tip, nullptr) << c.mouseX;
        EXPECT_FLOAT_EQ(tip->x, c.textX);
        EXPECT_FLOAT_EQ(tip->y, c.mouseY + 12.0f);
    }
    left->gTip = "";
    MoveMouse(110, 110);
    Recorder().ClearCalls();
    zel_Refresh();
    // With an empty tip the pass may hold no Rect call at all, so a tip box drawn around no text
    // would fail here.
    for (const auto &call : Recorder().Calls())
        EXPECT_NE(call.kind, gfx::RecordedCall::Kind::Rect);
}

TEST_F(ButtonTest, TheFaceShowsThePointerOverItAndThePressWhereTheSkinHasNoStateFaces) {
    zel_CreateButton("btn", "Go", 100, 100, 80, 30, panel)->SetColour(100, 120, 140);
    zel_CreatePanel("pan_pop", 500, 400, 100, 100, nullptr);
    // With a picture for the hover state the tints below would not apply, so the test stops if the
    // skin has one.
    ASSERT_FALSE(zel_TButton::gImageOver[4]) << "the fixture skin has no state faces";
    struct Seen {
        // -1 marks "not drawn"; it also lets the loop below keep the first face call and pass over
        // later ones with the same image.
        int r = -1, g = -1, b = -1;
        float captionY = -1;
    };
    // One pass that sees the pointer, then the pass whose drawing shows it.
    const auto draw = [this] {
        zel_Refresh();
        Recorder().ClearCalls();
        zel_Refresh();
        Seen seen;
        for (const auto &call : Recorder().Calls()) {
            if (call.image == zel_TButton::gImage[4].get() && seen.r < 0) {
                seen.r = call.state.r;
                seen.g = call.state.g;
                seen.b = call.state.b;
            }
            if (call.kind == gfx::RecordedCall::Kind::Text && call.text == "Go")
                seen.captionY = call.y;
        }
        return seen;
    };
    MoveMouse(400, 300);
    const Seen idle = draw();
    ASSERT_EQ(idle.r, 100);
    struct Case {
        const char *what;
        bool over, pressed, popUp;
        int r, g, b;
        float sink;
    };
    // Hovering multiplies the colour by 1.3 (100, 120, 140 become 130, 156, 182) and pressing by
    // 0.7 (70, 84, 98). The rows run in order on one button: "let go" needs the press of the row
    // before it.
    const Case cases[] = {
        {"pointer over it", true, false, false, 130, 156, 182, 0},
        {"held down", true, true, false, 70, 84, 98, 1},
        {"let go, pointer still over it", true, false, false, 130, 156, 182, 0},
        {"pointer gone", false, false, false, 100, 120, 140, 0},
        {"pointer over it under a pop-up", true, false, true, 100, 120, 140, 0},
    };
    for (const Case &c : cases) {
        // The pop-up covers 500 to 600 by 400 to 500, far from the pointer at (120, 110). It is
        // its being open, not its area, that stops the button from lighting up.
        if (c.popUp)
            zel_OpenPopUp("pan_pop");
        MoveMouse(c.over ? 120 : 400, c.over ? 110 : 300);
        if (c.pressed)
            Press();
        else
            Release();
        const Seen seen = draw();
        EXPECT_EQ(seen.r, c.r) << c.what;
        EXPECT_EQ(seen.g, c.g) << c.what;
        EXPECT_EQ(seen.b, c.b) << c.what;
        EXPECT_FLOAT_EQ(seen.captionY, idle.captionY + c.sink) << c.what << ": the caption sinks with the face";
        if (c.popUp)
            zel_ClosePopUp("pan_pop");
    }
}

TEST_F(ButtonTest, CaptionIsACentredChildLabel) {
    zel_TButton *button = zel_CreateButton("btn", "", 100, 100, 80, 30, panel);
    // The label exists even for an empty caption, so SetText and SetTextColour have something to
    // pass their values to.
    ASSERT_NE(button->gLabel, nullptr);
    EXPECT_EQ(button->gLabel->gName, "btn:Label");
    EXPECT_EQ(button->gLabel->gXAlign, 1);
    EXPECT_EQ(button->gLabel->gYAlign, 1);
    button->SetText("Go");
    EXPECT_EQ(button->gLabel->GetText(), "Go");
    button->SetTextColour(1, 2, 3);
    EXPECT_EQ(button->gLabel->gTextColour, (std::array<int, 3>{1, 2, 3}));
    // The button keeps the colour as well as handing it to the label; the two must agree.
    EXPECT_EQ(button->gTextColour, (std::array<int, 3>{1, 2, 3}));
}

} // namespace
