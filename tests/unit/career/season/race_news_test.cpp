// The race news: the headline drawn from ten, the boss's and the fans' verdict on the player's
// place against his car's rank, and the race prize paid into the cash and the prize total (the
// end of the race judges it inside its own transaction, before the news is shown).
#include "career/season/race_news.h"

#include <gtest/gtest.h>

#include "career/season/hub_gadgets.h"
#include "season_fixture.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace {

using seasontest::SeasonTest;

// Checks what a race does to a career, from the bare rules up to the stored save. The first tests
// call the verdict and prize functions with plain numbers. The fixture tests open a real career,
// set the car's rank and the race time, then call ShowRaceNews for the screen and JudgeRace for
// the relationships and the money. Verdicts are changes added to relationships that start at 50,
// and they are read both from the globals and from gamedata.
TEST(RaceNewsVerdict, FollowsThePlaceAgainstTheCarsRank) {
    struct Case {
        // One verdict holds for each place from first to last, both included; boss and fans are
        // changes, not totals. Together the rows cover places 1 to 24 for both ranks.
        int rank, first, last, boss, fans;
    };
    const Case cases[] = {
        {12, 1, 1, 10, 10},  {12, 2, 13, 5, 5},     {12, 14, 19, 0, 0},   {12, 20, 20, -10, -20},
        {12, 21, 23, 0, 0},  {12, 24, 24, -5, -10}, {1, 1, 1, 10, 10},    {1, 2, 2, 5, 5},
        {1, 3, 19, -5, -10}, {1, 20, 20, -10, -20}, {1, 21, 24, -5, -10},
    };
    for (const Case &c : cases) {
        for (int place = c.first; place <= c.last; ++place) {
            SCOPED_TRACE("rank " + std::to_string(c.rank) + " place " + std::to_string(place));
            const RaceVerdict verdict = RaceNewsVerdict(place, c.rank);
            EXPECT_EQ(verdict.boss, c.boss);
            EXPECT_EQ(verdict.fans, c.fans);
        }
    }
}

// The base is 10000 for a win, 2000 for 9th and 1000 for 10th, so 10th as lead driver earns the
// same 2000 as 9th as second. A false last argument gives 0 even to a winning lead driver.
TEST(RacePrize, IsByPlaceDoubledForTheLeadDriverAndNothingWithoutAFinish) {
    EXPECT_EQ(RacePrize(1, true, true), 20000);
    EXPECT_EQ(RacePrize(1, false, true), 10000);
    EXPECT_EQ(RacePrize(9, false, true), 2000);
    EXPECT_EQ(RacePrize(10, true, true), 2000);
    EXPECT_EQ(RacePrize(12, false, true), 1000);
    EXPECT_EQ(RacePrize(24, false, true), 1000);
    EXPECT_EQ(RacePrize(1, true, false), 0);
}

class RaceNews : public SeasonTest {
protected:
    // The player's team made the weakest car of the grid (rank 12) or the best (rank 1).
    void RankPlayersTeam(int rank) {
        const int team = TeamOf(kPlayerDriverId);
        const std::string others = rank == 1 ? "1" : "5";
        const std::string mine = rank == 1 ? "5" : "1";
        // This update hits the player's own team as well, so the one that gives it its own values
        // must come second.
        Sql("UPDATE team SET handling = " + others + ", acceleration = " + others + ", topspeed = " + others);
        Sql("UPDATE team SET handling = " + mine + ", acceleration = " + mine + ", topspeed = " + mine +
            " WHERE id = " + std::to_string(team));
        Reload();
    }
    // Sets the time in the loaded driver object and not in the save; 0 stands for a race without a
    // finish.
    void Finish(int raceTimeMs) { TDriver::GetDriverById(kPlayerDriverId)->lastracetime = raceTimeMs; }
    std::vector<ResultCells> Rows() const {
        std::vector<ResultCells> rows;
        for (int p = 1; p <= 24; ++p) {
            rows.push_back({std::to_string(p), "Driver " + std::to_string(p), "Team", std::to_string(25 - p), ""});
        }
        return rows;
    }
};

TEST_F(RaceNews, TheWinnerAsLeadDriverGetsTheHeadlineBothCheersAndTwentyThousand) {
    NewCareerIn(5, 1);
    RankPlayersTeam(12);
    Finish(300000);
    const int cash = Cash();
    // A draw asked for exactly 1 to 10 gets the 7; without this entry the fixture would answer 1.
    script[{1, 10}] = {7};
    ShowRaceNews("Ada Player", "Vale Ring", 1, Rows());
    JudgeRace(1);

    EXPECT_EQ(zel_ScreenName(), "screen_news");
    EXPECT_EQ(Drawn(1, 10), 1) << "one headline of ten";
    EXPECT_EQ(lbl_News_Headline->GetText(), "Ada Player masters Vale Ring") << "headline 7 with both names";
    EXPECT_EQ(lbl_News_Headline->gTextColour, (std::array<int, 3>{255, 255, 255}));
    ASSERT_EQ(tbl_News_Results->CountItems(), 24);
    EXPECT_EQ(tbl_News_Results->GetAllText(0), (std::vector<std::string>{"1", "Driver 1", "Team", "24"}));
    EXPECT_EQ(tbl_News_Results->SelectedItem(), 0) << "the player's row";
    EXPECT_EQ(gRelBoss, 60);
    EXPECT_EQ(gRelFans, 60);
    // Packs two columns into one number: 60 * 1000 + 60.
    EXPECT_EQ(Int("SELECT relboss * 1000 + relfans FROM gamedata"), 60060) << "saved at once";
    EXPECT_EQ(Cash(), cash + 20000);
    EXPECT_EQ(Int("SELECT prizemoney FROM gamedata"), 20000);
}

TEST_F(RaceNews, TwelfthAsSecondDriverGetsAThousandAndNoFinishGetsNothing) {
    NewCareerIn(5, 2);
    RankPlayersTeam(12);
    Finish(300000);
    const int cash = Cash();
    ShowRaceNews("Someone", "Vale Ring", 12, Rows());
    JudgeRace(12);
    EXPECT_EQ(tbl_News_Results->SelectedItem(), 11);
    EXPECT_EQ(gRelBoss, 55) << "12th with the weakest car";
    EXPECT_EQ(Cash(), cash + 1000);
    EXPECT_EQ(Int("SELECT prizemoney FROM gamedata"), 1000);

    Finish(0);
    RankPlayersTeam(1);
    ShowRaceNews("Someone", "Vale Ring", 3, Rows());
    JudgeRace(3);
    // The second race starts from the 55 and 55 the first one left; 3rd at rank 1 costs 5 and 10.
    EXPECT_EQ(gRelBoss, 50) << "3rd with the best car";
    EXPECT_EQ(gRelFans, 45);
    EXPECT_EQ(Cash(), cash + 1000) << "no finish, no prize";
    EXPECT_EQ(Int("SELECT prizemoney FROM gamedata"), 1000);
}

TEST_F(RaceNews, APrizeThatCannotBeStoredLeavesCashAndTotalAndSaysSo) {
    NewCareerIn(5, 1);
    Finish(300000);
    const int cash = Cash();
    // Planted once the career is set up. ABORT undoes the refused statement but leaves its
    // transaction open, so cash already paid in it comes back only by a rollback.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE OF prizemoney ON gamedata BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ShowRaceNews("Ada Player", "Vale Ring", 1, Rows());
    JudgeRace(1);
    EXPECT_EQ(Cash(), cash) << "the cash goes back with the total";
    EXPECT_EQ(Int("SELECT prizemoney FROM gamedata"), 0);
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
}

} // namespace
