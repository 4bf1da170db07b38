// The end of a session on a temporary career save: simulated times, points, statistics and
// history after a race, the boss's verdict after qualifying, the endings outside a career, one
// end per session and a save left whole when a write fails.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/calendar.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_state.h"
#include "career/season/team_screen.h"
#include "career/team.h"
#include "config/hidden_settings.h"
#include "race/session/race_report.h"
#include "race/session/session_end.h"
#include "session_fixture.h"

namespace {

using sessiontest::AddCar;
using sessiontest::SessionTest;

class SessionEnd : public SessionTest {
protected:
    // A career session under way on the week's track, with the rows loaded.
    void StartCareerSession(int status, int trackWeek = 5) {
        OpenCareer();
        TTeam::SelectAll();
        TDriver::SelectAll();
        week = trackWeek;
        day = status == CRACE_QUALIFYING ? 6 : 7;
        sessiontest::SessionUnderWay(status, trackWeek);
    }
    // The whole save as text, to compare before and after.
    static std::string Dump() {
        std::string all;
        for (const char *sql :
             {"SELECT * FROM driver ORDER BY id;", "SELECT * FROM team ORDER BY id;",
              "SELECT * FROM history ORDER BY id;", "SELECT * FROM gamedata;", "SELECT * FROM track ORDER BY id;"}) {
            TStatement s = db.Prepare(sql);
            while (s.Step() == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(s.Handle()); ++i) {
                    const unsigned char *text = sqlite3_column_text(s.Handle(), i);
                    all += text ? reinterpret_cast<const char *>(text) : "NULL";
                    all += i + 1 < sqlite3_column_count(s.Handle()) ? "|" : "\n";
                }
        }
        return all;
    }
    static int Stored(const char *column, int driverId) { return GetDatabaseInt(column, "driver", driverId); }
};

TEST_F(SessionEnd, UnfinishedComputerCarsGetTimesBehindTheLastCarWithOne) {
    StartCareerSession(CRACE_RUNNING);
    AddCar(1, 200000, 3);
    AddCar(2);  // behind a finisher: 0.5 to 2.5 s behind it
    AddCar(21); // the player keeps no time
    AddCar(3);  // behind the player: a fresh estimate from the base lap
    AddCar(4).fuel = 0.0f;
    AddCar(5); // behind a car without fuel: fresh again
    AddCar(6).damage = 100.0f;
    QuitSession();

    const int second = Stored("lastracetime", 2);
    EXPECT_GE(second, 200500);
    EXPECT_LE(second, 202500);
    EXPECT_EQ(Stored("lastracetime", 21), 0);
    for (int id : {3, 5}) {
        const int time = Stored("lastracetime", id);
        EXPECT_GE(time, 3 * (60000 + 500) + 500) << id << ": three laps of 60 s without a record";
        EXPECT_LE(time, 3 * (60000 + 750) + 2500) << id;
    }
    EXPECT_EQ(Stored("lastracetime", 4), 0) << "out of fuel";
    EXPECT_EQ(Stored("lastracetime", 6), 0) << "wrecked";
}

TEST_F(SessionEnd, ARaceStoresPointsStatisticsHistoryAndShowsTheNews) {
    StartCareerSession(CRACE_RUNNING);
    track->laprecord = 70000;
    // Race order: 3 finished first, 21 (the player) second; 1 and 2 (team-mates) still running.
    AddCar(3, 210000, 3);
    AddCar(21, 211000, 3);
    AddCar(1);
    AddCar(2);
    const int racesBefore = Stored("careerraces", 1);
    const int teamPodiumsBefore = GetDatabaseInt("seasonpodiums", "team", 1);
    QuitSession();

    EXPECT_EQ(screens, std::vector<std::string>{"news"});
    EXPECT_EQ(news.trackName, GetDatabaseString("name", "track", 5));
    EXPECT_EQ(news.position, 2);
    ASSERT_EQ(news.rows.size(), 4u);
    const std::vector<std::string> order = {news.rows[0][1], news.rows[1][1], news.rows[2][1], news.rows[3][1]};
    EXPECT_EQ(news.winner, order[0]);
    EXPECT_EQ(news.rows[1][3], "18");
    EXPECT_EQ(news.rows[3][3], "12");

    const std::vector<std::string> history =
        Column("SELECT year || ',' || track || ',' || driver || ',' || position || ',' || points || ',' || "
               "iwaslapped FROM history ORDER BY id;");
    ASSERT_EQ(history.size(), 4u);
    for (size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(history[i], "1,5," + order[i] + "," + std::to_string(i + 1) + "," +
                                  std::to_string(std::vector<int>{25, 18, 15, 12}[i]) + ",0");
    EXPECT_EQ(Stored("careerraces", 1), racesBefore + 1);
    EXPECT_EQ(Stored("seasonwins", 3), 1);
    EXPECT_EQ(Stored("seasonpodiums", 21), 1);
    EXPECT_EQ(Stored("seasonpts", 21), 18);
    EXPECT_EQ(GetDatabaseInt("seasonpodiums", "team", 1), teamPodiumsBefore + 1)
        << "simulated times put 1 and 2 third and fourth: one podium for their team";
    EXPECT_EQ(GetDatabaseInt("day", "gamedata", 1), 7) << "the calendar is saved";
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(track->mode, CMODE_NONE);
}

TEST_F(SessionEnd, TwoDriversOfATeamOnThePodiumCountTwice) {
    StartCareerSession(CRACE_RUNNING);
    AddCar(1, 200000, 3);
    AddCar(2, 201000, 3);
    AddCar(21, 202000, 3);
    QuitSession();
    EXPECT_EQ(GetDatabaseInt("seasonpodiums", "team", 1), 2);
    EXPECT_EQ(GetDatabaseInt("seasonwins", "team", 1), 1);
    EXPECT_EQ(GetDatabaseInt("seasonpts", "team", 1), 43);
}

TEST_F(SessionEnd, ASecondQuitChangesNothing) {
    StartCareerSession(CRACE_RUNNING);
    AddCar(1, 200000, 3);
    AddCar(21);
    QuitSession();
    const std::string after = Dump();
    const size_t screensShown = screens.size();
    // A replay's second quit, or two ending events in one drain, find no session running.
    QuitSession();
    EXPECT_EQ(Dump(), after);
    EXPECT_EQ(screens.size(), screensShown);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM history;"), std::vector<std::string>{"2"});
}

TEST_F(SessionEnd, AFailedWriteLeavesTheSaveAsItWas) {
    StartCareerSession(CRACE_RUNNING);
    track->laprecord = 65000;
    track->lapholder = 3;
    AddCar(1, 200000, 3);
    AddCar(21, 201000, 3);
    AddCar(3);
    // The disk fills up while the driver rows are written, after the history and team rows.
    db.Execute("CREATE TRIGGER full_disk BEFORE UPDATE ON driver WHEN NEW.id = 3 "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    const std::string before = Dump();
    TakeLog();
    QuitSession();
    EXPECT_EQ(Dump(), before);
    EXPECT_NE(TakeLog().find("disk is full"), std::string::npos) << "the failure is logged";
    EXPECT_EQ(screens, std::vector<std::string>{"held home"}) << "no news of a result that was not stored";
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_RESULTNOTSTORED"}) << "the player is told";
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_EQ(db.TransactionDepth(), 0);
    // The save still takes later writes.
    db.Execute("DROP TRIGGER full_disk;");
    EXPECT_EQ(UpdateDatabaseInt("driver", "careerraces", 99, 3), 0);
    EXPECT_EQ(Stored("careerraces", 3), 99);
}

// A session's end that fails after counting the race into the rows in memory is rolled back;
// while another program holds the save, a reload of the rows as the hub shows is refused. The game puts
// back the rows it held before the end instead, and the next write of whole rows (the team
// screen's recount of lap records) stores none of the undone points.
TEST_F(SessionEnd, RowsAnUndoneSessionCountedAreNotStoredByTheNextWriteOfWholeRows) {
    StartCareerSession(CRACE_RUNNING);
    AddCar(21, 200000, 3);
    AddCar(1, 201000, 3);
    const std::string points = "SELECT group_concat(id || ':' || seasonpts) FROM (SELECT * FROM team ORDER BY id)";
    const std::vector<std::string> before = Column(points);
    db.Execute("CREATE TRIGGER full_disk BEFORE UPDATE ON driver WHEN NEW.id = 3 "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    std::unique_ptr<kvtest::SaveReader> other;
    GetStarterHooks().showHeldHome = [&other] {
        other = std::make_unique<kvtest::SaveReader>(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(other->Held());
        TReadGroup reload(db);
        TTeam::SelectAll();
        TDriver::SelectAll();
    };
    {
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        QuitSession();
        EXPECT_EQ(waits.Count(), 1) << "the reload was refused";
    }
    other.reset();
    ASSERT_EQ(messages, std::vector<std::string>{"CMESSAGE_RESULTNOTSTORED"});
    EXPECT_EQ(TTeam::GetById(12)->seasonpts, GetDatabaseInt("seasonpts", "team", 12))
        << "the game holds no undone win, though the reload was refused";
    db.Execute("DROP TRIGGER full_disk;");

    EXPECT_EQ(RecountLapRecords(), SQLITE_OK);
    EXPECT_EQ(Column(points), before) << "the file keeps its points";
    EXPECT_EQ(TTeam::GetById(12)->seasonpts, GetDatabaseInt("seasonpts", "team", 12)) << "and so does the game";
}

// The race's results, the verdicts on it, its prize and the move to the next day are one
// transaction: a program killed at any of its writes leaves the race wholly stored or not at all,
// so it is never offered again after being counted. Each case refuses one of the writes, as a
// kill or a full disk there would end it.
TEST_F(SessionEnd, ARaceIsStoredWithItsVerdictsPrizeAndNextDayOrNotAtAll) {
    struct Case {
        const char *what;
        const char *refused; // the trigger's event, "" for none
        // How it is refused: ABORT undoes the one statement, ROLLBACK makes SQLite give up the
        // whole transaction, as a full disk or an I/O error may; "full" refuses every new page.
        const char *how = "ABORT";
    };
    const Case cases[] = {
        {"everything stored", ""},
        {"a history row", "INSERT ON history"},
        {"the prize", "UPDATE OF prizemoney ON gamedata"},
        {"the fans' verdict", "UPDATE OF relfans ON gamedata"},
        {"the calendar", "UPDATE OF week ON gamedata"},
        {"a history row, the transaction given up", "INSERT ON history", "ROLLBACK"},
        // The player's history row is the first write that needs a new page of the file.
        {"the disk full at the history", "", "full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartCareerSession(CRACE_RUNNING);
        SeasonsOwnCalls();
        gDay = 7;
        gWeek = 5;
        gYear = 1;
        gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 50;
        SaveGame();
        AddCar(21, 200000, 3);
        AddCar(1, 201000, 3);
        const bool fullDisk = std::string(c.how) == "full";
        if (*c.refused)
            db.Execute(std::string("CREATE TRIGGER refuse BEFORE ") + c.refused + " BEGIN SELECT RAISE(" + c.how +
                       ", 'database or disk is full'); END;");
        if (fullDisk) {
            TDriver::GetDriverById(21)->name = std::string(6000, 'P');
            db.Execute("PRAGMA max_page_count = 1;"); // no more pages than the file has
        }
        const std::string before = Dump();
        const std::string beforeBytes = dir_.Read("career.db").value_or("");
        int commits = 0;
        sqlite3_commit_hook(
            db.Handle(),
            [](void *count) {
                ++*static_cast<int *>(count);
                return 0;
            },
            &commits);
        QuitSession();
        sqlite3_commit_hook(db.Handle(), nullptr, nullptr);

        if (*c.refused || fullDisk) {
            EXPECT_EQ(Dump(), before) << "nothing of the race is kept";
            EXPECT_TRUE(dir_.Read("career.db").value_or("") == beforeBytes) << "the file is as it was, byte for byte";
            EXPECT_EQ(commits, 0);
            EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_RESULTNOTSTORED"});
            EXPECT_EQ(screens, std::vector<std::string>{"held home"});
            EXPECT_EQ(gDay * 100 + gWeek, 705) << "the calendar shown is the save's";
            EXPECT_EQ(gRelFans, 50);
            EXPECT_EQ(db.TransactionDepth(), 0);
            // With the fault gone the save takes writes again.
            db.Execute("DROP TRIGGER IF EXISTS refuse;");
            db.Execute("PRAGMA max_page_count = 1000000;");
            EXPECT_EQ(UpdateDatabaseInt("gamedata", "day", 3, 1), SQLITE_OK);
            EXPECT_EQ(GetDatabaseInt("day", "gamedata", 1), 3);
            continue;
        }
        EXPECT_EQ(commits, 1) << "one transaction for the whole of it";
        EXPECT_EQ(screens, std::vector<std::string>{"news"});
        EXPECT_EQ(Column("SELECT COUNT(*) FROM history;"), std::vector<std::string>{"2"});
        EXPECT_EQ(Column("SELECT day || '/' || week || '/' || year FROM gamedata;"), std::vector<std::string>{"1/6/1"});
        EXPECT_EQ(gDay * 100 + gWeek, 106);
        EXPECT_EQ(GetDatabaseInt("relfans", "gamedata", 1), 60) << "the winner's cheers";
        EXPECT_EQ(GetDatabaseInt("prizemoney", "gamedata", 1), 20000) << "the lead driver's double prize";
        EXPECT_EQ(GetDatabaseInt("cash", "gamedata", 1), 20000);
        db.Execute("DROP TRIGGER IF EXISTS refuse;");
    }
    ResetCareerCalendar();
    ResetGameMode();
}

// Another program holds the save's write lock as a session ends. The end is refused after one
// wait for the lock, not one a read, and the hub it put back is shown without another; the player
// is told once, and the game keeps the day, relationships, rows and track record it held. Once the lock is
// gone, the next save of the calendar stores that day, not zeros read in its place.
TEST_F(SessionEnd, AnEndTheSaveRefusesKeepsTheGamesDayForTheNextSave) {
    struct Case {
        const char *what;
        int status;
        int day;
    };
    const Case cases[] = {
        {"practice", CRACE_PRACTICE, 3}, {"qualifying", CRACE_QUALIFYING, 6}, {"race", CRACE_RUNNING, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartCareerSession(c.status);
        SeasonsOwnCalls();
        gDay = c.day;
        gWeek = 5;
        gYear = 2;
        gRelBoss = 61;
        gRelPitCrew = 52;
        gRelFans = 43;
        gRelFriends = 34;
        SaveGame();
        db.Execute("UPDATE track SET laprecord = 83456, lapholder = 5 WHERE id = 5;");
        track->laprecord = 83456;
        track->lapholder = 5;
        AddCar(21, 200000, 3).bestlaptime = 79000;
        AddCar(1, 201000, 3);
        const size_t drivers = TDriver::list->size();
        const std::string before = Dump();
        const std::string held = std::to_string(c.day) + "|5|2|61|52|43|34";
        {
            kvtest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
            ASSERT_TRUE(writer.Held());
            const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
            QuitSession();
            EXPECT_EQ(waits.Count(), 1) << "one wait for the lock; the hub put back is shown without another";
        }
        EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_RESULTNOTSTORED"});
        EXPECT_EQ(screens, std::vector<std::string>{"held home"});
        std::string kept;
        for (int value : {gDay, gWeek, gYear, gRelBoss, gRelPitCrew, gRelFans, gRelFriends})
            kept += (kept.empty() ? "" : "|") + std::to_string(value);
        EXPECT_EQ(kept, held) << "the calendar the game held";
        EXPECT_EQ(TDriver::list->size(), drivers) << "the drivers the game held";
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(db.TransactionDepth(), 0);
        // The lock is gone: the hub's next save stores the day the game kept.
        SaveGame();
        EXPECT_EQ(Column("SELECT day || '|' || week || '|' || year || '|' || relboss || '|' || relpitcrew || '|' || "
                         "relfans || '|' || relfriends FROM gamedata;"),
                  std::vector<std::string>{held});
        EXPECT_EQ(Column("SELECT laprecord || '/' || lapholder FROM track WHERE id = 5;"),
                  std::vector<std::string>{"83456/5"});
    }
    ResetCareerCalendar();
    ResetGameMode();
}

// A track whose records the save refused at the load (another program held it then) holds
// zeros of the game's own: the session's end, once the lock is gone, stores none of them over
// the real record.
TEST_F(SessionEnd, ARecordTheSaveRefusedAtTheLoadIsNotStoredOverTheRealOne) {
    StartCareerSession(CRACE_PRACTICE);
    week = 5;
    db.Execute("UPDATE track SET laprecord = 83456, lapholder = 5 WHERE id = 5;");
    {
        kvtest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(writer.Held());
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        ASSERT_EQ(track->LoadTrack("", week), 0);
    }
    EXPECT_EQ(track->laprecord, 0) << "nothing was read";
    AddCar(21);
    QuitSession();
    EXPECT_EQ(Column("SELECT laprecord || '/' || lapholder FROM track WHERE id = 5;"),
              std::vector<std::string>{"83456/5"});
    EXPECT_EQ(screens, std::vector<std::string>{"home"}) << "the session's rows are stored as ever";
}

TEST_F(SessionEnd, QualifyingCreditsThePoleAndTheBossJudgesThePlayersPlace) {
    struct Case {
        float rating; // each of the player's team's three ratings, setting its rank
        int rank;
        int difficulty;
        int place;
        std::vector<std::pair<int, float>> changes; // relationship id, change
    };
    const Case cases[] = {
        {6.0f, 1, 4, 1, {{1, 5.0f}, {3, 5.0f}}},
        {6.0f, 1, 4, 2, {{1, 3.0f}}},
        {6.0f, 1, 4, 3, {{1, -3.0f}}},
        {3.5f, 6, 2, 2, {{1, 3.0f}}},
        {3.5f, 6, 2, 9, {{1, 3.0f}}},
        {3.5f, 6, 2, 10, {{1, 0.0f}}},
        {3.5f, 6, 2, 11, {{1, 0.0f}}},
        {3.5f, 6, 2, 12, {{1, -3.0f}}},
        // A difficulty out of range counts as it stands, also one a hand-edited save pushes to
        // the end of the integers.
        {3.5f, 6, 9, 2, {{1, 3.0f}}},
        {3.5f, 6, 9, 3, {{1, 0.0f}}},
        {3.5f, 6, INT_MIN, 12, {{1, 3.0f}}},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        StartCareerSession(CRACE_QUALIFYING);
        for (TTeamRef &team : *TTeam::list)
            if (team->id == 12)
                team->handling = team->acceleration = team->topspeed = c.rating;
        OpDifficulty = c.difficulty;
        // Eleven computer cars with laps 80.1 s, 80.2 s ... and the player slotted in at the place.
        int id = 1;
        for (int k = 1; k <= 11; ++k, ++id)
            AddCar(id).bestlaptime = 80000 + 100 * k;
        AddCar(21).bestlaptime = 80000 + 100 * (c.place - 1) + 50;
        AddCar(id); // no lap at all: last, with a simulated time for the race grid
        QuitSession();

        const std::string what = "rank " + std::to_string(c.rank) + " place " + std::to_string(c.place);
        ASSERT_EQ(relationships.size(), c.changes.size()) << what;
        for (size_t i = 0; i < c.changes.size(); ++i) {
            EXPECT_EQ(relationships[i].id, c.changes[i].first) << what;
            EXPECT_EQ(relationships[i].change, c.changes[i].second) << what;
            EXPECT_EQ(relationships[i].save, 1) << what;
        }
        const int poleDriver = c.place == 1 ? 21 : 1;
        EXPECT_EQ(Stored("seasonpoles", poleDriver), 1) << what;
        EXPECT_GT(Stored("qualifyingtime", id), 60000) << what << ": a computer car without a lap gets a time";
        EXPECT_EQ(Stored("qualifyingtime", 21), 0) << what << ": the player's own lap is never simulated";
        EXPECT_EQ(screens, std::vector<std::string>{"home"});
        EXPECT_EQ(Column("SELECT COUNT(*) FROM history;"), std::vector<std::string>{"0"});
    }
}

TEST_F(SessionEnd, AQualifyingWithoutALapStillHasAPole) {
    StartCareerSession(CRACE_QUALIFYING);
    AddCar(7);
    AddCar(21);
    AddCar(8);
    QuitSession();
    EXPECT_EQ(Stored("seasonpoles", 7), 1) << "the first car of the order";
    EXPECT_EQ(GetDatabaseInt("seasonpoles", "team", 4), 1);
    for (int id : {7, 8})
        EXPECT_GT(Stored("qualifyingtime", id), 60500) << id;
}

TEST_F(SessionEnd, PracticeWritesTheRowsBackButCountsNothing) {
    StartCareerSession(CRACE_PRACTICE);
    AddCar(21).bestlaptime = 79000;
    TDriver::GetDriverById(21)->kersfitted = 1;
    const int races = Stored("careerraces", 21);
    QuitSession();
    EXPECT_EQ(Stored("kers", 21), 1) << "rows are written back";
    EXPECT_EQ(Stored("careerraces", 21), races);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM history;"), std::vector<std::string>{"0"});
    EXPECT_EQ(screens, std::vector<std::string>{"home"});
    EXPECT_EQ(GetDatabaseInt("day", "gamedata", 1), 7);
    EXPECT_NE(GetDatabaseString("playerlaprecord", "track", 5), "") << "the player's best lap is kept";
}

TEST_F(SessionEnd, SessionsOutsideACareerStoreOnlyTheirRecordsAndLeaveForTheirScreen) {
    struct Case {
        const char *what;
        int trackId, quick, online, mode;
        const char *screen; // "" for the online lobby
        bool recordStored, dbOpen;
    };
    const Case cases[] = {
        {"free drive", 0, 0, 0, CMODE_DRIVING, "home", false, true},
        {"quick race on a stock track", 4, 1, 0, CMODE_DRIVING, "start", true, false},
        {"quick race elsewhere", 99, 1, 0, CMODE_DRIVING, "start", false, false},
        {"editor", 4, 1, 0, CMODE_EDITOR, "start", false, false},
        {"online", 4, 1, 1, CMODE_DRIVING, "", false, true},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        int lobby = 0;
        GetStarterHooks().returnToLobby = [&lobby] { ++lobby; };
        StartCareerSession(CRACE_RUNNING);
        AddCar(21, 200000, 3);
        gQuickRace = c.quick;
        netstatus = c.online;
        track->id = c.trackId;
        track->mode = c.mode;
        track->laprecord = 61234;
        const std::string before = Dump();
        QuitSession();
        EXPECT_EQ(screens, *c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(lobby, *c.screen ? 0 : 1) << c.what;
        EXPECT_EQ(db.IsOpen(), c.dbOpen) << c.what;
        EXPECT_EQ(track->mode, CMODE_NONE) << c.what;
        if (!db.IsOpen())
            db.Open(dir_.Path("career.db"));
        EXPECT_EQ(GetDatabaseInt("laprecord", "track", 4), c.recordStored ? 61234 : 0) << c.what;
        EXPECT_EQ(Column("SELECT COUNT(*) FROM history;"), std::vector<std::string>{"0"}) << c.what;
        EXPECT_EQ(GetDatabaseInt("day", "gamedata", 1), 1) << c.what << ": no save";
        if (!c.recordStored) {
            EXPECT_EQ(Dump(), before) << c.what;
        }
    }
}

TEST_F(SessionEnd, AQuickRacesRecordOrReportThatCannotBeStoredIsToldAndLosesNothing) {
    struct Case {
        const char *what;
        bool recordFails, reportFails;
        const char *told; // what the message names, "" for no message
    };
    const Case cases[] = {
        {"both stored", false, false, ""},
        {"the record refused", true, false, "lap record: constraint failed"},
        {"the report's folder gone", false, true, "race report: Not a directory"},
        {"both", true, true, "race report: Not a directory; lap record: constraint failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::string told;
        GetTrackHooks().doMessage = [&told](const std::string &key, int, const std::string &item) {
            told = key + ":" + item;
            return 1;
        };
        StartCareerSession(CRACE_RUNNING);
        AddCar(21, 200000, 3);
        gQuickRace = 1;
        track->id = 4;
        track->laprecord = 61234;
        UpdateDatabaseInt("track", "laprecord", 70000, 4);
        if (c.recordFails)
            db.Execute("CREATE TRIGGER refuse BEFORE UPDATE OF lapholder ON track "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
        // A file where the replays' folder should be: nothing can be written into it.
        std::filesystem::remove_all(dir_.Path("user/Replays"));
        if (c.reportFails)
            dir_.Write("user/Replays", "");
        else
            dir_.MakeDir("user/Replays");
        const int savedReport = gSaveRaceReport;
        gSaveRaceReport = 1;
        TRaceReport::AddLap(1000, "Ann", 1, 61234, "S", 0);
        QuitSession();
        gSaveRaceReport = savedReport;
        EXPECT_EQ(told, *c.told ? std::string("CMESSAGE_RESULTNOTSTORED:") + c.told : std::string());
        EXPECT_EQ(screens, std::vector<std::string>{"start"}) << "the player is back where a quick race ends";
        db.Open(dir_.Path("career.db"));
        EXPECT_EQ(GetDatabaseInt("laprecord", "track", 4), c.recordFails ? 70000 : 61234);
        EXPECT_EQ(TRaceReport::list && !TRaceReport::list->empty(), c.reportFails)
            << "unwritten rows wait for the next report";
        ResetRaceReportState();
        db.Execute("DROP TRIGGER IF EXISTS refuse;");
    }
}

} // namespace
