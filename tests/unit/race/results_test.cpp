// The results screen's table in a race, in practice and in qualifying, and the points of a
// finishing place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "locale/locale.h"
#include "race/hud/race_panels.h"
#include "race/session/results.h"
#include "session_fixture.h"
#include "unit/zel/zel_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

using sessiontest::SessionTest;

// Checks the results table that BuildRaceInfoTable makes from the global car list and track, and
// the points GetPositionPoints gives for a place. A test sets track->racestatus, fills TCar::list
// through AddCar and compares columns of the returned table. gMyDriverId has to be set before the
// cars are added, because AddCar reads it to mark the player's car. The second fixture,
// ResultsScreen, makes real gadgets and checks that UpdateRaceInfoTable carries the same table
// into them and leaves the rows alone when nothing in it has changed.
class Results : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Only team 1 is made here, so a driver whose team is 0 is expected to show an empty team
        // cell.
        TTeam::Create(1, "Red Team", 1, "Boss", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
        // The list is an optional; it must hold a list, even an empty one, before AddCar
        // dereferences it.
        TCar::list.emplace();
    }
    // Cars take their places in the order they are added, so the calls lay out the running order
    // before any sorting. The returned reference stays good when the list is sorted, since the
    // list holds shared pointers and the car itself does not move.
    TCar &AddCar(int id, int laps = 0, int raceTime = 0, int lapsDown = 0) {
        auto car = std::make_shared<TCar>();
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->id = id;
        car->mydriver->name = "Driver " + std::to_string(id);
        // Drivers 1 and 2 are in Red Team; driver 3 and up get team 0 and so no team name.
        car->mydriver->team = id <= 2 ? 1 : 0;
        car->mydriver->lastracetime = raceTime;
        car->mydriver->iwaslapped = lapsDown;
        car->lapscomplete = laps;
        car->controller = id == gMyDriverId ? 1 : 0;
        // Read before the push, so the first car gets place 1 and the second place 2.
        car->position = static_cast<int>(TCar::list->size()) + 1;
        TCar::list->push_back(car);
        return *car;
    }
    // Gives one cell per row, top to bottom, so a test can compare row order and content at once.
    // A table without rows gives an empty vector; the column must be one a row has, 0 to 4 here.
    static std::vector<std::string> ColumnOf(const RaceInfoTable &t, size_t column) {
        std::vector<std::string> cells;
        for (const ResultCells &row : t.rows)
            cells.push_back(row[column]);
        return cells;
    }
};

TEST(PositionPoints, ComeFromTheTuningTableForPlacesOneToTwentyFour) {
    // Each slot holds 100 plus its own index, so a lookup that is off by one gives a wrong number:
    // place 11 must give 111, not 110 or 112. Slot 0 holds 100 as well, which shows that place 0
    // is refused and not merely read as zero.
    for (int position = 0; position < static_cast<int>(pointsaward.size()); ++position)
        pointsaward[static_cast<size_t>(position)] = 100 + position;
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 101}, {11, 111}, {24, 124}, {25, 0}};
    for (const auto &[position, points] : cases)
        EXPECT_EQ(GetPositionPoints(position), points) << position;
    // The reset empties the award table, so even first place is worth nothing, and the made-up
    // awards above are gone afterwards.
    ResetGameMode();
    EXPECT_EQ(GetPositionPoints(1), 0) << "no tuning file read";
}

// The cars are added in an order unlike the expected one, so the result can only come from
// sorting: finishers by time, then cars by laps down, then the car without a time, and the wreck
// last.
TEST_F(Results, ARaceListsFinishersByTimeThenLappedCarsThenCarsStillRunningOrWrecked) {
    track->racestatus = CRACE_RUNNING;
    gMyDriverId = 2;
    AddCar(4);                 // still running, ahead on the road
    AddCar(1, 3, 185000);      // finished
    AddCar(2, 3, 183456);      // the player, finished first
    AddCar(3, 2, 190000, 1);   // one lap down
    AddCar(5, 1, 191000, 2);   // two laps down
    AddCar(6).damage = 100.0f; // wrecked: out for good
    const RaceInfoTable table = BuildRaceInfoTable();

    EXPECT_EQ(table.title, GetLocaleText("Finish"));
    EXPECT_EQ(table.heading0, GetLocaleText("tla_Position"));
    EXPECT_EQ(table.heading4, GetLocaleText("tla_Points"));
    EXPECT_EQ(ColumnOf(table, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(ColumnOf(table, 1),
              (std::vector<std::string>{"Driver 2", "Driver 1", "Driver 3", "Driver 5", "Driver 4", "Driver 6"}));
    EXPECT_EQ(ColumnOf(table, 2), (std::vector<std::string>{"Red Team", "Red Team", "", "", "", ""}));
    // 183456 ms is 3 minutes, 3 seconds and 456 ms, hence 03:03:456. Lapped cars show how many
    // laps they are down in place of their own time, with the singular word for one lap and the
    // plural for two.
    EXPECT_EQ(ColumnOf(table, 3),
              (std::vector<std::string>{"03:03:456", "03:05:000", "+1 " + GetLocaleText("Lap"),
                                        "+2 " + GetLocaleText("Laps"), "", GetLocaleText("tla_DidNotFinish")}))
        << "a car still running has no time yet; a wrecked one says so in the time column only";
    // Lapped cars still score by place, here 15 and 12, while the running car and the wreck get an
    // empty cell.
    EXPECT_EQ(ColumnOf(table, 4), (std::vector<std::string>{"25", "18", "15", "12", "", ""}));
    EXPECT_EQ(table.selected, 0);
    EXPECT_EQ(table.replayAlpha, 1.0f);
    // The list is left in result order with places renumbered.
    EXPECT_EQ(CarDrivers(), (std::vector<int>{2, 1, 3, 5, 4, 6}));
    // Driver 4 was added first with place 1 and must now hold place 5, so the places are written
    // back to the cars and not just shown.
    for (size_t i = 0; i < TCar::list->size(); ++i)
        EXPECT_EQ((*TCar::list)[i]->position, static_cast<int>(i) + 1);
    // The first build sorted the list and renumbered it, so this one starts from changed input and
    // still has to agree.
    EXPECT_EQ(BuildRaceInfoTable().rows, table.rows) << "a second refresh gives the same table";
}

TEST_F(Results, OnlineThereIsNoReplayAndTheQualifyingRaceGivesNoPoints) {
    track->racestatus = CRACE_RUNNING;
    AddCar(1, 1, 80000);
    netstatus = 1;
    // With this hook answering 1, the car's finishing time is still listed but its points cell
    // stays empty, although it is in first place.
    GetCarHooks().onlineQualifying = [] { return 1; };
    RaceInfoTable table = BuildRaceInfoTable();
    EXPECT_EQ(table.replayAlpha, 0.5f);
    EXPECT_EQ(ColumnOf(table, 3), std::vector<std::string>{"01:20:000"});
    EXPECT_EQ(ColumnOf(table, 4), std::vector<std::string>{""});
    // The car is still in the list, yet on the grid no rows are built; only the replay button's
    // alpha is worked out.
    track->racestatus = CRACE_GRID;
    table = BuildRaceInfoTable();
    EXPECT_EQ(table.replayAlpha, 0.5f) << "also on the grid";
    EXPECT_TRUE(table.rows.empty());
}

TEST_F(Results, PracticeListsThePlayersLapsAndSelectsTheLatestFastest) {
    track->racestatus = CRACE_PRACTICE;
    gMyDriverId = 1;
    // Another driver stands first in the list, so taking the front car instead of the player's
    // would show up as wrong rows.
    AddCar(3);
    TCar &mine = AddCar(1);
    RaceInfoTable table = BuildRaceInfoTable();
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.selected, -1) << "no lap, no selection";

    // Lap times are kept as strings of milliseconds in the order driven. Laps 2 and 3 tie at
    // 82000, and the later one, row 2, is the one to be selected.
    mine.mydriver->l_laptimes = {"83000", "82000", "82000"};
    table = BuildRaceInfoTable();
    EXPECT_EQ(table.title, GetLocaleText("Practice"));
    EXPECT_EQ(table.heading0, GetLocaleText("Lap"));
    EXPECT_EQ(table.heading4, "");
    EXPECT_EQ(ColumnOf(table, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ColumnOf(table, 2), (std::vector<std::string>{"Red Team", "Red Team", "Red Team"}));
    EXPECT_EQ(ColumnOf(table, 3), (std::vector<std::string>{"01:23:000", "01:22:000", "01:22:000"}));
    EXPECT_EQ(table.selected, 2);
}

TEST_F(Results, QualifyingListsBestLapsWithCarsWithoutALapLast) {
    track->racestatus = CRACE_QUALIFYING;
    gMyDriverId = 9; // not among the cars: the first row is selected
    // Added first and without a best lap, to show that a missing time is not sorted as the fastest
    // one.
    AddCar(1);
    AddCar(2).bestlaptime = 81500;
    AddCar(3).bestlaptime = 80250;
    const RaceInfoTable table = BuildRaceInfoTable();
    EXPECT_EQ(table.title, GetLocaleText("Qualifying"));
    EXPECT_EQ(ColumnOf(table, 1), (std::vector<std::string>{"Driver 3", "Driver 2", "Driver 1"}));
    EXPECT_EQ(ColumnOf(table, 3), (std::vector<std::string>{"01:20:250", "01:21:500", ""}));
    EXPECT_EQ(ColumnOf(table, 4), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(table.selected, 0);
}

// The list exists but is empty here. The selection must then be -1, unlike in qualifying, where a
// player who is not found falls back to row 0.
TEST_F(Results, WithoutCarsTheTableStaysEmpty) {
    for (int status : {CRACE_RUNNING, CRACE_PRACTICE, CRACE_QUALIFYING}) {
        track->racestatus = status;
        const RaceInfoTable table = BuildRaceInfoTable();
        EXPECT_TRUE(table.rows.empty()) << status;
        EXPECT_EQ(table.selected, -1) << status;
    }
}

} // namespace

namespace {

// The results screen's own gadgets, made on a panel as the skin lays them out.
class ResultsScreen : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        ResetTrackHooks();
        ResetCarState();
        track = TTrack::CreateWithTileSet(nullptr);
        zel_TPanel *panel = zel_CreatePanel("pan_raceinfo", 0, 0, 600, 400, nullptr);
        tbl_RaceInfo = zel_CreateTable("tbl_info", 10, 40, 300, "Skin_Pos", 40, nullptr, 0, 18, 1, panel);
        // The table is created with one column; these four make five, one for each cell of a
        // result row.
        for (int width : {200, 150, 100, 50})
            tbl_RaceInfo->AddColumn(width, "");
        lbl_RaceInfo_Title = zel_CreateLabel("lbl_title", "", 10, 10, 200, 20, 0, 0, panel);
        btn_RaceInfoReplay = zel_CreateButton("btn_replay", "", 10, 360, 80, 20, panel);
        // The hook reads the fixture's member, so a test goes online by setting netstatus. It
        // captures this, which is why TearDown resets the hooks.
        GetTrackHooks().netstatus = [this] { return netstatus; };
        gMyDriverId = 2;
        TCar::list.emplace();
        for (int id : {1, 2}) {
            auto car = std::make_shared<TCar>();
            car->mydriver = std::make_shared<TDriver>();
            car->mydriver->id = id;
            car->mydriver->name = "Driver " + std::to_string(id);
            car->position = id;
            // Driver 1 gets 89000 and driver 2, the player, 88000: the player is second in the
            // list but faster, so a refresh has to reorder them.
            car->bestlaptime = 90000 - 1000 * id;
            TCar::list->push_back(car);
        }
    }
    // The gadget globals point at this test's own gadgets and are cleared so that nothing later
    // reaches them.
    void TearDown() override {
        tbl_RaceInfo = nullptr;
        lbl_RaceInfo_Title = nullptr;
        btn_RaceInfoReplay = nullptr;
        track.reset();
        ResetCarState();
        ResetTrackHooks();
        ZelTest::TearDown();
    }
    int netstatus = 0;
};

TEST_F(ResultsScreen, ARefreshReplacesTheRowsTitleAndHeadingsAndSelectsThePlayer) {
    GetCarHooks().compare = sessiontest::CompareCars;
    track->racestatus = CRACE_QUALIFYING;
    UpdateRaceInfoTable();
    UpdateRaceInfoTable();
    ASSERT_EQ(tbl_RaceInfo->CountItems(), 2) << "each refresh starts from an empty table";
    EXPECT_EQ(tbl_RaceInfo->GetAllText(0), (std::vector<std::string>{"1", "Driver 2", "", "01:28:000", ""}));
    EXPECT_EQ(tbl_RaceInfo->SelectedItem(), 0);
    EXPECT_EQ(lbl_RaceInfo_Title->GetText(), GetLocaleText("Qualifying"));
    EXPECT_EQ(tbl_RaceInfo->gColumns[0]->gHeading, GetLocaleText("tla_Position"));
    EXPECT_EQ(tbl_RaceInfo->gColumns[4]->gHeading, "");
    EXPECT_EQ(btn_RaceInfoReplay->gAlpha, 1.0f);

    // On the grid only the replay button changes.
    netstatus = 1;
    track->racestatus = CRACE_GRID;
    UpdateRaceInfoTable();
    EXPECT_EQ(btn_RaceInfoReplay->gAlpha, 0.5f);
    // The two rows from qualifying stay, although the table built for the grid has none.
    EXPECT_EQ(tbl_RaceInfo->CountItems(), 2);
    ResetCarHooks();
}

} // namespace

namespace {

// Laps end far more often than the table's content changes: a refresh that finds the screen
// showing the same table leaves it (the player's picked row stays), any change rebuilds it.
TEST_F(ResultsScreen, ARefreshRebuildsTheTableOnlyWhenItsContentChanged) {
    struct Case {
        const char *change;
        std::function<void()> apply;
        bool rebuilt;
    };
    // Refreshes sort the list, so cars are found by their drivers.
    const auto driver = [](int id) -> TCar & {
        // Falls back to the front car only so that there is something to return; the ids asked
        // for, 1 and 2, are both in the list.
        for (const TCarRef &car : *TCar::list)
            if (car->mydriver->id == id)
                return *car;
        return *TCar::list->front();
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the player's best lap", [&] { driver(2).bestlaptime = 87000; }, true},
        {"the order", [&] { driver(1).bestlaptime = 80000; }, true},
        {"the session, so title and headings", [] { track->racestatus = CRACE_RUNNING; }, true},
    };
    GetCarHooks().compare = sessiontest::CompareCars;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        track->racestatus = CRACE_QUALIFYING;
        driver(1).bestlaptime = 89000;
        driver(2).bestlaptime = 88000;
        // Emptying the table forces the next refresh to fill it and select the player. Without
        // this, the case after "nothing" would find unchanged content and keep row 1 selected.
        tbl_RaceInfo->ClearItems();
        UpdateRaceInfoTable();
        ASSERT_EQ(tbl_RaceInfo->SelectedItem(), 0) << "the player's row";
        // Picks the row that is not the player's, so a kept selection can be told from a fresh
        // one.
        tbl_RaceInfo->SelectItem(1);
        // Kept only to compare addresses: the same item afterwards means the rows were not made
        // again. It must not be dereferenced after the refresh, which may have freed the row.
        const zel_TTableItem *firstRow = tbl_RaceInfo->gItems[0].get();
        c.apply();
        UpdateRaceInfoTable();
        const RaceInfoTable expected = BuildRaceInfoTable();
        ASSERT_EQ(tbl_RaceInfo->CountItems(), static_cast<int>(expected.rows.size()));
        for (int row = 0; row < tbl_RaceInfo->CountItems(); ++row)
            EXPECT_EQ(tbl_RaceInfo->GetAllText(row),
                      std::vector<std::string>(expected.rows[static_cast<size_t>(row)].begin(),
                                               expected.rows[static_cast<size_t>(row)].end()));
        EXPECT_EQ(lbl_RaceInfo_Title->GetText(), expected.title);
        EXPECT_EQ(tbl_RaceInfo->gColumns[4]->gHeading, expected.heading4);
        if (c.rebuilt) {
            // Not a fixed 0: once driver 1 has the faster lap, the player's row is 1.
            EXPECT_EQ(tbl_RaceInfo->SelectedItem(), expected.selected) << "the player's row again";
        } else {
            EXPECT_EQ(tbl_RaceInfo->SelectedItem(), 1) << "the row the player picked";
            EXPECT_EQ(tbl_RaceInfo->gItems[0].get(), firstRow) << "the rows were made again";
        }
    }
    ResetCarHooks();
}

} // namespace
