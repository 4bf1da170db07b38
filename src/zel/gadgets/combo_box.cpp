/*
 * Shows the chosen entry of a drop-down list and leaves the list itself to a menu gadget made in
 * Create. The menu holds the rows and the selection, while the box keeps a copy of the chosen text
 * and icon, which UpdateCombo renews before it sends EVENT_GADGETSELECT. Getters and setters for a
 * single row pass their index through Resolve, so a bad index is ignored or gives an empty value.
 * A release on the box opens the menu at the height DropDownTop returns.
 */
#include "zel/gadgets/combo_box.h"

#include "zel/gadgets/combo_menu.h"
#include "zel/gadgets/drop_down.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

zel_NineSlice zel_TComboBox::gImage;
gfx::ImageRef zel_TComboBox::gArrowImage;

zel_TComboBox *zel_TComboBox::Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                     int mw, int mh, int ih, zel_TGadget *parent) {
    auto *box = zel_New<zel_TComboBox>();
    box->PopulateGadget(name, x, y, w, h, parent);
    box->SetBoxText(text);
    // Kept so the box can show it again when nothing is chosen or the list is cleared.
    box->gDefText = text;
    // A 0 picks a default: rows 20 high, a menu 200 high and as wide as the box.
    if (ih == 0)
        ih = 20;
    if (mh == 0)
        mh = 200;
    if (mw == 0)
        mw = w;
    // The other methods use gMenu without a null check, so a box has to be made through Create
    // before it is used.
    box->gMenu = zel_TComboMenu::Create(name + ":Menu", x, y + h + 2, mw, mh, ih, box);
    box->Refresh();
    return box;
}

zel_TComboBox *zel_CreateComboBox(const std::string &name, const std::string &text, int x, int y, int w, int h, int mw,
                                  int mh, int ih, zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TComboBox::Create(name, text, x, y, w, h, mw, mh, ih, parent);
}

void zel_TComboBox::RefreshSkin() {
    zel_CutNineSlice("/graphics/combobox.png", 10, gImage);
    gArrowImage = zel_LoadSkinImage("/graphics/combobox arrow.png");
}

// With 3 items, 0 to 2 pass through, while 3 and -1 both give -1. An index of -2 becomes the
// chosen row, and also ends as -1 when nothing is chosen.
int zel_TComboBox::Resolve(int index) const {
    if (index == -2)
        index = SelectedItem();
    return (index >= 0 && index < CountItems()) ? index : -1;
}

void zel_TComboBox::SetIconWidth(int width) {
    if (width < 0)
        return;
    gIconWidth = width;
    gMenu->SetIconWidth(width);
}

// Copies the menu's selection into the box, or restores the default text and drops the icon. The
// event is sent in both cases, so its receiver must be ready for a negative index.
void zel_TComboBox::UpdateCombo() {
    const int chosen = gMenu->SelectedItem();
    if (chosen >= 0) {
        SetBoxText(gMenu->GetText(chosen));
        gIcon = GetIcon(-2);
        gIconY = GetIconY(-2);
    } else {
        SetBoxText(gDefText);
        gIcon = nullptr;
    }
    zel_CreateEvent(EVENT_GADGETSELECT, this, gMenu->SelectedData(), 0, chosen, gMenu->GetExtra(chosen));
}

void zel_TComboBox::AddItem(const std::string &text, int data, zel_Object extra, gfx::ImageRef icon) {
    gMenu->AddItem(text, data, std::move(extra), std::move(icon));
}

void zel_TComboBox::AddItems(const std::vector<std::pair<std::string, int>> &items) {
    gMenu->AddItems(items);
}

void zel_TComboBox::RemoveItem(int index) {
    const int row = Resolve(index);
    if (row >= 0)
        gMenu->RemoveItem(row);
}

void zel_TComboBox::ClearItems() {
    gMenu->ClearItems();
    SetBoxText(gDefText);
    gIcon = nullptr;
    // Sent even if the list was already empty; the index of -1 tells the receiver that nothing is
    // chosen.
    zel_CreateEvent(EVENT_GADGETSELECT, this, 0, 0, -1);
}

int zel_TComboBox::CountItems() const {
    return gMenu->CountItems();
}

// Choosing from code sends the same select event through UpdateCombo, so a handler that calls this
// causes another event. An index of -2 is not accepted here.
void zel_TComboBox::SelectItem(int index) {
    if (index < 0 || index > CountItems() - 1)
        return;
    gMenu->SelectItem(index);
    UpdateCombo();
}

// The first row with this data wins, so later duplicates are not reached. Without a match the
// selection stays and no event is sent.
void zel_TComboBox::SelectData(int data) {
    for (int i = 0; i < CountItems(); ++i) {
        if (gMenu->GetData(i) == data) {
            SelectItem(i);
            return;
        }
    }
}

int zel_TComboBox::SelectedItem() const {
    return gMenu->SelectedItem();
}
std::string zel_TComboBox::SelectedText() const {
    return gMenu->SelectedText();
}
int zel_TComboBox::SelectedData() const {
    return gMenu->SelectedData();
}

std::string zel_TComboBox::GetText(int index) const {
    const int row = Resolve(index);
    return row >= 0 ? gMenu->GetText(row) : std::string();
}

// A bad index gives 0, which a caller cannot tell from a row whose data is 0.
int zel_TComboBox::GetData(int index) const {
    const int row = Resolve(index);
    return row >= 0 ? gMenu->GetData(row) : 0;
}

zel_Object zel_TComboBox::GetExtra(int index) const {
    const int row = Resolve(index);
    return row >= 0 ? gMenu->GetExtra(row) : zel_Object();
}

// The icon is kept as the image in column 0 of the menu's table.
gfx::ImageRef zel_TComboBox::GetIcon(int index) const {
    const int row = Resolve(index);
    return row >= 0 ? gMenu->gTable->GetImage(row, 0) : nullptr;
}

int zel_TComboBox::GetIconY(int index) const {
    const int row = Resolve(index);
    return row >= 0 ? gMenu->gTable->GetImageY(row, 0) : 0;
}

void zel_TComboBox::SetText(int index, const std::string &text) {
    const int row = Resolve(index);
    if (row < 0)
        return;
    gMenu->SetText(row, text);
    // The box draws its own copy of the text, so renaming the chosen row must update that copy
    // too.
    if (row == SelectedItem())
        SetBoxText(text);
}

void zel_TComboBox::SetExtra(int index, zel_Object extra) {
    const int row = Resolve(index);
    if (row >= 0)
        gMenu->SetExtra(row, std::move(extra));
}

void zel_TComboBox::SetData(int index, int data) {
    const int row = Resolve(index);
    if (row >= 0)
        gMenu->SetData(row, data);
}

void zel_TComboBox::SetIcon(int index, gfx::ImageRef icon) {
    const int row = Resolve(index);
    if (row >= 0)
        gMenu->SetIcon(row, std::move(icon));
}

void zel_TComboBox::Open(int x, int y) {
    gMenu->Activate(x, y);
    zel_CreateEvent(EVENT_GADGETOPEN, this, 1, 0, 0, zel_Object(gMenu));
}

void zel_TComboBox::Close() {
    gMenu->Hide();
    gMenu->Deactivate();
}

void zel_TComboBox::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    const float X = static_cast<float>(zel_Trunc(x + gX)), Y = static_cast<float>(zel_Trunc(y + gY));
    zel_DrawNineSlice(gImage, 10, X, Y, gW, gH);
    float tx = X + 5;
    if (gIconWidth > 0) {
        // White and full alpha keep the box's tint and fading off the icon.
        gfx::SetColour(255, 255, 255);
        gfx::SetAlpha(1.0f);
        if (gIcon)
            gfx::DrawImage(gIcon, X + 3, Y + static_cast<float>(gIconY));
        // The room is reserved even when the chosen row has no icon, so captions line up: an icon
        // width of 16 starts the text at X + 24.
        tx += static_cast<float>(gIconWidth + 3);
    }
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::DrawText(gText, tx, Y + 3);
    gfx::DrawImage(gArrowImage, X + gW - 12, Y + gH - 10);
    zel_TGadget::Render(x, y);
}

void zel_TComboBox::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TComboBox::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
}

void zel_TComboBox::UpdateMouseRelease(int x, int y) {
    // The arguments are the parent's offset, so adding gX and gY gives the box's place on screen.
    // DropDownTop gets both heights to work out the menu's top.
    const int ax = zel_Trunc(static_cast<float>(x) + gX), ay = zel_Trunc(static_cast<float>(y) + gY);
    Open(ax, DropDownTop(ay, gH, gMenu->gH));
    zel_TGadget::UpdateMouseRelease(x, y);
}
