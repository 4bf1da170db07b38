#include "career/season/team_screen.h"

#include <string>
#include <utility>
#include <vector>

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/read_from_save.h"
#include "career/season/team_profile.h"
#include "career/team.h"
#include "platform/log.h"
#include "zel/gui.h"

int RecountLapRecords() {
    // Counted and written back under the save's write lock, taken before the first read: while
    // another program held the file a refused read would count no records, and the lock ending
    // before the write would store those zeros over the real counts. Refused, the game and the
    // file both keep the counts they hold.
    TWriteGroup group(db, true);
    // What the game held, put back when the new counts are not stored.
    std::vector<std::pair<TDriverRef, int>> driversBefore;
    std::vector<std::pair<TTeamRef, int>> teamsBefore;
    if (group.Ok()) {
        // A list never read yet is read now, so that its rows are counted and written back; so is
        // one that may hold changes a transaction gave up (written back whole, they would be
        // stored). Refused, that read fails the group.
        if (!TTeam::list || TTeam::Stale()) {
            TTeam::SelectAll();
        }
        if (!TDriver::list || TDriver::Stale()) {
            TDriver::SelectAll();
        }
        if (TDriver::list) {
            for (const TDriverRef &driver : *TDriver::list) {
                driversBefore.emplace_back(driver, driver->careerlaps);
                driver->careerlaps = 0;
            }
        }
        if (TTeam::list) {
            for (const TTeamRef &team : *TTeam::list) {
                teamsBefore.emplace_back(team, team->careerlaps);
                team->careerlaps = 0;
            }
        }
        {
            TStatement holders = db.Prepare("SELECT lapholder FROM track");
            while (holders.Step() == SQLITE_ROW) {
                const TDriverRef holder = TDriver::GetDriverById(DbTextToInt(holders.ColumnText("lapholder")));
                if (!holder) {
                    continue;
                }
                ++holder->careerlaps;
                if (holder->team > 0) {
                    if (const TTeamRef team = TTeam::GetById(holder->team)) {
                        ++team->careerlaps;
                    }
                }
            }
        }
        // A read the save refused has failed the group: nothing below is stored.
        if (group.Check(TTeam::UpdateDbAll())) {
            group.Check(TDriver::UpdateDbAll());
        }
    }
    const int code = group.Finish();
    if (code != SQLITE_OK) {
        for (const auto &[driver, laps] : driversBefore) {
            driver->careerlaps = laps;
        }
        for (const auto &[team, laps] : teamsBefore) {
            team->careerlaps = laps;
        }
        sys::LogLine(std::string("RecountLapRecords: the counts were not stored: ") + sqlite3_errstr(code));
        // The counts are the screen's reading of the save, worked out afresh each time, not
        // anything of the player's to keep: what failed is the reading.
        TellNotRead("lap records", code);
    }
    return code;
}

int SetUpScreen_Team(int teamId) {
    // The recount takes the save's write lock before the screen reads anything. When the file
    // refused it (another program holds the save) the player has been told, and the screen's reads
    // would wait for the same lock again: he stays where he was and is told nothing more.
    if (TDatabase::IsRefusal(RecountLapRecords())) {
        return 0;
    }
    ReadFromSave("team", [teamId] {
        zel_SetScreen("screen_team", 1);
        if (teamId == 0) {
            const TTeamRef own = TTeam::GetTeamByDriverId(gMyDriverId);
            // A player without a seat sees the first team rather than none.
            gViewTeam = own ? own->id : BrowsedTeamId(0, 1);
        } else {
            gViewTeam = teamId;
        }
        SetUpPanel_TeamProfile(gViewTeam);
    });
    return 0;
}
