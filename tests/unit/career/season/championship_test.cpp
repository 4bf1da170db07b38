// The close of a season and of a career on the news screen: the standings with their ties, the
// titles, the fans' verdict, the season prize and its message, and the retirement summary.
#include "career/season/championship.h"

#include <gtest/gtest.h>

#include "career/season/hub_gadgets.h"
#include "season_fixture.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace {

using seasontest::SeasonTest;

// Each test writes season or career figures straight into the save, makes the closing call, and
// reads the outcome back from the news table and headline, the save's rows and the game's own
// values such as gRelFans. The reward by place is checked first on its own, without a career, and
// the later tests build on the same amounts when they compare cash and fans. Shared setup zeroes
// the season figures, so only the drivers a test scores decide the order.
TEST(ChampionshipReward, FollowsTheFinalPlace) {
    struct Case {
        int place, fans, prize;
    };
    // The places sit around the points where the reward changes. From 12th to 17th, five places
    // cost 25 fans and 5000 of prize; the prize then stays at 1000 from 18th on, while the fans go
    // on falling to -45 at 20th and no lower at 25th.
    const Case cases[] = {{1, 50, 1000000}, {2, 30, 500000}, {8, 0, 20000},   {11, 0, 8000},   {12, -5, 7000},
                          {17, -30, 2000},  {18, -35, 1000}, {19, -40, 1000}, {20, -45, 1000}, {25, -45, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(ChampionshipReward(c.place).fans, c.fans);
        EXPECT_EQ(ChampionshipReward(c.place).prize, c.prize);
    }
}

class Championship : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        NewCareerIn(5, 1);
        Sql("UPDATE driver SET seasonpts = 0, seasonwins = 0, seasonpodiums = 0, seasonpoles = 0");
    }
    // Writes all four figures at each call, so one left out goes back to 0. It changes the save
    // only, and the tests close the season without a Reload.
    static void Season(int driver, int pts, int wins = 0, int podiums = 0, int poles = 0) {
        Sql("UPDATE driver SET seasonpts = " + std::to_string(pts) + ", seasonwins = " + std::to_string(wins) +
            ", seasonpodiums = " + std::to_string(podiums) + ", seasonpoles = " + std::to_string(poles) +
            " WHERE id = " + std::to_string(driver));
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < tbl_News_Results->CountItems(); ++row) {
            names.push_back(tbl_News_Results->GetText(row, 1));
        }
        return names;
    }
    static std::string NameOf(int driver) {
        return Column("SELECT name FROM driver WHERE id = " + std::to_string(driver)).front();
    }
    // The driver without a seat in the career's rows.
    static int Seatless() {
        // 25 drivers share 24 seats, so one id remains.
        return Int("SELECT id FROM driver WHERE id NOT IN (SELECT driver1 FROM team) AND id NOT IN "
                   "(SELECT driver2 FROM team)");
    }
};

TEST_F(Championship, TheChampionPlayerGetsTheTitlesFiftyFansAndAMillion) {
    Season(kPlayerDriverId, 100, 4);
    const int team = TeamOf(kPlayerDriverId);
    const int cash = Cash();
    EndChampionship();

    EXPECT_EQ(zel_ScreenName(), "screen_news");
    EXPECT_EQ(
        tbl_News_Results->GetAllText(0),
        (std::vector<std::string>{"1", "Ada Player", Column("SELECT name FROM team WHERE id = 5").front(), "100"}));
    EXPECT_EQ(tbl_News_Results->SelectedItem(), 0);
    EXPECT_EQ(tbl_News_Results->CountItems(), 24) << "the seatless driver is not listed";
    EXPECT_EQ(Int("SELECT championships FROM driver WHERE id = 21"), 1);
    EXPECT_EQ(Int("SELECT championships FROM team WHERE id = " + std::to_string(team)), 1);
    EXPECT_EQ(gRelFans, 100);
    EXPECT_EQ(Cash(), cash + 1000000);
    EXPECT_EQ(Int("SELECT prizemoney FROM gamedata"), 1000000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "CMESSAGE_CHAMPIONSHIPWINNINGS1");
    EXPECT_NE(boxes[0].item.find("1,000,000"), std::string::npos) << boxes[0].item;
    EXPECT_NE(lbl_News_Headline->GetText().find("Ada Player"), std::string::npos);
    bool congratulated = false;
    for (const auto &message : *TScreenMessage::list) {
        congratulated = congratulated || message->message == "Congratulations!";
    }
    EXPECT_TRUE(congratulated);
}

TEST_F(Championship, TiesGoByWinsPodiumsPolesThenReadOrderAndTheSeatlessDriverIsAbsent) {
    // Drivers 1 to 5 level on points, told apart by the next keys; 6 and 7 level on all.
    Season(1, 40, 0, 0, 1);
    Season(2, 40, 0, 1, 0);
    Season(3, 40, 1, 0, 0);
    Season(4, 40, 1, 0, 0);
    Season(6, 30);
    Season(7, 30);
    // With 999 points this driver would head the table if the standings were taken from all
    // drivers instead of the seats.
    const int seatless = Seatless();
    ASSERT_GT(seatless, 0);
    Season(seatless, 999);
    EndChampionship();
    const std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 6u);
    // Drivers 3 and 4 have a win each and keep their read order. Driver 2's podium then outranks
    // driver 1's pole, although 1 is read earlier, and 6 and 7 follow with 30 points.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{NameOf(3), NameOf(4), NameOf(2), NameOf(1), NameOf(6), NameOf(7)}));
    EXPECT_EQ(std::find(names.begin(), names.end(), NameOf(seatless)), names.end());
    EXPECT_EQ(tbl_News_Results->GetText(23, 0), "24") << "places run without a gap";
}

TEST_F(Championship, SeventeenthAndNineteenthPlacesLoseFansForAPlacePrize) {
    struct Case {
        int above, fans, prize;
    };
    // With 16 drivers ahead the player is 17th: 50 - 30 leaves 20 fans. With 18 ahead he is 19th:
    // 50 - 40 leaves 10.
    for (const Case c : {Case{16, 20, 2000}, Case{18, 10, 1000}}) {
        SCOPED_TRACE(c.above);
        Sql("UPDATE driver SET seasonpts = 0");
        // `above` seated drivers score, so the player finishes just behind them.
        int scored = 0;
        // The ids come from the seats, not from the driver table: points given to the seatless
        // driver would not push the player down, and he would finish one place too high.
        for (const std::string &id : Column("SELECT driver1 FROM team UNION ALL SELECT driver2 FROM team")) {
            if (std::stoi(id) != kPlayerDriverId && scored < c.above) {
                Season(std::stoi(id), 50);
                ++scored;
            }
        }
        // Ten points lie below the scorers' 50 and above the 0 of the rest, which fixes his place
        // exactly.
        Season(kPlayerDriverId, 10);
        gRelFans = 50;
        const int cash = Cash();
        boxes.clear();
        EndChampionship();
        // Rows count from 0, so the player's row equals the number of drivers ahead of him.
        EXPECT_EQ(tbl_News_Results->SelectedItem(), c.above);
        EXPECT_EQ(gRelFans, c.fans);
        EXPECT_EQ(Cash(), cash + c.prize);
        EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_CHAMPIONSHIPWINNINGS2"});
    }
}

TEST_F(Championship, TheCareerEndSumsUpThePlayerAboveTheDriversByCareerPoints) {
    gNoofSeasons = 3;
    // Five different figures, so that two swapped in the headline would show.
    Sql("UPDATE driver SET careerpts = 500, careerwins = 7, careerpoles = 3, careerpodiums = 11, championships = 2 "
        "WHERE id = 21");
    EndCareer();
    EXPECT_EQ(zel_ScreenName(), "screen_news");
    EXPECT_EQ(lbl_News_Headline->GetText(), "Ada Player retires after 3 seasons: 2 titles, 7 wins, 3 poles, "
                                            "11 podiums and 500 points.");
    EXPECT_EQ(tbl_News_Results->CountItems(), 24);
    // The other drivers' career points are not set here, so the player's row is taken from the
    // selection instead of a fixed number.
    const int row = tbl_News_Results->SelectedItem();
    ASSERT_GE(row, 0);
    EXPECT_EQ(tbl_News_Results->GetText(row, 1), "Ada Player");
    EXPECT_EQ(tbl_News_Results->GetText(row, 3), "500");
    // At a career's end the third column holds the nation, where the season's standings have the
    // team.
    EXPECT_EQ(tbl_News_Results->GetText(row, 2),
              Column("SELECT n.name FROM nation n, driver d WHERE d.id = 21 AND n.id = d.nationality").front());
    EXPECT_TRUE(boxes.empty());
}

} // namespace
