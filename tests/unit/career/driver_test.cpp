// Driver rows: seats from the team rows, names, every sort code, lookups and the writes.
#include <gtest/gtest.h>

#include "career/database_values.h"
#include "career/save_schema.h"
#include "career_fixture.h"
#include "support/text_count.h"

namespace {

class Drivers : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
        db.Execute(kCreateTeamTable);
        db.Execute(kCreateDriverTable);
        db.Execute(kAddDriverLappedColumn);
        db.Execute("INSERT INTO team (id, name, driver1, driver2) VALUES (1, 'Red', 3, 1)");
        db.Execute("INSERT INTO team (id, name, driver1, driver2) VALUES (2, 'Blue', 2, 2)");
    }
    struct Row {
        int id;
        std::string name;
        int seasonpts = 0, seasonwins = 0, seasonpodiums = 0, seasonpoles = 0;
        int qualifyingtime = 0, lastracetime = 0, iwaslapped = 0, careerpts = 0;
    };
    static void Add(const Row &r) {
        TStatement s = db.Prepare("INSERT INTO driver VALUES (?1, ?2, 7, 2445000, 'Town', 10, ?10, 1, 2, 3, 4, 5, 6, "
                                  "?3, ?4, ?6, ?5, ?7, ?8, 1, 6.5, ?9)");
        s.BindInt(1, r.id);
        s.BindText(2, r.name);
        s.BindInt(3, r.seasonpts);
        s.BindInt(4, r.seasonwins);
        s.BindInt(5, r.seasonpodiums);
        s.BindInt(6, r.seasonpoles);
        s.BindInt(7, r.qualifyingtime);
        s.BindInt(8, r.lastracetime);
        s.BindInt(9, r.iwaslapped);
        s.BindInt(10, r.careerpts);
        db.Run(s);
    }
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const TDriverRef &d : *TDriver::list) {
            ids.push_back(d->id);
        }
        return ids;
    }
};

TEST_F(Drivers, RowsTakeTheirSeatsAndNames) {
    Add({1, "Marcus Thornvale"});
    Add({2, "  Elias Brandtner "});
    Add({3, "Solo"});
    Add({4, "Ana Maria Lopes"});
    TDriver::SelectAll();
    TDriver::SelectAll(); // replaces, does not add
    ASSERT_EQ(TDriver::list->size(), 4u);
    EXPECT_NE(TakeLog().find("TDriver.SelectAll:4"), std::string::npos);
    struct Expect {
        std::string name, shortname;
        int team, number;
    };
    const Expect expected[] = {{"Marcus Thornvale", " Thornvale", 1, 2},
                               {"Elias Brandtner", "  Elias Brandtner ", 2, 1}, // seated twice: lead seat
                               {"Solo", "", 1, 1},
                               {"Ana Maria Lopes", " Maria Lopes", 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const TDriver &d = *TDriver::list->at(i);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(d.name, expected[i].name);
        EXPECT_EQ(d.shortname, expected[i].shortname);
        EXPECT_EQ(d.team, expected[i].team);
        EXPECT_EQ(d.drivernumber, expected[i].number);
        EXPECT_GE(d.randno, 1);
        EXPECT_LE(d.randno, 1000);
        EXPECT_EQ(d.kersfitted, 1);
        EXPECT_FLOAT_EQ(d.skill, 6.5f);
        EXPECT_EQ(d.pob, "Town");
        EXPECT_EQ(d.careerlaps, 5);
    }
}

// An unreadable team table once made every driver row query it again while the driver query
// was open; a table claiming endless rows must stop at the cap.
TEST_F(Drivers, UnreadableTeamsAreQueriedOnceAndRowsAreBounded) {
    db.Execute("DROP TABLE team");
    db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               std::to_string(kMaxCareerRows + 50) + ") INSERT INTO driver (id, name) SELECT i, 'Driver ' || i FROM n");
    TakeLog();
    TDriver::SelectAll();
    const std::string log = TakeLog();
    EXPECT_EQ(kvtest::CountOf(log, "TTeam.SelectAll"), 1);
    ASSERT_TRUE(TDriver::list);
    EXPECT_EQ(TDriver::list->size(), kMaxCareerRows);
    EXPECT_NE(log.find("the rest are skipped"), std::string::npos);
    EXPECT_EQ(TDriver::list->front()->team, 0);
}

TEST_F(Drivers, SortCodesOrderAsTheResultsAndStandingsNeed) {
    Add({1, "Cyd", 10, 1, 2, 0, 0, 5000, 0, 50});
    Add({2, "amy", 10, 2, 0, 0, 61000, 4000, 1, 80});
    Add({3, "Bea", 10, 1, 2, 0, 60000, 0, 0, 80});
    Add({4, "Bea", 12, 0, 0, 0, 0, 6000, 0, 10});
    struct Case {
        int code;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, {3, 4, 1, 2}},  // name, equal names keep their order
        {2, {4, 2, 1, 3}},  // points, then wins; 1 and 3 tie on everything
        {3, {1, 4, 3, 2}},  // laps down first, then race time; no time sorts last
        {5, {3, 2, 1, 4}},  // qualifying time; no time after, in id order
        {7, {2, 3, 1, 4}},  // career points
        {10, {1, 2, 3, 4}}, // unknown codes leave the list alone
        {11, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        TDriver::SelectAll();
        TDriver::sortby = c.code;
        TDriver::SortList();
        EXPECT_EQ(Ids(), c.order) << "code " << c.code;
    }
    // Descending is the exact reverse, ties included.
    TDriver::SelectAll();
    TDriver::sortby = 2;
    TDriver::SortList(false);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2, 4}));
    // Random order follows the numbers drawn at the select.
    TDriver::SelectAll();
    TDriver::sortby = 9;
    TDriver::SortList();
    for (size_t i = 1; i < TDriver::list->size(); ++i) {
        EXPECT_GE(TDriver::list->at(i - 1)->randno, TDriver::list->at(i)->randno);
    }
}

TEST_F(Drivers, LookupsAndReplayDrivers) {
    EXPECT_EQ(TDriver::GetDriverById(1), nullptr); // no rows: no list either
    EXPECT_FALSE(TDriver::list.has_value());
    Add({1, "Cyd"});
    Add({5, "Eve"});
    ASSERT_NE(TDriver::GetDriverById(5), nullptr); // loads the list
    EXPECT_EQ(TDriver::GetDriverByName("Eve")->id, 5);
    EXPECT_EQ(TDriver::GetDriverByName("eve"), nullptr);
    TDriverRef replay = TDriver::CreateReplayDriver(5, 2, " Ghost ");
    EXPECT_EQ(replay->randno, 0);
    EXPECT_EQ(replay->name, " Ghost ");
    EXPECT_EQ(TDriver::list->size(), 3u);
    EXPECT_EQ(TDriver::GetDriverById(5)->name, "Eve"); // the earlier one
    TDriver::list->clear();
    EXPECT_EQ(TDriver::GetDriverById(5), nullptr); // an empty list is not reloaded
}

TEST_F(Drivers, WritesCarryNumbersOnlyAndSeasonResetKeepsCareers) {
    Add({1, "Cyd", 10, 1, 2, 3, 60000, 5000, 2, 50});
    TDriver::SelectAll();
    TDriverRef d = TDriver::list->at(0);
    d->skill = 2.5f;
    d->careerwins = 7;
    d->name = "Changed";
    TakeLog();
    TDriver::UpdateDbAll();
    const std::string log = TakeLog();
    EXPECT_NE(log.find("skill = 2.50000000, iwaslapped = 2 WHERE id = 1"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(GetDatabaseFloat("skill", "driver", 1), 2.5f);
    EXPECT_EQ(GetDatabaseInt("careerwins", "driver", 1), 7);
    EXPECT_EQ(GetDatabaseString("name", "driver", 1), "Cyd");

    TDriver::ResetSeasonPointsAll();
    EXPECT_EQ(Column("SELECT seasonraces || seasonpts || seasonwins || seasonpoles || seasonpodiums || qualifyingtime "
                     "|| lastracetime || ':' || iwaslapped || ':' || careerpts FROM driver"),
              (std::vector<std::string>{"0000000:2:50"}));

    TDriver::list->clear();
    TakeLog();
    TDriver::UpdateDbAll(); // just the empty transaction
    EXPECT_EQ(TakeLog().find("Update: "), std::string::npos);
}

} // namespace
