#include "career/season/team_screen.h"

#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/team_profile.h"
#include "career/team.h"
#include "platform/log.h"
#include "zel/gui.h"

int RecountLapRecords() {
    // A list never read yet is read now, so that its rows are counted and written back.
    if (!TTeam::list) {
        TTeam::SelectAll();
    }
    if (!TDriver::list) {
        TDriver::SelectAll();
    }
    if (TDriver::list) {
        for (const TDriverRef &driver : *TDriver::list) {
            driver->careerlaps = 0;
        }
    }
    if (TTeam::list) {
        for (const TTeamRef &team : *TTeam::list) {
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
    TWriteGroup group(db);
    if (group.Check(TTeam::UpdateDbAll())) {
        group.Check(TDriver::UpdateDbAll());
    }
    const int code = group.Finish();
    if (code != SQLITE_OK) {
        sys::LogLine("RecountLapRecords: the counts were not stored");
    }
    return code;
}

int SetUpScreen_Team(int teamId) {
    zel_SetScreen("screen_team", 1);
    if (teamId == 0) {
        const TTeamRef own = TTeam::GetTeamByDriverId(gMyDriverId);
        // A player without a seat sees the first team rather than none.
        gViewTeam = own ? own->id : BrowsedTeamId(0, 1);
    } else {
        gViewTeam = teamId;
    }
    RecountLapRecords();
    SetUpPanel_TeamProfile(gViewTeam);
    return 0;
}
