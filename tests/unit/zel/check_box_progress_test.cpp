/*
 * Checks the geometry, state changes and drawing of check boxes and progress bars. Check boxes are
 * clicked through the fixture and report the new state in an event; bars are set by SetValue and
 * drawn by calling Render directly, after which the recorded calls are compared with the expected
 * tiles and lines. Event counts depend on the queue being drained first.
 */
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class CheckBoxProgressTest : public zeltest::ZelSkinnedPanelTest {
protected:
    // Takes a separate release point, so a press can end off the gadget. The refresh in between
    // lets the box take the press before the pointer leaves.
    void Click(int x, int y, int releaseX, int releaseY) {
        MoveMouse(x, y);
        Press();
        zel_Refresh();
        MoveMouse(releaseX, releaseY);
        Release();
        zel_Refresh();
    }
};

TEST_F(CheckBoxProgressTest, CheckBoxCoversPictureAndCaptionOnEitherSide) {
    zel_TCheckBox *left = zel_CreateCheckBox("chk_l", "Radio", 100, 10, 0, panel);
    zel_TCheckBox *right = zel_CreateCheckBox("chk_r", "Radio", 100, 40, 1, panel);
    const int caption = static_cast<int>(gfx::TextWidth("Radio"));
    EXPECT_EQ(left->gImgX, 100);
    // A 15 px picture and a 5 px gap: 100 + 15 + 5.
    EXPECT_EQ(left->gCapX, 120);
    EXPECT_FLOAT_EQ(left->gX, 100);
    EXPECT_FLOAT_EQ(left->gW, 20 + caption);
    EXPECT_FLOAT_EQ(left->gH, 15);
    // On this side x = 100 is the right edge of the picture, which starts at 100 - 15. The caption
    // ends 5 px before it, and the gadget's own gX moves to the caption's start.
    EXPECT_EQ(right->gImgX, 85);
    EXPECT_EQ(right->gCapX, 85 - (caption + 5));
    EXPECT_FLOAT_EQ(right->gX, static_cast<float>(right->gCapX));
    right->SetAlign(5);
    EXPECT_EQ(right->gAlign, 1);
    zel_TCheckBox *empty = zel_CreateCheckBox("chk_e", "", 300, 10, 0, panel);
    EXPECT_FLOAT_EQ(empty->gW, 20);
    empty->MoveGadget(10, 0);
    EXPECT_EQ(empty->gImgX, 310);
}

TEST_F(CheckBoxProgressTest, ReleaseAnywhereFlipsTheState) {
    zel_TCheckBox *box = zel_CreateCheckBox("chk", "Radio", 100, 10, 0, panel);
    Drain();
    struct Case {
        int before, after;
    };
    // The new state is the distance of the old one from 1, so odd values come back into use: 2
    // gives 1 and -1 gives 2.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}, Case{-1, 2}}) {
        box->SetState(c.before);
        // Setting the state by program posts nothing; the events counted below come from the
        // click.
        EXPECT_TRUE(Drain().empty());
        // Pressed on the caption, which starts at 120, and released far outside the box.
        Click(125, 12, 600, 500);
        EXPECT_EQ(box->GetState(), c.after);
        auto events = Drain();
        ASSERT_EQ(CountEvents(events, EVENT_GADGETACTION, "chk"), 1);
        EXPECT_EQ(events.back().data, c.after);
    }
}

TEST_F(CheckBoxProgressTest, ProgressFillEmptyPartAndCaption) {
    zel_TProgressBar *bar = zel_CreateProgressBar("prg", "", 0, 0, 110, 30, panel);
    struct Case {
        int value;
        float fillW, emptyX, emptyW;
        bool lines;
    };
    const auto &tiles = zel_TProgressBar::gImage;
    // 5 px at each end leave 100 px of the 110 for the value, so one percent is one pixel. At 50
    // the fill runs from 5 to 55 and the empty part from 55 to 105.
    for (const Case c : {Case{50, 50, 55, 50, true}, Case{0, 0, 5, 100, false}, Case{100, 100, 105, 0, true}}) {
        bar->SetValue(c.value);
        Recorder().ClearCalls();
        bar->Render(0, 0);
        std::vector<const gfx::RecordedCall *> centre;
        int lines = 0;
        for (const auto &call : Recorder().Calls()) {
            if (call.kind == gfx::RecordedCall::Kind::Image && call.image == tiles[4].get())
                centre.push_back(&call);
            lines += call.kind == gfx::RecordedCall::Kind::Line ? 1 : 0;
        }
        // The empty part is drawn first and the fill second, both from tile 4. Neither call is
        // left out at 0 or 100; its width is just 0.
        ASSERT_EQ(centre.size(), 2u);
        EXPECT_FLOAT_EQ(centre[0]->x, c.emptyX);
        EXPECT_FLOAT_EQ(centre[0]->w, c.emptyW);
        EXPECT_FLOAT_EQ(centre[1]->x, 5);
        EXPECT_FLOAT_EQ(centre[1]->w, c.fillW);
        EXPECT_EQ(lines, c.lines ? 2 : 0);
    }
    bar->SetValue(150);
    EXPECT_EQ(bar->GetValue(), 100);
    bar->SetValue(-5);
    EXPECT_EQ(bar->GetValue(), 0);
    Drain();
    bar->SetValue(50);
    bar->SetValue(50);
    // Setting the value it already has posts an event too.
    EXPECT_EQ(DrainIds(), (std::vector<int>{EVENT_GADGETACTION, EVENT_GADGETACTION}));

    // Both sides of the limit: the design is drawn up to a width of 405 and dropped at 406.
    for (const auto &[width, overlay] : {std::pair{405, true}, std::pair{406, false}}) {
        bar->SetDimensions(width, 30);
        Recorder().ClearCalls();
        bar->Render(0, 0);
        bool drawn = false;
        for (const auto &call : Recorder().Calls())
            drawn |= call.image == zel_TProgressBar::gDesign.get();
        EXPECT_EQ(drawn, overlay) << width;
    }
    bar->SetText("Cash");
    bar->SetDimensions(200, 30);
    EXPECT_EQ(bar->gCapX, 100 - static_cast<int>(gfx::TextWidth("Cash")) / 2);
    bar->HexColour("00FF00", 1, 0);
    EXPECT_EQ(bar->gColour[1], (std::array<int, 3>{0, 255, 0}));
    // Index 1 alone was changed; the other colour keeps its white.
    EXPECT_EQ(bar->gColour[0], (std::array<int, 3>{255, 255, 255}));
}

} // namespace
