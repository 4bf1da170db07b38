// The contract offers between two seasons, the move they make, and the season's change of the
// computer-run grid: the cars' drift, the market and the promotion of the seatless driver.
#include "career/season/contract_offers.h"

#include <gtest/gtest.h>

#include "career/season/driver_market.h"
#include "career/season/hub_gadgets.h"
#include "career/season/team_drawing.h"
#include "season_fixture.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

namespace {

using seasontest::SeasonTest;

// The tests fix the standings in the save, force the random draws through `script`, and check the
// offers, the acceptance and the changes to the grid. An acceptance runs the whole chain: the
// seats, the market, then the zeroed figures of the new season; if it fails, the offers must stay
// open. Setup leaves a career in its second year with one race on every driver, the state of a
// season finished but not yet answered. Draws of 1..2 and 1..3 without a scripted value come out
// 1, which fails an offer's roll and makes a team pass in the market.
class Contracts : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        NewCareerIn(5, 1);
        gYear = 2;
        // Team standings: team t scores 100 - t, so team 1 ranks first and team 12 last.
        Sql("UPDATE team SET seasonpts = 100 - id");
        // One race for each of the 25 drivers: later tests read a sum of 25 as the old season
        // still standing and 0 as the new one begun.
        Sql("UPDATE driver SET seasonpts = 0, seasonraces = 1");
    }
    // The player placed `place`th in the championship of all 25 drivers.
    void PlacePlayer(int place) {
        // Points fall by one from 200 in id order, so no two drivers tie.
        int points = 200;
        int placed = 1;
        for (const std::string &id : Column("SELECT id FROM driver ORDER BY id")) {
            if (std::stoi(id) == kPlayerDriverId) {
                continue;
            }
            // The player takes the next points just before the driver who would have held the
            // place. For place 1 he gets 200 and the first of the others 199.
            if (placed == place) {
                Sql("UPDATE driver SET seasonpts = " + std::to_string(points--) + " WHERE id = 21");
            }
            Sql("UPDATE driver SET seasonpts = " + std::to_string(points--) + " WHERE id = " + id);
            ++placed;
        }
        // The 24 others leave `placed` at 25, so the loop never reaches the last place. There the
        // player gets 0, below the 177 of the driver ahead of him.
        if (place >= placed) {
            Sql("UPDATE driver SET seasonpts = 0 WHERE id = 21");
        }
    }
    static std::vector<int> Offered() {
        std::vector<int> ids;
        for (int i = 0; i < cmb_NewContract_Team->CountItems(); ++i) {
            ids.push_back(cmb_NewContract_Team->GetData(i));
        }
        return ids;
    }
    // The whole grid as one string, so that a single comparison before and after shows a change in
    // any team's seats.
    static std::string Seats() {
        return Column("SELECT group_concat(driver1 || '/' || driver2, ' ') FROM team").front();
    }
};

TEST_F(Contracts, TheLastPlacedPlayerIsOfferedOnlyTheTenthTeam) {
    PlacePlayer(25);
    EXPECT_EQ(OfferingTeams(), std::vector<int>{10});
    EXPECT_EQ(Drawn(1, 3), 0) << "no team is rolled for";
}

TEST_F(Contracts, TheChampionIsOfferedHisOwnTeamAndTheTenthEvenWithEveryRollFailing) {
    PlacePlayer(1);
    // Every roll of 1..3 comes out 1 and fails.
    EXPECT_EQ(OfferingTeams(), (std::vector<int>{5, 10}));
    EXPECT_EQ(Drawn(1, 3), 12) << "one roll for every team, his own included";
    // Each call rolls afresh, so twelve passing values are queued, one for each team.
    script[{1, 3}] = std::deque<int>(12, 2);
    std::vector<int> all;
    for (int id = 1; id <= 12; ++id) {
        all.push_back(id);
    }
    EXPECT_EQ(OfferingTeams(), all) << "every roll passing: every team, best placed first";
}

TEST_F(Contracts, TheScreenListsTheOffersByTeamIdAndShowsTheFirst) {
    PlacePlayer(25);
    SetUpScreen_NewContract(0);
    EXPECT_EQ(zel_ScreenName(), "screen_newcontract");
    EXPECT_EQ(Offered(), std::vector<int>{10});
    EXPECT_EQ(cmb_NewContract_Team->SelectedItem(), 0);
    // The rating shown follows the selected offer, not the player's present team.
    EXPECT_EQ(NewPlayerTeamRating1, TTeam::GetById(10)->handling);
    EXPECT_EQ(lbl_NewContract->GetText().find("Season 1 is over"), 0u) << "the season just finished";
}

TEST_F(Contracts, AMoveOnNormalTakesTheWeakerSeatAndStartsBossAndCrewAtFifty) {
    PlacePlayer(25);
    // Boss and crew start on either side of 50, so the reset shows in both; the fans' 70 must
    // survive the move.
    gRelBoss = 90;
    gRelPitCrew = 10;
    gRelFans = 70;
    SetUpScreen_NewContract(0);
    const int d1 = Int("SELECT driver1 FROM team WHERE id = 10");
    const int d2 = Int("SELECT driver2 FROM team WHERE id = 10");
    // Levels the two drivers of team 10, whose points from PlacePlayer differ, so that the tie
    // rule decides who leaves.
    Sql("UPDATE driver SET seasonpts = 1 WHERE id = " + std::to_string(d1));
    Sql("UPDATE driver SET seasonpts = 1 WHERE id = " + std::to_string(d2));
    // Every draw of 1..2 is 1: the market passes every team over.
    Button_NewContractAccept();
    EXPECT_EQ(TeamOf(kPlayerDriverId), 10);
    EXPECT_EQ(TeamOf(d2), 5) << "a tie replaces the second driver, who takes the player's old seat";
    EXPECT_EQ(TeamOf(d1), 10);
    EXPECT_EQ(gRelBoss, 50);
    EXPECT_EQ(gRelPitCrew, 50);
    EXPECT_EQ(gRelFans, 70);
    // Both values packed into one number, 50 * 1000 + 50, to show that the reset reached the save
    // as well as the game.
    EXPECT_EQ(Int("SELECT relboss * 1000 + relpitcrew FROM gamedata"), 50050);
    EXPECT_EQ(Int("SELECT sum(seasonpts) + sum(seasonraces) FROM driver"), 0) << "the new season starts";
    EXPECT_EQ(Int("SELECT sum(seasonpts) FROM team"), 0);
}

TEST_F(Contracts, StayingWritesNoSeatAndAcceptWithNothingChosenDoesNothing) {
    // Only the player scores, and his team-mate a point: a quiet market around his team.
    Sql("UPDATE driver SET seasonpts = 1000 WHERE id = 21");
    Sql("UPDATE driver SET seasonpts = 1 WHERE id = (SELECT driver2 FROM team WHERE id = 5)");
    gRelBoss = 90;
    SetUpScreen_NewContract(0);
    ASSERT_EQ(Offered(), (std::vector<int>{5, 10}));
    // An empty list leaves no team selected, the case in which Accept must change nothing.
    cmb_NewContract_Team->ClearItems();
    const std::string before = Seats();
    Button_NewContractAccept();
    EXPECT_EQ(zel_ScreenName(), "screen_newcontract");
    EXPECT_EQ(Seats(), before);
    EXPECT_EQ(Int("SELECT sum(seasonraces) FROM driver"), 25) << "nothing of the new season yet";

    SetUpScreen_NewContract(0);
    // The trigger adds a history row whenever a driver of team 5 changes. A seat changed and then
    // put back would look untouched at the end, but would leave its row here.
    Sql("CREATE TRIGGER watch AFTER UPDATE ON team WHEN NEW.id = 5 AND (OLD.driver1 <> NEW.driver1 OR "
        "OLD.driver2 <> NEW.driver2) BEGIN INSERT INTO history (year) VALUES (-1); END;");
    Button_NewContractAccept();
    EXPECT_EQ(Int("SELECT driver1 FROM team WHERE id = 5"), kPlayerDriverId);
    EXPECT_EQ(gRelBoss, 90) << "the boss knows him";
    EXPECT_EQ(Int("SELECT count(*) FROM history WHERE year = -1"), 0) << "no seat of his team was written";
    EXPECT_EQ(Int("SELECT sum(seasonraces) FROM driver"), 0);
}

TEST_F(Contracts, AFailureBetweenTheTwoSeatWritesLeavesBothSeatsAndSaysSo) {
    PlacePlayer(25);
    SetUpScreen_NewContract(0);
    // The refusal strikes the write to team 10, so a write already made to the player's old team
    // has to be undone with it.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE OF driver1, driver2 ON team WHEN NEW.id = 10 BEGIN "
        "SELECT RAISE(ABORT, 'locked'); END;");
    const std::string before = Seats();
    Button_NewContractAccept();
    EXPECT_EQ(Seats(), before);
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
    EXPECT_EQ(zel_ScreenName(), "screen_newcontract") << "the player may try again";
    EXPECT_EQ(gRelBoss, 50);
}

// Another program holds the save as the player accepts an offer, a move or a stay: the acceptance
// asks for the lock before it reads, is told once after that one wait, and leaves the save, the
// game and the screen on the offers still to be answered.
TEST_F(Contracts, AnAcceptanceUnderAnotherProgramsLockIsToldOnceAndLeavesTheOffers) {
    // Placed 25th, the player has only team 10 to choose, a move. As champion he has teams 5 and
    // 10, and the first shown is his own, a stay.
    for (const int place : {25, 1}) {
        SCOPED_TRACE(place == 25 ? "a move" : "a stay");
        PlacePlayer(place);
        gRelBoss = 90;
        gRelPitCrew = 10;
        SetUpScreen_NewContract(0);
        const std::vector<int> offered = Offered();
        const std::string seats = Seats();
        boxes.clear();
        {
            careertest::SaveReader other(db.Path(), kvtest::SaveLock::kWrite);
            // Without the lock really held, the acceptance would simply succeed and the test would
            // show nothing about waiting.
            ASSERT_TRUE(other.Held());
            // Counts the waits that ran out their full time. A second one would mean that the
            // acceptance went on to another statement after the first was refused.
            const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
            Button_NewContractAccept();
            EXPECT_EQ(waits.Count(), 1);
        }
        ASSERT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
        EXPECT_EQ(boxes[0].item, "contract: database is locked");
        EXPECT_EQ(zel_ScreenName(), "screen_newcontract");
        EXPECT_EQ(Offered(), offered);
        EXPECT_EQ(Seats(), seats);
        EXPECT_EQ(Int("SELECT sum(seasonraces) FROM driver"), 25) << "nothing of the new season";
        // 90 * 1000 + 10: neither the boss nor the crew was reset to 50.
        EXPECT_EQ(gRelBoss * 1000 + gRelPitCrew, 90010);
    }
}

TEST_F(Contracts, ACareerLeftOnTheOffersIsBetweenSeasonsUntilAccepted) {
    gDay = 1;
    gWeek = 1;
    // The check works from the loaded drivers, so a change to their rows in the save needs a
    // Reload before it counts; gYear below takes effect at once.
    Reload();
    EXPECT_TRUE(ContractPending());
    gYear = 1;
    EXPECT_FALSE(ContractPending()) << "the first season has no offers";
    gYear = 2;
    Sql("UPDATE driver SET seasonraces = 0");
    Reload();
    EXPECT_FALSE(ContractPending()) << "accepted: the season's figures are zeroed";
}

TEST(DriftRatings, AFullCarWithNoDriftLosesOneRatingToFour) {
    // The first three values are the drifts of handling, acceleration and top speed. The ratings
    // still add up to 15, over the limit of 14, so a fourth draw picks the one to cut: 2 is
    // acceleration.
    std::deque<int> script = {0, 0, 0, 2};
    sys::SetRandScript([&](int, int) {
        const int value = script.front();
        script.pop_front();
        return value;
    });
    const TeamRatings full = DriftRatings({5.0f, 5.0f, 5.0f});
    EXPECT_EQ(full.handling, 5.0f);
    EXPECT_EQ(full.acceleration, 4.0f);
    EXPECT_EQ(full.topspeed, 5.0f);
    // Three values only: at a total of 14 no fourth draw may come, as the queue would be empty.
    script = {0, 0, 0};
    const TeamRatings fourteen = DriftRatings({4.5f, 5.0f, 4.5f});
    EXPECT_EQ(fourteen.handling + fourteen.acceleration + fourteen.topspeed, 14.0f) << "14 is left alone";
    // Handling would fall from 1 to 0 and is lifted to the floor of 2.5; the other two rise by a
    // whole step.
    script = {-1, 1, 1};
    const TeamRatings low = DriftRatings({1.0f, 2.0f, 4.0f});
    EXPECT_EQ(low.handling, 2.5f);
    EXPECT_EQ(low.acceleration, 3.0f);
    EXPECT_EQ(low.topspeed, 5.0f);
    // The script function refers to the local queue, so it must be removed before the queue goes
    // out of scope.
    sys::SetRandScript(nullptr);
}

class Market : public Contracts {};

TEST_F(Market, TheDriftIsStoredWholeOrNotAtAll) {
    Sql("UPDATE team SET handling = 5, acceleration = 5, topspeed = 5");
    Reload();
    // 36 draws are twelve teams with three ratings each.
    script[{-1, 1}] = std::deque<int>(36, 0); // no drift, and the capped rating is the handling
    SetUpNewTeamStats();
    EXPECT_EQ(Column("SELECT DISTINCT handling || '/' || acceleration || '/' || topspeed FROM team"),
              std::vector<std::string>{"4.0/5.0/5.0"});
    // Refuses a driver's KERS, not a team's rating, so the ratings themselves could be written.
    // Had they been kept, the teams would read 3/4/4.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE OF kers ON driver WHEN NEW.id = 1 BEGIN "
        "SELECT RAISE(ABORT, 'locked'); END;");
    script[{-1, 1}] = std::deque<int>(36, -1); // every rating down a step, no cap
    SetUpNewTeamStats();
    EXPECT_EQ(Column("SELECT DISTINCT handling || '/' || acceleration || '/' || topspeed FROM team"),
              std::vector<std::string>{"4.0/5.0/5.0"})
        << "a failed KERS write takes the ratings back with it";
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
}

TEST_F(Market, AStrongTeamsWeakDriverSwapsWithABetterScorerBelowAndTheSeatlessDriverIsPromoted) {
    Sql("UPDATE driver SET seasonpts = 0");
    // The seats are read before the market runs, since the ids are needed afterwards to see who
    // moved.
    const int top1 = Int("SELECT driver1 FROM team WHERE id = 1");
    const int top2 = Int("SELECT driver2 FROM team WHERE id = 1");
    const int star = Int("SELECT driver1 FROM team WHERE id = 12");
    Sql("UPDATE driver SET seasonpts = 30 WHERE id = " + std::to_string(top1));
    // The second driver's 5 points are fewer than the 20 of the driver in team 12, which makes him
    // the one to swap; the first driver's 30 keep his seat.
    Sql("UPDATE driver SET seasonpts = 5 WHERE id = " + std::to_string(top2));
    Sql("UPDATE driver SET seasonpts = 20 WHERE id = " + std::to_string(star));
    // The player scored: the lowest placed driver is somebody else.
    Sql("UPDATE driver SET seasonpts = 10 WHERE id = 21");
    // Team 1 (first) draws 2 and trades; every other team draws 1 and passes.
    script[{1, 2}] = {2};
    SetUpNewTeams();
    EXPECT_EQ(TeamOf(star), 1);
    EXPECT_EQ(TeamOf(top2), 12);
    EXPECT_EQ(Int("SELECT driver2 FROM team WHERE id = 1"), star) << "the seat order: 30 before 20";

    const int seatless = Int("SELECT id FROM driver WHERE id NOT IN (SELECT driver1 FROM team) AND id NOT IN "
                             "(SELECT driver2 FROM team)");
    Reload();
    PromoteOrphanDriver();
    EXPECT_GT(TeamOf(seatless), 0) << "the seatless driver takes the lowest placed seat";
    // The promoted driver displaces another, so one driver is again without a seat.
    EXPECT_EQ(Int("SELECT count(*) FROM driver WHERE id NOT IN (SELECT driver1 FROM team) AND id NOT IN "
                  "(SELECT driver2 FROM team)"),
              1);
}

TEST_F(Market, ASeatNamingNoDriverIsSkipped) {
    Sql("UPDATE team SET driver2 = 999 WHERE id = 3");
    // Enough 2s for every team to want a trade, so the market has to get past the seat that names
    // no driver.
    script[{1, 2}] = std::deque<int>(40, 2);
    SetUpNewTeams();
    PromoteOrphanDriver();
    EXPECT_EQ(Int("SELECT driver2 FROM team WHERE id = 3"), 999);
}

} // namespace
