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
#include "career/season/calendar.h"
#include "career/season/home_screen.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_state.h"
#include "career/season/team_screen.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/tuning.h"
#include "race/session/session_end.h"
#include "race/session/starters.h"
#include "session_fixture.h"
#include "support/save_reader.h"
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
    // A test of its own, on a career save with its rows loaded.
    void AfreshOnACareer() {
        TearDown();
        SetUp();
        OpenCareer();
        TTeam::SelectAll();
        TDriver::SelectAll();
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
        AfreshOnACareer();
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

// Another program takes the save while a session runs, so its end is refused. What the session
// changed in memory as it ran (the boss per practice lap, the pit crew per clean lap and per
// quarter of damage, the player's times) goes with it: the game holds the calendar,
// relationships and rows it held as the session began, as the file does. The refusal is one wait
// and one box, the hub it put back is shown without another read or write, and the day is not
// spent. Once the other program lets go, neither the team screen's recount of whole rows nor the
// hub's save stores anything of the session.
TEST_F(Starters, ASessionWhoseEndIsRefusedLeavesNothingOfItAndWaitsOnce) {
    // The calendar, the relationships and each driver's session values, as the game holds them
    // and as the file does.
    const auto game = [] {
        std::string held = std::to_string(gDay) + "|" + std::to_string(gWeek) + "|" + std::to_string(gYear) + "|" +
                           std::to_string(gRelBoss) + "|" + std::to_string(gRelPitCrew) + "|" +
                           std::to_string(gRelFans) + "|" + std::to_string(gRelFriends);
        std::vector<TDriverRef> drivers = *TDriver::list;
        std::sort(drivers.begin(), drivers.end(),
                  [](const TDriverRef &a, const TDriverRef &b) { return a->id < b->id; });
        for (const TDriverRef &d : drivers)
            held += " " + std::to_string(d->id) + ":" + std::to_string(d->qualifyingtime) + ":" +
                    std::to_string(d->lastracetime) + ":" + std::to_string(d->iwaslapped);
        return held;
    };
    const auto file = [] {
        std::string held;
        TStatement s = db.Prepare("SELECT day || '|' || week || '|' || year || '|' || relboss || '|' || relpitcrew || "
                                  "'|' || relfans || '|' || relfriends AS v FROM gamedata UNION ALL SELECT ' ' || "
                                  "id || ':' || ifnull(qualifyingtime, 0) || ':' || ifnull(lastracetime, 0) || ':' || "
                                  "ifnull(iwaslapped, 0) FROM (SELECT * FROM driver ORDER BY id);");
        while (s.Step() == SQLITE_ROW)
            held += s.ColumnText("v");
        return held;
    };
    for (const CareerSession &c : CareerSessions()) {
        SCOPED_TRACE(c.what);
        AfreshOnACareer();
        SeasonsOwnCalls();
        StarterHooks &s = GetStarterHooks();
        s.showHome = [this] {
            SetUpScreen_Home();
            screens.push_back("home");
        };
        s.showHeldHome = [this] {
            ShowHeldHub();
            screens.push_back("held home");
        };
        GetCareerHooks().updateRelationship = [](int id, float change, int save) {
            return UpdateRelationship(id, change, save);
        };
        gDay = c.day;
        gWeek = 2;
        gYear = 1;
        gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 50;
        ASSERT_EQ(SaveGame(), 0);
        const std::string before = file();
        ASSERT_EQ(game(), before);

        int waits = -1;
        duringSession = [&] {
            // As the laps and the damage change the career while the session runs.
            CareerHooks &hooks = GetCareerHooks();
            hooks.updateRelationship(1, 2.0f, 0);
            hooks.updateRelationship(2, 10.0f / static_cast<float>(track->totallaps), 0);
            hooks.updateRelationship(2, -2.5f, 0);
            TDriver &me = *TDriver::GetDriverById(21);
            me.qualifyingtime = 80000;
            me.lastracetime = 201000;
            me.iwaslapped = 1;
            const kvtest::SaveReader other(db.Path(), kvtest::SaveLock::kWrite);
            ASSERT_TRUE(other.Held());
            const kvtest::GivenUpWaits given(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
            QuitSession();
            waits = given.Count();
        };
        c.start();
        EXPECT_EQ(waits, 1) << "one wait for the end, none for the hub";
        EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_RESULTNOTSTORED"});
        EXPECT_EQ(screens, std::vector<std::string>{"held home"});
        EXPECT_EQ(spent, 0) << "the day's practice is still to be had";
        EXPECT_EQ(game(), before) << "the game holds what it held as the session began";
        EXPECT_EQ(file(), before);

        EXPECT_EQ(RecountLapRecords(), SQLITE_OK);
        EXPECT_EQ(SaveGame(), 0);
        EXPECT_EQ(file(), before) << "the recount and the hub's save store nothing of the session";
    }
    ResetCareerCalendar();
    ResetGameMode();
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
