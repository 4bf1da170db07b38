#include "career/season/history_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/read_from_save.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

namespace {

// The seasons that have history: the first to the current one. A season from another career
// (or a calendar not read yet) is brought back inside them.
void HoldViewedSeason() {
    gViewHistory = std::clamp(gViewHistory, 1, std::max(1, gYear));
}

void SetArrowAlpha(zel_TButton *arrow, bool dimmed) {
    if (arrow) {
        arrow->SetAlpha(dimmed ? 0.5f : 1.0f);
    }
}

// The history of `season`; while the save cannot be read, the panel stays on the season it shows.
int BrowseSeasons(int season) {
    ReadFromSave("history", [season] {
        gViewHistory = season;
        SetUpPanel_History();
    });
    return 0;
}

} // namespace

int SetUpPanel_History() {
    sys::LogLine("SetUpPanel_History");
    HoldViewedSeason();
    SetArrowAlpha(btn_History_Back, gViewHistory == 1);
    SetArrowAlpha(btn_History_Fwd, gViewHistory >= gYear);
    if (lbl_History) {
        lbl_History->SetText(GetLocaleText("Season") + " " + std::to_string(gViewHistory));
    }
    if (!tbl_History) {
        return 0;
    }
    tbl_History->ClearItems();
    const std::string sql = "SELECT * FROM history WHERE year=" + std::to_string(gViewHistory) +
                            " AND track=" + std::to_string(gViewTrack) + " ORDER BY position";
    sys::LogLine(sql);
    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    const std::string myName = me ? me->name : std::string();
    TStatement rows = db.Prepare(sql);
    size_t count = 0;
    int n = 0;
    int playersRow = 0;
    while (NextCareerRow(rows, count, "SetUpPanel_History", "history rows")) {
        ++n;
        const std::string driver = rows.ColumnText("driver");
        sys::LogLine(driver);
        const int time = DbTextToInt(rows.ColumnText("time"));
        // A driver who did not finish reads so, however many laps down he was counted.
        const std::string timeText = time == 0 ? GetLocaleText("tla_DidNotFinish")
                                               : GetStringTime(time, 0, DbTextToInt(rows.ColumnText("iwaslapped")));
        tbl_History->AddItem({std::to_string(n), driver, rows.ColumnText("team"), timeText, rows.ColumnText("points")},
                             0);
        if (!myName.empty() && driver == myName) {
            playersRow = n - 1;
        }
    }
    tbl_History->SelectItem(playersRow);
    if (playersRow > 9) {
        tbl_History->ShowItem(playersRow - 4);
    }
    return 0;
}

int HistoryBack() {
    return BrowseSeasons(std::max(gViewHistory - 1, 1));
}

int HistoryFwd() {
    return BrowseSeasons(std::min(gViewHistory + 1, gYear));
}
