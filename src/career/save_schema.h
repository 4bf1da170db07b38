#pragma once
// The tables of the three kinds of database file (template, career save, quick-race database),
// with their columns in the order that career creation inserts by position. The declared types
// are written exactly as the files have always had them ("FLOAT", "STRING"), so SQLite gives
// the columns the same affinities.
#include <array>
#include <string_view>

// The template's tables; their `id` is an ordinary column, not a key.
inline constexpr std::string_view kCreateNationTable =
    "CREATE TABLE nation (id INTEGER, name TEXT, tla TEXT, nationality TEXT)";
inline constexpr std::string_view kCreateTeamTable =
    "CREATE TABLE team (id INTEGER, name TEXT, nationality INTEGER, principal TEXT, driver1 INTEGER, "
    "driver2 INTEGER, championships INTEGER, careerwins INTEGER, careerpoles INTEGER, careerlaps INTEGER, "
    "seasonpts INTEGER, seasonwins INTEGER, seasonpoles INTEGER, seasonpodiums INTEGER, handling FLOAT, "
    "acceleration FLOAT, topspeed FLOAT)";
inline constexpr std::string_view kCreateTrackTable =
    "CREATE TABLE track (id INTEGER, name TEXT, nation INTEGER, length FLOAT, lapholder INTEGER, "
    "laprecord INTEGER, playerlaprecord INTEGER, climate INTEGER)";
inline constexpr std::string_view kCreateDriverTable =
    "CREATE TABLE driver (id INTEGER, name TEXT, nationality INTEGER, dob INTEGER, pob TEXT, "
    "careerraces INTEGER, careerpts INTEGER, championships INTEGER, careerwins INTEGER, careerpoles INTEGER, "
    "careerpodiums INTEGER, careerlaps INTEGER, seasonraces INTEGER, seasonpts INTEGER, seasonwins INTEGER, "
    "seasonpoles INTEGER, seasonpodiums INTEGER, qualifyingtime INTEGER, lastracetime INTEGER, kers INTEGER, "
    "skill FLOAT)";

// Career saves only.
inline constexpr std::string_view kCreateGameDataTable =
    "CREATE TABLE gamedata (id INTEGER PRIMARY KEY, day INTEGER, week INTEGER, year INTEGER, cash INTEGER, "
    "prizemoney INTEGER, gamblingmoney INTEGER, sponsormoney INTEGER, relboss INTEGER, relpitcrew INTEGER, "
    "relfans INTEGER, relfriends INTEGER)";
inline constexpr std::string_view kCreateHistoryTable =
    "CREATE TABLE history (id INTEGER PRIMARY KEY, year INTEGER, track INTEGER, driver TEXT, team TEXT, "
    "position INTEGER, time INTEGER, points INTEGER)";
inline constexpr std::string_view kCreateShopItemsTable =
    "CREATE TABLE shopitems (id INTEGER UNIQUE NOT NULL PRIMARY KEY, name STRING, itemtype INTEGER, "
    "value INTEGER, owned INTEGER, friendowned INTEGER)";

// Career saves and the quick-race database.
inline constexpr std::string_view kCreateOptionsTable =
    "CREATE TABLE options (id INTEGER PRIMARY KEY, difficulty INTEGER, laps INTEGER, view INTEGER, volfx FLOAT, "
    "volmusic FLOAT, keyleft INTEGER, keyright INTEGER, keyup INTEGER, keydown INTEGER, keypause INTEGER, "
    "keyinfo INTEGER, radio INTEGER, map INTEGER, fuel INTEGER, damage INTEGER, tyres INTEGER, version TEXT, "
    "keykers INTEGER, speedo INTEGER, kers INTEGER)";

// Run after every successful load of a career save; they fail harmlessly once the columns exist.
inline constexpr std::string_view kAddDriverLappedColumn = "ALTER TABLE driver ADD COLUMN iwaslapped INTEGER";
inline constexpr std::string_view kAddHistoryLappedColumn = "ALTER TABLE history ADD COLUMN iwaslapped INTEGER";
// 1 from the season's last race, stored, until the season's end (the titles, the prize) is: the
// day the race leaves is the same either way. An older save has it empty, so nothing is pending.
inline constexpr std::string_view kAddSeasonEndColumn = "ALTER TABLE gamedata ADD COLUMN seasonend INTEGER";
inline constexpr std::array<std::string_view, 3> kColumnsALoadAdds = {kAddDriverLappedColumn, kAddHistoryLappedColumn,
                                                                      kAddSeasonEndColumn};
