// The home screen of a loaded career: the boss's verdict on the player's seat, the viewed track
// and the date, the cash on the title bar, and quitting to the start screen.
#include "career/season/home_screen.h"

#include <gtest/gtest.h>

#include "career/cash.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "hub_fixture.h"
#include "platform/log.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

class HomeScreen : public hubtest::HubTest {
protected:
    // Team 11's seats as stored: "driver1 driver2".
    static std::string Seats() { return Column("SELECT driver1 || ' ' || driver2 FROM team WHERE id = 11").at(0); }
    // The player in the given seat of team 11 beside driver 23, the lists read again.
    static void SeatPlayer(int seat) {
        db.Execute(seat == 1 ? "UPDATE team SET driver1 = 21, driver2 = 23 WHERE id = 11"
                             : "UPDATE team SET driver1 = 23, driver2 = 21 WHERE id = 11");
        TTeam::SelectAll();
        TDriver::SelectAll();
    }
};

TEST_F(HomeScreen, TheBossDemotesALeadDriverAtThirtyAndPromotesASecondDriverAtSeventyFromWeekThree) {
    struct Case {
        int week;
        int seat;
        int boss;
        const char *seatsAfter; // team 11's driver1 and driver2
        const char *message;    // "" for none
    };
    const Case cases[] = {
        {3, 1, 30, "23 21", "CMESSAGE_BOSSDEMOTION"},
        {3, 1, 31, "21 23", ""},
        {3, 2, 70, "21 23", "CMESSAGE_BOSSPROMOTION"},
        {3, 2, 69, "23 21", ""},
        {1, 1, 0, "21 23", ""},
        {2, 1, 30, "21 23", ""},
        {1, 2, 100, "23 21", ""},
        {2, 2, 70, "23 21", ""},
        {9, 1, 0, "23 21", "CMESSAGE_BOSSDEMOTION"},
        {14, 2, 100, "21 23", "CMESSAGE_BOSSPROMOTION"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("week " + std::to_string(c.week) + ", seat " + std::to_string(c.seat) + ", boss " +
                     std::to_string(c.boss));
        SeatPlayer(c.seat);
        gWeek = c.week;
        gDay = 4;
        gRelBoss = c.boss;
        messages.clear();
        SetUpScreen_Home();
        EXPECT_EQ(Seats(), c.seatsAfter);
        EXPECT_EQ(messages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(gRelBoss, c.boss) << "the verdict changes no relationship";
        // The lists follow the seats at once.
        const TDriverRef me = TDriver::GetDriverById(21);
        ASSERT_TRUE(me);
        EXPECT_EQ(me->team, 11);
        EXPECT_EQ(me->drivernumber, std::string(c.seatsAfter) == "21 23" ? 1 : 2);
        // Shown again the same day, the hub says nothing more.
        messages.clear();
        SetUpScreen_Home();
        EXPECT_EQ(Seats(), c.seatsAfter);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(HomeScreen, ASeatSwapThatFailsHalfwayLeavesBothSeatsAsTheyWere) {
    SeatPlayer(1);
    // The second write is refused by the file, after the first went through.
    db.Execute("CREATE TRIGGER refuse_second_seat BEFORE UPDATE OF driver2 ON team BEGIN SELECT RAISE(ABORT, "
               "'refused'); END;");
    gWeek = 5;
    gDay = 3;
    gRelBoss = 10;
    SetUpScreen_Home();
    EXPECT_EQ(Seats(), "21 23");
    EXPECT_TRUE(messages.empty()) << "no demotion is announced that did not happen";
    EXPECT_EQ(TDriver::GetDriverById(21)->drivernumber, 1);
    EXPECT_EQ(TDriver::GetDriverById(23)->drivernumber, 2);
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    db.Execute("DROP TRIGGER refuse_second_seat");
    // Once the file takes writes again, the verdict goes through whole.
    SetUpScreen_Home();
    EXPECT_EQ(Seats(), "23 21");
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_BOSSDEMOTION"});
}

TEST_F(HomeScreen, APlayerWithoutASeatOrMissingRowsGetsNoVerdictAndTheHubStillFills) {
    gWeek = 6;
    gDay = 3;
    gRelBoss = 0;
    // No team lists the player.
    db.Execute("UPDATE team SET driver1 = 22 WHERE id = 11");
    SetUpScreen_Home();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    // The player's seat beside a seat naming no driver: a promotion leaves the other seat empty.
    db.Execute("UPDATE team SET driver1 = 0, driver2 = 21 WHERE id = 11");
    gRelBoss = 90;
    SetUpScreen_Home();
    EXPECT_EQ(Seats(), "21 0");
    EXPECT_EQ(tbl_Championship_Teams->CountItems(), 12);
    // The player's own driver row gone, and the week's track row with it.
    db.Execute("DELETE FROM driver WHERE id = 21");
    db.Execute("DELETE FROM track WHERE id = 6");
    messages.clear();
    SetUpScreen_Home();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(lbl_TrackProfile_Name->GetText(), "");
    EXPECT_EQ(tbl_Championship_Drivers->SelectedItem(), -1);
}

TEST_F(HomeScreen, TheHubViewsTheComingWeekendsTrackAndOnAMondayTheRaceJustRun) {
    struct Case {
        int day;
        int week;
        int track;
        const char *dayName;
    };
    const Case cases[] = {
        {1, 5, 4, "Monday"}, {2, 5, 5, "Tuesday"}, {1, 1, 1, "Monday"}, {7, 1, 1, "Sunday"}, {1, 21, 20, "Monday"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " of week " + std::to_string(c.week));
        gDay = c.day;
        gWeek = c.week;
        gViewTeam = 7;
        SetUpScreen_Home();
        EXPECT_EQ(gViewTrack, c.track);
        EXPECT_EQ(gViewTeam, 1);
        EXPECT_EQ(lbl_TrackProfile_Nation->GetText(), "Week " + std::to_string(c.track));
        EXPECT_EQ(lbl_TrackProfile_Name->GetText(), GetDatabaseString("name", "track", c.track));
        EXPECT_EQ(lbl_Date_Week->GetText(), "Week " + std::to_string(c.week));
        EXPECT_EQ(lbl_Date_Day->GetText(), c.dayName);
        // The calendar is saved with every showing.
        EXPECT_EQ(Column("SELECT day || ' ' || week FROM gamedata"),
                  std::vector<std::string>{std::to_string(c.day) + " " + std::to_string(c.week)});
    }
    EXPECT_EQ(GetStringDayOfTheWeek(0), "");
    EXPECT_EQ(GetStringDayOfTheWeek(8), "");
    // The hub cannot browse the tracks; the title bar shows the cash.
    EXPECT_NE(btn_Track_Back->gHidden, 0);
    EXPECT_NE(btn_Track_Fwd->gHidden, 0);
    EXPECT_EQ(prg_Title->gText, "€1,000");
    GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
    UpdateCash(2500, 1);
    EXPECT_EQ(prg_Title->gText, "€3,500");
}

TEST_F(HomeScreen, QuitAskedNoStaysYesSavesClosesAndShowsTheStartScreen) {
    int startScreens = 0;
    GetHubHooks().showStartScreen = [&startScreens] { ++startScreens; };
    gDay = 5;
    gWeek = 8;
    gRelFans = 77;
    SetUpScreen_Home();
    answer = 0;
    QuitGame();
    EXPECT_EQ(messages.back(), "CMESSAGE_QUIT");
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(startScreens, 0);
    EXPECT_EQ(zel_ScreenName(), "screen_home");

    gDay = 6;
    answer = 1;
    QuitGame();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(startScreens, 1);
    ASSERT_EQ(db.Open(SavePath("Hub"), DbOpen::kExisting), SQLITE_OK);
    EXPECT_EQ(Column("SELECT day || ' ' || week || ' ' || relfans FROM gamedata"), std::vector<std::string>{"6 8 77"});
    ResetHubHooks();
}

} // namespace
