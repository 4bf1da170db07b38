// The date box's calendar panel: month list, year list and the grid of days.
#include <algorithm>
#include <any>

#include "platform/input.h"
#include "platform/log.h"
#include "zel/calendar.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/date_box.h"
#include "zel/gadgets/drop_down.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace {

constexpr int kTile = 5;
// A month can touch six weeks: 31 days starting on a Saturday need 6 + 31 = 37 cells, more than
// the 35 of five weeks.
constexpr int kWeeks = 6;
constexpr int kWeekdays = 7;
// A range from a layout file is offered year by year; beyond this many it is a mistake in the
// file, and the list is cut (with a line in the log) rather than growing without end.
constexpr int kMaxYears = 1000;

} // namespace

zel_NineSlice zel_TDatePanel::gImage;

// Runs inside the box's own Create, before the box's gDatePanel is assigned, so nothing called
// from here may reach the panel through the box.
zel_TDatePanel *zel_TDatePanel::Create(const std::string &name, zel_TDate *box) {
    auto *panel = zel_New<zel_TDatePanel>();
    panel->PopulateGadget(name, 0, 0, 180, 180, nullptr);
    zel_GUI::AddExtra(panel);
    panel->gDate = box;
    panel->gMonth = zel_CreateComboBox(name + ":Month", "", 5, 5, 95, 20, 95, 270, 18, panel);
    for (int month = 1; month <= 12; ++month) {
        panel->gMonth->AddItem(zel_Month(month, 1), month);
    }
    panel->gYear = zel_CreateComboBox(name + ":Year", "", 105, 5, 70, 20, 70, 200, 18, panel);
    // Weeks start on Sunday; the headings are language keys.
    panel->gCalendar = zel_CreateTable(name + ":Results", 5, 30, 145, "S", 22, nullptr, 0, 18, 1, panel);
    // The table was created with the Sunday column, so these six bring it to kWeekdays.
    for (const char *heading : {"M", "T", "W", "T", "F", "S"}) {
        panel->gCalendar->AddColumn(22, heading, nullptr, 0, 0);
    }
    panel->gCalendar->HexColour("000000", 2, -1);
    panel->gCalendar->SetAlpha(0.5f, 2, -1);
    panel->gCalendar->HexTextColour("FFFFFF", 2, -1);
    panel->Hide();
    // The range is still 0 to 0, so the year list holds the single year 0 until the box calls
    // SetRange.
    panel->Refresh();
    panel->SetChildEvents(1);
    return panel;
}

zel_TDatePanel *zel_CreateDatePanel(const std::string &name, zel_TDate *box) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TDatePanel::Create(name, box);
}

void zel_TDatePanel::RefreshSkin() {
    zel_CutNineSlice("/graphics/menu.png", kTile, gImage);
}

void zel_TDatePanel::Activate(int x, int y) {
    gX = static_cast<float>(x);
    gY = static_cast<float>(y);
    Show();
    zel_GUI::SetActiveGadget(this);
    // Drops the cell picked at the last opening.
    gCalendar->SelectItem(-1);
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0);
}

void zel_TDatePanel::Deactivate() {
    zel_GUI::ClearActiveGadget();
    gState = IDLE_STATE;
    // Posted in the name of the box, whereas the open event in Activate has the panel as its
    // source.
    zel_CreateEvent(EVENT_GADGETCLOSE, gDate, 0, 0, 0);
}

void zel_TDatePanel::SetRange(int start, int end) {
    gStart = start;
    // A reversed range shrinks to its first year: 2020 to 2010 offers just 2020. Refresh relies on
    // the end not lying before the start.
    gEnd = std::max(start, end);
    Refresh();
}

void zel_TDatePanel::SelectDay(int day) {
    // Day 0, which ProcessEvents passes for an extra that is not text, changes nothing.
    if (day > 0 && day < 32 && gDate) {
        gDate->SetCalendarDate(day, gMonthItem, gYearItem);
    }
}

void zel_TDatePanel::SelectMonth(int month) {
    // Rows count from 0 and months from 1, so March (3) is row 2, whose data is 3 again.
    gMonth->SelectItem(month - 1);
}

void zel_TDatePanel::SelectYear(int year) {
    // Looked up by data, not by row, because the first row is gStart: in a range from 2000, the
    // year 2005 sits in row 5.
    gYear->SelectData(year);
}

void zel_TDatePanel::Refresh() {
    // Moving or resizing the panel before its lists exist has nothing to lay out.
    if (!gMonth || !gYear || !gCalendar) {
        return;
    }
    gYear->ClearItems();
    // With 1900 to 5000 the last year offered is 1900 + 1000 - 1 = 2899. The sum is done in 64
    // bits so that a start near the top of int does not overflow.
    const long long last = std::min<long long>(gEnd, static_cast<long long>(gStart) + kMaxYears - 1);
    if (last < gEnd) {
        sys::LogLine("Date box " + gName + ": the years " + std::to_string(gStart) + " to " + std::to_string(gEnd) +
                     " are cut to " + std::to_string(kMaxYears) + ", up to " + std::to_string(last));
    }
    std::vector<std::pair<std::string, int>> years;
    years.reserve(static_cast<size_t>(last - gStart + 1));
    // A 64-bit counter lets the loop end even when last is the largest int.
    for (long long year = gStart; year <= last; ++year) {
        years.emplace_back(std::to_string(year), static_cast<int>(year));
    }
    gYear->AddItems(years);
    gMonth->SelectItem(0);
    gYear->SelectItem(0);
    RefreshCalendar();
}

void zel_TDatePanel::RefreshCalendar() {
    // Records what the grid is about to show. Update compares the lists with these two fields, and
    // SelectDay combines the clicked day with them.
    gMonthItem = gMonth->SelectedData();
    gYearItem = gYear->SelectedData();
    gCalendar->ClearItems();
    const zel_MonthGrid grid = zel_Calendar(gMonthItem, gYearItem);
    for (int row = 0; row < kWeeks; ++row) {
        // All six rows are added even if some stay blank, so SetText below has a row to write to
        // and the grid keeps its height.
        gCalendar->AddItem({""}, 0);
        for (int column = 0; column < kWeekdays; ++column) {
            // The grid is indexed by weekday first and week second, the reverse of the table's row
            // and column. A 0 marks a cell outside the month.
            const int day = grid[static_cast<size_t>(column)][static_cast<size_t>(row)];
            if (day != 0) {
                gCalendar->SetText(row, column, std::to_string(day));
            }
        }
    }
}

void zel_TDatePanel::ProcessEvents() {
    // A copy: choosing a day posts events of its own.
    const std::vector<zel_EventRef> events = gChildEvents;
    for (const zel_EventRef &event : events) {
        // Events from the month and year lists are passed over here; Update picks up their changes
        // by comparing values.
        if (!event || event->gSource != gCalendar || event->gID != EVENT_GADGETSELECT) {
            continue;
        }
        Deactivate();
        // The pointer form of any_cast gives null for another type instead of throwing.
        const auto *text = std::any_cast<std::string>(&event->gExtra);
        SelectDay(text ? zel_ParseInt(*text) : 0);
        Hide();
    }
}

void zel_TDatePanel::Render(float px, float py) {
    if (gHidden) {
        return;
    }
    DrawDropDownFrame(*this, gImage, kTile, px, py);
    zel_TGadget::Render(px, py);
}

void zel_TDatePanel::Update(int px, int py) {
    // Done before the children are updated, so a day clicked in this pass belongs to the month the
    // lists show.
    if (gMonth->SelectedData() != gMonthItem || gYear->SelectedData() != gYearItem) {
        RefreshCalendar();
    }
    zel_TGadget::Update(px, py);
    ProcessEvents();
    if (zel_GUI::ActiveGadget(this) && input::MouseDown(1) && !gHidden) {
        UpdateMouseDown(px, py);
    }
}

void zel_TDatePanel::UpdateMouseDown(int x, int y) {
    zel_TGadget::UpdateMouseDown(x, y);
    CloseDropDown(*this);
}
