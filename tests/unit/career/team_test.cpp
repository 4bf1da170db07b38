// Team rows: clamped ratings, lookups, ranking and sorting by every code, and the writes.
#include <gtest/gtest.h>

#include "career/database_values.h"
#include "career/save_schema.h"
#include "career_fixture.h"

namespace {

// The database holds nothing but an empty team table. AddTeam writes to that table only, so a test
// calls SelectAll, or a lookup while there is no list yet, before it sees the rows.
class Teams : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
        db.Execute(kCreateTeamTable);
    }
    // id, name, nation, driver1, driver2, season points, handling, acceleration, top speed
    static void AddTeam(int id, const std::string &name, int nation, int d1, int d2, int pts, float h, float a,
                        float t) {
        // The fixed numbers come back in the tests: championships 1, career wins 2, career poles 3
        // and season podiums 7. Changing one here changes what they must expect.
        TStatement s = db.Prepare("INSERT INTO team VALUES (?1, ?2, ?3, 'Boss', ?4, ?5, 1, 2, 3, 4, ?6, 5, 6, 7, ?7, "
                                  "?8, ?9)");
        s.BindInt(1, id);
        s.BindText(2, name);
        s.BindInt(3, nation);
        s.BindInt(4, d1);
        s.BindInt(5, d2);
        s.BindInt(6, pts);
        s.BindDouble(7, h);
        s.BindDouble(8, a);
        s.BindDouble(9, t);
        db.Run(s);
    }
    // Needs an existing list, since it reads the optional without checking it.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const TTeamRef &t : *TTeam::list) {
            ids.push_back(t->id);
        }
        return ids;
    }
};

TEST_F(Teams, RatingsAreClampedIntoMinusTenToFive) {
    AddTeam(1, "A", 1, 1, 2, 0, 7.5f, -12.0f, 3.0f);
    AddTeam(2, "B", 1, 3, 4, 0, 5.0f, -10.0f, -0.5f);
    TTeam::SelectAll();
    ASSERT_EQ(TTeam::list->size(), 2u);
    const TTeam &a = *TTeam::list->at(0);
    const TTeam &b = *TTeam::list->at(1);
    // Clamping happens as the rows are selected: 7.5 becomes 5 and -12 becomes -10 in memory,
    // while values inside the range, such as 3, pass unchanged.
    EXPECT_FLOAT_EQ(a.handling, 5.0f);
    EXPECT_FLOAT_EQ(a.acceleration, -10.0f);
    EXPECT_FLOAT_EQ(a.topspeed, 3.0f);
    EXPECT_FLOAT_EQ(b.topspeed, -0.5f);
    EXPECT_EQ(a.statorder, 0);
    EXPECT_EQ(a.principal, "Boss");
    EXPECT_EQ(a.seasonpodiums, 7);
    // The file keeps what it had.
    EXPECT_FLOAT_EQ(GetDatabaseFloat("handling", "team", 1), 7.5f);
    EXPECT_NE(TakeLog().find("2 Teams Selected"), std::string::npos);
}

TEST_F(Teams, LookupsSelectOnlyWhenNoListWasEverMade) {
    EXPECT_EQ(TTeam::GetById(1), nullptr); // empty table: still no list
    // Selecting from an empty table leaves the list absent, not empty. That is why the lookup
    // further down selects again and finds the rows added since.
    EXPECT_FALSE(TTeam::list.has_value());
    AddTeam(1, "Veloran", 1, 1, 2, 0, 1, 1, 1);
    AddTeam(2, "Corvetti", 1, 3, 3, 0, 1, 1, 1);
    ASSERT_NE(TTeam::GetById(2), nullptr); // selects now
    EXPECT_EQ(TTeam::GetByName("Veloran")->id, 1);
    EXPECT_EQ(TTeam::GetByName("veloran"), nullptr);
    EXPECT_EQ(TTeam::GetTeamByDriverId(2)->id, 1);
    EXPECT_EQ(TTeam::GetTeamByDriverId(9), nullptr);
    EXPECT_EQ(TTeam::GetById(2)->GetDriverNumber(3), 1); // seated twice: the lead seat wins
    EXPECT_EQ(TTeam::GetById(1)->GetDriverNumber(2), 2);
    EXPECT_EQ(TTeam::GetById(1)->GetDriverNumber(3), 0);
    // An existing empty list is searched as it is.
    TTeam::list->clear();
    EXPECT_EQ(TTeam::GetById(1), nullptr);
}

TEST_F(Teams, SortCodesKeepEqualKeysInTheirOrder) {
    // The ids are added out of order, so table order differs from id order and a tie shows which
    // of the two was kept.
    AddTeam(4, "Delta", 3, 0, 0, 10, 3, 3, 3);
    AddTeam(2, "alpha", 1, 0, 0, 25, 5, 5, 5);
    AddTeam(3, "Bravo", 2, 0, 0, 10, 4, 4, 1);
    AddTeam(1, "Charlie", 1, 0, 0, 25, 2, 2, 2);
    struct Case {
        int code;
        std::vector<int> order;
    };
    const Case cases[] = {
        {11, {1, 2, 3, 4}}, // id
        {0, {3, 1, 4, 2}},  // name: capitals before small letters
        {1, {2, 1, 3, 4}},  // nation, ties in table order
        {2, {2, 1, 4, 3}},  // season points, most first, ties in table order
        {8, {2, 4, 3, 1}},  // rating sum 15, 9, 9, 6: ties in table order
    };
    for (const Case &c : cases) {
        // Selecting again puts the list back in table order. Otherwise ties would keep the order
        // of the case before: after the sort by name, nation 1 would come out as 1, 2 instead of
        // 2, 1.
        TTeam::SelectAll();
        TTeam::sortby = c.code;
        TTeam::SortList();
        EXPECT_EQ(Ids(), c.order) << "code " << c.code;
    }
}

TEST_F(Teams, StatOrderRanksByRatingSum) {
    for (int id = 1; id <= 12; ++id) {
        // 7 and 12 share no factor, so the twelve teams get the remainders 0 to 11 once each.
        // Ratings run from 0 to about 3.67, below the clamp at 5, and no two sums tie: id 5 gives
        // 35 % 12 = 11 and ranks first.
        const float r = static_cast<float>((id * 7) % 12) / 3.0f;
        AddTeam(id, "T" + std::to_string(id), 1, 0, 0, 0, r, r, r);
    }
    EXPECT_EQ(TTeam::UpdateStatOrderAll(), 0); // on an absent list: nothing
    TTeam::SelectAll();
    TTeam::UpdateStatOrderAll();
    // Ranking sorts the list itself and leaves the sort code at 8, so the position in the list and
    // statorder can be compared directly.
    EXPECT_EQ(TTeam::sortby, 8);
    float previous = 1e9f;
    for (size_t i = 0; i < TTeam::list->size(); ++i) {
        const TTeam &t = *TTeam::list->at(i);
        EXPECT_EQ(t.statorder, static_cast<int>(i) + 1);
        const float sum = t.handling + t.acceleration + t.topspeed;
        EXPECT_LE(sum, previous);
        previous = sum;
    }
}

TEST_F(Teams, WritesGoBackAndSeasonResetReloadsFirst) {
    AddTeam(1, "A", 1, 1, 2, 30, 1, 1, 1);
    AddTeam(2, "B", 1, 3, 4, 20, 1, 1, 1);
    TTeam::SelectAll();
    // The reference shares its row with the list, so changes made through it are what UpdateDbAll
    // writes.
    TTeamRef a = TTeam::GetById(1);
    a->driver2 = 21;
    a->careerwins = 9;
    a->name = "Renamed"; // not a column UpdateDb writes
    a->handling = 4.0f;
    TTeam::UpdateDbAll();
    EXPECT_EQ(GetDatabaseInt("driver2", "team", 1), 21);
    EXPECT_EQ(GetDatabaseInt("careerwins", "team", 1), 9);
    EXPECT_EQ(GetDatabaseString("name", "team", 1), "A");
    // Ratings are not written back, so a value clamped in memory cannot replace the one in the
    // database.
    EXPECT_FLOAT_EQ(GetDatabaseFloat("handling", "team", 1), 1.0f);

    TTeam::GetById(2)->championships = 99; // unsaved: dropped by the reload
    TTeam::ResetSeasonPointsAll();
    // Each row joins its four season columns into one text, so "0000" means that all four are
    // zero.
    EXPECT_EQ(Column("SELECT seasonpts || seasonwins || seasonpoles || seasonpodiums FROM team"),
              (std::vector<std::string>{"0000", "0000"}));
    // Back to the 1 that AddTeam stored: the reset selected the rows again before writing, so the
    // unsaved 99 was lost.
    EXPECT_EQ(GetDatabaseInt("championships", "team", 2), 1);
    EXPECT_EQ(GetDatabaseInt("careerpoles", "team", 2), 3);
}

TEST_F(Teams, PicturesComeFromTheModFolderAlone) {
    // A tiny PNG in the install folder only.
    const std::string png = std::string(KV_SOURCE_DIR) + "/data/Media/Teams/Team_1.png";
    dir_.MakeDir("app/Media/Teams");
    io::CopyFile(png, gAppLoc + "Media/Teams/Team_1.png");
    AddTeam(1, "A", 1, 1, 2, 0, 1, 1, 1);
    TTeam::SelectAll();
    EXPECT_NE(TTeam::list->at(0)->img, nullptr);
    gModLoc = dir_.Path("user/Mods/Red/");
    dir_.MakeDir("user/Mods/Red");
    // Pictures are loaded with the rows, so the new folder takes effect only on selecting again.
    // Once a mod folder is set, the copy in the install folder no longer serves as a fallback.
    TTeam::SelectAll();
    EXPECT_EQ(TTeam::list->at(0)->img, nullptr);
}

} // namespace
