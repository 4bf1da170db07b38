// The career calendar, one press of Play at a time: the week's sessions, sponsors and
// invitations, the day's free activity, and the season's and the career's end.
#include "career/season/calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "career/database_values.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/race_news.h"
#include "season_fixture.h"
#include "support/failing_reads.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace {

using seasontest::SeasonTest;

class Calendar : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        NewCareerIn(5, 1);
        FakeSessions();
    }
    // Stand-ins for the weekend's sessions; resetting the calendar's state puts the real ones back.
    void FakeSessions() {
        // A session's end moves the day with its stored results, as the real one does.
        GetWeekendSessions().qualify = [this] {
            sessions += "Q";
            if (sessionStored) {
                MoveDayAfterSession();
            }
        };
        // A race ends, as the session end does, on the news with its result.
        GetWeekendSessions().race = [this] {
            sessions += "R";
            if (!sessionStored) {
                return;
            }
            MoveDayAfterSession();
            std::vector<ResultCells> rows;
            int p = 1;
            for (const TDriverRef &driver : *TDriver::list) {
                if (driver->team > 0) {
                    rows.push_back({std::to_string(p++), driver->name, "", "0", ""});
                }
            }
            ShowRaceNews(rows.front()[1], "Vale Ring", 24, rows);
        };
    }
    // What the hub shows of the day: title bar cash, date, track and both tables.
    static std::string Hub() {
        std::string shown = prg_Title->gText + "|" + lbl_Date_Day->GetText() + "|" + lbl_Date_Week->GetText() + "|" +
                            lbl_TrackProfile_Name->GetText();
        for (zel_TTable *table : {tbl_Championship_Teams, tbl_Championship_Drivers}) {
            shown += "|" + std::to_string(table->CountItems()) + ":" + table->GetText(0, 1);
        }
        return shown;
    }
    std::string Calendar3() const {
        return std::to_string(gDay) + "/" + std::to_string(gWeek) + "/" + std::to_string(gYear);
    }
    std::string sessions;
    bool sessionStored = true;
};

TEST_F(Calendar, AWeekRunsQualifyingOnSaturdayAndTheRaceOnSundayAndStoresEveryDay) {
    std::string days;
    for (int press = 0; press < 7; ++press) {
        Play();
        days += std::to_string(gDay);
        EXPECT_EQ(Int("SELECT day FROM gamedata"), gDay);
    }
    EXPECT_EQ(days, "2345671");
    EXPECT_EQ(sessions, "QR");
    EXPECT_EQ(gWeek, 2);
    EXPECT_EQ(Int("SELECT week FROM gamedata"), 2);
    EXPECT_EQ(zel_ScreenName(), "screen_news") << "Monday keeps the race's news";
    int dayNames = 0;
    for (const auto &message : *TScreenMessage::list) {
        dayNames += message->y == screenH / 2 ? 1 : 0;
    }
    EXPECT_EQ(dayNames, 1) << "quick presses leave only the newest day name";
}

// The hub shows the day the save holds: a session whose results could not be stored leaves its
// day, and a day whose move could not be stored is not moved on the screen either.
TEST_F(Calendar, TheHubShowsTheDayTheSaveHolds) {
    struct Case {
        const char *what;
        int day;
        bool sessionStored;
        bool calendarRefused;
        int dayAfter, weekAfter;
    };
    const Case cases[] = {
        {"a race stored", 7, true, false, 1, 3},
        {"a race whose results were not stored", 7, false, false, 7, 2},
        {"a qualifying whose results were not stored", 6, false, false, 6, 2},
        {"a weekday whose move could not be stored", 3, true, true, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sessionStored = c.sessionStored;
        boxes.clear();
        gDay = c.day;
        gWeek = 2;
        SaveGame();
        if (c.calendarRefused) {
            Sql("CREATE TRIGGER refuse BEFORE UPDATE OF day ON gamedata WHEN NEW.day <> OLD.day "
                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
        }
        Play();
        EXPECT_EQ(gDay, c.dayAfter);
        EXPECT_EQ(gWeek, c.weekAfter);
        EXPECT_EQ(Int("SELECT day FROM gamedata"), gDay);
        EXPECT_EQ(Int("SELECT week FROM gamedata"), gWeek);
        EXPECT_EQ(lbl_Date_Day->GetText(), GetStringDayOfTheWeek(gDay));
        EXPECT_EQ(BoxKeys(), c.calendarRefused ? std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"}
                                               : std::vector<std::string>{});
        Sql("DROP TRIGGER IF EXISTS refuse");
    }
}

// Another program reading the save holds it locked through a press of Play, or lets go just as
// the player is told: the press is stored whole or not at all, with at most one box, and a box
// means the day stayed, in the game and in the file, and the weekend's session did not start (a
// Saturday's or Sunday's box says so: nothing of the player's was to be stored).
TEST_F(Calendar, APressTheSaveRefusesKeepsItsDayInGameAndFileAndIsToldOnce) {
    struct Case {
        const char *what;
        int day, week;
        bool letGoWhenTold;
        const char *after; // the calendar once the same press is stored
        const char *screen;
        bool invited;
        const char *session = ""; // run by the same press once it is stored
    };
    const Case cases[] = {
        {"a Wednesday, the save locked throughout", 3, 2, false, "4/2/1", "screen_home", true},
        {"a Wednesday, the lock let go as the player is told", 3, 2, true, "4/2/1", "screen_home", true},
        // Wednesday's invitation is accepted, and its friends' points stored, inside the press.
        {"a Tuesday into Wednesday's invitation", 2, 2, true, "3/2/1", "screen_home", true},
        {"a Friday into the weekend", 5, 2, true, "6/2/1", "screen_home", false},
        {"the Monday after the season's last race, into the contract offers", 1, 21, true, "1/1/2",
         "screen_newcontract", false},
        {"a Saturday, the save locked throughout", 6, 2, false, "7/2/1", "screen_home", false, "Q"},
        {"a Sunday, the lock let go as the player is told", 7, 2, true, "1/3/1", "screen_news", false, "R"},
    };
    careertest::SaveReader *reader = nullptr;
    bool letGo = false;
    whileShown = [&](const Box &box) {
        if (letGo && reader != nullptr && (box.key == "CMESSAGE_SEASONNOTSTORED" || box.key == "CMESSAGE_NOTSTARTED")) {
            reader->Release();
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        gDay = c.day;
        gWeek = c.week;
        ResetCalendarState(); // the friends may ask this week
        FakeSessions();
        SetUpScreen_Home();
        btn_NavBar_Practice->gAlpha = 0.5f; // the day's free time spent
        // A relationship the file does not hold yet (an earlier save was refused): the hub's
        // own save in the press writes it.
        gRelPitCrew += 1;
        const auto state = [this] {
            return Calendar3() + " friends " + std::to_string(gRelFriends) + " crew " + std::to_string(gRelPitCrew);
        };
        const std::string before = state();
        const int cash = Cash();
        // The test does not wait the seconds the connection would wait for the reader.
        sqlite3_busy_timeout(db.Handle(), 0);
        careertest::SaveReader held(db.Path());
        ASSERT_TRUE(held.Held());
        reader = &held;
        letGo = c.letGoWhenTold;
        boxes.clear();
        sessions.clear();

        Play();
        const std::string told = c.day >= 6 ? "CMESSAGE_NOTSTARTED" : "CMESSAGE_SEASONNOTSTORED";
        const std::string what = c.day == 6 ? "qualifying: " : c.day == 7 ? "race: " : "calendar: ";
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().key, told);
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&told](const Box &box) { return box.key == told; }), 1);
        EXPECT_EQ(boxes.back().item, what + "database is locked");
        EXPECT_EQ(state(), before) << "the game keeps its day";
        EXPECT_EQ(sessions, "") << "no session on a save that refused the press";
        EXPECT_EQ(zel_ScreenName(), "screen_home");
        EXPECT_EQ(btn_Header_Quit->gHidden, 0);
        EXPECT_EQ(lbl_Date_Day->GetText(), GetStringDayOfTheWeek(c.day));
        EXPECT_FALSE(PracticeAvailable()) << "the day's spent free time stays spent";
        held.Release();
        reader = nullptr;
        EXPECT_EQ(Int("SELECT year * 10000 + week * 10 + day FROM gamedata"), gYear * 10000 + c.week * 10 + c.day)
            << "the file keeps its day";
        EXPECT_EQ(Int("SELECT relfriends FROM gamedata"), gRelFriends);
        EXPECT_EQ(Cash(), cash);

        // With the file free again the same press moves the day, and says nothing.
        sqlite3_busy_timeout(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        boxes.clear();
        Play();
        EXPECT_EQ(BoxKeys(),
                  c.invited ? std::vector<std::string>{"CMESSAGE_FRIENDINVITE"} : std::vector<std::string>{});
        EXPECT_EQ(Calendar3(), c.after);
        EXPECT_EQ(sessions, c.session);
        EXPECT_EQ(zel_ScreenName(), c.screen);
        EXPECT_EQ(Int("SELECT year * 10000 + week * 10 + day FROM gamedata"), gYear * 10000 + gWeek * 10 + gDay);
        EXPECT_EQ(Int("SELECT relpitcrew FROM gamedata"), gRelPitCrew);
        gYear = 1;
    }
    // It points at this test's locals.
    whileShown = nullptr;
}

// Another program writing the save keeps even the game's reads out. A press from the hub (a
// weekday's, Saturday's into qualifying) waits for the lock once, then is told; the hub goes on
// showing its day (title bar cash, date, track, tables) while the lock is still held, and
// nothing of the press reaches the game or the file.
TEST_F(Calendar, APressUnderAnotherProgramsWriteLockIsToldAtOnceAndTheHubKeepsItsDay) {
    GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
    for (const int day : {3, 6}) {
        SCOPED_TRACE(day == 3 ? "Wednesday" : "Saturday");
        gDay = day;
        gWeek = 2;
        SetUpScreen_Home();
        UpdateProgressTitle();
        const std::string before = Hub();
        ASSERT_NE(prg_Title->gText.find("1,000"), std::string::npos) << before;
        ASSERT_FALSE(lbl_TrackProfile_Name->GetText().empty());
        careertest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(writer.Held());
        boxes.clear();
        sessions.clear();
        std::string shownWhenTold;
        whileShown = [&](const Box &) { shownWhenTold = Hub(); };

        const auto start = std::chrono::steady_clock::now();
        Play();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        whileShown = nullptr;

        EXPECT_LT(seconds, 10.0) << "one wait for the lock, not one a read";
        // Saturday's qualifying did not start; Wednesday's day was not stored.
        ASSERT_EQ(BoxKeys(), std::vector<std::string>{day == 6 ? "CMESSAGE_NOTSTARTED" : "CMESSAGE_SEASONNOTSTORED"});
        EXPECT_EQ(boxes[0].item, std::string(day == 6 ? "qualifying" : "calendar") + ": database is locked");
        EXPECT_EQ(shownWhenTold, before);
        EXPECT_EQ(Hub(), before) << "with the lock still held";
        EXPECT_EQ(Calendar3(), std::to_string(day) + "/2/1");
        EXPECT_EQ(sessions, "");
        writer.Release();
        EXPECT_EQ(Int("SELECT week * 10 + day FROM gamedata"), 20 + day) << "the file keeps its day";
    }
}

// The hub drawn again from the save while another program holds it (as after a session's end
// that the save refused): the calendar, the rows and every panel keep what the game holds, rather
// than a cash of 0, week 0, no track and empty tables that the next save would store.
TEST_F(Calendar, TheHubDrawnAgainUnderAnotherProgramsLockShowsTheDayTheGameHolds) {
    GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
    gDay = 3;
    gWeek = 2;
    SaveGame();
    SetUpScreen_Home();
    const std::string before = Hub();
    ASSERT_NE(prg_Title->gText.find("1,000"), std::string::npos) << before;
    ASSERT_FALSE(lbl_TrackProfile_Name->GetText().empty());
    const size_t drivers = TDriver::list->size();
    {
        careertest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(writer.Held());
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        LoadCalendar();
        ShowHub();
        EXPECT_LE(waits.Count(), 2) << "one wait for the calendar and one for the hub, not one a read";
    }
    EXPECT_EQ(Hub(), before);
    EXPECT_EQ(Calendar3(), "3/2/1");
    EXPECT_EQ(TDriver::list->size(), drivers);
    SaveGame();
    EXPECT_EQ(Int("SELECT week * 10 + day FROM gamedata"), 23) << "the next save stores the day the game held";
}

// A save whose every read fails with an I/O error (a pulled USB stick, a lost network share, a
// failing sector). SQLite ends each transaction itself on such a read; ending it again must
// neither refresh the title bar from inside its own refresh (each refresh reads in a group that
// fails the same way, to the stack's end) nor leave the game without its rows, day or hub. Once
// the file reads again, the game goes on storing the day it held.
TEST_F(Calendar, ASaveWhoseReadsFailWithAnIOErrorEndsEachReadOnceAndTheGameGoesOn) {
    GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
    gDay = 3;
    gWeek = 2;
    SaveGame();
    const std::string path = db.Path();
    kvtest::FailingReads disk;
    ASSERT_EQ(db.Open(path, DbOpen::kExisting), SQLITE_OK);
    Reload();
    SetUpScreen_Home();
    const std::string before = Hub();
    ASSERT_NE(prg_Title->gText.find("1,000"), std::string::npos) << before;
    const size_t drivers = TDriver::list->size();

    disk.Fail(true);
    // A group that changed rows and was ended by SQLite refreshes the title once; its reads fail.
    {
        TWriteGroup group(db);
        group.Check(UpdateDatabaseInt("gamedata", "cash", 5, 1));
        TDriver::SelectAll();
    }
    for (const auto &read : std::vector<std::function<void()>>{[] { TDriver::SelectAll(); }, [] { TTeam::SelectAll(); },
                                                               [] { LoadCalendar(); }, [] { ShowHub(); }}) {
        read();
        EXPECT_EQ(db.TransactionDepth(), 0);
    }
    EXPECT_GT(disk.Refused(), 0);
    EXPECT_LT(disk.Refused(), 100) << "each read fails once, not over and over";
    EXPECT_EQ(Hub(), before);
    EXPECT_EQ(Calendar3(), "3/2/1");
    EXPECT_EQ(TDriver::list->size(), drivers);

    disk.Fail(false);
    gDay = 4;
    EXPECT_EQ(SaveGame(), 0);
    EXPECT_EQ(Int("SELECT week * 10 + day FROM gamedata"), 24);
    EXPECT_EQ(Cash(), 1000) << "the undone payment stays undone";
}

TEST_F(Calendar, SavingTheCareerKeepsAllOfItOrNothingAndSaysWhenItCannot) {
    gDay = 4;
    gWeek = 3;
    gRelFans = 77;
    EXPECT_EQ(SaveGame(), 0);
    Sql("CREATE TRIGGER refuse BEFORE UPDATE OF relfans ON gamedata "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    gDay = 5;
    gRelFans = 20;
    EXPECT_NE(SaveGame(), 0);
    EXPECT_EQ(Int("SELECT day * 1000 + relfans FROM gamedata"), 4077)
        << "the day written before the refused column is not kept";
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
}

TEST_F(Calendar, SponsorsAskOnlyFansAboveFiftyAndPayIntoCashAndTotal) {
    gRelFans = 50;
    Play();
    EXPECT_EQ(Drawn(1, 4), 0) << "fans at 50: nothing is drawn";
    EXPECT_TRUE(boxes.empty());

    gDay = 1;
    gRelFans = 51;
    const int cash = Cash();
    script[{1, 4}] = {1};
    script[{1, 6}] = {3};
    Play();
    ASSERT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_NEWSPONSOR"});
    EXPECT_EQ(boxes[0].item, "mobile phone");
    EXPECT_NE(boxes[0].amount.find("51,000"), std::string::npos) << boxes[0].amount;
    EXPECT_EQ(Cash(), cash + 51000);
    EXPECT_EQ(Int("SELECT sponsormoney FROM gamedata"), 51000);
}

TEST_F(Calendar, ARefusedInvitationCostsTenAndEndsTheWeeksInvitations) {
    gDay = 2;
    answerYes = false;
    Play(); // every draw of 1..4 comes out 1
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_FRIENDINVITE"});
    EXPECT_EQ(gRelFriends, 40);
    EXPECT_EQ(Int("SELECT relfriends FROM gamedata"), 40);
    EXPECT_TRUE(PracticeAvailable()) << "refusing keeps the day's free time";
    Play();
    Play();
    EXPECT_EQ(boxes.size(), 1u) << "no more this week";

    answerYes = true;
    gDay = 2;
    gWeek = 3; // a new week, as a Sunday's press makes it, clears the flag only through Play
    for (int press = 0; press < 7; ++press) {
        Play();
    }
    EXPECT_EQ(Calendar3(), "2/4/1");
    Play(); // Wednesday of the next week
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(gRelFriends, 42);
    EXPECT_FALSE(PracticeAvailable()) << "going out used the day";
}

TEST_F(Calendar, TheDaysFreeActivityIsForTuesdayToFriday) {
    struct Case {
        int day, week;
        bool before, after;
    };
    for (const Case c : {Case{2, 1, false, true}, Case{6, 1, true, false}, Case{1, 1, false, false},
                         Case{1, 1, true, true}, Case{1, 2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.week));
        btn_NavBar_Practice->gAlpha = c.before ? 1.0f : 0.5f;
        gDay = c.day;
        gWeek = c.week;
        UpdatePracticeButton();
        EXPECT_EQ(PracticeAvailable(), c.after);
        EXPECT_EQ(btn_NavBar_Casino->gAlpha, btn_NavBar_Practice->gAlpha);
        EXPECT_EQ(btn_Relations_FriendsCasino->gAlpha, btn_NavBar_Practice->gAlpha);
    }
    gDay = 6;
    UpdatePracticeButton();
    EXPECT_EQ(btn_NavBar_Play->gTip, "Go to qualifying");
    SpendTime();
    SpendTime();
    EXPECT_FALSE(PracticeAvailable());
}

TEST_F(Calendar, AOneWeekOneSeasonCareerRacesClosesTheSeasonThenEndsAndIsOver) {
    gNoofWeeks = 1;
    gNoofSeasons = 1;
    gDay = 7;
    Play();
    EXPECT_EQ(sessions, "R");
    EXPECT_EQ(Calendar3(), "1/2/1");
    EXPECT_EQ(zel_ScreenName(), "screen_news");
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_CHAMPIONSHIPWINNINGS2"}) << "the championship's prize";
    EXPECT_NE(lbl_News_Headline->GetText().find("champion!"), std::string::npos);

    boxes.clear();
    Play();
    EXPECT_EQ(Calendar3(), "1/1/2");
    EXPECT_EQ(Int("SELECT year FROM gamedata"), 2);
    EXPECT_EQ(zel_ScreenName(), "screen_news");
    EXPECT_NE(lbl_News_Headline->GetText().find("retires after 1 seasons"), std::string::npos);
    EXPECT_TRUE(boxes.empty());

    Play();
    Play();
    EXPECT_EQ(BoxKeys(), (std::vector<std::string>{"CMESSAGE_GAMEOVER", "CMESSAGE_GAMEOVER"}));
    EXPECT_EQ(Calendar3(), "1/1/2");
    EXPECT_EQ(sessions, "R");
}

TEST_F(Calendar, TheSecondSeasonOpensWithTheContractOffers) {
    gNoofWeeks = 1;
    gNoofSeasons = 2;
    gDay = 1;
    gWeek = 2;
    Sql("UPDATE driver SET seasonraces = 1");
    Reload();
    Play();
    EXPECT_EQ(Calendar3(), "1/1/2");
    EXPECT_EQ(zel_ScreenName(), "screen_newcontract");
    EXPECT_EQ(btn_Header_Quit->gHidden, 1) << "no leaving in the middle of a season change";
}

} // namespace
