/*
 * Moves sliders by simulated pointer and by direct calls, and checks the value, the knob's offset
 * and the events posted. Most tests use a track 114 long, of which 100 pixels are usable, so ten
 * steps are 10 pixels apart. The Drag helper turns a pointer position into a full catch, move and
 * release, with a frame after each, because the slider reads the pointer during zel_Refresh.
 * Expected values then follow from the knob's offset divided by the pixels per step, held within
 * the range.
 */
#include "zel/gadgets/slider.h"

#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class SliderTest : public zeltest::ZelPanelTest {
protected:
    // Catches the knob, drags the pointer to `to` along the axis and lets go.
    void Drag(zel_TSlider *slider, int to) {
        // The slider must start at 0 on its own axis, because its position there is not added to
        // the grab point. Only the position across the axis is taken from the slider, 5 pixels
        // inside its edge.
        const bool horizontal = slider->gAlign == zel_TSlider::HORIZ_ALIGN;
        const int grab = slider->gStart + 7;
        const int across = static_cast<int>(horizontal ? slider->gY : slider->gX) + 5;
        MoveMouse(horizontal ? grab : across, horizontal ? across : grab);
        Press();
        // The knob has to be caught in a frame of its own before the pointer leaves it.
        zel_Refresh();
        MoveMouse(horizontal ? to : across, horizontal ? across : to);
        zel_Refresh();
        Release();
        zel_Refresh();
    }
};

TEST_F(SliderTest, HorizontalDragSnapsToTheNearestStep) {
    zel_TSlider *slider = zel_CreateSlider("sld", 0, 0, 114, 1, 0, 10, 1, panel);
    EXPECT_EQ(slider->gSX, 7);
    // 7 pixels are kept free at both ends: 114 - 2 * 7 = 100, over 10 steps.
    EXPECT_EQ(slider->gSLen, 100);
    EXPECT_DOUBLE_EQ(slider->gUnit, 10);
    EXPECT_EQ(slider->gStart, 0);
    slider->SetValue(10);
    EXPECT_EQ(slider->gStart, 100);
    slider->SetValue(0);
    struct Case {
        int offset, value;
    };
    // Offset 56 is 5.6 steps and rounds to 6; 55 is exactly half way and goes down to 5. Drags
    // past either end stop at 0 and 10.
    for (const Case c : {Case{56, 6}, Case{55, 5}, Case{-40, 0}, Case{400, 10}}) {
        Drag(slider, 7 + c.offset);
        EXPECT_EQ(slider->GetValue(), c.value) << c.offset;
    }
}

// The offset still counts from the top, so it falls as the value rises. Dragged to 30, the knob is
// 70 above the lowest position, which is 7 steps.
TEST_F(SliderTest, VerticalValuesGrowUpwards) {
    zel_TSlider *slider = zel_CreateSlider("sld", 0, 0, 114, 0, 0, 10, 1, panel);
    slider->SetValue(10);
    EXPECT_EQ(slider->gStart, 0);
    slider->SetValue(0);
    EXPECT_EQ(slider->gStart, 100);
    Drag(slider, 7 + 30);
    EXPECT_EQ(slider->GetValue(), 7);

    // 57 steps on 100 pixels are no whole number of pixels each, yet both ends must be reached
    // exactly.
    zel_TSlider *wide = zel_CreateSlider("sld_wide", 100, 0, 114, 0, 3, 60, 1, panel);
    Drag(wide, -50);
    EXPECT_EQ(wide->GetValue(), 60);
    Drag(wide, 500);
    EXPECT_EQ(wide->GetValue(), 3);
}

TEST_F(SliderTest, DragPostsTwoActionsPerFrameAndTrackClicksStepOnce) {
    zel_TSlider *slider = zel_CreateSlider("sld", 0, 0, 114, 1, 0, 10, 1, panel);
    ASSERT_EQ(DrainIds(), (std::vector<int>{EVENT_GADGETACTION}));
    slider->SetValue(5);
    Drain();
    MoveMouse(slider->gStart + 7, 5);
    Press();
    zel_Refresh();
    // Holding the knob posts two actions in a frame even though the pointer has not moved; the
    // release frame posts none.
    EXPECT_EQ(DrainIds(), (std::vector<int>{EVENT_GADGETACTION, EVENT_GADGETACTION}));
    Release();
    zel_Refresh();
    EXPECT_TRUE(DrainIds().empty());
    struct Case {
        int x, value;
    };
    // The cases build on each other, starting from 5. A click beside the knob moves one step
    // towards the pointer, however far away it is: 110 gives 6, not 10.
    for (const Case c : {Case{110, 6}, Case{2, 5}}) {
        MoveMouse(c.x, 5);
        Press();
        zel_Refresh();
        Release();
        zel_Refresh();
        EXPECT_EQ(slider->GetValue(), c.value);
    }
}

// An end below the start is raised to the start, and a negative increment loses its sign. The
// empty range leaves 0 pixels per step, and SetPosition must cope with that and keep the start
// value.
TEST_F(SliderTest, EmptyRangeAndZeroIncrementStayAtTheStart) {
    zel_TSlider *slider = zel_CreateSlider("sld", 0, 0, 114, 1, 10, 5, -2, panel);
    EXPECT_EQ(slider->gEndVal, 10);
    EXPECT_EQ(slider->gInc, 2);
    EXPECT_DOUBLE_EQ(slider->gUnit, 0);
    slider->SetPosition(50);
    EXPECT_EQ(slider->GetValue(), 10);
    zel_TSlider *still = zel_CreateSlider("sld_still", 0, 100, 114, 1, 0, 10, 0, panel);
    still->SetPosition(70);
    EXPECT_EQ(still->GetValue(), 0);
    // Created from a layout with every number missing.
    zel_TSlider *blank = zel_CreateSlider("sld_blank", 0, 200, 0, 0, 0, 0, 0, panel);
    blank->SetPosition(3);
    EXPECT_EQ(blank->GetValue(), 0);
    // With a zero increment the value stays at 0 even when the range moves away from it.
    still->SetRange(20, 30);
    EXPECT_EQ(still->GetValue(), 0);
}

} // namespace
