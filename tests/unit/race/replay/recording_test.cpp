// The replay frame's record, the per-step recording and the practice ghost.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "car/car.h"
#include "car/replay_frame.h"
#include "race/replay/ghost.h"
#include "race/replay/recording.h"
#include "unit/race/race_fixture.h"

namespace {

// kExampleBytes spells this same frame out byte by byte, so a value changed here has to be changed
// there too. The floats are exact in binary (0.5, 0.25, 90.0), which lets the tests compare whole
// frames with plain equality, and -2.0 and -1 bring the sign bits into play.
TReplayFrame Example() {
    TReplayFrame f;
    f.id = 21;
    f.controller = 1;
    f.x = 1.0f;
    f.y = -2.0f;
    f.direction = 90.0f;
    f.steer = 0.5f;
    f.lap = 3;
    f.pos = 2;
    f.fuel = 50.0f;
    f.damage = 0.25f;
    f.tyrewear = 100.0f;
    f.kers = 0.0f;
    f.gassing = -1;
    f.tyretype = 2;
    return f;
}

// Written out by hand from the layout: one-byte fields, little-endian IEEE floats, no padding.
const TReplayFrame::Record kExampleBytes = {
    21,   1,                // id, controller
    0x00, 0x00, 0x80, 0x3F, // x 1.0
    0x00, 0x00, 0x00, 0xC0, // y -2.0
    0x00, 0x00, 0xB4, 0x42, // direction 90.0
    0x00, 0x00, 0x00, 0x3F, // steer 0.5
    3,    2,                // lap, pos
    0x00, 0x00, 0x48, 0x42, // fuel 50.0
    0x00, 0x00, 0x80, 0x3E, // damage 0.25
    0x00, 0x00, 0xC8, 0x42, // tyrewear 100.0
    0x00, 0x00, 0x00, 0x00, // kers 0.0
    0xFF, 2,                // gassing -1, tyretype
};

// Writing and reading are each checked against the hand-written bytes, because a round trip alone
// would still pass if both directions swapped two fields or the byte order. For example 1.0f is
// 0x3F800000, so its record bytes run 00 00 80 3F.
TEST(ReplayFrame, TheRecordHoldsTheFieldsInOrderWithLittleEndianFloats) {
    EXPECT_EQ(Example().ToRecord(), kExampleBytes);
    TReplayFrame back;
    ASSERT_TRUE(back.FromRecord(kExampleBytes));
    EXPECT_EQ(back, Example());
    EXPECT_EQ(back.gassing, -1) << "0xFF reads back as braking";
}

// A record is 2 + 16 + 2 + 16 + 2 = 38 bytes with the tyre type last, so 37 bytes lack that field
// alone. The kers occupies bytes 32 to 35, so a length of 35 stops one byte short of its end and
// the whole record is refused.
TEST(ReplayFrame, AShortRecordLoadsOnlyWhenJustTheTyreTypeIsMissing) {
    struct Case {
        const char *what;
        std::size_t length;
        bool loads;
        std::uint8_t tyretype;
    } cases[] = {
        {"whole record", 38, true, 2},
        {"record without its last byte keeps the tyre type it had", 37, true, 0},
        {"record cut inside the kers", 35, false, 0},
        {"nothing", 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new frame for each case: the 0 expected for the id or tyre type is then the default
        // value and not something left by the case before.
        TReplayFrame f;
        EXPECT_EQ(f.FromRecord(std::span(kExampleBytes).first(c.length)), c.loads);
        EXPECT_EQ(f.tyretype, c.tyretype);
        EXPECT_EQ(f.id, c.loads ? 21 : 0) << "a refused record leaves the frame as it was";
    }
}

class Recording : public racetest::RaceTest {};

// Create narrows the car's integers to one byte: id 300 becomes 44 and position 257 becomes 1. The
// lap is lapscomplete plus one, so -1 gives 0 and 0 gives 1.
TEST_F(Recording, AFrameKeepsTheLowEightBitsOfTheCarsIntegers) {
    TCar &car = AddCar(1, 12.5f, -3.0f);
    car.mydriver->id = 300;
    car.lapscomplete = -1;
    car.position = 257;
    car.gassing = -1;
    car.tyretype = 2;
    const TReplayFrame f = TReplayFrame::Create(car);
    EXPECT_EQ(f.id, 300 - 256);
    EXPECT_EQ(f.lap, 0) << "before the first crossing of line 1";
    EXPECT_EQ(f.pos, 1);
    EXPECT_EQ(f.gassing, -1);
    // Byte 36 is the gassing, the last but one of the record; as a signed byte -1 is 0xFF.
    EXPECT_EQ(f.ToRecord()[36], 0xFF);
    EXPECT_EQ(f.x, 12.5f);
    EXPECT_EQ(f.y, -3.0f);
    car.lapscomplete = 0;
    EXPECT_EQ(TReplayFrame::Create(car).lap, 1) << "the lap that begins at the crossing";
}

// Two conditions must hold together for a frame to be recorded. The grid case fails on the race
// status alone, and the paused, pit, replay and editor cases fail on the mode alone, so dropping
// either condition breaks at least one case.
TEST_F(Recording, OnlyADrivingStepPastTheGridRecordsOneFramePerCarInListOrder) {
    struct Case {
        const char *what;
        int mode;
        int racestatus;
        std::size_t frames;
    } cases[] = {
        {"racing", CMODE_DRIVING, CRACE_RUNNING, 1},   {"practice", CMODE_DRIVING, CRACE_PRACTICE, 1},
        {"on the grid", CMODE_DRIVING, CRACE_GRID, 0}, {"paused", CMODE_PAUSED, CRACE_RUNNING, 0},
        {"pit menu", CMODE_PITSTOP, CRACE_RUNNING, 0}, {"watching the replay", CMODE_REPLAY, CRACE_RUNNING, 0},
        {"editor", CMODE_EDITOR, CRACE_RUNNING, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs new cars, or frames recorded in an earlier case would be counted again
        // here.
        ResetCarState();
        AddCar(1, 10.0f, 20.0f);
        AddCar(0, 30.0f, 40.0f).lapscomplete = 4; // a finished car records too
        track->mode = c.mode;
        track->racestatus = c.racestatus;
        replay::RecordAllCars();
        for (const TCarRef &car : *TCar::list) {
            // A car that has recorded nothing may have no list at all, so a null pointer counts as
            // zero frames.
            const std::size_t have = car->l_ReplayFrames ? car->l_ReplayFrames->size() : 0;
            EXPECT_EQ(have, c.frames);
            if (have == 1) {
                EXPECT_EQ(car->l_ReplayFrames->front(), TReplayFrame::Create(*car));
            }
        }
    }
}

TEST_F(Recording, TheFrameListGrowsInBlocksNotEveryStep) {
    TCar &car = AddCar(1);
    // This call records frame 0, and the loop below adds kFrameBlock - 1 more, so the block ends
    // up exactly full and the last x is kFrameBlock - 1.
    replay::RecordAllCars();
    ASSERT_GE(car.l_ReplayFrames->capacity(), replay::kFrameBlock);
    // A vector that reallocates moves its elements to new storage, so an unchanged data pointer
    // shows that no growth took place in between.
    const TReplayFrame *storage = car.l_ReplayFrames->data();
    for (std::size_t i = 1; i < replay::kFrameBlock; ++i) {
        car.x = static_cast<float>(i);
        replay::RecordAllCars();
    }
    EXPECT_EQ(car.l_ReplayFrames->data(), storage) << "a block's worth of steps never moves the frames";
    EXPECT_EQ(car.l_ReplayFrames->back().x, static_cast<float>(replay::kFrameBlock - 1));
}

// Resetting puts a cursor on 0 when the car has frames and on -1 when it has none, so a cursor of
// 0 or more promises a frame to read. Clearing empties the lists and therefore leaves -1 too.
TEST_F(Recording, CursorsGoToTheFirstFrameOrNoneAndClearingDropsEverything) {
    replay::ResetReplayFramesAll(); // no cars at all
    TCar &driven = AddCar(1);
    TCar &fresh = AddCar(0);
    replay::RecordAllCars();
    // The list stays allocated but empty, which tests a length of zero rather than a missing list.
    fresh.l_ReplayFrames->clear();
    // A cursor beyond the single recorded frame, so the reset has to write the 0 itself for the
    // check to pass.
    driven.link_CurrentFrame = 5;
    replay::ResetReplayFramesAll();
    EXPECT_EQ(driven.link_CurrentFrame, 0);
    EXPECT_EQ(fresh.link_CurrentFrame, -1);
    replay::ClearReplayFramesAll();
    EXPECT_TRUE(driven.l_ReplayFrames->empty());
    EXPECT_EQ(driven.link_CurrentFrame, -1);
}

// One car in practice with seven frames built by hand. Since y is 10 times x and the direction 100
// times x, a single number tells which frame a ghost position was taken from, and a mix of two
// frames would show.
class Ghost : public racetest::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        track->racestatus = CRACE_PRACTICE;
        car = &AddCar(1);
        car->mydriver->id = gMyDriverId;
        // Two frames before line 1, three of lap 1, two of lap 2; x numbers them.
        const int laps[] = {0, 0, 1, 1, 1, 2, 2};
        car->l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
        for (int i = 0; i < 7; ++i) {
            TReplayFrame f;
            f.lap = static_cast<std::uint8_t>(laps[i]);
            f.x = static_cast<float>(i);
            f.y = static_cast<float>(10 * i);
            f.direction = static_cast<float>(100 * i);
            car->l_ReplayFrames->push_back(f);
        }
    }
    TCar *car = nullptr;
};

// Frames 2, 3 and 4 carry lap 1, hence the size of 3 and the offset of 2 in the comparison.
TEST_F(Ghost, TheGhostLapHoldsExactlyTheFramesOfTheBestLapAsCopies) {
    replay::TakeGhostLap(*car, 1);
    ASSERT_EQ(car->l_GhostLap->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*car->l_GhostLap)[i], (*car->l_ReplayFrames)[i + 2]);
    }
    // Emptying the recording would empty the ghost as well if both shared one list.
    car->l_ReplayFrames->clear();
    EXPECT_EQ(car->l_GhostLap->size(), 3u) << "the ghost keeps its own copies";
    replay::TakeGhostLap(*car, 0);
    EXPECT_TRUE(car->l_GhostLap->empty()) << "outside practice a new best only empties the ghost";
}

// A step moves the cursor first and then copies that frame to the car. The ghost's frames have x
// 2, 3 and 4, so from cursor 0 the steps show 3, then 4, then 4 again, because the cursor stops at
// index 2.
TEST_F(Ghost, TheGhostRunsOneFrameAheadAndStopsOnItsLastFrame) {
    replay::GhostStep();
    EXPECT_EQ(car->link_CurrentGhostFrame, -1) << "no ghost during the first lap";
    EXPECT_EQ(car->gx, 100.0f);

    replay::TakeGhostLap(*car, 1);
    replay::ResetGhostLap(*car);
    EXPECT_EQ(car->link_CurrentGhostFrame, 0);
    const float expectedX[] = {3.0f, 4.0f, 4.0f};
    float previous = car->gx;
    for (float x : expectedX) {
        replay::GhostStep();
        EXPECT_EQ(car->gx, x);
        EXPECT_EQ(car->gy, 10.0f * x);
        EXPECT_EQ(car->gdirection, 100.0f * x);
        // Each step saves the position shown before it in oldgx, also when the ghost stands still:
        // on the third step both values are 4.
        EXPECT_EQ(car->oldgx, previous);
        previous = car->gx;
    }
    EXPECT_EQ(car->link_CurrentGhostFrame, 2) << "it waits on its last frame for the next lap";

    track->racestatus = CRACE_QUALIFYING;
    replay::ResetGhostLap(*car);
    replay::GhostStep();
    EXPECT_EQ(car->link_CurrentGhostFrame, 0) << "outside practice the ghost never moves";
}

} // namespace
