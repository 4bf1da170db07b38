// The search box's result panel: "None", the search field and the result table.
#include <any>

#include "platform/input.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/drop_down.h"
#include "zel/gadgets/search_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {
constexpr int kTile = 5;
}

zel_NineSlice zel_TSearchPanel::gImage;

// A width of 0 takes the box's width and a height of 0 becomes 200. The children keep a 5-pixel
// margin: in a 200 by 200 panel the search field runs from 50 to 195, and the table from 5 to 195
// across and 30 to 195 down.
zel_TSearchPanel *zel_TSearchPanel::Create(const std::string &name, int pw, int ph, int ih, zel_TSearchBox *box) {
    if (pw == 0 && box) {
        pw = zel_Trunc(box->gW);
    }
    if (ph == 0) {
        ph = 200;
    }
    auto *panel = zel_New<zel_TSearchPanel>();
    panel->PopulateGadget(name, 0, 0, pw, ph, nullptr);
    // With no parent to update and draw it, the panel is handed to the GUI as an extra.
    zel_GUI::AddExtra(panel);
    panel->gNull = zel_CreateButton(name + ":Null", "None", 5, 5, 40, 20, panel);
    panel->gSearch = zel_CreateTextField(name + ":Search", "", 50, 5, pw - 55, 20, 1, panel);
    panel->gResults = zel_CreateTable(name + ":Results", 5, 30, ph - 35, "", pw - 10, nullptr, 0, ih, 0, panel);
    panel->gSearchBox = box;
    // ProcessEvents learns of choices only through the child events, so this has to be on.
    panel->SetChildEvents(1);
    panel->Hide();
    return panel;
}

zel_TSearchPanel *zel_CreateSearchPanel(const std::string &name, int pw, int ph, int ih, zel_TSearchBox *box) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TSearchPanel::Create(name, pw, ph, ih, box);
}

void zel_TSearchPanel::RefreshSkin() {
    zel_CutNineSlice("/graphics/menu.png", kTile, gImage);
}

// The position is set before the panel is shown, and making it the active gadget lets Update
// notice presses that no child took.
void zel_TSearchPanel::Activate(int x, int y) {
    gX = static_cast<float>(x);
    gY = static_cast<float>(y);
    Show();
    zel_GUI::SetActiveGadget(this);
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0);
}

// Posts the close event for the box, not the panel, so that the owner can watch the box alone.
// Hiding is left to the caller.
void zel_TSearchPanel::Deactivate() {
    zel_GUI::ClearActiveGadget();
    gState = IDLE_STATE;
    zel_CreateEvent(EVENT_GADGETCLOSE, gSearchBox, 0, 0, 0);
}

void zel_TSearchPanel::SelectItem(const std::string &text, int data, gfx::ImageRef icon) {
    if (gSearchBox) {
        gSearchBox->SetAll(text, data, std::move(icon));
    }
}

void zel_TSearchPanel::ProcessEvents() {
    // A copy: choosing posts events of its own, and they must not disturb this walk.
    const std::vector<zel_EventRef> events = gChildEvents;
    for (const zel_EventRef &event : events) {
        if (!event || event->gID != EVENT_GADGETSELECT) {
            continue;
        }
        // The check on gNull keeps an event without a source from matching a button pointer that
        // is null.
        if (event->gSource == gNull && gNull) {
            // Deactivating first puts the box's close event ahead of the select event that
            // SelectItem causes.
            Deactivate();
            SelectItem("", 0, nullptr);
            Hide();
        } else if (event->gSource == gResults && gResults) {
            Deactivate();
            Hide();
            // The pointer form of any_cast gives null for another type instead of throwing. The
            // text is then empty, which SetAll turns into the \"[None]\" choice, and the event's
            // data is dropped.
            const auto *text = std::any_cast<std::string>(&event->gExtra);
            SelectItem(text ? *text : std::string(), event->gData, gResults->GetImage(-2, 0));
        }
    }
}

void zel_TSearchPanel::Render(float ox, float oy) {
    if (gHidden) {
        return;
    }
    DrawDropDownFrame(*this, gImage, kTile, ox, oy);
    zel_TGadget::Render(ox, oy);
}

void zel_TSearchPanel::Update(int x, int y) {
    zel_TGadget::Update(x, y);
    ProcessEvents();
    // Tested after ProcessEvents, so a choice that has just hidden the panel is not also taken as
    // a press on it.
    if (zel_GUI::ActiveGadget(this) && input::MouseDown(1) && !gHidden) {
        UpdateMouseDown(0, 0);
    }
}

void zel_TSearchPanel::UpdateMouseDown(int x, int y) {
    zel_TGadget::UpdateMouseDown(x, y);
    CloseDropDown(*this);
}
