/*
 * Changes the cars and the drivers' seats between two seasons. The ratings drift when the contract
 * screen first opens; the seats move once the player has accepted a team, first by swaps between
 * stronger and weaker teams, then by giving a driver without a team a seat. Each step compares or
 * sorts by the finished season's points, so the seat changes must come before those points are
 * reset. Seats live in the team rows as driver1 and driver2, and after its writes each step reads
 * the lists again, so later steps work from what the save holds.
 */
#include "career/season/driver_market.h"

#include <algorithm>
#include <string>
#include <vector>

#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/season_store.h"
#include "career/team.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

// Returns a copy of the list, so a caller's loop does not depend on the shared list staying as it
// is; empty when nothing is loaded.
std::vector<TDriverRef> Drivers() {
    return TDriver::list ? *TDriver::list : std::vector<TDriverRef>{};
}

std::vector<TTeamRef> Teams() {
    return TTeam::list ? *TTeam::list : std::vector<TTeamRef>{};
}

void LogDebug(const std::string &line) {
    sys::LogLine(line);
}

std::string NameOf(int driverId) {
    const TDriverRef driver = TDriver::GetDriverById(driverId);
    return driver ? driver->name : std::string();
}

// The team's weaker driver: the lead driver only with strictly fewer points. Null when a seat
// names no driver of the table: such a team takes no part.
TDriverRef WeakerDriver(const TTeam &team) {
    const TDriverRef first = TDriver::GetDriverById(team.driver1);
    const TDriverRef second = TDriver::GetDriverById(team.driver2);
    if (!first || !second) {
        return nullptr;
    }
    return first->seasonpts < second->seasonpts ? first : second;
}

// Returns a reference, so assigning to the result changes the team itself. Any number other than 1
// means the second seat.
int &SeatOf(TTeam &team, int drivernumber) {
    return drivernumber == 1 ? team.driver1 : team.driver2;
}

} // namespace

// Each rating moves by -1, 0 or 1 and is held between 2.5 and 5. A sum above 14 then sets one of
// the three, drawn at random, to 4: 5, 5 and 4.5 make 14.5, and lowering the first gives 13.5. One
// cut is enough, as 5 + 5 + 4 is exactly 14.
TeamRatings DriftRatings(TeamRatings r) {
    r.handling += static_cast<float>(sys::Rand(-1, 1));
    r.acceleration += static_cast<float>(sys::Rand(-1, 1));
    r.topspeed += static_cast<float>(sys::Rand(-1, 1));
    r.handling = std::clamp(r.handling, 2.5f, 5.0f);
    r.acceleration = std::clamp(r.acceleration, 2.5f, 5.0f);
    r.topspeed = std::clamp(r.topspeed, 2.5f, 5.0f);
    if (r.handling + r.acceleration + r.topspeed > 14.0f) {
        switch (sys::Rand(1, 3)) {
        case 1:
            r.handling = 4.0f;
            break;
        case 2:
            r.acceleration = 4.0f;
            break;
        default:
            r.topspeed = 4.0f;
            break;
        }
    }
    return r;
}

// Works on the lists as they are loaded. A contract screen reopened for a loaded career skips this
// call, or the cars would drift a second time.
int SetUpNewTeamStats() {
    // Every draw is made first and then stored together: a save that cannot take them keeps
    // last season's cars whole.
    struct Drift {
        int team;
        TeamRatings ratings;
    };
    std::vector<Drift> drifts;
    for (const TTeamRef &team : Teams()) {
        drifts.push_back({team->id, DriftRatings({team->handling, team->acceleration, team->topspeed})});
    }
    std::vector<std::pair<int, int>> kers;
    for (const TDriverRef &driver : Drivers()) {
        // The player's own kers value is left as it is.
        if (driver->id != gMyDriverId) {
            kers.emplace_back(driver->id, sys::Rand(0, 1));
        }
    }
    StoreTogether("team ratings", [&] {
        for (const Drift &drift : drifts) {
            UpdateDatabaseFloat("team", "handling", drift.ratings.handling, drift.team);
            UpdateDatabaseFloat("team", "acceleration", drift.ratings.acceleration, drift.team);
            UpdateDatabaseFloat("team", "topspeed", drift.ratings.topspeed, drift.team);
        }
        for (const auto &[id, fitted] : kers) {
            UpdateDatabaseInt("driver", "kers", fitted, id);
        }
    });
    TTeam::SelectAll();
    return 0;
}

// Goes through the teams in standings order and gives each about an even chance to trade its
// weaker driver for a better one from a team with fewer points.
int SetUpNewTeams() {
    TTeam::SelectAll();
    TTeam::sortby = 2;
    TTeam::SortList();
    const std::vector<TTeamRef> standings = Teams();
    int count = 0;
    for (const TTeamRef &team : standings) {
        LogDebug("Count:" + std::to_string(++count));
        TDriver::SelectAll();
        const TDriverRef weaker = WeakerDriver(*team);
        // The player is not traded away here, nor picked as the better driver below. A team ruled
        // out by the first two tests makes no draw.
        if (!weaker || weaker->id == gMyDriverId || sys::Rand(1, 2) == 1) {
            continue;
        }
        LogDebug("Offloading " + weaker->name + " from " + team->name);
        TDriver::sortby = 2;
        TDriver::SortList();
        for (const TDriverRef &better : Drivers()) {
            const TTeamRef lower = TTeam::GetById(better->team);
            // With 30 points for the weaker driver and 100 for his team, a driver with 45 from a
            // team with 60 qualifies. Equal points, for driver or team, do not. The first match in
            // standings order is taken and ends the search.
            if (better->team <= 0 || !lower || better->seasonpts <= weaker->seasonpts ||
                lower->seasonpts >= team->seasonpts || better->id == gMyDriverId) {
                continue;
            }
            // Both seats change in memory only, each driver taking the other's; the teams are
            // stored together after the last one has had its turn.
            SeatOf(*team, weaker->drivernumber) = better->id;
            SeatOf(*lower, better->drivernumber) = weaker->id;
            LogDebug("Swapping him with " + better->name + " from " + lower->name);
            break;
        }
    }
    StoreTogether("driver market", [] { TTeam::UpdateDbAll(); });
    // What the save really holds, whether the market was stored or not.
    TTeam::SelectAll();
    TDriver::SelectAll();
    for (const TTeamRef &team : standings) {
        LogDebug("Team:" + team->name);
        LogDebug("Driver1:" + NameOf(team->driver1));
        LogDebug("Driver2:" + NameOf(team->driver2));
    }
    SortDrivers1and2ByPerformance();
    return 0;
}

// Puts the driver with more points in driver1: 20 and 35 change places, while a tie or a seat
// naming no known driver leaves the team alone.
int SortDrivers1and2ByPerformance() {
    TTeam::SelectAll();
    TDriver::SelectAll();
    for (const TTeamRef &team : Teams()) {
        const TDriverRef first = TDriver::GetDriverById(team->driver1);
        const TDriverRef second = TDriver::GetDriverById(team->driver2);
        if (!first || !second || first->seasonpts >= second->seasonpts) {
            continue;
        }
        // Both seats are written together; one write alone would leave the same driver in both.
        StoreTogether("seat order", [&] {
            UpdateDatabaseInt("team", "driver1", second->id, team->id);
            UpdateDatabaseInt("team", "driver2", first->id, team->id);
        });
    }
    TTeam::SelectAll();
    TDriver::SelectAll();
    return 0;
}

// Gives the first driver found without a team the seat of the first other driver in this sort
// order.
int PromoteOrphanDriver() {
    TDriver::SelectAll();
    TDriver::sortby = 2;
    TDriver::SortList(false);
    TDriverRef seatless;
    TDriverRef lowest;
    for (const TDriverRef &driver : Drivers()) {
        if (!seatless && driver->team == 0) {
            seatless = driver;
        } else if (!lowest) {
            lowest = driver;
        }
        if (seatless && lowest) {
            break;
        }
    }
    // Nothing changes unless both drivers were found, neither is the player, and the one to be
    // replaced has a team whose row can be written.
    if (!seatless || !lowest || seatless->id == gMyDriverId || lowest->id == gMyDriverId || lowest->team <= 0) {
        return 0;
    }
    // One write does the exchange: the replaced driver loses his seat because the team row no
    // longer names him.
    UpdateDatabaseInt("team", lowest->drivernumber == 1 ? "driver1" : "driver2", seatless->id, lowest->team);
    TTeam::SelectAll();
    TDriver::SelectAll();
    return 0;
}
