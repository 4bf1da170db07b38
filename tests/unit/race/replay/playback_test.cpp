// Playback: timed frame advances at every speed, jumps, lap jumps, the followed car's choice,
// and the way into and out of a replay.
#include <gtest/gtest.h>

#include <vector>

#include "car/car.h"
#include "race/race_order.h"
#include "race/replay/playback.h"
#include "unit/race/race_fixture.h"

namespace {

// Gives cars hand-made frame lists and checks where playback leaves them. Each car keeps an index
// into its own list, link_CurrentFrame, with -1 for a car without frames; steps and jumps move
// these cursors, and ReplayFrame copies the frame under the cursor into the car. Playback
// remembers the time of its last advance between calls, so it is reset around each test. The
// compare hook is needed by the tests that pick a car by its place.
class Playback : public racetest::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        replay::ResetPlayback();
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
    }
    void TearDown() override {
        replay::ResetPlayback();
        RaceTest::TearDown();
    }
    // A car whose frames have the given laps and places; a frame's x is its index.
    TCar &CarWithFrames(int id, const std::vector<int> &laps, int pos = 1) {
        TCar &car = AddCar(id == gMyDriverId ? 1 : 0);
        car.mydriver->id = id;
        car.l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
        for (std::size_t i = 0; i < laps.size(); ++i) {
            TReplayFrame f;
            f.id = static_cast<std::uint8_t>(id);
            f.x = static_cast<float>(i);
            f.lap = static_cast<std::uint8_t>(laps[i]);
            f.pos = static_cast<std::uint8_t>(pos);
            f.gassing = -1;
            car.l_ReplayFrames->push_back(f);
        }
        car.link_CurrentFrame = laps.empty() ? -1 : 0;
        return car;
    }
    // Listed in the order of TCar::list, which in the tests using it is the order the cars were
    // added.
    static std::vector<int> Cursors() {
        std::vector<int> out;
        for (const TCarRef &car : *TCar::list) {
            out.push_back(car->link_CurrentFrame);
        }
        return out;
    }
    // Cars without frames keep their -1, since no index would be valid for them.
    static void PutCursors(int at) {
        for (const TCarRef &car : *TCar::list) {
            if (car->link_CurrentFrame >= 0) {
                car->link_CurrentFrame = at;
            }
        }
    }
};

TEST_F(Playback, EachSpeedMovesItsFramesOnceItsGateHasOpened) {
    TCar &car = CarWithFrames(21, std::vector<int>(10, 1));
    TCar &empty = CarWithFrames(5, {});
    empty.x = 77.0f;
    // Normal speed opens its gate after 25 ms and slow motion after 75. Fast forward and rewind
    // move three frames, 5 to 8 or 5 to 2, and are held at the ends: 7 goes to 9, the last of ten
    // frames, and 1 goes to 0. Any other negative speed here moves one frame back.
    struct Case {
        const char *what;
        float speed;
        int afterMs;
        int from;
        int cursor;
    } cases[] = {
        {"normal too soon", replay::kNormal, 24, 5, 5},
        {"normal", replay::kNormal, 25, 5, 6},
        {"slow motion too soon", replay::kSlowMotion, 74, 5, 5},
        {"slow motion", replay::kSlowMotion, 75, 5, 6},
        {"fast forward", replay::kFastForward, 25, 5, 8},
        {"rewind", replay::kRewind, 25, 5, 2},
        {"another backwards code", -3.0f, 25, 5, 4},
        {"zero plays forwards", 0.0f, 25, 5, 6},
        {"fast forward two before the end", replay::kFastForward, 25, 7, 9},
        {"rewind near the start", replay::kRewind, 25, 1, 0},
    };
    int now = 1000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // This step also moves the cursor, so the case's own start is set only after it. The extra
        // second added at the end of each pass makes sure its gate is open.
        replay::ReplayStepAll(replay::kNormal, now, 25); // the last advance ends now
        const int start = c.from;
        car.link_CurrentFrame = start;
        // No frame has x = -1, so the value survives only if no frame is applied.
        car.x = -1.0f;
        now += c.afterMs;
        replay::ReplayStepAll(c.speed, now, 25);
        EXPECT_EQ(car.link_CurrentFrame, c.cursor);
        EXPECT_EQ(car.x, c.cursor == start ? -1.0f : static_cast<float>(c.cursor)) << "only an advance applies";
        now += 1000;
    }
    EXPECT_EQ(car.gassing, -1) << "the throttle byte 255 plays back as braking";
    EXPECT_EQ(empty.link_CurrentFrame, -1);
    EXPECT_EQ(empty.x, 77.0f) << "a car without frames is passed over";
}

TEST_F(Playback, AtTheEndsTheCarsHoldAndAShorterListStandsStill) {
    CarWithFrames(21, std::vector<int>(6, 1));
    CarWithFrames(7, std::vector<int>(3, 1));
    replay::ReplayLastFrameAll();
    EXPECT_EQ(Cursors(), (std::vector<int>{5, 2}));
    replay::ReplayFirstFrameAll();
    int now = 100;
    // The first car goes from 0 to 4 while the second stops at 2, its last frame, and waits there.
    for (int i = 0; i < 4; ++i) {
        replay::ReplayStepAll(replay::kNormal, now += 25, 25);
    }
    EXPECT_EQ(Cursors(), (std::vector<int>{4, 2}));
    EXPECT_EQ(TCar::list->back()->x, 2.0f);
    // Rewind takes three frames at a time: the cursors go from 4 and 2 to 1 and 0, then both rest
    // at 0.
    replay::ReplayStepAll(replay::kRewind, now += 25, 25);
    replay::ReplayStepAll(replay::kRewind, now += 25, 25);
    EXPECT_EQ(Cursors(), (std::vector<int>{0, 0}));
}

TEST_F(Playback, LapJumpsMoveEveryCursorTogetherUntilTheFollowedCarsLapChanges) {
    TCar &followed = CarWithFrames(21, {1, 1, 1, 2, 2, 2, 3, 3});
    // Ten frames of a single lap: this car's laps never change, so the followed car alone decides
    // where a jump ends.
    CarWithFrames(7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    TCar::replaycarid = 21;
    // Forward from 0, three passes reach index 3, the first frame of lap 2. From 6, the first pass
    // gives 7 and 7; in the second only the longer list can move, giving 7 and 8, and the jump
    // ends. Backward from 6, all of lap 2 is crossed to index 2, the last frame of lap 1.
    struct Case {
        const char *what;
        bool next;
        int from;
        std::vector<int> to;
    } cases[] = {
        {"next from lap 1", true, 0, {3, 3}},
        {"next in the last lap runs to the end", true, 6, {7, 8}},
        {"previous from lap 3 stops before lap 2", false, 6, {2, 2}},
        {"previous in lap 1 runs to the first frames", false, 2, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PutCursors(c.from);
        followed.x = -1.0f;
        c.next ? replay::ReplayNextLapAll() : replay::ReplayPreviousLapAll();
        EXPECT_EQ(Cursors(), c.to);
        EXPECT_EQ(followed.x, -1.0f) << "a jump applies no frame";
    }
    // The other car's list runs out first: the jump stops with that pass.
    TCar::list->back()->l_ReplayFrames->resize(2);
    PutCursors(0);
    replay::ReplayNextLapAll();
    EXPECT_EQ(Cursors(), (std::vector<int>{2, 1})) << "the pass that finds no next frame is the last";

    // No car has id 99 and this one's controller is 0, so nobody counts as followed and the
    // cursors stay put.
    TCar::replaycarid = 99;
    followed.controller = 0;
    PutCursors(0);
    replay::ReplayNextLapAll();
    EXPECT_EQ(Cursors(), (std::vector<int>{0, 0})) << "no followed car, no jump";
}

TEST_F(Playback, CarAheadAndBehindGoByRecordedPlaceAndWrapRound) {
    CarWithFrames(3, {1}, 2);
    CarWithFrames(21, {1}, 3);
    CarWithFrames(7, {1}, 1);
    CarWithFrames(9, {}); // no cursor: after every other car
    // By recorded place the order is 7, 3, 21, then 9, which has no frame to take a place from. An
    // id that matches no car gives the first car when asking behind and the last when asking
    // ahead.
    struct Case {
        const char *what;
        int following;
        bool ahead;
        int chosen;
    } cases[] = {
        {"ahead of second", 3, true, 7}, {"ahead of the leader wraps to the last", 7, true, 9},
        {"behind third", 21, false, 9},  {"behind the last wraps to the first", 9, false, 7},
        {"behind nobody", 0, false, 7},  {"ahead of an id no car has", 55, true, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TCar::replaycarid = c.following;
        c.ahead ? replay::ReplayCarAhead() : replay::ReplayCarBehind();
        EXPECT_EQ(TCar::replaycarid, c.chosen);
        // The sort key is shared by all cars and stays at 6 after either choice.
        EXPECT_EQ(TCar::sortby, 6);
    }
}

TEST_F(Playback, EnteringShowsTheFirstFramesAndLeavingRestoresTheLast) {
    TCar &player = CarWithFrames(gMyDriverId, {1, 1, 2, 2});
    TCar &other = CarWithFrames(7, {1, 1, 1});
    track->mode = CMODE_PAUSED;
    track->totallaps = 5;
    // Entering returns 0 and notes the time given, from which a later exit measures the replay's
    // length.
    EXPECT_EQ(replay::ToggleReplay(*track, gMyDriverId, 10000), 0);
    EXPECT_EQ(track->mode, CMODE_REPLAY);
    EXPECT_EQ(TCar::replaycarid, gMyDriverId);
    EXPECT_EQ(Cursors(), (std::vector<int>{0, 0}));
    EXPECT_EQ(player.x, 0.0f);

    // Moves the cursors off the first frames, so the exit has to carry them to the last ones, 3
    // and 2, from somewhere in between.
    replay::ReplayStepAll(replay::kNormal, 20000, 25);
    EXPECT_EQ(replay::ToggleReplay(*track, gMyDriverId, 15000), 0) << "still racing: the pause menu takes the time";
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_EQ(Cursors(), (std::vector<int>{3, 2}));
    EXPECT_EQ(player.x, 3.0f);
    EXPECT_EQ(other.x, 2.0f);

    player.lapscomplete = 5; // finished: the replay's time comes out of the game clock
    replay::ToggleReplay(*track, gMyDriverId, 20000);
    // Entered at 20000 and left at 26500, so 6500 ms are handed back. The earlier exit gave 0
    // because the player had not yet completed the five laps.
    EXPECT_EQ(replay::ToggleReplay(*track, gMyDriverId, 26500), 6500);
}

TEST_F(Playback, LeavingAimsEveryFinishedCarAtTheNextRacingPointFramesOrNot) {
    track->l_waypoints = {TWayPoint::Create(1, 0, 0), TWayPoint::Create(2, 500, 0), TWayPoint::Create(3, 1000, 0)};
    track->totallaps = 5;
    track->racestatus = CRACE_RUNNING;
    // Leaving puts a car with frames on its last one first, so the opening case aims from x = 2,
    // not 900, and gets the point at 500. Without frames the car's own place counts: 600 leads to
    // the point at 1000, and 1100, past them all, wraps round to the first.
    struct Case {
        const char *what;
        std::vector<int> laps; // of its frames; none for a car that recorded nothing
        bool finished;
        float standsAt; // x where the car stands before leaving (frames put it at their last)
        int aimedAt;    // id of its target after leaving, 0 for none
    } cases[] = {
        {"finished, with frames", {1, 1, 1}, true, 900.0f, 2},
        {"finished, no frames", {}, true, 600.0f, 3},
        {"finished, no frames, past the last point", {}, true, 1100.0f, 1},
        {"still racing, no frames", {}, false, 900.0f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the list leaves one car per case; the reference from the previous pass must not
        // be used after this.
        TCar::list.reset();
        TCar &car = CarWithFrames(7, c.laps);
        car.x = c.standsAt;
        car.lapscomplete = c.finished ? 5 : 1;
        // Starting without a target shows that leaving set it, or, for the car still racing, that
        // it was left alone.
        car.nextwp = nullptr;
        track->mode = CMODE_REPLAY;
        replay::ToggleReplay(*track, gMyDriverId, 1000);
        EXPECT_EQ(track->mode, CMODE_DRIVING);
        if (c.aimedAt == 0) {
            EXPECT_FALSE(car.nextwp);
            continue;
        }
        ASSERT_TRUE(car.nextwp);
        EXPECT_EQ(car.nextwp->id, c.aimedAt);
    }
}

TEST_F(Playback, AFrameGivesItsCarTheRecordedFieldsAndNothingElse) {
    TCar &car = CarWithFrames(gMyDriverId, std::vector<int>(2, 1));
    TReplayFrame &f = (*car.l_ReplayFrames)[1];
    // The values go in by position, so a change to the order of TReplayFrame's members has to be
    // followed here.
    f = {7, 0, 300.0f, 400.0f, 90.0f, -0.5f, 3, 4, 55.0f, 12.0f, 80.0f, 30.0f, -1, 2};
    // What the car drove with when the replay began, kept for driving on.
    car.speed = 3.0f;
    car.gear = 4;
    car.revs = 0.7f;
    car.xvel = 1.5f;
    car.oldx = 11.0f;
    car.lapscomplete = 5;
    car.controller = 1;
    // ReplayFrame applies whatever the cursor points at, with no time gate, so the cursor is set
    // by hand to the frame filled in above.
    car.link_CurrentFrame = 1;
    replay::ReplayFrame(car);
    EXPECT_EQ(car.x, 300.0f);
    EXPECT_EQ(car.y, 400.0f);
    EXPECT_EQ(car.direction, 90.0f);
    EXPECT_EQ(car.steer, -0.5f);
    EXPECT_EQ(car.position, 4);
    EXPECT_EQ(car.fuel, 55.0f);
    EXPECT_EQ(car.damage, 12.0f);
    EXPECT_EQ(car.tyrewear, 80.0f);
    EXPECT_EQ(car.kers, 30.0f);
    EXPECT_EQ(car.gassing, -1);
    EXPECT_EQ(car.tyretype, 2);
    // The frame moved the car 300 px in a step, yet its speed, gear and revs stay.
    EXPECT_EQ(car.speed, 3.0f);
    EXPECT_EQ(car.gear, 4);
    EXPECT_EQ(car.revs, 0.7f);
    EXPECT_EQ(car.xvel, 1.5f);
    EXPECT_EQ(car.oldx, 11.0f);
    EXPECT_EQ(car.lapscomplete, 5);
    EXPECT_EQ(car.controller, 1);
}

} // namespace
