/*
 * Fills the team panel from the save's team row and steps through the teams in id order. The Back
 * and Fwd buttons move gViewTeam and refill the panel inside one guarded read. A fill reaches
 * beyond this panel: it also sets the shared team picture, flag and ratings and both driver
 * panels, so whatever else draws those globals shows the same team.
 */
#include "career/season/team_profile.h"

#include <algorithm>
#include <vector>

#include "career/database_values.h"
#include "career/read_from_save.h"
#include "career/season/driver_profile.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_panels.h"
#include "career/season/profile_drawing.h"
#include "career/season/team_drawing.h"
#include "career/season/team_screen.h"
#include "career/team.h"
#include "config/config_reader.h"
#include "config/picture_loaders.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

namespace {

void SetLabel(zel_TLabel *label, const std::string &text) {
    if (label) {
        label->SetText(text);
    }
}

void FillStatistics(int teamId) {
    if (!tbl_TeamProfile) {
        return;
    }
    const auto text = [teamId](const char *column) { return GetDatabaseString(column, "team", teamId); };
    // Rows are appended, so the caller has to clear the table first. A dash stands where no figure
    // is shown for the season or the career.
    tbl_TeamProfile->AddItem({GetLocaleText("Wins"), text("seasonwins"), text("careerwins")});
    tbl_TeamProfile->AddItem({GetLocaleText("Poles"), text("seasonpoles"), text("careerpoles")});
    tbl_TeamProfile->AddItem({GetLocaleText("Points"), text("seasonpts"), "-"});
    tbl_TeamProfile->AddItem({GetLocaleText("Podiums"), text("seasonpodiums"), "-"});
    tbl_TeamProfile->AddItem({GetLocaleText("Lap Records"), "-", text("careerlaps")});
    // Row 2 is the points row.
    tbl_TeamProfile->SelectItem(2);
}

// The ids of the career's teams, lowest first.
std::vector<int> TeamIds() {
    // The list is loaded only when there is none yet. If it is still absent afterwards, the ids
    // stay empty and browsing keeps its team.
    if (!TTeam::list) {
        TTeam::SelectAll();
    }
    std::vector<int> ids;
    if (TTeam::list) {
        for (const TTeamRef &team : *TTeam::list) {
            ids.push_back(team->id);
        }
    }
    // BrowsedTeamId searches by halves, which needs ascending ids.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The next team's profile in the direction of `step`; while the save cannot be read, the profile
// stays on the team it shows.
int BrowseTeams(int step) {
    ReadFromSave("team", [step] {
        // The view moves before the panel is filled, both within the guarded read, so the id and
        // the panel change together.
        gViewTeam = BrowsedTeamId(gViewTeam, step);
        SetUpPanel_TeamProfile(gViewTeam);
    });
    return 0;
}

} // namespace

int SetUpPanel_TeamProfile(int teamId) {
    const TTeamRef team = TTeam::GetById(teamId);
    // Picture and ratings come from the team object, the texts from the database row; without the
    // object the picture is cleared.
    imgTeamProfile = team ? team->img : nullptr;
    imgTeamProfileNat = LoadMyImage(FlagPicturePath(FlagNation(GetDatabaseInt("nationality", "team", teamId))));
    if (tbl_TeamProfile) {
        tbl_TeamProfile->ClearItems();
    }
    SetLabel(lbl_TeamProfile_Name, GetDatabaseString("name", "team", teamId));
    SetLabel(lbl_TeamProfile_Principal, GetDatabaseString("principal", "team", teamId));
    // These two ids serve twice, for the names here and for the driver panels below.
    const int driver1 = GetDatabaseInt("driver1", "team", teamId);
    const int driver2 = GetDatabaseInt("driver2", "team", teamId);
    const std::string driver = GetLocaleText("Driver");
    SetLabel(lbl_TeamProfile_Driver1A, driver + " 1");
    SetLabel(lbl_TeamProfile_Driver2A, driver + " 2");
    SetLabel(lbl_TeamProfile_Driver1B, GetDatabaseString("name", "driver", driver1));
    SetLabel(lbl_TeamProfile_Driver2B, GetDatabaseString("name", "driver", driver2));
    SetLabel(lbl_TeamProfile_Champs,
             GetLocaleText("Championships") + ": " + std::to_string(GetDatabaseInt("championships", "team", teamId)));
    FillStatistics(teamId);
    SetUpPanel_DriverProfile1(driver1);
    SetUpPanel_DriverProfile2(driver2);
    // The pointer is used only during this call; a null one sets the ratings to zero.
    ShowTeamRatings(team.get());
    return 0;
}

// Only the sign of the step counts, and `from` need not be an existing id. With ids 2, 5 and 9,
// going back from 5 gives 2 and from 2 wraps to 9; from 7, back gives 5 and forward gives 9.
int BrowsedTeamId(int from, int step) {
    const std::vector<int> ids = TeamIds();
    if (ids.empty()) {
        return from;
    }
    if (step < 0) {
        const auto below = std::lower_bound(ids.begin(), ids.end(), from);
        return below == ids.begin() ? ids.back() : *(below - 1);
    }
    // The first id strictly greater, so that `from` itself is not found again.
    const auto above = std::upper_bound(ids.begin(), ids.end(), from);
    return above == ids.end() ? ids.front() : *above;
}

int TeamProfileBack() {
    return BrowseTeams(-1);
}

int TeamProfileFwd() {
    return BrowseTeams(1);
}
