/*
 * Implements the behaviour that gadgets share: a tree walk for drawing, a tree walk for mouse
 * input, and the setters and lookups around them. Positions are relative to the parent, so Render
 * and Update pass each gadget's own corner down to its children. Update drives gState from idle
 * through mouse-over and mouse-down to release, and registers the pressed gadget with zel_GUI
 * until the button comes up. Hide and Show report through zel_CreateEvent, which also reaches the
 * direct parent.
 */
#include "zel/gadget.h"

#include <cmath>
#include <limits>

#include "platform/input.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel/render_state.h"
#include "zel/utilities.h"

int zel_Trunc(double value) {
    if (!std::isfinite(value))
        return 0;
    // Casting an out-of-range double to int is undefined, so the value is clamped first: 3e9 gives
    // 2147483647. Both limits are exact in a double.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value <= lo)
        return std::numeric_limits<int>::min();
    if (value >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void zel_TGadget::PopulateGadget(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent) {
    gName = name;
    gX = static_cast<float>(x);
    gY = static_cast<float>(y);
    gW = static_cast<float>(w);
    gH = static_cast<float>(h);
    gFont = zel_GUI::GetFont("default");
    // Comes last so that an AddChild override sees the name, geometry and font already set.
    if (parent)
        parent->AddChild(this);
}

void zel_TGadget::Render(float x, float y) {
    zel_State::Push();
    // The boundary insets the viewport by 2 on each side: a gadget 100 wide at x 10 draws from 12
    // with width 96. Children are still placed from the outer corner.
    if (gRenderBoundaries == 1)
        zel_SetViewport(zel_Trunc(gX + x + BOUNDARY), zel_Trunc(gY + y + BOUNDARY), zel_Trunc(gW - DOUBLEBOUNDARY),
                        zel_Trunc(gH - DOUBLEBOUNDARY));
    else
        zel_SetViewport(zel_Trunc(gX + x), zel_Trunc(gY + y), zel_Trunc(gW), zel_Trunc(gH));
    // By index: a child's drawing never adds children, but this keeps the walk safe anyway.
    for (size_t i = 0; i < gChildren.size(); ++i)
        gChildren[i]->Render(gX + x, gY + y);
    zel_State::Pop();
}

void zel_TGadget::Update(int x, int y) {
    // Cleared before the children run, so events they raise during this pass stay readable until
    // the next Update.
    gChildEvents.clear();
    // A pressed gadget holds the mouse until release, even if the pointer leaves it or it gets
    // hidden. Its children are not updated meanwhile.
    if (gState == MOUSEDOWN_STATE) {
        if (input::MouseDown(1))
            UpdateMouseDown(x, y);
        else
            UpdateMouseRelease(x, y);
        return;
    }
    if (gHidden == 1)
        return;
    int cx = zel_Trunc(gX + x), cy = zel_Trunc(gY + y);
    // Last added goes first, the reverse of the drawing order, so the child drawn on top gets the
    // mouse before those beneath it. The index is tested again because a child's Update may shrink
    // the list.
    for (size_t i = gChildren.size(); i-- > 0;)
        if (i < gChildren.size())
            gChildren[i]->Update(cx, cy);
    // Ends a MOUSERELEASE_STATE left by the previous Update, so a release is visible for one pass
    // while the gadget is shown.
    gState = IDLE_STATE;
    if (zel_GUI::ActiveGadget(this) && PointerInside(x, y)) {
        UpdateMouseOver(x, y);
        if (input::MouseDown(1))
            UpdateMouseDown(x, y);
    }
}

bool zel_TGadget::PointerInside(int x, int y) const {
    return zel_MouseIn(zel_Trunc(gX + x), zel_Trunc(gY + y), zel_Trunc(gW), zel_Trunc(gH)) != 0;
}

void zel_TGadget::UpdateMouseOver(int x, int y) {
    gState = MOUSEOVER_STATE;
    // The pointer is passed on relative to the gadget's own top left corner.
    zel_GUI::SetMouseOver(this, zel_Trunc(input::MouseX() - (gX + x)), zel_Trunc(input::MouseY() - (gY + y)));
}

void zel_TGadget::UpdateMouseDown(int, int) {
    zel_GUI::SetActiveGadget(this);
    gState = MOUSEDOWN_STATE;
}

void zel_TGadget::UpdateMouseRelease(int, int) {
    zel_GUI::ClearActiveGadget();
    gState = MOUSERELEASE_STATE;
}

// Cuts to whole pixels at each level, as Update does: a child at 5.6 in a parent at 10.6 gives 10,
// then 15.6, so 15.
int zel_TGadget::AbsoluteX() const {
    if (!gParent)
        return zel_Trunc(gX);
    return zel_Trunc(gX + static_cast<float>(gParent->AbsoluteX()));
}

int zel_TGadget::AbsoluteY() const {
    if (!gParent)
        return zel_Trunc(gY);
    return zel_Trunc(gY + static_cast<float>(gParent->AbsoluteY()));
}

void zel_TGadget::PositionGadget(int x, int y) {
    gX = static_cast<float>(x);
    gY = static_cast<float>(y);
    Refresh();
}

void zel_TGadget::SetTopLeft(int x, int y) {
    PositionGadget(x, y);
}

// Children follow without being touched, since their positions are relative. Unlike
// PositionGadget, this does not call Refresh.
void zel_TGadget::MoveGadget(int dx, int dy) {
    gX += static_cast<float>(dx);
    gY += static_cast<float>(dy);
}

void zel_TGadget::SetDimensions(int w, int h) {
    gW = static_cast<float>(w);
    gH = static_cast<float>(h);
    Refresh();
}

void zel_TGadget::ChangeDimensions(int dw, int dh) {
    gW += static_cast<float>(dw);
    gH += static_cast<float>(dh);
    Refresh();
}

void zel_TGadget::SetColour(int red, int green, int blue, int, int) {
    gColour = {red, green, blue};
}

void zel_TGadget::HexColour(const std::string &text, int, int) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    // Goes through the virtual SetColour, so a gadget that overrides it also handles hex texts.
    SetColour(r, g, b, 0, 0);
}

void zel_TGadget::SetTextColour(int red, int green, int blue, int, int) {
    gTextColour = {red, green, blue};
}

void zel_TGadget::HexTextColour(const std::string &text, int, int) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    SetTextColour(r, g, b, 0, 0);
}

void zel_TGadget::SetAlpha(float alpha, int, int) {
    gAlpha = alpha;
}

void zel_TGadget::SetTextAlpha(float alpha, int, int) {
    gTextAlpha = alpha;
}

void zel_TGadget::SetFont(const std::string &name) {
    gFont = zel_GUI::GetFont(name);
    Refresh();
}

// Each call raises an event, even when the gadget is already hidden.
void zel_TGadget::Hide() {
    gHidden = 1;
    zel_CreateEvent(EVENT_HIDE, this, 0, 0, 0);
}

void zel_TGadget::Show() {
    gHidden = 0;
    zel_CreateEvent(EVENT_SHOW, this, 0, 0, 0);
}

void zel_TGadget::ToggleDisplay() {
    if (gHidden)
        Show();
    else
        Hide();
}

// The search starts at the parent, so a panel gets the panel around it, not itself; without one
// the result is nullptr.
zel_TPanel *zel_TGadget::GetPanel() const {
    if (!gParent)
        return nullptr;
    if (auto *panel = dynamic_cast<zel_TPanel *>(gParent))
        return panel;
    return gParent->GetPanel();
}

void zel_TGadget::AddChild(zel_TGadget *child) {
    if (!child)
        return;
    // Add a child once: each call appends another entry, and a gadget listed twice is drawn and
    // updated twice.
    gChildren.push_back(child);
    child->gParent = this;
}

zel_TGadget *zel_TGadget::GetChild(const std::string &name) const {
    if (name.empty())
        return nullptr;
    // Looks at direct children only; among equal names the first added wins.
    for (zel_TGadget *child : gChildren)
        if (zel_SameName(child->gName, name))
            return child;
    return nullptr;
}

void zel_TGadget::AddChildEvent(const zel_EventRef &event) {
    if (gHasChildEvents == 1)
        gChildEvents.push_back(event);
}

void zel_TGadget::SetChildEvents(int flag) {
    gHasChildEvents = flag;
}

zel_TGadget *zel_GetGadget(const std::string &path) {
    std::vector<std::string> pieces = zel_SplitString(path, '/');
    zel_TGadget *found = zel_GUI::GetPanel(pieces[0]);
    // Each piece searches one level below the last find, so "pan_options/sld_laps" needs sld_laps
    // directly inside pan_options.
    for (size_t i = 1; found && i < pieces.size(); ++i)
        found = found->GetChild(pieces[i]);
    return found;
}
