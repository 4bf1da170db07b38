// The three kinds of database file hold exactly their tables and columns, in order; the shipped
// template holds a complete field of nations, teams, drivers and tracks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "career/career_creation.h"
#include "career/save_schema.h"
#include "career_fixture.h"
#include "platform/graphics.h"
#include "platform/resources.h"

namespace {

using Columns = std::vector<std::string>;
using Tables = std::map<std::string, Columns>;

// Compares database files with the column lists below, which are the expected layout in stored
// order. The tests open a copy of the shipped template, run the creation and load steps of a
// career or a quick race on it, and read the layout back from SQLite itself. Further tests query
// the template's rows for ids, ranges and links between tables, and load the picture that belongs
// to each nation and team. A column added to the game's tables has to be added here at the same
// position.
const Columns kNation = {"id", "name", "tla", "nationality"};
const Columns kTeam = {"id",           "name",          "nationality", "principal",     "driver1",
                       "driver2",      "championships", "careerwins",  "careerpoles",   "careerlaps",
                       "seasonpts",    "seasonwins",    "seasonpoles", "seasonpodiums", "handling",
                       "acceleration", "topspeed"};
const Columns kTrack = {"id", "name", "nation", "length", "lapholder", "laprecord", "playerlaprecord", "climate"};
const Columns kDriver = {
    "id",           "name",          "nationality", "dob",         "pob",           "careerraces",
    "careerpts",    "championships", "careerwins",  "careerpoles", "careerpodiums", "careerlaps",
    "seasonraces",  "seasonpts",     "seasonwins",  "seasonpoles", "seasonpodiums", "qualifyingtime",
    "lastracetime", "kers",          "skill"};
const Columns kOptions = {"id",       "difficulty", "laps",    "view",     "volfx",   "volmusic", "keyleft",
                          "keyright", "keyup",      "keydown", "keypause", "keyinfo", "radio",    "map",
                          "fuel",     "damage",     "tyres",   "version",  "keykers", "speedo",   "kers"};
const Columns kGameData = {"id",      "day",        "week",          "year",
                           "cash",    "prizemoney", "gamblingmoney", "sponsormoney",
                           "relboss", "relpitcrew", "relfans",       "relfriends"};
const Columns kHistory = {"id", "year", "track", "driver", "team", "position", "time", "points"};
const Columns kShop = {"id", "name", "itemtype", "value", "owned", "friendowned"};

// Takes its list by value, so the constant passed in stays as it is. The new name goes last
// because SQLite appends an added column after the existing ones.
Columns WithLapped(Columns c) {
    c.push_back("iwaslapped");
    return c;
}

class Schema : public careertest::CareerTest {
protected:
    // The map makes the order of tables irrelevant, while each column list is compared in cid
    // order. SQLite's own sqlite_sequence would be listed as well, so a table declared with
    // AUTOINCREMENT would break the comparison.
    static Tables ReadTables() {
        Tables tables;
        for (const std::string &name : Column("SELECT name FROM sqlite_master WHERE type='table'")) {
            tables[name] = Column("SELECT name FROM pragma_table_info('" + name + "') ORDER BY cid");
        }
        return tables;
    }
    // What career creation does to a copy of the template, as far as it shapes the file.
    static void MakeCareerTables() {
        db.Execute("BEGIN;");
        db.Execute(kCreateGameDataTable);
        // The values go in by position: day, week and year 1, cash 1000, no other money, all
        // relationships at 50. Twelve values fit only a table of twelve columns, so seasonend
        // cannot be part of the create statement; it comes with the load.
        db.Execute("INSERT INTO gamedata VALUES (1, 1, 1, 1, 1000, 0, 0, 0, 50, 50, 50, 50)");
        db.Execute(kCreateOptionsTable);
        // Id 0 lies outside the template's tracks 1 to 20, so it cannot collide with one. Nation
        // 61 is the row with the code ENG.
        db.Execute("INSERT INTO track VALUES (0, 'Test Track', 61, 4.000, 0, 0, 0, 1)");
        db.Execute("COMMIT;");
        db.Execute(kCreateHistoryTable);
        TShopItem::SetUpShopDatabase();
    }
    static void LoadCareer() { AddColumnsALoadAdds(); }
};

TEST_F(Schema, TheTemplateIsBuiltIntoTheGame) {
    const io::ResourceBytes embedded = io::FindResource("Inc/KRVN.db");
    ASSERT_TRUE(embedded.found);
    EXPECT_EQ(embedded.bytes.size(),
              static_cast<size_t>(io::FileSize(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db")));
}

TEST_F(Schema, EachKindOfFileHoldsExactlyItsTables) {
    OpenTemplateCopy("template.db");
    const Tables templateTables = {{"nation", kNation}, {"team", kTeam}, {"track", kTrack}, {"driver", kDriver}};
    EXPECT_EQ(ReadTables(), templateTables);

    OpenTemplateCopy("career.db");
    MakeCareerTables();
    // SQLite reports an error when a column is added twice, so a load has to cope with a file that
    // an earlier load already extended.
    LoadCareer();
    LoadCareer(); // a second load adds nothing
    Tables career = templateTables;
    career["driver"] = WithLapped(kDriver);
    Columns gameData = kGameData;
    gameData.push_back("seasonend");
    career["gamedata"] = gameData;
    career["options"] = kOptions;
    career["history"] = WithLapped(kHistory);
    career["shopitems"] = kShop;
    EXPECT_EQ(ReadTables(), career);
    EXPECT_EQ(Column("SELECT id FROM track WHERE id = 0"), (std::vector<std::string>{"0"}));

    // A quick race gets the options table and nothing else: no game data, history or shop, and its
    // driver table keeps the template's columns.
    OpenTemplateCopy("quickrace.db");
    db.Execute("BEGIN;");
    db.Execute(kCreateOptionsTable);
    db.Execute("COMMIT;");
    Tables quick = templateTables;
    quick["options"] = kOptions;
    EXPECT_EQ(ReadTables(), quick);
}

TEST_F(Schema, TheTemplateHoldsACompleteField) {
    OpenTemplateCopy();
    EXPECT_EQ(Column("SELECT count(*) FROM nation"), (std::vector<std::string>{"210"}));
    EXPECT_EQ(Column("SELECT count(DISTINCT nationality) FROM nation"), (std::vector<std::string>{"210"}));
    // Together with the row count of 210 this leaves no gap and no stray id: the nations are
    // numbered 1 to 210.
    EXPECT_EQ(Column("SELECT count(DISTINCT id) FROM nation WHERE id BETWEEN 1 AND 210"),
              (std::vector<std::string>{"210"}));
    EXPECT_EQ(Column("SELECT tla FROM nation WHERE id IN (61, 159, 203) ORDER BY id"),
              (std::vector<std::string>{"ENG", "SCO", "WAL"}));
    EXPECT_EQ(Column("SELECT id FROM team ORDER BY id"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    // Counts the offenders, so 0 means that no team has a rating outside 1 to 5.
    EXPECT_EQ(Column("SELECT count(*) FROM team WHERE handling NOT IN (1,2,3,4,5) OR acceleration NOT IN (1,2,3,4,5) "
                     "OR topspeed NOT IN (1,2,3,4,5)"),
              (std::vector<std::string>{"0"}));
    std::set<std::string> driverIds;
    for (const std::string &id : Column("SELECT id FROM driver")) {
        driverIds.insert(id);
    }
    // These three checks pin the ids down: 24 drivers between 1 and 25 with 21 absent means every
    // other number is taken.
    EXPECT_EQ(driverIds.size(), 24u);
    EXPECT_EQ(driverIds.count("21"), 0u);
    EXPECT_EQ(Column("SELECT min(id) || '-' || max(id) FROM driver"), (std::vector<std::string>{"1-25"}));
    // Every team seats two existing drivers, and every driver holds exactly one seat.
    std::multiset<std::string> seats;
    // UNION ALL keeps duplicates; a plain UNION would merge a driver seated twice into one row and
    // hide him from the count below. Twelve teams with two seats give 24 seats for 24 drivers.
    for (const std::string &seat : Column("SELECT driver1 FROM team UNION ALL SELECT driver2 FROM team")) {
        EXPECT_EQ(driverIds.count(seat), 1u) << seat;
        seats.insert(seat);
    }
    for (const std::string &id : driverIds) {
        EXPECT_EQ(seats.count(id), 1u) << id;
    }
    EXPECT_EQ(Column("SELECT count(*) FROM driver WHERE skill < 5.0 OR skill > 9.2 OR kers <> 0 OR seasonpts <> 0 "
                     "OR dob < 2440223 OR dob > 2448257 OR nationality NOT IN (SELECT id FROM nation)"),
              (std::vector<std::string>{"0"}));
    // Counts the good rows instead of the bad ones, so a missing track or an empty value also
    // shows, as a total below 20.
    EXPECT_EQ(Column("SELECT count(*) FROM track WHERE id BETWEEN 1 AND 20 AND length BETWEEN 3.0 AND 7.0 AND "
                     "climate BETWEEN 1 AND 3 AND laprecord = 0 AND nation IN (SELECT id FROM nation)"),
              (std::vector<std::string>{"20"}));
    EXPECT_EQ(Column("SELECT name FROM track WHERE id IN (1, 19, 20) ORDER BY id"),
              (std::vector<std::string>{"Bahrain", "Abu Dhabi", "India"}));
}

TEST_F(Schema, EveryNationAndTeamHasItsPicture) {
    OpenTemplateCopy();
    const std::string media = std::string(KV_SOURCE_DIR) + "/data/Media/";
    std::vector<std::string> flags = Column("SELECT id FROM nation");
    flags.push_back("0"); // shown for England, Scotland and Wales
    for (const std::string &id : flags) {
        const gfx::ImageRef flag = gfx::LoadImage(media + "Nations/NationIm_" + id + ".png");
        // Stops the test here, since the size checks below need a loaded image; the id in the
        // message tells which file is at fault.
        ASSERT_NE(flag, nullptr) << id;
        EXPECT_EQ(gfx::ImageWidth(flag), 60);
        EXPECT_EQ(gfx::ImageHeight(flag), 40);
    }
    for (const std::string &id : Column("SELECT id FROM team")) {
        const gfx::ImageRef team = gfx::LoadImage(media + "Teams/Team_" + id + ".png");
        ASSERT_NE(team, nullptr) << id;
        EXPECT_EQ(gfx::ImageWidth(team), 278);
        EXPECT_EQ(gfx::ImageHeight(team), 158);
    }
}

} // namespace
