/*
 * Holds the current choice of a search box and draws it as one line, while a separate panel does
 * the choosing. A click opens the panel below or beside the box's line at a position from
 * DropDownTop, and the panel hands its result back through SetAll. SetAll is the common path for a
 * new choice: it stores the text, data and icon, then posts the select event. ClearItems and
 * AddItem pass straight through to the panel's result table.
 */
#include "zel/gadgets/search_box.h"

#include "zel/gadgets/drop_down.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/render_state.h"

namespace {

constexpr int kTile = 5;
const char *const kNone = "[None]";

} // namespace

zel_NineSlice zel_TSearchBox::gImage;
gfx::ImageRef zel_TSearchBox::gSearchImage;

zel_TSearchBox *zel_TSearchBox::Create(const std::string &name, int x, int y, int w, int h, int pw, int ph, int ih,
                                       int null, zel_TGadget *parent) {
    auto *box = zel_New<zel_TSearchBox>();
    box->PopulateGadget(name, x, y, w, h, parent);
    box->gSearchPanel = zel_CreateSearchPanel(name + ":Panel", pw, ph, ih, box);
    // Must be set before SetAll, which copies it into gData for the empty choice. SetAll also
    // posts a select event, so creating a box already produces one.
    box->gNull = null;
    box->SetAll("", 0, nullptr);
    return box;
}

zel_TSearchBox *zel_CreateSearchBox(const std::string &name, int x, int y, int w, int h, int pw, int ph, int ih,
                                    int null, zel_TGadget *parent) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TSearchBox::Create(name, x, y, w, h, pw, ph, ih, null, parent);
}

void zel_TSearchBox::RefreshSkin() {
    zel_CutNineSlice("/graphics/combobox.png", kTile, gImage);
    gSearchImage = zel_LoadSkinImage("/graphics/search.png");
}

// Widens the table's icon column along with the box's own. Call it before SetIcon, which measures
// pictures against this width: at the default of 0, any picture with a width is dropped. A
// negative width is ignored.
void zel_TSearchBox::SetIconWidth(int width) {
    if (width < 0) {
        return;
    }
    if (gSearchPanel && gSearchPanel->gResults) {
        gSearchPanel->gResults->SetImageWidth(0, width);
    }
    gIconWidth = width;
}

void zel_TSearchBox::SetIcon(gfx::ImageRef icon) {
    if (icon) {
        // Centres the picture vertically: in a box 20 high, one 16 high sits 2 pixels down. One 19
        // high is over the limit of 18 and is dropped.
        gIconY = zel_Trunc((gH - static_cast<float>(icon->Height())) / 2);
        if (icon->Width() > gIconWidth || static_cast<float>(icon->Height()) > gH - 2) {
            icon = nullptr;
        }
    }
    gIcon = std::move(icon);
}

void zel_TSearchBox::ClearItems() {
    if (gSearchPanel && gSearchPanel->gResults) {
        gSearchPanel->gResults->ClearItems();
    }
}

void zel_TSearchBox::AddItem(const std::string &text, int data, gfx::ImageRef icon) {
    if (gSearchPanel && gSearchPanel->gResults) {
        gSearchPanel->gResults->AddItem({text}, data, {}, {std::move(icon)});
    }
}

// An empty text overrides the data and icon passed with it. The fields are set before the event is
// made, because the event takes its data and text from them.
void zel_TSearchBox::SetAll(const std::string &text, int data, gfx::ImageRef icon) {
    std::string shown = text;
    if (shown.empty()) {
        shown = kNone;
        data = gNull;
        icon = nullptr;
    }
    SetText(shown);
    SetData(data);
    SetIcon(std::move(icon));
    zel_CreateEvent(EVENT_GADGETSELECT, this, gData, 0, 0, zel_Object(gText));
}

// Without a search function this does nothing; the function's return value is not used.
void zel_TSearchBox::Search(const std::string &text) {
    if (fSearch) {
        fSearch(this, text);
    }
}

// Activate posts an open event for the panel, and a second one follows for the box, carrying the
// panel as its extra.
void zel_TSearchBox::Open(int x, int y) {
    gSearchPanel->Activate(x, y);
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0, zel_Object(static_cast<zel_TGadget *>(gSearchPanel)));
}

// Deactivate gives up the active gadget and posts the box's close event but doesn't hide the
// panel, so both calls are needed.
void zel_TSearchBox::Close() {
    gSearchPanel->Hide();
    gSearchPanel->Deactivate();
}

void zel_TSearchBox::Render(float ox, float oy) {
    if (gHidden) {
        return;
    }
    const float x = static_cast<float>(zel_Trunc(gX + ox));
    const float y = static_cast<float>(zel_Trunc(gY + oy));
    zel_State::Push();
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    zel_DrawNineSlice(gImage, kTile, x, y, gW, gH);
    float textX = x + 5;
    if (gIconWidth > 0) {
        // White at full alpha shows the icon in its own colours, whatever tint the box has.
        gfx::SetColour(255, 255, 255);
        gfx::SetAlpha(1.0f);
        gfx::DrawImage(gIcon, x + 3, y + static_cast<float>(gIconY));
        // The icon column moves the text along: at width 16 it starts at x + 24 instead of x + 5.
        textX += static_cast<float>(gIconWidth + 3);
    }
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::DrawText(gText, textX, y + 3);
    gfx::DrawImage(gSearchImage, x + gW - 16, y + (gH - 2) / 2 - 4);
    zel_State::Pop();
    zel_TGadget::Render(ox, oy);
}

void zel_TSearchBox::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TSearchBox::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
}

// The panel has no parent, so it needs the box's full position, with the parent's offset added,
// rather than gX and gY alone.
void zel_TSearchBox::UpdateMouseRelease(int ox, int oy) {
    const int x = zel_Trunc(gX + static_cast<float>(ox));
    const int y = zel_Trunc(gY + static_cast<float>(oy));
    Open(x, DropDownTop(y, gH, gSearchPanel->gH));
    zel_TGadget::UpdateMouseRelease(ox, oy);
}
