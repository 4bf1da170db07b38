// The template database "Inc/KRVN.db": nations, teams, drivers and the season's tracks. Every
// career and the quick-race database start as a copy of it, and career creation inserts rows
// by position, so the tables are made from the game's own schema text.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "career/save_schema.h"
#include "career_data.h"

namespace career_data {

namespace {

// Builds a new SQLite file from a nation list read from disk and team, track and driver tables
// compiled into the program. WriteTemplateDatabase loads the nations first, because the other
// three tables refer to them by id and the compiled data only has their codes. It then replaces
// the old file, creates the tables and fills them through Insert inside one transaction. The flag
// `ok` carries a failure forward, so later inserts and the commit are skipped. Values are bound by
// position, so their order must follow the columns of the schema text.
struct DbCloser {
    void operator()(sqlite3 *c) const { sqlite3_close_v2(c); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// One row of nations.tsv. `tla` is the code by which teams, tracks and drivers find the nation's
// id.
struct Nation {
    int id;
    std::string name, tla, adjective;
};

struct DriverInfo {
    int id;
    const char *name;
    const char *nation;
    int year, month, day;
    const char *pob;
    // Kept within 5.0 to 9.2, the span that the made-up career results scale to 0..1.
    float skill;
};

struct TrackInfo {
    int id;
    const char *name;
    const char *nation;
    double length;
    int climate; // 1 rain possible, 2 rain unlikely, 3 sunny
};

// Drivers 1..20 and 22..25; 21 is kept free for the player.
const DriverInfo kDrivers[] = {
    {1, "Marcus Thorne", "ENG", 1982, 3, 14, "Lowestoft", 9.2f},
    {2, "Elias Brandtner", "AUT", 1985, 7, 2, "Leoben", 8.9f},
    {3, "Enzo Castiglio", "ITA", 1981, 11, 23, "Cremona", 8.8f},
    {4, "Pierre Vaudrelle", "FRA", 1986, 1, 9, "Chartres", 8.4f},
    {5, "Sven Lindqvard", "SWE", 1979, 5, 30, "Karlstad", 8.6f},
    {6, "Jari Koskimaa", "FIN", 1987, 9, 17, "Kuopio", 8.1f},
    {7, "Cal Wyndham", "AUS", 1984, 4, 6, "Ballarat", 8.0f},
    {8, "Diego Arrandel", "ARG", 1983, 12, 1, "Rosario", 7.6f},
    {9, "Julien Moreaux", "BEL", 1988, 6, 21, "Namur", 7.8f},
    {10, "Rafael Estrena", "ESP", 1980, 2, 27, "Albacete", 7.2f},
    {11, "Tobias Hellwig", "DEU", 1986, 10, 11, "Gotha", 7.4f},
    {12, "Niklas Obermaier", "DEU", 1989, 8, 4, "Passau", 6.9f},
    {13, "Kaito Sugimura", "JPN", 1985, 3, 3, "Shizuoka", 7.0f},
    {14, "Haruto Mineta", "JPN", 1990, 5, 15, "Kanazawa", 6.6f},
    {15, "Cody Ransford", "USA", 1978, 7, 28, "Tulsa", 6.8f},
    {16, "Ethan Barrow", "CAN", 1987, 11, 19, "Kelowna", 6.3f},
    {17, "Mateo Solvenza", "ESP", 1984, 9, 8, "Logrono", 6.5f},
    {18, "Alvaro Quintanel", "MEX", 1976, 1, 25, "Puebla", 6.0f},
    {19, "Bruno Teixedo", "BRA", 1983, 4, 12, "Campinas", 6.1f},
    {20, "Gustavo Lira", "BRA", 1989, 12, 30, "Londrina", 5.7f},
    {22, "Bence Hajduvar", "HUN", 1986, 2, 18, "Gyor", 5.8f},
    {23, "Tomasz Zielarski", "POL", 1972, 10, 5, "Torun", 5.4f},
    {24, "Rhys Penhallow", "WAL", 1980, 6, 9, "Aberystwyth", 5.5f},
    {25, "Hamish Dunlevie", "SCO", 1969, 8, 22, "Inverness", 5.0f},
};

// Named after the place part of the season's track files, in calendar order.
const TrackInfo kTracks[] = {
    {1, "Bahrain", "BHR", 5.38, 3},    {2, "Australia", "AUS", 5.27, 2}, {3, "Malaysia", "MYS", 5.51, 1},
    {4, "China", "CHN", 5.42, 2},      {5, "Spain", "ESP", 4.62, 3},     {6, "Monaco", "MCO", 3.32, 2},
    {7, "Turkey", "TUR", 5.31, 3},     {8, "Canada", "CAN", 4.33, 1},    {9, "Europe", "NLD", 4.24, 1},
    {10, "Britain", "GBR", 5.86, 1},   {11, "Germany", "DEU", 4.55, 2},  {12, "Hungary", "HUN", 4.36, 3},
    {13, "Belgium", "BEL", 7.0, 1},    {14, "Italy", "ITA", 5.76, 2},    {15, "Singapore", "SGP", 5.05, 1},
    {16, "Japan", "JPN", 5.78, 1},     {17, "Korea", "KOR", 5.59, 2},    {18, "Brasil", "BRA", 4.29, 1},
    {19, "Abu Dhabi", "ARE", 5.52, 3}, {20, "India", "IND", 5.11, 3},
};

// Julian Day Number of a Gregorian date.
int JulianDay(int year, int month, int day) {
    // 1 for January and February, otherwise 0. Those months count as the end of the previous year,
    // which puts the leap day last.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    // Months since March: March is 0, February is 11.
    const int m = month + 12 * a - 3;
    // (153 * m + 2) / 5 gives the days before month m: 0, 31, 61 and so on. For 14 March 1982, y
    // is 6782 and m is 0: 14 + 0 + 2475430 + 1695 - 67 + 16 - 32045 = 2445043.
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Appends one nation per tab-separated line, skipping empty lines and those starting with '#'. The
// caller passes an empty vector, since the final count covers all it holds.
bool ReadNations(const std::string &path, std::vector<Nation> &out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::stringstream fields(line);
        Nation n;
        std::string id, flag;
        std::getline(fields, id, '\t');
        std::getline(fields, n.name, '\t');
        std::getline(fields, n.tla, '\t');
        std::getline(fields, n.adjective, '\t');
        std::getline(fields, flag, '\t');
        // The first column must start with a number, as std::stoi throws otherwise.
        n.id = std::stoi(id);
        out.push_back(n);
    }
    return out.size() == 210;
}

bool Exec(sqlite3 *db, const std::string &sql) {
    char *error = nullptr;
    // SQLite allocates the message, so it is released with sqlite3_free; it can stay null, hence
    // the "?" when printing.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s in %s\n", error ? error : "?", sql.c_str());
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Binds each value in order (ints, floats or texts) and runs the insert.
struct Insert {
    // Borrowed, and used only to fetch error messages; the connection must outlive this object.
    sqlite3 *db;
    StmtPtr stmt;
    // SQLite numbers parameters from 1, so each binder increments before use.
    int index = 0;
    Insert(sqlite3 *d, const char *sql) : db(d) {
        sqlite3_stmt *raw = nullptr;
        sqlite3_prepare_v2(d, sql, -1, &raw, nullptr);
        stmt.reset(raw);
    }
    Insert &Int(long long v) {
        sqlite3_bind_int64(stmt.get(), ++index, v);
        return *this;
    }
    Insert &Real(double v) {
        sqlite3_bind_double(stmt.get(), ++index, v);
        return *this;
    }
    Insert &Text(const std::string &v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries built from the tables' char
        // pointers may be passed.
        sqlite3_bind_text(stmt.get(), ++index, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    // Leaves the statement ready for the next row, whether or not this one went in: one Insert
    // serves a whole table.
    bool Run() {
        const int rc = sqlite3_step(stmt.get());
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
        index = 0;
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "sqlite insert: %s\n", sqlite3_errmsg(db));
        }
        return rc == SQLITE_DONE;
    }
};

} // namespace

// Both folders need their trailing separator. The nations are checked before the old database is
// removed, so an incomplete list leaves that file in place.
bool WriteTemplateDatabase(const std::string &dataRoot, const std::string &toolDir) {
    std::vector<Nation> nations;
    if (!ReadNations(toolDir + "nations.tsv", nations)) {
        std::fprintf(stderr, "nations.tsv must hold 210 nations\n");
        return false;
    }
    std::map<std::string, int> nationId;
    for (const Nation &n : nations) {
        nationId[n.tla] = n.id;
    }
    // Turns a code into its row id. An unknown code ends the program with status 1 instead of
    // storing a wrong reference.
    const auto nation = [&](const char *tla) {
        const auto it = nationId.find(tla);
        if (it == nationId.end()) {
            std::fprintf(stderr, "no nation %s\n", tla);
            std::exit(1);
        }
        return it->second;
    };

    const std::string path = dataRoot + "Inc/KRVN.db";
    // The tables are created in an empty database. The result is ignored because the file may not
    // exist yet.
    std::remove(path.c_str());
    sqlite3 *raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        // sqlite3_open can hand back a connection even when it fails, and it must still be closed.
        sqlite3_close(raw);
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return false;
    }
    DbPtr db(raw);
    // The page size must be set before anything is written, and the journal mode before BEGIN, as
    // it cannot change inside a transaction.
    bool ok = Exec(db.get(), "PRAGMA page_size = 4096") && Exec(db.get(), "PRAGMA journal_mode = DELETE") &&
              Exec(db.get(), "BEGIN") && Exec(db.get(), std::string(kCreateNationTable)) &&
              Exec(db.get(), std::string(kCreateTeamTable)) && Exec(db.get(), std::string(kCreateTrackTable)) &&
              Exec(db.get(), std::string(kCreateDriverTable));
    {
        Insert insert(db.get(), "INSERT INTO nation VALUES (?, ?, ?, ?)");
        for (const Nation &n : nations) {
            ok = ok && insert.Int(n.id).Text(n.name).Text(n.tla).Text(n.adjective).Run();
        }
    }
    {
        // The zeros fill columns that start empty; the last three placeholders take the
        // performance ratings.
        Insert insert(db.get(), "INSERT INTO team VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?)");
        for (const TeamInfo &t : Teams()) {
            ok = ok && insert.Int(t.id)
                           .Text(t.name)
                           .Int(nation(t.nation))
                           .Text(t.principal)
                           .Int(t.driver1)
                           .Int(t.driver2)
                           .Real(t.handling)
                           .Real(t.acceleration)
                           .Real(t.topspeed)
                           .Run();
        }
    }
    {
        Insert insert(db.get(), "INSERT INTO track VALUES (?, ?, ?, ?, 0, 0, 0, ?)");
        for (const TrackInfo &t : kTracks) {
            ok = ok && insert.Int(t.id).Text(t.name).Int(nation(t.nation)).Real(t.length).Int(t.climate).Run();
        }
    }
    {
        Insert insert(db.get(), "INSERT INTO driver VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, "
                                "0, ?)");
        for (const DriverInfo &d : kDrivers) {
            // A career of their own: seasons raced since the age of 22, results growing with skill.
            const int seasons = std::max(1, 2010 - d.year - 22);
            // At least one season counts: a driver born in 1990 gives -2, raised to 1, so 17
            // races.
            const int races = seasons * 17;
            const float talent = (d.skill - 5.0f) / 4.2f; // 0..1
            // Squaring makes wins fall faster than skill: half the talent brings a quarter of the
            // wins. Driver 1 has 6 seasons, 102 races and talent 1, so 12.24 becomes 12.
            const int wins = static_cast<int>(races * 0.12f * talent * talent);
            // Podiums include the wins, so they never fall below them and the subtraction for
            // points stays non-negative. Driver 1: 24 + 8 = 32.
            const int podiums = wins * 2 + static_cast<int>(races * 0.08f * talent);
            const int poles = static_cast<int>(wins * 0.9f);
            // Ten per win, seven per other podium, and a share for the remaining races. Driver 1:
            // 120 + 140 + 153 = 413.
            const int points = wins * 10 + (podiums - wins) * 7 + static_cast<int>(races * 1.5f * talent);
            // Whole division: driver 1 gets 6 / 4 = 1 title, driver 2 with 3 seasons gets none.
            const int titles = d.skill >= 8.8f ? seasons / 4 : 0;
            // Skill is rounded to tenths and divided as a double, so 9.2f is stored as 9.2 and not
            // as the widened float 9.1999998.
            ok = ok && insert.Int(d.id)
                           .Text(d.name)
                           .Int(nation(d.nation))
                           .Int(JulianDay(d.year, d.month, d.day))
                           .Text(d.pob)
                           .Int(races)
                           .Int(points)
                           .Int(titles)
                           .Int(wins)
                           .Int(poles)
                           .Int(podiums)
                           .Real(static_cast<double>(static_cast<int>(d.skill * 10.0f + 0.5f)) / 10.0)
                           .Run();
        }
    }
    // VACUUM cannot run inside a transaction, so it follows COMMIT. After an earlier failure
    // neither runs, and closing the connection rolls the open transaction back.
    ok = ok && Exec(db.get(), "COMMIT") && Exec(db.get(), "VACUUM");
    if (ok) {
        std::printf("wrote %s\n", path.c_str());
    }
    return ok;
}

} // namespace career_data
