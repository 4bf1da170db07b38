// The sessions of a race weekend: which cars each starter makes, in which order, with which
// mode, track, laps and time limit, and what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/tuning.h"
#include "race/session/starters.h"
#include "session_fixture.h"
#include "track/track_load.h"

namespace {

using sessiontest::SessionTest;

// What the starter had prepared when the race loop took over.
struct Prepared {
    std::vector<int> drivers;
    std::vector<int> controllers;
    std::vector<int> qualifyorder;
    int mode = -1;
    int racestatus = -1;
    int trackId = -1;
    int laps = -1;
    int timelimit = -1;
};

// The career's three sessions, each on its own day of the week.
struct CareerSession {
    const char *what;
    int day;
    std::function<int()> start;
};
const std::vector<CareerSession> &CareerSessions() {
    static const std::vector<CareerSession> sessions = {
        {"practice", 3, [] { return Practice(); }},
        {"qualifying", 6, [] { return Qualify(); }},
        {"race", 7, [] { return Race(""); }},
    };
    return sessions;
}

class Starters : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        duringSession = [this] {
            for (const TCarRef &car : *TCar::list) {
                seen.drivers.push_back(car->mydriver->id);
                seen.controllers.push_back(car->controller);
                seen.qualifyorder.push_back(car->qualifyorder);
            }
            seen.mode = track->mode;
            seen.racestatus = track->racestatus;
            seen.trackId = track->id;
            seen.laps = track->totallaps;
            seen.timelimit = track->timelimit;
            ++sessions;
            // The race loop ends with the session end, which empties the list.
            TCar::ClearAll();
            track->mode = CMODE_NONE;
        };
    }
    Prepared seen;
    int sessions = 0;
};

TEST_F(Starters, PracticeRunsThePlayerAloneForFiveLapsAndSpendsTheDay) {
    OpenCareer();
    TTeam::SelectAll();
    TDriver::SelectAll();
    week = 3;
    EXPECT_EQ(Practice(), 0);
    ASSERT_EQ(sessions, 1);
    EXPECT_EQ(seen.drivers, std::vector<int>{21});
    EXPECT_EQ(seen.controllers, std::vector<int>{1});
    EXPECT_EQ(seen.mode, CMODE_DRIVING);
    EXPECT_EQ(seen.racestatus, CRACE_PRACTICE);
    EXPECT_EQ(seen.trackId, 3) << "the week's track";
    EXPECT_EQ(seen.laps, 5);
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(audio::ChannelVolume(chn_Music), 0.0f) << "the music is turned down for the session";
    EXPECT_TRUE(messages.empty());
}

TEST_F(Starters, PracticeWithoutTimeLeftOnlySaysSo) {
    OpenCareer();
    TDriver::SelectAll();
    practiceAvailable = false;
    EXPECT_EQ(Practice(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_NOTIME"});
    EXPECT_EQ(sessions, 0);
    EXPECT_EQ(audio::ChannelVolume(chn_Music), 1.0f) << "the music plays on";
    EXPECT_TRUE(!TCar::list || TCar::list->empty());
    EXPECT_EQ(spent, 0);
}

// Another program holds the save's write lock: each session, like the hub's other presses, asks
// for the lock before it reads the rows and the track's records, is told once after that one
// wait that it did not start, and leaves the day as it was. Loaded regardless, it would race
// against a record of 0 that the save would not give, and its end could store no record of it.
TEST_F(Starters, ASessionUnderAnotherProgramsLockIsToldOnceThatItDidNotStart) {
    const std::vector<CareerSession> &cases = CareerSessions();
    for (const CareerSession &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OpenCareer();
        TTeam::SelectAll();
        TDriver::SelectAll();
        day = c.day;
        week = 2;
        std::vector<std::string> told;
        GetCareerHooks().doMessage = [&told](std::string_view key, int, std::string_view item, std::string_view,
                                             std::string_view, std::string_view, int) {
            told.push_back(std::string(key) + ": " + std::string(item));
            return 1;
        };
        kvtest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(writer.Held());
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        EXPECT_EQ(c.start(), 0);
        EXPECT_EQ(waits.Count(), 1);
        EXPECT_EQ(told,
                  std::vector<std::string>{"CMESSAGE_NOTSTARTED: " + std::string(c.what) + ": database is locked"});
        EXPECT_EQ(sessions, 0);
        EXPECT_EQ(spent, 0) << "the day is still to be had";
        EXPECT_TRUE(!TCar::list || TCar::list->empty());
        EXPECT_EQ(track->mode, CMODE_NONE);
        EXPECT_EQ(db.TransactionDepth(), 0);
    }
}

// A career cannot go on without its own track: a mod's track that is missing or damaged ends the
// program. The session loaded it under the save's lock, so the lock is let go first, nothing of
// the session stored, then the player reads why, and only then does the program end: ended with
// the lock held, the box waiting for it never showed and the game just closed.
TEST_F(Starters, ACareerSessionWhoseTrackCannotBeLoadedLetsGoOfTheSaveTellsWhyAndThenEnds) {
    const std::vector<CareerSession> &cases = CareerSessions();
    struct Problem {
        int week;
        const char *modTrack; // the mod's file of the week's track; none when null
        const char *told;
    };
    const Problem problems[] = {
        {kLongestSeasonWeeks + 1, nullptr, "CMESSAGE_TRACKDOESNOTEXIST: Track_101"},
        {2, "not a track", "CMESSAGE_TRACKDAMAGED: Track_2"},
    };
    for (const CareerSession &c : cases)
        for (const Problem &p : problems) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.told);
            TearDown();
            SetUp();
            const std::string path = OpenCareer();
            TTeam::SelectAll();
            TDriver::SelectAll();
            if (p.modTrack) {
                gModLoc = dir_.Path("mod/");
                dir_.Write("mod/Media/Tracks/Track_2.trk", p.modTrack);
            }
            day = c.day;
            week = p.week;
            const std::optional<std::string> held = dir_.Read("career.db");
            ASSERT_TRUE(held);
            // Whether the game still holds the save (another program could not write it now) and
            // whether the file still holds what it did before the session.
            const auto save = [&] {
                const kvtest::SaveReader other(path, kvtest::SaveLock::kWrite);
                std::string state = db.TransactionDepth() == 0 && other.Held() ? "save let go" : "save held";
                return dir_.Read("career.db") == held ? state : state + ", changed";
            };
            std::vector<std::string> seenThen;
            TrackHooks &t = GetTrackHooks();
            t.doMessage = [&](const std::string &key, int, const std::string &item) {
                seenThen.push_back(key + ": " + item + " (" + save() + ")");
                return 1;
            };
            t.endProgram = [&] { seenThen.push_back("end (" + save() + ")"); };
            c.start();
            EXPECT_EQ(seenThen,
                      (std::vector<std::string>{std::string(p.told) + " (save let go)", "end (save let go)"}));
            EXPECT_EQ(sessions, 0);
            EXPECT_EQ(spent, 0);
            EXPECT_TRUE(dir_.Read("career.db") == held) << "the save holds what it held before the session";
        }
}

TEST_F(Starters, QualifyingReleasesEverySeatedDriverInARandomOrderUnderTheTimeLimit) {
    OpenCareer();
    day = 6;
    week = 2;
    std::set<std::vector<int>> orders;
    int limitAtLoad = -1;
    GetTrackHooks().resetStartingPositions = [&] { limitAtLoad = track->timelimit; };
    for (int run = 0; run < 3; ++run) {
        seen = {};
        track->timelimit = 0;
        EXPECT_EQ(Qualify(), 0);
        EXPECT_EQ(limitAtLoad, static_cast<int>(CQUALIFYING_TIME))
            << "the limit is in force when the pit start asks about the player's car";
        ASSERT_EQ(seen.drivers.size(), 24u) << "one car per seated driver";
        // Cars are made in the rows' order; the player's car alone is driven from here.
        std::vector<std::string> rows;
        for (int id : seen.drivers)
            rows.push_back(std::to_string(id));
        EXPECT_EQ(rows, Column("SELECT id FROM driver;"));
        for (size_t i = 0; i < seen.drivers.size(); ++i)
            EXPECT_EQ(seen.controllers[i], seen.drivers[i] == 21 ? 1 : 0);
        std::vector<int> numbers = seen.qualifyorder;
        std::sort(numbers.begin(), numbers.end());
        for (int k = 1; k <= 24; ++k)
            EXPECT_EQ(numbers[static_cast<size_t>(k - 1)], k) << "numbers 1..24 without gaps";
        orders.insert(seen.qualifyorder);
        EXPECT_EQ(seen.racestatus, CRACE_QUALIFYING);
        EXPECT_EQ(seen.trackId, 2);
        EXPECT_EQ(seen.laps, 100);
        EXPECT_EQ(seen.timelimit, static_cast<int>(CQUALIFYING_TIME));
    }
    EXPECT_GT(orders.size(), 1u) << "the release order changes with every qualifying";
    EXPECT_TRUE(messages.empty()) << "only the first qualifying of a career explains itself";
}

TEST_F(Starters, TheFirstSessionsOfACareerExplainThemselves) {
    struct Case {
        int year, week, day, driver;
        bool qualifying;
        const char *expected; // "" for none
    };
    const Case cases[] = {
        {1, 1, 6, 21, true, "CMESSAGE_FIRSTQUALIFY"}, {2, 1, 6, 21, true, ""}, {1, 2, 6, 21, true, ""},
        {1, 1, 7, 21, false, "CMESSAGE_FIRSTRACE"},   {1, 1, 7, 5, false, ""}, {1, 1, 6, 21, false, ""},
    };
    OpenCareer();
    for (const Case &c : cases) {
        messages.clear();
        year = c.year;
        week = c.week;
        day = c.day;
        gMyDriverId = c.driver;
        c.qualifying ? Qualify() : Race("");
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(messages, expected) << c.year << "/" << c.week << "/" << c.day << " driver " << c.driver;
    }
}

TEST_F(Starters, ACareerRaceGridFollowsTheStoredQualifyingTimes) {
    OpenCareer();
    week = 4;
    // Times for a few drivers; everyone else has none and starts behind them in row order.
    db.Execute("UPDATE driver SET qualifyingtime = 0;");
    db.Execute("UPDATE driver SET qualifyingtime = 81000 WHERE id = 7;");
    db.Execute("UPDATE driver SET qualifyingtime = 80500 WHERE id = 21;");
    db.Execute("UPDATE driver SET qualifyingtime = 81000 WHERE id = 2;");
    EXPECT_EQ(Race(""), 0);
    ASSERT_EQ(seen.drivers.size(), 24u);
    EXPECT_EQ(std::vector<int>(seen.drivers.begin(), seen.drivers.begin() + 4), (std::vector<int>{21, 2, 7, 1}))
        << "equal times keep the rows' order";
    EXPECT_EQ(seen.controllers[0], 1);
    EXPECT_EQ(seen.racestatus, CRACE_GRID);
    EXPECT_EQ(seen.mode, CMODE_PITSTOP) << "a race starts in the car set-up menu";
    EXPECT_EQ(seen.trackId, 4);
    EXPECT_EQ(seen.laps, OpLaps);
    EXPECT_EQ(week, 4);
    EXPECT_EQ(spent, 1);
}

TEST_F(Starters, AQuickRaceGridsTeamsByTheirRatingsInWeek99) {
    OpenTemplateCopy("quick.db");
    gMyDriverId = 5;
    OpLaps = 3;
    std::vector<std::vector<int>> grids;
    for (int run = 0; run < 4; ++run) {
        seen = {};
        EXPECT_EQ(Race("Track_2"), 0);
        ASSERT_EQ(seen.drivers.size(), 24u);
        grids.push_back(seen.drivers);
        EXPECT_EQ(week, 99);
        EXPECT_EQ(seen.trackId, 99) << "a track outside the season keeps the quick-race week";
        EXPECT_EQ(seen.laps, 3);
        EXPECT_EQ(seen.mode, CMODE_PITSTOP);
        EXPECT_EQ(std::count(seen.controllers.begin(), seen.controllers.end(), 1), 1);
        // Team r's drivers have keys r+1..r+6: only drivers of the teams ranked up to r+5 can
        // start ahead of them.
        for (size_t place = 0; place < seen.drivers.size(); ++place) {
            const TTeamRef team = TTeam::GetTeamByDriverId(seen.drivers[place]);
            ASSERT_TRUE(team);
            EXPECT_LE(static_cast<int>(place) + 1, 2 * (team->statorder + 5)) << "driver " << seen.drivers[place];
        }
    }
    EXPECT_NE(grids.front(), grids.back()) << "the keys are drawn afresh for each race";
}

TEST_F(Starters, AQuickRaceOnAMissingTrackEndsAtTheStartScreen) {
    OpenTemplateCopy("quick.db");
    EXPECT_EQ(Race("No_Such_Track"), 0);
    EXPECT_EQ(sessions, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_TRACKDOESNOTEXIST"});
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_EQ(screens, std::vector<std::string>{"start"});
}

} // namespace
