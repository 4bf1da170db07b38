#pragma once
// A team: one row of table `team` held in memory, with the class-wide list of all rows of the
// open database. The car model reads the three ratings when it makes a team's cars.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/kept_rows.h"
#include "platform/image_handle.h"

class TTeam;
using TTeamRef = std::shared_ptr<TTeam>;

class TTeam {
public:
    int id = 0;
    gfx::ImageRef img;
    std::string name;
    int nationality = 0;
    std::string principal;
    int driver1 = 0;
    int driver2 = 0;
    int championships = 0;
    int careerwins = 0;
    int careerpoles = 0;
    int careerlaps = 0;
    int seasonpts = 0;
    int seasonwins = 0;
    int seasonpoles = 0;
    int seasonpodiums = 0;
    float handling = 0.0f;     // -10..5
    float acceleration = 0.0f; // -10..5
    float topspeed = 0.0f;     // -10..5
    int statorder = 0;         // rank by rating sum, 1 best; never stored

    // Absent until the first row is made; afterwards emptied and refilled by each select.
    static std::optional<std::vector<TTeamRef>> list;
    static int sortby;

    TTeam();
    virtual ~TTeam() = default;

    // Negative: this row first. Codes: 11 id, 0 name, 1 nation, 2 season points (most first),
    // 8 rating sum (best first); any other code orders by identity.
    virtual int Compare(const TTeam &other) const;
    virtual int GetDriverNumber(int driverId) const;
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
    using Kept = KeptRows<TTeam>;
    static Kept Keep();
    static void PutBack(const Kept &kept);
    static int Create(int id, std::string_view name, int nationality, std::string_view principal, int driver1,
                      int driver2, int championships, int careerwins, int careerpoles, int careerlaps, int seasonpts,
                      int seasonwins, int seasonpoles, int seasonpodiums, float handling, float acceleration,
                      float topspeed);
    static TTeamRef GetById(int id);
    static TTeamRef GetByName(std::string_view name);
    static TTeamRef GetTeamByDriverId(int driverId);
    static int UpdateDbAll();
    static int ResetSeasonPointsAll();
    static int UpdateStatOrderAll();
    // Sorts the list by the current `sortby` (the list's stable merge sort).
    static void SortList(bool ascending = true);

private:
    unsigned long long serial_; // identity order, fixed for the row's lifetime
    // db.RowWritesUndone() when the list last matched the file.
    static unsigned long long readAt_;
};
