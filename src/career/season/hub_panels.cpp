/*
 * Fills the home screen's labels, pictures and tables from the save database and the driver and
 * team lists. The browse buttons work out a wrapped track number and hand it to BrowseTracks(),
 * which sets gViewTrack and refills what depends on it. The tables sort a shared list first and
 * then number its rows in that order, so each fill sets its own sort key before reading. Text,
 * tables and panels are skipped where their gadget is absent.
 */
#include "career/season/hub_panels.h"

#include <vector>

#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/read_from_save.h"
#include "career/season/history_panel.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/hub_views.h"
#include "career/season/profile_drawing.h"
#include "career/season/relationships.h"
#include "career/team.h"
#include "config/picture_loaders.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

void SetLabel(zel_TLabel *label, const std::string &text) {
    if (label) {
        label->SetText(text);
    }
}

std::string TeamName(int teamId) {
    const TTeamRef team = TTeam::GetById(teamId);
    return team ? team->name : std::string();
}

// Selects the player's row and, when it stands at `from` or lower, scrolls the table so that
// the player's row is the fifth one shown (as far as the table scrolls).
void ShowPlayersRow(zel_TTable *table, int position, int from) {
    // Position 0 means the player was not among the rows, so nothing is selected or scrolled.
    if (position < 1) {
        return;
    }
    table->SelectItem(position - 1);
    // Items count from 0: a player in position 12 is item 11, and scrolling to item 7 puts items 7
    // to 11 in the first five rows.
    if (position >= from) {
        table->ShowItem(position - 5);
    }
}

int PointsForPosition(int position) {
    // The array is indexed by the position itself, so entry 0 is not used here, and a position
    // past the end scores 0.
    return position >= 1 && position < static_cast<int>(pointsaward.size()) ? pointsaward[static_cast<size_t>(position)]
                                                                            : 0;
}

// The seated drivers of the driver list in its current order.
std::vector<TDriverRef> SeatedDrivers() {
    std::vector<TDriverRef> seated;
    if (TDriver::list) {
        for (const TDriverRef &driver : *TDriver::list) {
            // Team 0 means no seat. Dropping these drivers here keeps them from taking up a
            // position number in the tables.
            if (driver && driver->team != 0) {
                seated.push_back(driver);
            }
        }
    }
    return seated;
}

enum class ResultsKind { kGrid, kResult };

void FillResults(ResultsKind kind, const std::string &trackName) {
    // The sort must come before SeatedDrivers(), which copies the list in its current order; the
    // loop's counter is a true position only because of that.
    TDriver::sortby = kind == ResultsKind::kGrid ? 5 : 3;
    TDriver::SortList();
    SetLabel(lbl_Results_Title, trackName + " " + GetLocaleText(kind == ResultsKind::kGrid ? "Grid" : "Result"));
    if (!tbl_Results) {
        return;
    }
    tbl_Results->ClearItems();
    int position = 0;
    int playersPosition = 0;
    for (const TDriverRef &driver : SeatedDrivers()) {
        ++position;
        std::vector<std::string> cells = {std::to_string(position), driver->name, TeamName(driver->team)};
        if (kind == ResultsKind::kGrid) {
            // A qualifying time of 0 stands for no time set, so text replaces it.
            cells.push_back(driver->qualifyingtime == 0 ? GetLocaleText("tla_DidNotQualify")
                                                        : GetStringTime(driver->qualifyingtime, 0, 0));
        } else {
            // A retirement keeps its time cell (zeros, or the laps down) and says so where its
            // points would be.
            cells.push_back(GetStringTime(driver->lastracetime, 0, driver->iwaslapped));
            // The position still counts up for a driver with time 0, but PointsForPosition() is
            // not asked, so no points show even within the scoring places.
            cells.push_back(driver->lastracetime == 0 ? GetLocaleText("tla_DidNotFinish")
                                                      : std::to_string(PointsForPosition(position)));
        }
        tbl_Results->AddItem(std::move(cells), 0);
        if (driver->id == gMyDriverId) {
            playersPosition = position;
        }
    }
    ShowPlayersRow(tbl_Results, playersPosition, 11);
}

void ShowResultsPanel(bool results) {
    if (pan_Results) {
        results ? pan_Results->Show() : pan_Results->Hide();
    }
    if (pan_Relationships) {
        results ? pan_Relationships->Hide() : pan_Relationships->Show();
    }
}

void FillDriverStandings(int &playersTeam) {
    TDriver::sortby = 2;
    TDriver::SortList();
    if (!tbl_Championship_Drivers) {
        return;
    }
    tbl_Championship_Drivers->ClearItems();
    int position = 0;
    int playersPosition = 0;
    for (const TDriverRef &driver : SeatedDrivers()) {
        ++position;
        tbl_Championship_Drivers->AddItem({std::to_string(position), driver->name,
                                           GetDatabaseString("name", "nation", driver->nationality),
                                           TeamName(driver->team), std::to_string(driver->seasonpts)},
                                          0);
        if (driver->id == gMyDriverId) {
            playersPosition = position;
            // Handed back so the team table can select the player's team; it stays 0 when the
            // player has no row here.
            playersTeam = driver->team;
        }
    }
    ShowPlayersRow(tbl_Championship_Drivers, playersPosition, 9);
}

void FillTeamStandings(int playersTeam) {
    TTeam::sortby = 2;
    TTeam::SortList();
    if (!tbl_Championship_Teams || !TTeam::list) {
        return;
    }
    tbl_Championship_Teams->ClearItems();
    int position = 0;
    int playersPosition = 0;
    for (const TTeamRef &team : *TTeam::list) {
        if (!team) {
            continue;
        }
        ++position;
        tbl_Championship_Teams->AddItem({std::to_string(position), team->name, std::to_string(team->seasonpts)}, 0);
        if (team->id == playersTeam) {
            playersPosition = position;
        }
    }
    ShowPlayersRow(tbl_Championship_Teams, playersPosition, 9);
}

// The profile and leaderboard of `track`; while the save cannot be read, both stay on the track
// they show.
int BrowseTracks(int track) {
    ReadFromSave("track", [track] {
        // Set before the calls below, because SetUpPanel_TrackProfile() takes its track from
        // gViewTrack and not from an argument.
        gViewTrack = track;
        SetUpPanel_TrackProfile();
        GetHubHooks().setUpPanelLeaderboardControls();
    });
    return 0;
}

} // namespace

int FlagNation(int nation) {
    // Nation 159, for example, becomes 0, so its picture is NationIm_0.png; other numbers pass
    // through unchanged.
    return nation == 61 || nation == 159 || nation == 203 ? 0 : nation;
}

std::string FlagPicturePath(int nation) {
    return "Media\\Nations\\NationIm_" + std::to_string(nation) + ".png";
}

int SetUpPanel_TrackProfile() {
    const int t = gViewTrack;
    imgTrackProfileFlag = LoadMyImage(FlagPicturePath(FlagNation(GetDatabaseInt("nation", "track", t))));
    imgTrackProfile = LoadMyImage("Media\\Tracks\\TrackIm_" + std::to_string(t) + ".png");
    SetLabel(lbl_TrackProfile_Name, GetDatabaseString("name", "track", t));
    SetLabel(lbl_TrackProfile_Length,
             GetFloatAsString(GetDatabaseFloat("length", "track", t), 3) + " " + GetLocaleText("tla_kilometers"));
    // The week the track is raced in; its nation is the flag's to show.
    SetLabel(lbl_TrackProfile_Nation, GetLocaleText("Week") + " " + std::to_string(t));
    const int record = GetDatabaseInt("laprecord", "track", t);
    // A record of 0 means none is stored. Both labels are blanked so that the previous track's
    // time and holder do not linger.
    if (record == 0) {
        SetLabel(lbl_TrackProfile_LapTime, "");
        SetLabel(lbl_TrackProfile_LapHolder, "");
    } else {
        SetLabel(lbl_TrackProfile_LapTime, GetStringTime(record, 0, 0));
        SetLabel(lbl_TrackProfile_LapHolder,
                 GetDatabaseString("name", "driver", GetDatabaseInt("lapholder", "track", t)));
    }
    SetUpPanel_History();
    return 0;
}

int TrackProfileBack() {
    // From track 1 the step gives 0, which is below 1, so the view wraps to gNoofWeeks.
    return BrowseTracks(gViewTrack - 1 < 1 ? gNoofWeeks : gViewTrack - 1);
}

int TrackProfileFwd() {
    return BrowseTracks(gViewTrack + 1 > gNoofWeeks ? 1 : gViewTrack + 1);
}

int SetUpPanel_Results() {
    TDriver::SelectAll();
    const std::string trackName = GetDatabaseString("name", "track", HubTrackOfTheWeek(gDay, gWeek));
    // Start from the relationships panel; only the two cases below swap it for the results, so day
    // 1 of week 1 keeps it, having no earlier week to show.
    ShowResultsPanel(false);
    if (gDay == 7) {
        ShowResultsPanel(true);
        FillResults(ResultsKind::kGrid, trackName);
    } else if (gDay == 1 && gWeek > 1) {
        ShowResultsPanel(true);
        FillResults(ResultsKind::kResult, trackName);
    }
    return 0;
}

int SetUpPanel_Championship() {
    TTeam::SelectAll();
    TDriver::SelectAll();
    int playersTeam = 0;
    // Drivers go first, since this call finds the team that FillTeamStandings() selects.
    FillDriverStandings(playersTeam);
    FillTeamStandings(playersTeam);
    return 0;
}
