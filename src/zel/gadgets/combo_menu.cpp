/*
 * Wraps a one-column table in a floating frame and forwards item calls to it, so the entries and
 * the selection live in the table alone. Adding or removing items ends in Refresh, which fits the
 * frame and table to the row count. A chosen row comes back as a child event, which ProcessEvents
 * turns into an event of the menu itself after closing it. A press elsewhere closes it through
 * UpdateMouseDown.
 */
#include "zel/gadgets/combo_menu.h"

#include "platform/input.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

zel_NineSlice zel_TComboMenu::gImage;

zel_TComboMenu *zel_TComboMenu::Create(const std::string &name, int x, int y, int w, int h, int ih,
                                       zel_TComboBox *combo) {
    auto *menu = zel_New<zel_TComboMenu>();
    menu->PopulateGadget(name, x, y, w, h, nullptr);
    menu->Hide();
    menu->gTable = zel_TTable::Create(name + ":Table", 5, 5, h - 10, "Select", w - 10, nullptr, 0, ih, 0, menu);
    menu->gTable->SetAlpha(0.3f, 1, -1);
    // Has to be set before Refresh below: with the initial 0 the height would be clamped to 0 and
    // the table's to -10.
    menu->gMaxH = h;
    menu->gCombo = combo;
    menu->Refresh();
    menu->SetChildEvents(1);
    zel_GUI::AddExtra(menu);
    return menu;
}

void zel_TComboMenu::RefreshSkin() {
    zel_CutNineSlice("/graphics/menu.png", 10, gImage);
}

void zel_TComboMenu::Refresh() {
    // The table is null until Create has built it, so an earlier refresh has nothing to size.
    if (!gTable)
        return;
    const long long rows = gTable->CountItems();
    // Each row takes its item height plus 2, and the frame adds 8. Five rows of 18 give 5 * 20 + 8
    // = 108; with gMaxH at 95 the frame becomes 95 and the table 85. The 64-bit product keeps a
    // long list from overflowing before the clamp.
    long long height = rows * (gTable->gIH + 2) + 8;
    if (height > gMaxH)
        height = gMaxH;
    gH = static_cast<float>(height);
    gTable->gH = gH - 10;
    gTable->Refresh();
}

void zel_TComboMenu::Render(float x, float y) {
    if (gHidden)
        return;
    if (gTable && gCombo) {
        // The table takes three quarters of the combo's colour, so 200 becomes 150. It is read at
        // each drawing, so a recoloured combo needs no call to the menu.
        const auto &owner = gCombo->gColour;
        gTable->SetColour(static_cast<int>(owner[0] * 0.75), static_cast<int>(owner[1] * 0.75),
                          static_cast<int>(owner[2] * 0.75), 0, -1);
    }
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    zel_DrawNineSlice(gImage, 10, static_cast<float>(zel_Trunc(gX + x)), static_cast<float>(zel_Trunc(gY + y)), gW, gH);
    zel_TGadget::Render(x, y);
}

void zel_TComboMenu::Update(int x, int y) {
    zel_TGadget::Update(x, y);
    // Runs before the press test: a chosen row hides the menu here, so the same press is not then
    // taken as one outside the list.
    ProcessEvents();
    if (zel_GUI::ActiveGadget(this) && input::MouseDown(1) && !gHidden)
        UpdateMouseDown(x, y);
}

void zel_TComboMenu::UpdateMouseDown(int x, int y) {
    zel_TGadget::UpdateMouseDown(x, y);
    if (gHidden)
        return;
    // The menu travels as the event's extra, which the close event from Deactivate leaves out.
    zel_CreateEvent(EVENT_GADGETCLOSE, this, 0, 0, 0, zel_Object(this));
    Hide();
}

void zel_TComboMenu::ProcessEvents() {
    // Copied: the events this posts may reach the list through a parent of ours.
    const std::vector<zel_EventRef> events = gChildEvents;
    for (const zel_EventRef &event : events) {
        if (!event || event->gSource != gTable || event->gID != EVENT_GADGETSELECT)
            continue;
        // Closing comes first, so listeners get the close event, and the combo its UpdateCombo
        // call, before the selection is posted.
        Deactivate();
        Hide();
        zel_CreateEvent(EVENT_GADGETSELECT, this, event->gData, event->gX, event->gY, event->gExtra);
    }
}

void zel_TComboMenu::SetIconWidth(int width) {
    gTable->SetImageWidth(0, width);
}

void zel_TComboMenu::AddItem(const std::string &text, int data, zel_Object extra, gfx::ImageRef icon) {
    gTable->AddItem({text}, data, std::move(extra), {std::move(icon)});
    Refresh();
}

void zel_TComboMenu::AddItems(const std::vector<std::pair<std::string, int>> &items) {
    gTable->AddTextItems(items);
    Refresh();
}

void zel_TComboMenu::RemoveItem(int index) {
    gTable->RemoveItem(index);
    Refresh();
}

void zel_TComboMenu::ClearItems() {
    gTable->ClearItems();
    // Going through SelectItem means that clearing also posts a selection event, with index -1.
    SelectItem(-1);
}

int zel_TComboMenu::CountItems() const {
    return gTable->CountItems();
}

void zel_TComboMenu::SelectItem(int index) {
    gTable->SelectItem(index);
    // Posted on each call, even for the row already selected. The table must have selected the row
    // first, because SelectedData asks it for the current one.
    zel_CreateEvent(EVENT_GADGETSELECT, this, SelectedData(), 0, index, gTable->GetExtra(index));
}

int zel_TComboMenu::SelectedItem() const {
    return gTable->SelectedItem();
}
std::string zel_TComboMenu::SelectedText() const {
    // The row index -2 asks the table for its selected row; SelectedData uses the same convention.
    return gTable->GetText(-2, 0);
}
int zel_TComboMenu::SelectedData() const {
    return gTable->GetData(-2);
}
std::string zel_TComboMenu::GetText(int index) const {
    return gTable->GetText(index, 0);
}
int zel_TComboMenu::GetData(int index) const {
    return gTable->GetData(index);
}
zel_Object zel_TComboMenu::GetExtra(int index) const {
    return gTable->GetExtra(index);
}
void zel_TComboMenu::SetText(int index, const std::string &text) {
    gTable->SetText(index, 0, text);
}
void zel_TComboMenu::SetExtra(int index, zel_Object extra) {
    gTable->SetExtra(index, std::move(extra));
}
void zel_TComboMenu::SetData(int index, int data) {
    gTable->SetData(index, data);
}
void zel_TComboMenu::SetIcon(int index, gfx::ImageRef icon) {
    gTable->SetImage(index, 0, std::move(icon));
}

void zel_TComboMenu::Activate(int x, int y) {
    // The menu was created without a parent, so x and y are its full position, not an offset.
    gX = static_cast<float>(x);
    gY = static_cast<float>(y);
    Show();
    zel_GUI::SetActiveGadget(this);
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0);
}

// Gives up the active gadget but does not hide the menu; ProcessEvents calls Hide itself
// afterwards.
void zel_TComboMenu::Deactivate() {
    zel_GUI::ClearActiveGadget();
    gState = IDLE_STATE;
    zel_CreateEvent(EVENT_GADGETCLOSE, this, 0, 0, 0);
    if (gCombo)
        gCombo->UpdateCombo();
}
