// The scroll box: its bars, the shifted and clipped children, and what hiding does.
#include <gtest/gtest.h>

#include <array>

#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/scroll_box.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

// Remembers where it was last drawn and updated, and the clip it was drawn under.
class Probe : public zel_TGadget {
public:
    float renderX = 0, renderY = 0;
    int updateX = 0, updateY = 0;
    // Filled from gfx::GetViewport in the order x, y, width, height.
    std::array<int, 4> clip{};
    void Render(float x, float y) override {
        renderX = x;
        renderY = y;
        // Read inside Render, so it is the clip in force while the box draws this child, not one
        // set before or after.
        gfx::GetViewport(clip[0], clip[1], clip[2], clip[3]);
    }
    void Update(int x, int y) override {
        updateX = x;
        updateY = y;
    }
};

// Puts a 400 by 400 panel on the current screen, so that zel_Refresh updates and draws what a test
// places in it. The panel stands at the origin, which makes gadget coordinates equal to screen
// coordinates.
class ScrollBox : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        screen = zel_CreateScreen("screen_box", "menu");
        panel = zel_CreatePanel("pan_box", 0, 0, 400, 400, nullptr);
        screen->AddPanel(panel);
        zel_SetScreen(screen);
    }
    zel_TScreen *screen = nullptr;
    zel_TPanel *panel = nullptr;
};

// A bar takes 18 pixels off the box on its axis: 100 becomes 82 and 200 becomes 182. The bar
// itself lies 15 pixels inside the original edge, at 10 + 100 - 15 = 95 or 20 + 200 - 15 = 205.
// With both bars, each is also 15 shorter (185 and 85), which leaves the corner free. A mode
// outside the three constants, here 7, makes no bar and leaves the size alone.
TEST_F(ScrollBox, BarsStandAtTheEdgesAndShrinkTheBox) {
    struct Case {
        int scroll;
        bool vertical, horizontal;
        int boxW, boxH;
        int vLength, hLength;
    } cases[] = {
        {zel_TScrollBox::V_SCROLL, true, false, 82, 200, 200, 0},
        {zel_TScrollBox::H_SCROLL, false, true, 100, 182, 0, 100},
        {zel_TScrollBox::B_SCROLL, true, true, 82, 182, 185, 85},
        {7, false, false, 100, 200, 0, 0},
    };
    for (const Case &c : cases) {
        zel_TScrollBox *box = zel_CreateScrollBox("box", 10, 20, 100, 200, c.scroll, 300, 500, panel);
        EXPECT_EQ(box->gW, c.boxW) << c.scroll;
        EXPECT_EQ(box->gH, c.boxH) << c.scroll;
        ASSERT_EQ(box->gVScroll != nullptr, c.vertical) << c.scroll;
        ASSERT_EQ(box->gHScroll != nullptr, c.horizontal) << c.scroll;
        if (box->gVScroll) {
            EXPECT_EQ(box->gVScroll->gName, "box:VScroll");
            EXPECT_EQ(box->gVScroll->gParent, panel);
            EXPECT_EQ(box->gVScroll->gX, 95);
            EXPECT_EQ(box->gVScroll->gH, c.vLength);
            // The maximum is the content size and the range the visible part. The range is 182
            // even with the vertical bar alone, where the box keeps its height of 200.
            EXPECT_EQ(box->gVScroll->GetMax(), 500);
            EXPECT_EQ(box->gVScroll->GetRange(), 182);
        }
        if (box->gHScroll) {
            EXPECT_EQ(box->gHScroll->gName, "box:HScroll");
            EXPECT_EQ(box->gHScroll->gY, 205);
            EXPECT_EQ(box->gHScroll->gW, c.hLength);
            EXPECT_EQ(box->gHScroll->GetMax(), 300);
            EXPECT_EQ(box->gHScroll->GetRange(), 82);
        }
    }
    EXPECT_EQ(zel_CreateScrollBox("", 0, 0, 10, 10, 3, 10, 10, panel), nullptr);
}

// The box shrinks to 82 by 182 for its two bars. The clip is that area drawn in by 2 pixels on
// each side: from (10, 20) to (12, 22), and 82 - 4 = 78 by 182 - 4 = 178.
TEST_F(ScrollBox, ChildrenFollowTheBarsAndAreClippedInsideTheBox) {
    zel_TScrollBox *box = zel_CreateScrollBox("box", 10, 20, 100, 200, zel_TScrollBox::B_SCROLL, 300, 500, panel);
    auto *probe = zel_New<Probe>();
    probe->PopulateGadget("probe", 0, 0, 10, 10, box);
    box->gVScroll->SetValue(30);
    box->gHScroll->SetValue(1000); // kept within the content
    zel_Refresh();
    // Updated with the offsets of the frame before, drawn with this frame's.
    EXPECT_EQ(probe->updateX, 10);
    EXPECT_EQ(probe->updateY, 20);
    EXPECT_EQ(box->gOY, -30);
    // The furthest scroll is content less visible width, 300 - 82 = 218, so the 1000 asked for
    // ends there. Offsets are the negated bar values.
    EXPECT_EQ(box->gOX, -(300 - 82));
    zel_Refresh();
    // Two frames are needed before the update position shows the scrolling too.
    EXPECT_FLOAT_EQ(probe->renderX, 10.0f - 218.0f);
    EXPECT_FLOAT_EQ(probe->renderY, 20.0f - 30.0f);
    EXPECT_EQ(probe->updateY, 20 - 30);
    EXPECT_EQ(probe->clip, (std::array<int, 4>{12, 22, 78, 178}));
}

// The content is 150 high and the bar's range is 182, so there is nothing to scroll to and the 50
// has no effect.
TEST_F(ScrollBox, ContentThatFitsCannotScroll) {
    zel_TScrollBox *box = zel_CreateScrollBox("box", 0, 0, 100, 200, zel_TScrollBox::V_SCROLL, 0, 150, panel);
    box->gVScroll->SetValue(50);
    zel_Refresh();
    EXPECT_EQ(box->gOY, 0);
}

TEST_F(ScrollBox, HidingTheBoxLeavesItsBarsShownAndDrawsNothing) {
    zel_TScrollBox *box = zel_CreateScrollBox("box", 0, 0, 100, 200, zel_TScrollBox::B_SCROLL, 300, 500, panel);
    auto *probe = zel_New<Probe>();
    probe->PopulateGadget("probe", 0, 0, 10, 10, box);
    // A drawn probe would get 0 here, which is also the field's starting value, so -1 is what
    // tells "not drawn" apart.
    probe->renderX = -1;
    box->Hide();
    zel_Refresh();
    EXPECT_EQ(box->gVScroll->gHidden, 0);
    EXPECT_EQ(box->gHScroll->gHidden, 0);
    EXPECT_FLOAT_EQ(probe->renderX, -1.0f);
}

// The last argument picks the bar: 0 is the vertical one, 1 the horizontal one. The hex text is
// read as pairs of digits, so "102030" gives 16, 32, 48.
TEST_F(ScrollBox, BarColoursReachOnlyTheChosenBar) {
    zel_TScrollBox *box = zel_CreateScrollBox("box", 0, 0, 100, 200, zel_TScrollBox::V_SCROLL, 300, 500, panel);
    box->HexScrollColour("102030", 0);
    box->SetScrollAlpha(0.5f, 0);
    box->SetScrollColour(1, 2, 3, 1); // no horizontal bar: nothing happens
    EXPECT_EQ(box->gVScroll->gColour, (std::array<int, 3>{16, 32, 48}));
    EXPECT_FLOAT_EQ(box->gVScroll->gAlpha, 0.5f);
}

} // namespace
