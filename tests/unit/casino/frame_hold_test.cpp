// The casino tables' pace: frames follow one another a step apart, the rest of the frame (the
// GUI, the flip) counting towards the step rather than adding to it.
#include <gtest/gtest.h>

#include "casino/frame_hold.h"
#include "platform/clock.h"

namespace {

class CasinoFramePace : public ::testing::Test {
protected:
    void SetUp() override { ResetCasinoFramePace(); }
    void TearDown() override { ResetCasinoFramePace(); }
    // One frame of a table: its own work, its hold, then the GUI and the flip after it; answers
    // when the frame's hold ended.
    int Frame(int tableMs, int restMs) {
        const int start = clock_.Now();
        clock_.Advance(tableMs);
        HoldCasinoFrame(start);
        const int held = clock_.Now();
        clock_.Advance(restMs);
        return held;
    }
    sys::ManualClock clock_{50000};
};

TEST_F(CasinoFramePace, FramesFollowAStepApartWhateverTheRestOfTheFrameTakes) {
    struct Case {
        int tableMs, restMs;
    };
    for (const Case c : {Case{0, 0}, Case{2, 4}, Case{5, 15}, Case{10, 14}}) {
        SCOPED_TRACE(std::to_string(c.tableMs) + " ms at the table, " + std::to_string(c.restMs) + " ms after");
        ResetCasinoFramePace();
        const int start = clock_.Now();
        // The first frame of a visit lasts a step from its own start.
        int last = Frame(c.tableMs, c.restMs);
        EXPECT_EQ(last - start, kCasinoFrameMs);
        for (int frame = 0; frame < 20; ++frame) {
            const int held = Frame(c.tableMs, c.restMs);
            EXPECT_EQ(held - last, kCasinoFrameMs) << "frame " << frame;
            last = held;
        }
    }
}

TEST_F(CasinoFramePace, ALateFrameWaitsForNothingAndThePaceCountsOnFromIt) {
    int last = Frame(1, 3);
    // A frame whose GUI and flip took longer than a step.
    clock_.Advance(40);
    const int late = Frame(1, 3);
    EXPECT_EQ(late - last, 3 + 40 + 1);
    EXPECT_EQ(Frame(1, 3) - late, kCasinoFrameMs);
}

TEST_F(CasinoFramePace, AFrameLongAfterTheLastOrBeforeItStartsAVisitAfresh) {
    for (const int gap : {5000, -20000}) {
        SCOPED_TRACE("clock moved by " + std::to_string(gap));
        Frame(1, 3);
        clock_.Advance(gap);
        const int start = clock_.Now();
        EXPECT_EQ(Frame(1, 3) - start, kCasinoFrameMs);
    }
}

} // namespace
