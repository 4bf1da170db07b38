// When one car's session is over, the qualifying freeze of the lap in hand, and when a race is
// complete with every car parked, dry or wrecked.
#include <gtest/gtest.h>

#include <vector>

#include "race/session_over.h"
#include "unit/car/car_fixture.h"

namespace {

class SessionOver : public cartest::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        track->totallaps = 5;
    }
    // Qualifying of 60 s started at clock 0, now at the given clock.
    void Qualifying(int now, int mode = CMODE_DRIVING) {
        track->racestatus = CRACE_QUALIFYING;
        track->racestarttime = 0;
        track->timelimit = 60000;
        track->mode = mode;
        clock = now;
    }
};

TEST_F(SessionOver, EachStatusHasItsOwnEnd) {
    const struct Case {
        int status;
        int laps;
        int lapsdown;
        float damage;
        int over;
    } cases[] = {
        {CRACE_RUNNING, 5, 0, 0.0f, 1},
        {CRACE_RUNNING, 4, 0, 0.0f, 0},
        {CRACE_RUNNING, 6, 0, 0.0f, 1},
        {CRACE_RUNNING, 3, 1, 0.0f, 1}, // lapped by the finished leader
        {CRACE_RUNNING, 4, 0, 100.0f, 1},
        {CRACE_RUNNING, 4, 0, 99.9f, 0},
        {CRACE_PRACTICE, 5, 0, 0.0f, 1},
        {CRACE_PRACTICE, 4, 2, 0.0f, 0}, // being lapped plays no part
        {CRACE_PRACTICE, -1, 0, 100.0f, 1},
        {CRACE_GRID, 5, 1, 0.0f, 0},
        {CRACE_GRID, -1, 0, 100.0f, 1},
        {CRACE_GRID, -1, 0, 99.9f, 0},
        {7, 5, 1, 0.0f, 0},
        {7, 5, 1, 100.0f, 1},
        {CRACE_QUALIFYING, 9, 3, 0.0f, 0},
        {CRACE_QUALIFYING, 0, 0, 100.0f, 1},
    };
    for (const Case &c : cases) {
        track->racestatus = c.status;
        track->timelimit = 1000000; // qualifying time not up
        TCar &car = AddCar(0);
        car.lapscomplete = c.laps;
        car.mydriver->iwaslapped = c.lapsdown;
        car.damage = c.damage;
        EXPECT_EQ(RaceIsOver(car), c.over)
            << "status " << c.status << ", laps " << c.laps << ", down " << c.lapsdown << ", damage " << c.damage;
    }
}

TEST_F(SessionOver, QualifyingFreezesTheLapInHandWhenTheTimeRunsOut) {
    // The car's laps as the clock moves on, and whether it is over after each call.
    const struct Step {
        int clock;
        int mode;
        int laps;
        int frozen;
        int over;
    } cars[][4] = {
        // Three laps done when time runs out: over once the fourth is complete.
        {{59999, CMODE_DRIVING, 3, -99, 0},
         {60000, CMODE_DRIVING, 3, 3, 0},
         {61000, CMODE_DRIVING, 3, 3, 0},
         {90000, CMODE_DRIVING, 4, 3, 1}},
        // Not yet on its first lap: frozen at -1, over at the first crossing of the line.
        {{60000, CMODE_DRIVING, -1, -1, 0},
         {62000, CMODE_DRIVING, 0, -1, 1},
         {63000, CMODE_DRIVING, 0, -1, 1},
         {64000, CMODE_DRIVING, 0, -1, 1}},
        // A pause skips the time test and the freeze, even after the last lap.
        {{70000, CMODE_PAUSED, 2, -99, 0},
         {70000, CMODE_PAUSED, 3, -99, 0},
         {70001, CMODE_DRIVING, 3, 3, 0},
         {80000, CMODE_PAUSED, 4, 3, 0}},
    };
    for (const auto &steps : cars) {
        TCar &car = AddCar(0);
        for (const Step &s : steps) {
            Qualifying(s.clock, s.mode);
            car.lapscomplete = s.laps;
            EXPECT_EQ(RaceIsOver(car), s.over) << "clock " << s.clock << ", laps " << s.laps;
            EXPECT_EQ(car.lastqualifyinglap, s.frozen) << "clock " << s.clock << ", laps " << s.laps;
        }
    }
    Qualifying(80000, CMODE_PAUSED);
    TCar &wreck = AddCar(0);
    wreck.damage = 100.0f;
    EXPECT_EQ(RaceIsOver(wreck), 1) << "a wreck is over even while paused";
}

TEST_F(SessionOver, TheRaceIsCompleteWhenEveryFinishedCarHasComeToRest) {
    struct CarState {
        int laps;
        int pitstop;
        float fuel;
        float damage;
    };
    const CarState parked{5, 1234, 40.0f, 0.0f}, parading{5, 0, 40.0f, 0.0f}, dry{5, 0, 0.0f, 0.0f},
        wreck{2, 0, 40.0f, 100.0f}, runningInBay{4, 1234, 40.0f, 0.0f}, runningDry{4, 0, -1.0f, 0.0f};
    const struct Case {
        const char *what;
        int status;
        std::vector<CarState> cars;
        int complete;
    } cases[] = {
        {"all parked", CRACE_RUNNING, {parked, parked}, 1},
        {"one still on its parade lap", CRACE_RUNNING, {parked, parading}, 0},
        {"dry and wrecked cars do not hold it up", CRACE_RUNNING, {parked, dry, wreck}, 1},
        {"an unfinished car in its bay blocks", CRACE_RUNNING, {parked, runningInBay}, 0},
        {"an unfinished dry car blocks", CRACE_RUNNING, {parked, runningDry}, 0},
        {"no cars at all", CRACE_RUNNING, {}, 1},
        {"never on the grid", CRACE_GRID, {parked}, 0},
        {"never in practice", CRACE_PRACTICE, {parked}, 0},
        {"never in qualifying", CRACE_QUALIFYING, {}, 0},
    };
    for (const Case &c : cases) {
        TCar::list.emplace();
        track->racestatus = c.status;
        for (const CarState &s : c.cars) {
            TCar &car = AddCar(0);
            car.lapscomplete = s.laps;
            car.pitstop = s.pitstop;
            car.fuel = s.fuel;
            car.damage = s.damage;
        }
        EXPECT_EQ(ParadeLapComplete(), c.complete) << c.what;
    }
    TCar::list.reset();
    track->racestatus = CRACE_RUNNING;
    EXPECT_EQ(ParadeLapComplete(), 1) << "no list yet";
}

} // namespace
