#include "race/session/results.h"

#include <string>
#include <utility>

#include "car/car_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/hud/race_panels.h"
#include "race/race_order.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

namespace {

constexpr int kLastPointsPlace = 24;
static_assert(kLastPointsPlace < std::tuple_size_v<decltype(pointsaward)>);

std::string TeamName(const TDriver &driver) {
    const TTeamRef team = TTeam::GetById(driver.team);
    return team ? team->name : std::string();
}

void FillRace(RaceInfoTable &table, int me) {
    SortCars(3);
    table.title = GetLocaleText("Finish");
    table.heading0 = GetLocaleText("tla_Position");
    table.heading4 = GetLocaleText("tla_Points");
    // The lobby's one-lap qualifying race shows times only.
    const bool onlineQualifying = GetTrackHooks().netstatus() != 0 && GetCarHooks().onlineQualifying() != 0;
    int selected = 0;
    int row = 1;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        const TDriver &driver = *car->mydriver;
        std::string time;
        std::string points;
        if (driver.lastracetime != 0) {
            time = GetStringTime(driver.lastracetime, 0, driver.iwaslapped);
            points = std::to_string(GetPositionPoints(row));
        } else if (car->damage >= 100.0f) {
            // A wrecked car is out for good: it says so where its time would be, as the hub's
            // results and the history do. A car still running keeps the cell empty.
            time = GetLocaleText("tla_DidNotFinish");
        }
        if (onlineQualifying)
            points.clear();
        table.rows.push_back({std::to_string(row), driver.name, TeamName(driver), time, points});
        car->position = row;
        if (driver.id == me)
            selected = row - 1;
        ++row;
    }
    table.selected = table.rows.empty() ? -1 : selected;
}

void FillPractice(RaceInfoTable &table) {
    table.title = GetLocaleText("Practice");
    table.heading0 = GetLocaleText("Lap");
    const TCarRef car = SelectHumanCar();
    if (!car || !car->mydriver)
        return;
    const TDriver &driver = *car->mydriver;
    const std::string team = TeamName(driver);
    int best = driver.l_laptimes.empty() ? 0 : DbTextToInt(driver.l_laptimes.front());
    int bestLap = -1;
    int lap = 1;
    for (const std::string &text : driver.l_laptimes) {
        sys::LogLine(text);
        const int value = DbTextToInt(text);
        table.rows.push_back({std::to_string(lap), driver.name, team, GetStringTime(value, 0, 0), ""});
        // The latest of equally fast laps is the one shown.
        if (value <= best) {
            best = value;
            bestLap = lap;
        }
        ++lap;
    }
    table.selected = bestLap - 1 >= 0 ? bestLap - 1 : -1;
}

void FillQualifying(RaceInfoTable &table, int me) {
    SortCars(5);
    table.title = GetLocaleText("Qualifying");
    table.heading0 = GetLocaleText("tla_Position");
    int selected = 0;
    int row = 1;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        const TDriver &driver = *car->mydriver;
        const std::string time = car->bestlaptime != 0 ? GetStringTime(car->bestlaptime, 0, 0) : std::string();
        table.rows.push_back({std::to_string(row), driver.name, TeamName(driver), time, ""});
        if (driver.id == me)
            selected = row - 1;
        ++row;
    }
    table.selected = table.rows.empty() ? -1 : selected;
}

// Whether the results screen shows exactly this table already. Then it is left as it is: laps
// end far more often than the order or a finishing time changes, and a rebuilt table would take
// the player's scrolling and choice of row away every half second on the results screen.
bool ScreenShows(const RaceInfoTable &table) {
    if (lbl_RaceInfo_Title && lbl_RaceInfo_Title->GetText() != table.title)
        return false;
    if (!tbl_RaceInfo)
        return true;
    const zel_TTable &shown = *tbl_RaceInfo;
    const auto heading = [&shown](int column) -> const std::string * {
        return column < shown.CountColumns() ? &shown.gColumns[static_cast<size_t>(column)]->gHeading : nullptr;
    };
    const std::string *heading0 = heading(0), *heading4 = heading(4);
    if ((heading0 && *heading0 != table.heading0) || (heading4 && *heading4 != table.heading4) ||
        shown.gItems.size() != table.rows.size())
        return false;
    for (size_t row = 0; row < table.rows.size(); ++row) {
        // A row holds a cell per column of the table, blank past the five given.
        const std::vector<std::string> &cells = shown.gItems[row]->GetAllText();
        for (size_t column = 0; column < cells.size(); ++column) {
            const bool given = column < table.rows[row].size();
            if (given ? cells[column] != table.rows[row][column] : !cells[column].empty())
                return false;
        }
    }
    return true;
}

} // namespace

int GetPositionPoints(int position) {
    if (position < 1 || position > kLastPointsPlace)
        return 0;
    return pointsaward[static_cast<size_t>(position)];
}

RaceInfoTable BuildRaceInfoTable() {
    RaceInfoTable table;
    table.replayAlpha = GetTrackHooks().netstatus() != 0 ? 0.5f : 1.0f;
    const int me = gMyDriverId;
    const bool cars = TCar::list && !TCar::list->empty();
    switch (track->racestatus) {
    case CRACE_RUNNING:
        if (cars)
            FillRace(table, me);
        else
            table.title = GetLocaleText("Finish");
        break;
    case CRACE_PRACTICE:
        FillPractice(table);
        break;
    case CRACE_QUALIFYING:
        if (cars)
            FillQualifying(table, me);
        else
            table.title = GetLocaleText("Qualifying");
        break;
    default:
        break;
    }
    return table;
}

int UpdateRaceInfoTable() {
    const RaceInfoTable table = BuildRaceInfoTable();
    if (btn_RaceInfoReplay)
        btn_RaceInfoReplay->gAlpha = table.replayAlpha;
    // On the grid the screen keeps what it showed.
    if (table.title.empty() || ScreenShows(table))
        return 0;
    if (lbl_RaceInfo_Title)
        lbl_RaceInfo_Title->SetText(table.title);
    if (tbl_RaceInfo) {
        tbl_RaceInfo->ClearItems();
        tbl_RaceInfo->SetColumnHeading(0, table.heading0);
        tbl_RaceInfo->SetColumnHeading(4, table.heading4);
        for (const ResultCells &row : table.rows)
            tbl_RaceInfo->AddItem(std::vector<std::string>(row.begin(), row.end()));
        if (table.selected >= 0)
            tbl_RaceInfo->SelectItem(table.selected);
    }
    return 0;
}
