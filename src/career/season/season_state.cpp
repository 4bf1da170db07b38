/*
 * Keeps a copy of the season's values and of what the hub's gadgets display, and hands back a
 * function that writes it all into the same globals and gadgets. Building a HubShown takes the
 * copy, through its member initialisers and constructor; its PutBack reverses it. The calendar
 * goes back first because the day's state and the date panel are set from it, and the hub's own
 * drawings follow.
 */
#include "career/season/season_state.h"

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "career/season/calendar.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_views.h"
#include "career/season/profile_drawing.h"
#include "career/season/relationships.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

// The label is borrowed, not owned, so it must still exist when the text is put back.
struct KeptLabel {
    zel_TLabel *label;
    std::string text;
};

// A table's rows as drawn, with the row selected and the scroll.
struct KeptTable {
    struct Row {
        std::vector<std::string> texts;
        int data;
        zel_Object extra;
        std::vector<gfx::ImageRef> images;
    };
    zel_TTable *table = nullptr;
    std::vector<Row> rows;
    int selected = -1;
    int scroll = 0;

    // A missing table gives an empty record, whose PutBack then does nothing.
    explicit KeptTable(zel_TTable *kept) : table(kept) {
        if (!table) {
            return;
        }
        for (int row = 0; row < table->CountItems(); ++row) {
            rows.push_back(
                {table->GetAllText(row), table->GetData(row), table->GetExtra(row), table->GetAllImages(row)});
        }
        selected = table->SelectedItem();
        scroll = table->gScroll ? table->gScroll->GetValue() : 0;
    }
    void PutBack() const {
        if (!table) {
            return;
        }
        // Rows have to be in place before one can be selected or scrolled to, so the selection and
        // the scroll come after them.
        table->ClearItems();
        for (const Row &row : rows) {
            table->AddItem(row.texts, row.data, row.extra, row.images);
        }
        table->SelectItem(selected);
        if (table->gScroll) {
            table->gScroll->SetValue(scroll);
            // The drawing offset is the negative of the scroll value: a bar at 40 gives -40. It is
            // read back from the bar, so the rows match the value the bar really holds.
            table->gOY = -table->gScroll->GetValue();
        }
        table->Refresh();
    }
};

// The hub as drawn from the save: the title bar, the track profile and history, the results and
// the championship.
struct HubShown {
    std::string title = prg_Title ? prg_Title->gText : std::string();
    std::vector<KeptLabel> labels;
    std::vector<KeptTable> tables;
    // Same order as the panels array in PutBack: results, then relationships. A missing panel is
    // recorded as not hidden and is passed over there.
    std::array<bool, 2> hidden{pan_Results && pan_Results->gHidden != 0,
                               pan_Relationships && pan_Relationships->gHidden != 0};
    gfx::ImageRef trackFlag = imgTrackProfileFlag;
    gfx::ImageRef trackPicture = imgTrackProfile;
    int viewTrack = gViewTrack;
    int viewTeam = gViewTeam;
    int viewHistory = gViewHistory;

    HubShown() {
        for (zel_TLabel *label :
             {lbl_TrackProfile_Name, lbl_TrackProfile_Nation, lbl_TrackProfile_Length, lbl_TrackProfile_LapTime,
              lbl_TrackProfile_LapHolder, lbl_Results_Title, lbl_History}) {
            // Only labels that exist are recorded, which is why PutBack uses the pointers without
            // a test.
            if (label) {
                labels.push_back({label, label->GetText()});
            }
        }
        for (zel_TTable *table : {tbl_Championship_Drivers, tbl_Championship_Teams, tbl_Results, tbl_History}) {
            tables.emplace_back(table);
        }
    }
    void PutBack() const {
        if (prg_Title) {
            prg_Title->SetText(title);
        }
        for (const KeptLabel &kept : labels) {
            kept.label->SetText(kept.text);
        }
        for (const KeptTable &kept : tables) {
            kept.PutBack();
        }
        const std::array<zel_TPanel *, 2> panels{pan_Results, pan_Relationships};
        for (size_t i = 0; i < panels.size(); ++i) {
            if (panels[i]) {
                hidden[i] ? panels[i]->Hide() : panels[i]->Show();
            }
        }
        // These globals are what the canvases draw and what browsing starts from, so they must
        // agree again with the texts put back above.
        imgTrackProfileFlag = trackFlag;
        imgTrackProfile = trackPicture;
        gViewTrack = viewTrack;
        gViewTeam = viewTeam;
        gViewHistory = viewHistory;
    }
};

} // namespace

std::function<void()> KeepSeasonState() {
    const CalendarValues calendar = HeldCalendar();
    std::function<void()> day = KeepDayState();
    // Copies of the returned function share this one constant snapshot instead of duplicating
    // every table row, and running it does not use it up.
    auto hub = std::make_shared<const HubShown>();
    return [calendar, day, hub] {
        HoldCalendar(calendar);
        // The Play button's look and the date panel follow the day put back.
        day();
        SetUpPanel_Date();
        hub->PutBack();
    };
}
