// Lap counting over the checkpoint lines: the crossing order, lap times and the track record,
// the fuel use per lap, the boss's view of practice laps and the finish with laps down.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "career/career_hooks.h"
#include "career/game_mode.h"
#include "race/laps.h"
#include "race/race_hooks.h"
#include "track/track_hooks.h"
#include "unit/car/car_fixture.h"

namespace {

struct ReportRow {
    // Holds 9999 in the row that reports a car's finish; in the other rows it is the number of the
    // lap just completed.
    int lap;
    int time;
    int lapsdown;
};

class Laps : public cartest::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        ResetRaceHooks();
        ResetCareerHooks();
        ResetTrackHooks();
        SetLines(4);
        track->totallaps = 10;
        GetRaceHooks().reportLap = [this](int, const std::string &, int lap, int time, const std::string &,
                                          int lapsdown) {
            report.push_back({lap, time, lapsdown});
        };
        GetCareerHooks().updateRelationship = [this](int id, float change, int) {
            relationships.emplace_back(id, change);
            return 0;
        };
        // The relationship checks need a career race. TearDown sets the flag back to 1, so the
        // tests that follow do not inherit the career setting.
        gQuickRace = 0;
    }
    void TearDown() override {
        // The hooks capture this fixture or locals of a test, so they must be dropped before the
        // next test could call them.
        ResetRaceHooks();
        ResetCareerHooks();
        ResetTrackHooks();
        gQuickRace = 1;
        CarTest::TearDown();
    }

    // Upright lines at x = 100, 200, ... numbered from 1.
    void SetLines(int n) {
        track->l_waylines.clear();
        for (int id = 1; id <= n; ++id) {
            auto line = TWayLine::Create(id, 100 * id, -50);
            line->x2 = 100 * id;
            line->y2 = 50;
            track->l_waylines.push_back(line);
        }
    }
    // One step over line id, forwards or backwards.
    static void Cross(TCar &car, int id, bool forwards = true) {
        const float before = 100.0f * id - 5.0f, after = 100.0f * id + 5.0f;
        car.oldx = forwards ? before : after;
        car.x = forwards ? after : before;
        car.oldy = car.y = 0.0f;
        CheckWayLines(car);
    }
    // Drives one full lap from line 2 round to line 1, ending at the given clock.
    void Lap(TCar &car, int endClock) {
        for (int id = 2; id <= static_cast<int>(track->l_waylines.size()); ++id)
            Cross(car, id);
        clock = endClock;
        Cross(car, 1);
    }

    // Online, a remote player's car and this machine's own, both past the start line at clock 0.
    std::pair<TCar &, TCar &> OnlineRemoteAndLocal() {
        // Controller 2 is a player on another machine, and 0 a computer car driven by this one.
        netstatus = 1;
        TCar &remote = AddCar(2);
        TCar &local = AddCar(0);
        clock = 0;
        Cross(remote, 1);
        Cross(local, 1);
        return {remote, local};
    }

    std::vector<ReportRow> report;
    std::vector<std::pair<int, float>> relationships;
};

TEST_F(Laps, OnlyLinesCrossedInOrderCountTowardsALap) {
    struct Case {
        std::vector<int> lines; // negative: crossed backwards
        int laps;
        int lastline;
    };
    const Case cases[] = {
        {{}, -1, 0},
        {{2, 3}, -1, 0},
        {{2, 1}, 0, 1},
        {{1, 2, 3, 4, 1}, 1, 1},
        {{1, 2, 4, 1}, 0, 2},
        {{1, 2, 4, 3, 4, 1}, 1, 1},
        {{1, 2, 3, -3, 3, 4, 1}, 1, 1},
        {{1, 2, 3, -4, 1}, 1, 1},
        {{1, 1, 2, 3, 4, 1, 2, 3, 4, 1}, 2, 1},
        {{1, 2, 3, 4, 4, 1, 1}, 1, 1},
    };
    for (const Case &c : cases) {
        TCar &car = AddCar(0);
        for (int id : c.lines)
            Cross(car, id > 0 ? id : -id, id > 0);
        std::string seq;
        for (int id : c.lines)
            seq += std::to_string(id) + " ";
        EXPECT_EQ(car.lapscomplete, c.laps) << seq;
        EXPECT_EQ(car.lastwayline, c.lastline) << seq;
    }
}

TEST_F(Laps, OneStepCanCountSeveralLinesAndASingleLineTrackLapsEveryCrossing) {
    TCar &car = AddCar(0);
    Cross(car, 1);
    Cross(car, 2);
    Cross(car, 3);
    Cross(car, 4);
    // From just before line 1 to just after line 2.
    car.oldx = 95.0f;
    car.x = 205.0f;
    CheckWayLines(car);
    EXPECT_EQ(car.lapscomplete, 1);
    EXPECT_EQ(car.lastwayline, 2);

    SetLines(1);
    TCar &solo = AddCar(0);
    // With one line the next line is always the same one. The first crossing brings -1 to 0 and
    // the other three make 3 laps, in either direction.
    for (int i = 0; i < 4; ++i)
        Cross(solo, 1, i % 2 == 0);
    EXPECT_EQ(solo.lapscomplete, 3);

    // A car standing still, or one sliding along a line, crosses nothing.
    TCar &still = AddCar(0);
    still.oldx = still.x = 100.0f;
    still.oldy = still.y = 0.0f;
    CheckWayLines(still);
    EXPECT_EQ(still.lapscomplete, -1);
}

TEST_F(Laps, LapTimesBestLapAndTheTrackRecord) {
    track->laprecord = 57000;
    track->lapholder = 99;
    int recordSounds = 0;
    GetRaceHooks().newRecordSound = [&recordSounds] { ++recordSounds; };
    TCar &car = AddCar(0);
    clock = 10000;
    Cross(car, 1);
    EXPECT_EQ(car.lapstarttime, 10000);
    EXPECT_TRUE(report.empty());

    Lap(car, 70000); // 60.0 s: no record
    EXPECT_EQ(car.lastlaptime, 60000);
    EXPECT_EQ(car.bestlaptime, 60000);
    EXPECT_EQ(track->laprecord, 57000);
    EXPECT_EQ(track->lapholder, 99);

    // From 70000 to 125000 is 55000 ms, which beats both the car's 60000 and the record of 57000.
    // The next lap takes 58000, so it changes the last lap time but neither the best nor the
    // record.
    Lap(car, 125000); // 55.0 s: best and record
    Lap(car, 183000); // 58.0 s
    EXPECT_EQ(car.lastlaptime, 58000);
    EXPECT_EQ(car.bestlaptime, 55000);
    EXPECT_EQ(track->laprecord, 55000);
    EXPECT_EQ(track->lapholder, car.mydriver->id);
    EXPECT_EQ(car.lastlapmillisecs, 183000);
    EXPECT_EQ(car.mydriver->l_laptimes, (std::vector<std::string>{"60000", "55000", "58000"}));
    EXPECT_EQ(recordSounds, 1) << "the one lap that beat the record is heard";
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[1].lap, 2);
    EXPECT_EQ(report[1].time, 55000);
}

TEST_F(Laps, FuelUsePerLapIsARunningAverageAndWithFuelOffTheTankStillEmpties) {
    TCar &car = AddCar(0);
    Cross(car, 1);
    for (float used : {4.0f, 6.0f, 5.0f}) {
        car.fuel -= used;
        Lap(car, clock + 60000);
    }
    EXPECT_FLOAT_EQ(car.fuelconsumption, 5.0f);

    // A refuelling stop leaves the average as it was.
    car.fuellastlap = 0.0f;
    car.fuel = 100.0f;
    Lap(car, clock + 60000);
    EXPECT_FLOAT_EQ(car.fuelconsumption, 5.0f);

    struct Case {
        int status;
        int laps;
        float start;
        float after;
    };
    // With fuel off a race lap takes 100 / total laps, so 5 over 20 laps. Practice and qualifying
    // take 10 whatever the lap count. The last row would go from 3 to -2, but the tank is held at
    // 1.
    const Case cases[] = {
        {CRACE_RUNNING, 20, 100.0f, 95.0f},
        {CRACE_PRACTICE, 20, 100.0f, 90.0f},
        {CRACE_QUALIFYING, 5, 100.0f, 90.0f},
        {CRACE_RUNNING, 20, 3.0f, 1.0f},
    };
    OpFuel = 0;
    for (const Case &c : cases) {
        track->racestatus = c.status;
        track->totallaps = c.laps;
        TCar &dry = AddCar(0);
        Cross(dry, 1);
        dry.fuel = c.start;
        Lap(dry, clock + 60000);
        EXPECT_FLOAT_EQ(dry.fuel, c.after) << c.status << " " << c.start;
    }
}

TEST_F(Laps, PracticeLapsAgainstTheRecordMoveTheBoss) {
    track->racestatus = CRACE_PRACTICE;
    struct Case {
        int slower; // ms over the record
        float change;
    };
    // Up to 2000 ms over the record pleases the boss by 2, up to 5000 changes nothing, and 5001
    // costs 2. Both limits belong to the milder side, and a zero change is still reported.
    const Case cases[] = {{1500, 2.0f}, {2000, 2.0f}, {3500, 0.0f}, {5000, 0.0f}, {5001, -2.0f}, {-100, 2.0f}};
    for (const Case &c : cases) {
        track->laprecord = 60000;
        relationships.clear();
        TCar &car = AddCar(1);
        // Puts the last stop long before the lap, so the rule about laps just after the pit bay
        // does not swallow the result.
        car.lastpitstop = -100000;
        clock = 100000;
        Cross(car, 1);
        Lap(car, 100000 + 60000 + c.slower);
        ASSERT_EQ(relationships.size(), 1u) << c.slower;
        EXPECT_EQ(relationships[0], std::make_pair(1, c.change)) << c.slower;
    }
    // Within 10 s of leaving the pit bay the lap says nothing.
    relationships.clear();
    TCar &car = AddCar(1);
    Cross(car, 1);
    // The lap ends 60000 ms from now and the stop 51000 ms from now, which leaves 9 seconds and
    // falls within the limit.
    car.lastpitstop = clock + 51000;
    Lap(car, clock + 60000);
    EXPECT_TRUE(relationships.empty());
}

TEST_F(Laps, TheLeaderFinishesOnLapCountAndTheOthersAtTheirNextLineWithLapsDown) {
    track->totallaps = 2;
    track->racestarttime = 0;
    TCar &leader = AddCar(0);
    TCar &lapped = AddCar(0);
    TCar &close = AddCar(0);
    leader.position = 1;
    close.position = 2;
    lapped.position = 3;
    clock = 1000;
    for (TCar *c : {&leader, &lapped, &close})
        Cross(*c, 1);
    Lap(leader, 61000);
    Lap(close, 62000);
    Lap(leader, 121000);
    EXPECT_EQ(leader.mydriver->lastracetime, 121000);
    EXPECT_EQ(leader.mydriver->iwaslapped, 0);
    EXPECT_EQ(close.mydriver->lastracetime, 0);

    Lap(close, 123000);
    Lap(lapped, 140000);
    EXPECT_EQ(close.mydriver->lastracetime, 123000);
    EXPECT_EQ(close.mydriver->iwaslapped, 0);
    EXPECT_EQ(lapped.mydriver->lastracetime, 140000);
    EXPECT_EQ(lapped.mydriver->iwaslapped, 1);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back().lap, 9999);
    EXPECT_EQ(report.back().lapsdown, 1);

    // Laps after the finish have no time and do not finish the car again.
    const size_t rows = report.size();
    Lap(leader, 180000);
    EXPECT_EQ(leader.lapscomplete, 2);
    EXPECT_EQ(leader.mydriver->lastracetime, 121000);
    EXPECT_EQ(leader.lapstarttime, 180000);
    EXPECT_EQ(report.size(), rows);
}

TEST_F(Laps, TheBestLapFeedsQualifyingAndThePracticeGhost) {
    std::vector<std::pair<int, int>> ghosts; // status, lap handed over
    GetRaceHooks().takeGhostLap = [&ghosts](TCar &, int lap) { ghosts.emplace_back(track->racestatus, lap); };
    int rewinds = 0;
    GetRaceHooks().resetGhostLap = [&rewinds](TCar &) { ++rewinds; };
    for (int status : {CRACE_PRACTICE, CRACE_QUALIFYING}) {
        track->racestatus = status;
        ghosts.clear();
        rewinds = 0;
        TCar &car = AddCar(0);
        clock = 0;
        Cross(car, 1);
        Lap(car, 62000);
        Lap(car, 122000); // 60 s: the best
        Lap(car, 183000); // slower
        // A lap is handed over when it is the car's best so far: 62 s, then 60 s, but not 61 s.
        // Practice passes the number of that lap, qualifying passes 0. The rewind comes after each
        // of the three laps, best or not, but not at the first crossing.
        const int kept = status == CRACE_PRACTICE ? 2 : 0;
        EXPECT_EQ(ghosts,
                  (std::vector<std::pair<int, int>>{{status, status == CRACE_PRACTICE ? 1 : 0}, {status, kept}}));
        EXPECT_EQ(rewinds, 3);
        EXPECT_EQ(car.mydriver->qualifyingtime, status == CRACE_QUALIFYING ? 60000 : 0);
    }
}

TEST_F(Laps, GapMessagesBesideThePlayerInARace) {
    struct Gap {
        int driver;
        bool ahead;
        int gap;
        int laps;
        bool operator==(const Gap &) const = default;
    };
    std::vector<Gap> gaps;
    GetRaceHooks().gapMessage = [&gaps](const TCar &other, bool ahead, int gap, int laps) {
        gaps.push_back({other.mydriver->id, ahead, gap, laps});
    };
    TCar &ahead = AddCar(0);
    TCar &me = AddCar(1);
    TCar &behind = AddCar(0);
    gMyDriverId = me.mydriver->id;
    ahead.position = 1;
    me.position = 2;
    behind.position = 3;
    clock = 0;
    for (TCar *c : {&ahead, &me, &behind})
        Cross(*c, 1);
    // The player's gap to the car ahead is reported when the player crosses the line, 61500 -
    // 60000 = 1500, and the gap behind when the follower crosses, 64000 - 61500 = 2500. The
    // leader's own crossings give no message.
    Lap(ahead, 60000);
    Lap(me, 61500);
    Lap(behind, 64000);
    // The car ahead goes a lap up; then the car behind draws level and, a lap later, passes the
    // player's lap count, which shows nothing.
    Lap(ahead, 120000);
    // The leader now has 3 laps and the player gets his second at 181000, so the gap is 1000 with
    // one lap between them. The follower's second lap gives 190000 - 181000 = 9000; his third
    // exceeds the player's count and is dropped.
    Lap(ahead, 180000);
    Lap(me, 181000);
    Lap(behind, 190000);
    Lap(behind, 200000);
    const int a = ahead.mydriver->id, b = behind.mydriver->id;
    EXPECT_EQ(gaps,
              (std::vector<Gap>{{a, true, 1500, 0}, {b, false, 2500, 0}, {a, true, 1000, 1}, {b, false, 9000, 0}}));
}

TEST_F(Laps, ThePlayerHearsOfLowFuelTwoLinesBeforeTheFinish) {
    std::vector<float> shown;
    GetRaceHooks().fuelLapsMessage = [&shown](float laps) { shown.push_back(laps); };
    int radioCalls = 0;
    GetRaceHooks().radioFuelLow = [&radioCalls] { ++radioCalls; };
    GetRaceHooks().radioOn = [] { return 1; };
    struct Case {
        int lines;
        int controller;
        float fuel;
        size_t messages;
        int radio;
    };
    // At 5 litres a lap, 20 litres show 4 laps and 7 litres show 1.4. Both appear on screen, but
    // the radio speaks only for the second. A computer car gets neither, and a track of 3 lines is
    // too short for the warning.
    const Case cases[] = {
        {5, 1, 20.0f, 1, 0},
        {5, 1, 7.0f, 1, 1},
        {5, 0, 7.0f, 0, 0},
        {3, 1, 7.0f, 0, 0},
    };
    for (const Case &c : cases) {
        SetLines(c.lines);
        shown.clear();
        radioCalls = 0;
        TCar &car = AddCar(c.controller);
        car.fuelconsumption = 5.0f;
        Cross(car, 1);
        car.fuel = c.fuel;
        for (int id = 2; id <= c.lines; ++id)
            Cross(car, id);
        EXPECT_EQ(shown.size(), c.messages) << c.lines << " " << c.fuel;
        EXPECT_EQ(radioCalls, c.radio) << c.lines << " " << c.fuel;
        if (!shown.empty()) {
            EXPECT_FLOAT_EQ(shown[0], c.fuel / 5.0f);
        }
    }
}

TEST_F(Laps, CleanRaceLapsPleaseThePitCrew) {
    track->totallaps = 20;
    TCar &car = AddCar(1);
    clock = 0;
    Cross(car, 1);
    Lap(car, 60000);
    // The damage stays at 5 for the last two laps. The second lap earns nothing because the damage
    // rose during it, while the third counts as clean again: the comparison is with the previous
    // lap, not with an undamaged car.
    car.damage = 5.0f;
    Lap(car, 120000);
    Lap(car, 180000);
    EXPECT_EQ(relationships, (std::vector<std::pair<int, float>>{{2, 0.5f}, {2, 0.5f}}));
}

TEST_F(Laps, ARemotePlayersFinishTimeIsNotSetHere) {
    track->totallaps = 1;
    int sent = 0;
    GetRaceHooks().sendRaceTime = [&sent](TCar &) { ++sent; };
    auto [remote, local] = OnlineRemoteAndLocal();
    Lap(remote, 60000);
    Lap(local, 61000);
    EXPECT_EQ(remote.lastlaptime, 60000);
    EXPECT_EQ(remote.mydriver->lastracetime, 0);
    EXPECT_EQ(local.mydriver->lastracetime, 61000 - track->racestarttime);
    EXPECT_EQ(sent, 1);
    // The remote car's single lap completes the race distance too, but it adds no finish row, no
    // race time and no message to the other machines; its own machine has to supply them.
    ASSERT_EQ(report.size(), 3u); // two lap rows and the local car's finish
    EXPECT_EQ(report.back().lap, 9999);
}

// Online a remote car moves here in jumps: its best lap and the record come from the lap its own
// machine timed and sent, so every machine shows the same figures; this machine's own cars' laps
// are sent.
TEST_F(Laps, OnlineARemoteCarsRecordComesFromItsOwnMachine) {
    std::vector<int> sent;
    int recordSounds = 0;
    GetRaceHooks().sendLapTime = [&sent](TCar &car) { sent.push_back(car.lastlaptime); };
    GetRaceHooks().newRecordSound = [&recordSounds] { ++recordSounds; };
    auto [remote, local] = OnlineRemoteAndLocal();
    // This machine measures 37960 for the remote car, 2 ms more than its owner will send. If that
    // figure were taken, the local car's 39000 could not become the record below.
    Lap(remote, 37960);
    Lap(local, 39000);
    EXPECT_EQ(remote.lastlaptime, 37960) << "still shown as this machine saw it";
    EXPECT_EQ(remote.bestlaptime, 0);
    EXPECT_EQ(local.bestlaptime, 39000);
    EXPECT_EQ(track->laprecord, 39000);
    EXPECT_EQ(sent, std::vector<int>{39000});

    // The time sent by the remote machine goes through the best-lap and record checks that were
    // skipped at the line. 37958 beats 39000 and takes the record and its holder; 38500 then beats
    // nothing, so the sound is heard twice in all.
    TakeLapTime(remote, 37958);
    EXPECT_EQ(remote.bestlaptime, 37958);
    EXPECT_EQ(track->laprecord, 37958);
    EXPECT_EQ(track->lapholder, remote.mydriver->id);
    TakeLapTime(remote, 38500);
    EXPECT_EQ(remote.bestlaptime, 37958) << "a slower lap is no best";
    EXPECT_EQ(recordSounds, 2);
}

} // namespace
