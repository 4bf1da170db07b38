#pragma once
// A driver: one row of table `driver` in memory, plus what a race session adds to it. Cars hold
// the very row objects of the list, so what a race writes into a car's driver is written back by
// UpdateDbAll.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/kept_rows.h"

class TDriver;
using TDriverRef = std::shared_ptr<TDriver>;

class TDriver {
public:
    int randno = 0; // 1..1000, drawn whenever the row is read; key of the random order
    int id = 0;     // 21 is the player's driver in every career
    std::string name;
    std::string shortname; // from the first space of the name to its end, the space included
    int team = 0;          // id of the team whose seat the driver holds, 0 when seatless
    int drivernumber = 0;  // 1 lead seat, 2 second seat, 0 seatless
    int nationality = 0;
    int dob = 0; // Julian Day Number
    std::string pob;
    float skill = 0.0f;
    int careerraces = 0;
    int careerpts = 0;
    int championships = 0;
    int careerwins = 0;
    int careerpoles = 0;
    int careerpodiums = 0;
    int careerlaps = 0;
    int seasonraces = 0;
    int seasonpts = 0;
    int seasonwins = 0;
    int seasonpoles = 0;
    int seasonpodiums = 0;
    int qualifyingtime = 0; // ms; 0 or less: no time
    int lastracetime = 0;   // ms; 0 or less: no time
    int iwaslapped = 0;
    int kersfitted = 0;
    std::vector<std::string> l_laptimes; // decimal ms of each completed lap; never stored

    // Absent until the first row is made; afterwards emptied and refilled by each select.
    static std::optional<std::vector<TDriverRef>> list;
    static int sortby;

    virtual ~TDriver() = default;
    // Codes: 0 name, 1 nation, 2 season standings, 3 race result, 5 qualifying time, 7 career
    // points, 9 random; any other code leaves the order alone.
    virtual int Compare(const TDriver &other) const;
    // The writes answer SQLITE_OK, or the code of the failed write; the rows of an `...All`
    // are one transaction, kept whole or not at all.
    virtual int UpdateDb();
    virtual int ResetSeasonPoints();

    static int SelectAll();
    // The list may hold rows that differ from the file: a transaction that sent writes was given
    // up since it was last read (a session's points counted into it, then undone), and reading it
    // again was refused or is still to come. Its rows are read again before any is written back
    // whole; until then UpdateDb refuses to write them.
    static bool Stale();
    // The list as it stands, put back as it was when what changed it was not stored.
    using Kept = KeptRows<TDriver>;
    static Kept Keep();
    static void PutBack(const Kept &kept);
    // Takes its seat from TTeam.list (selecting teams when no team list was ever made).
    static int Create(int id, std::string_view name, int nationality, int dob, std::string_view pob, int careerraces,
                      int careerpts, int championships, int careerwins, int careerpoles, int careerpodiums,
                      int careerlaps, int seasonraces, int seasonpts, int seasonwins, int seasonpoles,
                      int seasonpodiums, int qualifyingtime, int lastracetime, int kers, float skill, int iwaslapped);
    static TDriverRef CreateReplayDriver(int id, int team, std::string_view name);
    static int UpdateDbAll();
    static int ResetSeasonPointsAll();
    static TDriverRef GetDriverById(int id);
    static TDriverRef GetDriverByName(std::string_view name);
    static void SortList(bool ascending = true);

private:
    // db.RowWritesUndone() when the list last matched the file.
    static unsigned long long readAt_;
};
