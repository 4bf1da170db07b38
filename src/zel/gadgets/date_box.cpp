/*
 * Keeps a day number in step with its text and with the calendar panel used to change it. Both
 * SetCalendarDate and a day picked in the panel end in SetDate, which updates all three. Releasing
 * the mouse on the box opens the panel below or above it. The year range is held by the panel, so
 * the panel must exist before SetRange or SetDate is called.
 */
#include "zel/gadgets/date_box.h"

#include "zel/calendar.h"
#include "zel/gadgets/drop_down.h"
#include "zel/gui.h"
#include "zel/render_state.h"

namespace {
constexpr int kTile = 5;
}

zel_NineSlice zel_TDate::gImage;
gfx::ImageRef zel_TDate::gDateImage;

zel_TDate *zel_TDate::Create(const std::string &name, int x, int y, int w, int h, int start, int end,
                             zel_TGadget *parent) {
    auto *box = zel_New<zel_TDate>();
    box->PopulateGadget(name, x, y, w, h, parent);
    // The suffix keeps this name from being empty, the one case in which zel_CreateDatePanel
    // returns null.
    box->gDatePanel = zel_CreateDatePanel(name + ":Panel", box);
    box->SetRange(start, end);
    return box;
}

zel_TDate *zel_CreateDate(const std::string &name, int x, int y, int w, int h, int start, int end,
                          zel_TGadget *parent) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TDate::Create(name, x, y, w, h, start, end, parent);
}

void zel_TDate::RefreshSkin() {
    zel_CutNineSlice("/graphics/combobox.png", kTile, gImage);
    gDateImage = zel_LoadSkinImage("/graphics/combobox arrow.png");
    if (gDateImage) {
        gDateImage->SetHandle(0, 0);
    }
}

void zel_TDate::SetCalendarDate(int day, int month, int year) {
    SetDate(zel_JulianDay(day, month, year));
}

void zel_TDate::SetDate(int dayNumber) {
    gDate = dayNumber;
    gText = zel_JulianDateStr(dayNumber, 0, 0);
    int day = 0, month = 0, year = 0;
    zel_JulianDate(dayNumber, day, month, year);
    // Only the lists are moved here; the panel's Update notices that they differ from the month
    // shown and rebuilds the grid.
    gDatePanel->SelectMonth(month);
    gDatePanel->SelectYear(year);
}

void zel_TDate::Open(int x, int y) {
    gDatePanel->Activate(x, y);
    // The cast fixes the type stored in the extra: std::any_cast matches exact types, so a reader
    // must ask for a zel_TGadget pointer.
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0, zel_Object(static_cast<zel_TGadget *>(gDatePanel)));
}

void zel_TDate::Close() {
    gDatePanel->Hide();
    gDatePanel->Deactivate();
}

void zel_TDate::SetRange(int start, int end) {
    gDatePanel->SetRange(start, end);
}

void zel_TDate::Render(float px, float py) {
    if (gHidden) {
        return;
    }
    const float x = static_cast<float>(zel_Trunc(gX + px));
    const float y = static_cast<float>(zel_Trunc(gY + py));
    zel_State::Push();
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    zel_DrawNineSlice(gImage, kTile, x, y, gW, gH);
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::DrawText(gText, x + 5, y + 3);
    gfx::DrawImage(gDateImage, x + gW - 12, y + gH - 10);
    zel_State::Pop();
    zel_TGadget::Render(px, py);
}

void zel_TDate::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TDate::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
}

void zel_TDate::UpdateMouseRelease(int px, int py) {
    // The panel has no parent, so it needs the full position. With py 100, gY 50 and a height of
    // 20, the box's top is 150 and a panel that fits below opens at 172.
    const int x = zel_Trunc(gX + static_cast<float>(px));
    const int y = zel_Trunc(gY + static_cast<float>(py));
    Open(x, DropDownTop(y, gH, gDatePanel->gH));
    zel_TGadget::UpdateMouseRelease(px, py);
}
