// The home screen's panels on a loaded career: the track profile with its flag, picture, length
// and record, browsing the tracks; the grid on race day and the result on the Monday after with
// the player's row in view; both standings in championship order.
#include "career/season/hub_panels.h"

#include <gtest/gtest.h>

#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/profile_drawing.h"
#include "hub_fixture.h"
#include "platform/log.h"
#include "zel/gadgets/label.h"
#include "zel/panel.h"

namespace {

// Checks three panels of the home screen by writing values straight into the loaded save, setting
// the calendar or the viewed track, calling the panel's set-up function and reading the gadgets
// back. The driver and team lists are not read again by the tests, so the panels have to pick up
// what the save holds at the time of the call. The day and week choose between grid, result and
// relationships, so each test sets them before the call that depends on them.
class HubPanels : public hubtest::HubTest {
protected:
    // Logging goes off here as well, in case a call left LogOf early. The hub hooks are reset
    // because the browsing test installs one that holds a reference to its own local counter, and
    // the base fixture resets only the career hooks.
    void TearDown() override {
        sys::SetLogging(false);
        ResetHubHooks();
        HubTest::TearDown();
    }
    // The log of one call.
    std::string LogOf(const std::function<void()> &call) {
        // The log goes into the test's temporary folder, and the text is taken before logging is
        // switched off again.
        sys::SetLogPath(files.Path("debug.log"));
        sys::SetLogging(true);
        call();
        const std::string log = sys::LogCapture();
        sys::SetLogging(false);
        return log;
    }
    static std::string Name(int driverId) { return GetDatabaseString("name", "driver", driverId); }
};

TEST_F(HubPanels, TheTrackProfileShowsTheViewedTracksFlagPictureLengthAndRecord) {
    // The length has a fourth decimal on purpose: 5.3789 cut to three places is 5.378, while
    // rounding would give 5.379. The record is in milliseconds: 83456 is 1 minute, 23 seconds and
    // 456 thousandths.
    db.Execute("UPDATE track SET nation = 61, length = 5.3789, laprecord = 83456, lapholder = 7 WHERE id = 3");
    // A holder without a time: the stored 9 must not bring a name onto the panel.
    db.Execute("UPDATE track SET laprecord = 0, lapholder = 9 WHERE id = 4");
    gViewTrack = 3;
    const std::string log = LogOf([] { SetUpPanel_TrackProfile(); });
    // The image handles checked below only tell that something was loaded; the log tells which
    // file it was.
    EXPECT_NE(log.find("Media\\Nations\\NationIm_0.png"), std::string::npos) << "England flies the flag of 0";
    EXPECT_NE(log.find("Media\\Tracks\\TrackIm_3.png"), std::string::npos);
    EXPECT_TRUE(imgTrackProfileFlag);
    EXPECT_TRUE(imgTrackProfile);
    EXPECT_EQ(lbl_TrackProfile_Name->GetText(), "Malaysia");
    EXPECT_EQ(lbl_TrackProfile_Nation->GetText(), "Week 3");
    EXPECT_EQ(lbl_TrackProfile_Length->GetText(), "5.378 km") << "cut, not rounded";
    EXPECT_EQ(lbl_TrackProfile_LapTime->GetText(), "01:23:456");
    EXPECT_EQ(lbl_TrackProfile_LapHolder->GetText(), Name(7));

    // Every track of the season has its picture and flag.
    for (gViewTrack = 1; gViewTrack <= 20; ++gViewTrack) {
        SCOPED_TRACE("track " + std::to_string(gViewTrack));
        SetUpPanel_TrackProfile();
        EXPECT_TRUE(imgTrackProfile);
        EXPECT_TRUE(imgTrackProfileFlag);
    }

    // The loop above counts with the global itself and leaves it at 21, past the season's last
    // track, so it is set again here.
    gViewTrack = 4;
    const std::string china = LogOf([] { SetUpPanel_TrackProfile(); });
    EXPECT_NE(china.find("Media\\Nations\\NationIm_41.png"), std::string::npos);
    EXPECT_EQ(lbl_TrackProfile_LapTime->GetText(), "") << "no record, no holder, whatever is stored";
    EXPECT_EQ(lbl_TrackProfile_LapHolder->GetText(), "");
}

TEST_F(HubPanels, BrowsingTheTracksWrapsWithinTheSeasonAndAsksForTheLeaderboard) {
    int leaderboards = 0;
    // The hook runs inside each browsing step, so its check sees the labels as they are at that
    // moment. Three steps must give three calls.
    GetHubHooks().setUpPanelLeaderboardControls = [&leaderboards] {
        // The leaderboard takes the name the profile shows, so the profile is filled first.
        EXPECT_EQ(lbl_TrackProfile_Name->GetText(), GetDatabaseString("name", "track", gViewTrack));
        ++leaderboards;
    };
    gViewTrack = 1;
    TrackProfileBack();
    EXPECT_EQ(gViewTrack, 20);
    TrackProfileFwd();
    EXPECT_EQ(gViewTrack, 1);
    TrackProfileFwd();
    EXPECT_EQ(gViewTrack, 2);
    EXPECT_EQ(lbl_TrackProfile_Name->GetText(), "Australia");
    EXPECT_EQ(leaderboards, 3);
}

TEST_F(HubPanels, TheMondayResultOrdersByLapsDownThenTimeAndKeepsThePlayersRowInView) {
    // Driver n finishes in 90 minutes plus n seconds; the seatless driver 22 is fastest of all
    // and must not appear; 25 did not finish, 23 and 24 were lapped once and twice, and 24 did
    // not finish either.
    db.Execute("UPDATE driver SET lastracetime = 5400000 + id * 1000, iwaslapped = 0");
    db.Execute("UPDATE driver SET lastracetime = 5000000 WHERE id = 22");
    db.Execute("UPDATE driver SET lastracetime = 0 WHERE id IN (24, 25)");
    db.Execute("UPDATE driver SET iwaslapped = id - 22 WHERE id IN (23, 24)");
    // Monday of week 5 looks back at the race of week 4, hence China in the title.
    gDay = 1;
    gWeek = 5;
    struct Case {
        int playersTime;
        int position;
        int topRow; // -1: the last page, which is as far as the table scrolls
    };
    // With 5411500 the player is behind drivers 1 to 11 and so 12th, in row 11; the table then
    // starts at row 7, four rows above him. At 5409500 he is 10th and nothing scrolls. At 5499000
    // he is behind drivers 1 to 20, and four rows above him would be past the last page.
    for (const Case c : {Case{5411500, 12, 7}, Case{5409500, 10, 0}, Case{5499000, 21, -1}}) {
        SCOPED_TRACE("the player " + std::to_string(c.position));
        db.Execute("UPDATE driver SET lastracetime = " + std::to_string(c.playersTime) + " WHERE id = 21");
        // Back to the top, so that the scroll position of the case before cannot decide this one.
        tbl_Results->ShowItem(0);
        SetUpPanel_Results();
        EXPECT_EQ(pan_Results->gHidden, 0);
        EXPECT_NE(pan_Relationships->gHidden, 0);
        EXPECT_EQ(lbl_Results_Title->GetText(), "China Result");
        ASSERT_EQ(tbl_Results->CountItems(), 24) << "every seated driver, the seatless one left out";
        EXPECT_EQ(tbl_Results->GetText(c.position - 1, 1), "Test Driver");
        EXPECT_EQ(tbl_Results->SelectedItem(), c.position - 1);
        EXPECT_EQ(TopRow(tbl_Results), c.topRow < 0 ? LastTopRow(tbl_Results) : c.topRow);
    }
    // Were the last page to start at row 7, the first case would pass even if the table simply
    // went to its end.
    EXPECT_GT(LastTopRow(tbl_Results), 7) << "the twelfth place is scrolled to, not merely to the last page";
    EXPECT_EQ(Cells(tbl_Results, 0).front(), "1");
    EXPECT_EQ(tbl_Results->GetAllText(0), (std::vector<std::string>{"1", Name(1), "Veloran GP", "90:01:000", "25"}));
    EXPECT_EQ(tbl_Results->GetAllText(1)[4], "18") << "the points of the row's place";
    // These rows are from the last case, with the player 21st. Driver 25 has no time but no laps
    // down either, so he comes ahead of driver 23, who finished a lap down.
    EXPECT_EQ(tbl_Results->GetAllText(21), (std::vector<std::string>{"22", Name(25), "Albatross", "00:00:000", "DNF"}))
        << "not finished: the time of zero, and the points column says so";
    EXPECT_EQ(tbl_Results->GetAllText(22), (std::vector<std::string>{"23", Name(23), "Pannonia", "+1 Lap", "0"}));
    EXPECT_EQ(tbl_Results->GetAllText(23), (std::vector<std::string>{"24", Name(24), "Albatross", "+2 Laps", "DNF"}))
        << "lapped and not finished: the laps down in the time column";
}

TEST_F(HubPanels, RaceDayShowsTheGridWithoutATimeLastAndOtherDaysTheRelationships) {
    db.Execute("UPDATE driver SET qualifyingtime = 80000 + id * 10");
    // A plain ascending sort would put the zero first; it has to come last. It also moves the
    // player up one place: of drivers 1 to 20, 19 are ahead of him.
    db.Execute("UPDATE driver SET qualifyingtime = 0 WHERE id = 3");
    gDay = 7;
    gWeek = 5;
    SetUpPanel_Results();
    EXPECT_EQ(pan_Results->gHidden, 0);
    EXPECT_EQ(lbl_Results_Title->GetText(), "Spain Grid");
    ASSERT_EQ(tbl_Results->CountItems(), 24);
    EXPECT_EQ(tbl_Results->GetAllText(0)[3], "01:20:010");
    EXPECT_EQ(tbl_Results->GetAllText(23)[1], Name(3));
    EXPECT_EQ(tbl_Results->GetAllText(23)[3], "No time");
    EXPECT_EQ(tbl_Results->SelectedItem(), 19) << "the player's time is the 20th";
    EXPECT_EQ(TopRow(tbl_Results), LastTopRow(tbl_Results)) << "as far as it scrolls towards the 16th";

    // The last pair is a Monday too, but in week 1 no race has been run yet, so there is no result
    // to show.
    for (const auto &[day, week] : {std::pair{2, 5}, {3, 5}, {6, 5}, {1, 1}}) {
        SCOPED_TRACE("day " + std::to_string(day) + " of week " + std::to_string(week));
        gDay = day;
        gWeek = week;
        SetUpPanel_Results();
        EXPECT_NE(pan_Results->gHidden, 0);
        EXPECT_EQ(pan_Relationships->gHidden, 0);
    }
}

TEST_F(HubPanels, TheStandingsFollowPointsWinsPodiumsAndPolesThenTheOrderOfTheRows) {
    db.Execute("UPDATE driver SET seasonpts = 0, seasonwins = 0, seasonpodiums = 0, seasonpoles = 0");
    // Each driver is placed by a different rule: 5 leads on points without a win, 7 has more wins
    // than the others on 40, 9 has more podiums than 2 and 4, and 2 beats 4 on poles, 5 to 1.
    db.Execute("UPDATE driver SET seasonpts = 50 WHERE id = 5");
    db.Execute("UPDATE driver SET seasonpts = 40, seasonwins = 2 WHERE id = 7");
    db.Execute("UPDATE driver SET seasonpts = 40, seasonwins = 1, seasonpodiums = 3 WHERE id = 9");
    db.Execute("UPDATE driver SET seasonpts = 40, seasonwins = 1, seasonpodiums = 2, seasonpoles = 5 WHERE id = 2");
    db.Execute("UPDATE driver SET seasonpts = 40, seasonwins = 1, seasonpodiums = 2, seasonpoles = 1 WHERE id = 4");
    db.Execute("UPDATE driver SET seasonpts = 100 WHERE id = 22"); // seatless: never listed
    // Teams 1 to 9 get 90 down to 10 points, so the 5 points of team 11 make it 10th. Teams 10 and
    // 12 tie on zero and keep the order of their rows.
    db.Execute("UPDATE team SET seasonpts = 100 - 10 * id WHERE id < 10");
    db.Execute("UPDATE team SET seasonpts = 5 WHERE id = 11");
    db.Execute("UPDATE team SET seasonpts = 0 WHERE id IN (10, 12)");
    SetUpPanel_Championship();

    const std::vector<std::string> names = Cells(tbl_Championship_Drivers, 1);
    ASSERT_EQ(names.size(), 24u);
    std::vector<std::string> expected;
    // The player's row was added to the template's: it is read last.
    for (int id : {5, 7, 9, 2, 4, 1, 3, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 21}) {
        expected.push_back(Name(id));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tbl_Championship_Drivers->GetAllText(0),
              (std::vector<std::string>{"1", Name(5),
                                        GetDatabaseString("name", "nation", GetDatabaseInt("nationality", "driver", 5)),
                                        "Halvard", "50"}));
    EXPECT_EQ(tbl_Championship_Drivers->SelectedItem(), 23);
    EXPECT_EQ(TopRow(tbl_Championship_Drivers), LastTopRow(tbl_Championship_Drivers));

    EXPECT_EQ(
        Cells(tbl_Championship_Teams, 1),
        (std::vector<std::string>{"Veloran GP", "Corvetti Corse", "Halvard", "Kestrel GP", "Auberon Sport", "Rheinhart",
                                  "Hoshikaze", "Brightwater", "Castellano", "Pannonia", "Novaterra", "Albatross"}));
    EXPECT_EQ(tbl_Championship_Teams->SelectedItem(), 9) << "the player's team is 10th";
    EXPECT_EQ(TopRow(tbl_Championship_Teams), LastTopRow(tbl_Championship_Teams))
        << "scrolled towards the 6th row as far as the table goes";
    // Both helpers answer 0 for a table that cannot scroll, so the equality above would hold there
    // without proving anything.
    EXPECT_GT(TopRow(tbl_Championship_Teams), 0);
    EXPECT_EQ(tbl_Championship_Teams->GetAllText(9), (std::vector<std::string>{"10", "Pannonia", "5"}));

    // Second places: nothing scrolls down to them.
    tbl_Championship_Teams->ShowItem(0);
    // 85 falls between the 90 and 80 of the first two teams, and the player's 45 between 50 and
    // 40, so both are second. The drivers' table is not rewound by hand, yet must show its top
    // again.
    db.Execute("UPDATE team SET seasonpts = 85 WHERE id = 11");
    db.Execute("UPDATE driver SET seasonpts = 45 WHERE id = 21");
    SetUpPanel_Championship();
    EXPECT_EQ(tbl_Championship_Teams->SelectedItem(), 1);
    EXPECT_EQ(TopRow(tbl_Championship_Teams), 0);
    EXPECT_EQ(tbl_Championship_Drivers->SelectedItem(), 1);
    EXPECT_EQ(TopRow(tbl_Championship_Drivers), 0);
}

} // namespace
