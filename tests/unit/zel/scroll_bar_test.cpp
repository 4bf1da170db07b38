/*
 * Checks how a scroll bar converts between values and pixels and how the mouse changes its value.
 * The bar's length and start follow from the track between the two end buttons, the maximum and
 * the visible range, and SetPosition reverses that conversion. The setters clamp to what the bar
 * can show. The mouse tests carry the value from one step to the next, so their order matters.
 */
#include "zel/gadgets/scroll_bar.h"

#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class ScrollBarTest : public zeltest::ZelPanelTest {};

TEST_F(ScrollBarTest, GeometryOfTheWorkedExample) {
    // The two end buttons take 15 px each, leaving 170 of the 200. One unit is 170 / 500 = 0.34
    // px, and a range of 100 makes the bar 34 px long.
    zel_TScrollBar *bar = zel_CreateScrollBar("scr", 100, 50, 200, 0, 500, 100, panel);
    EXPECT_FLOAT_EQ(bar->gUnit, 0.34f);
    EXPECT_FLOAT_EQ(bar->gLength, 34);
    EXPECT_FLOAT_EQ(bar->gStart, 50 + 15);
    // The highest value is the maximum less the range, 500 - 100 = 400, which puts the end of the
    // bar at the end of the track.
    bar->SetValue(450);
    EXPECT_EQ(bar->GetValue(), 400);
    EXPECT_NEAR(bar->gStart + bar->gLength, 50 + 185, 1e-3);
    // This is 50 px into the track, and 50 / 0.34 = 147.06 is cut to 147.
    bar->SetPosition(50 + 65);
    EXPECT_EQ(bar->GetValue(), 147);

    // In proportion this bar would be 0.17 px long, so a minimum of 6 applies. Orientation 1 lays
    // it out horizontally, with the length as its width.
    zel_TScrollBar *tiny = zel_CreateScrollBar("scr_tiny", 0, 0, 200, 1, 10000, 10, panel);
    EXPECT_FLOAT_EQ(tiny->gLength, 6);
    EXPECT_FLOAT_EQ(tiny->gH, 15);
    EXPECT_FLOAT_EQ(tiny->gW, 200);
}

TEST_F(ScrollBarTest, ClampsInsteadOfRefusing) {
    zel_TScrollBar *bar = zel_CreateScrollBar("scr", 0, 0, 200, 0, 50, 100, panel);
    // The range exceeds the maximum, so the bar fills the whole track and 0 is the only value
    // left.
    EXPECT_FLOAT_EQ(bar->gLength, 170);
    bar->SetValue(30);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetPosition(100);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetRange(0);
    bar->SetMax(-5);
    bar->SetInc(-3);
    EXPECT_EQ(bar->GetRange(), 1);
    EXPECT_EQ(bar->GetMax(), 1);
    EXPECT_EQ(bar->gInc, 0);
    EXPECT_EQ(zel_CreateScrollBar("", 0, 0, 1, 0, 1, 1, panel), nullptr);
}

TEST_F(ScrollBarTest, BarShorterThanItsButtonsKeepsTheValueAtTheStart) {
    // The buttons need 30 px and the bar has 20, so the unit is held at 0. A pixel position then
    // cannot be turned into a value and gives 0, while SetValue still works.
    zel_TScrollBar *bar = zel_CreateScrollBar("scr", 0, 0, 20, 0, 500, 100, panel);
    EXPECT_FLOAT_EQ(bar->gUnit, 0);
    bar->SetPosition(12);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetValue(1000);
    EXPECT_EQ(bar->GetValue(), 400);
}

TEST_F(ScrollBarTest, ClicksStepOnReleaseAndTheWheelStepsWhileOver) {
    zel_TScrollBar *bar = zel_CreateScrollBar("scr", 100, 50, 200, 0, 500, 100, panel);
    bar->SetValue(100);
    Drain();
    struct Case {
        int y;
        int expected;
    };
    // Increment button, dragged away before the release; track below the bar; decrement button.
    for (const Case c : {Case{50 + 190, 101}, Case{50 + 150, 111}, Case{52, 110}}) {
        // The value carries over from case to case: a button changes it by 1, from 100 to 101, and
        // the track by 10, to 111. The decrement button then brings it to 110.
        MoveMouse(105, c.y);
        Press();
        zel_Refresh();
        MoveMouse(600, 500);
        Release();
        zel_Refresh();
        EXPECT_EQ(bar->GetValue(), c.expected) << c.y;
        auto events = Drain();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().id, EVENT_GADGETACTION);
        EXPECT_EQ(events.back().data, c.expected);
    }
    MoveMouse(105, 120);
    zel_Refresh();
    // Only the direction of the wheel counts: -3 raises the value by one step, not three, and 2
    // lowers it by one.
    input::TestFeed().Wheel(-3);
    zel_Refresh();
    EXPECT_EQ(bar->GetValue(), 111);
    input::TestFeed().Wheel(2);
    zel_Refresh();
    EXPECT_EQ(bar->GetValue(), 110);
    // A wheel turned elsewhere is forgotten.
    MoveMouse(600, 500);
    zel_Refresh();
    input::TestFeed().Wheel(-5);
    zel_Refresh();
    MoveMouse(105, 120);
    zel_Refresh();
    EXPECT_EQ(bar->GetValue(), 110);
}

TEST_F(ScrollBarTest, DraggingTheBarFollowsThePointer) {
    zel_TScrollBar *bar = zel_CreateScrollBar("scr", 100, 50, 200, 0, 500, 100, panel);
    MoveMouse(105, 50 + 15 + 10); // 10 px into the bar
    Press();
    zel_Refresh();
    EXPECT_EQ(bar->gPart, zel_TScrollBar::BAR_PART);
    // The bar keeps the 10 px at which it was grabbed, so its start moves to 50 + 65 and gives the
    // same 147 as SetPosition there.
    MoveMouse(105, 50 + 65 + 10);
    zel_Refresh();
    EXPECT_EQ(bar->GetValue(), 147);
    Release();
    zel_Refresh();
    EXPECT_EQ(bar->GetValue(), 147);
    EXPECT_EQ(bar->gPart, zel_TScrollBar::NO_PART);
}

} // namespace
