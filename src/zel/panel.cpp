/*
 * Draws a panel's background from one tile set shared by all panels, and decides whether a panel
 * passes the frame's update on to its children. A held gadget takes precedence over the mouse
 * position, so a drag that leaves the panel still reaches it.
 */
#include "zel/panel.h"

#include "zel/gui.h"
#include "zel/render_state.h"

zel_NineSlice zel_TPanel::gImage;

namespace {

// The skin nests panels, so a press inside an inner panel must reach its release through
// every panel around it.
bool HoldsGadget(const zel_TPanel *panel, const zel_TGadget *gadget) {
    for (const zel_TPanel *p = gadget->GetPanel(); p; p = p->GetPanel())
        if (p == panel)
            return true;
    return false;
}

} // namespace

void zel_TPanel::Render(float x, float y) {
    // Returning before the base Render keeps the children of a hidden panel undrawn too.
    if (gHidden)
        return;
    if (gBackground == 1) {
        gfx::SetColour(gColour[0], gColour[1], gColour[2]);
        gfx::SetAlpha(gAlpha);
        float px = static_cast<float>(zel_Trunc(gX + x));
        float py = static_cast<float>(zel_Trunc(gY + y));
        if (gBorder == 1)
            zel_DrawNineSlice(gImage, 10, px, py, gW, gH);
        else
            gfx::DrawImageRect(gImage[4], px, py, gW, gH);
    }
    zel_TGadget::Render(x, y);
}

void zel_TPanel::Update(int x, int y) {
    if (gHidden)
        return;
    int px = zel_Trunc(gX + x), py = zel_Trunc(gY + y);
    bool pass;
    // While a gadget is active, only the panels around it pass the update on, wherever the mouse
    // is.
    if (zel_GUI::gActiveGadget)
        pass = HoldsGadget(this, zel_GUI::gActiveGadget);
    else
        pass = zel_GUI::FocusPanel(this) && zel_MouseIn(px, py, zel_Trunc(gW), zel_Trunc(gH));
    if (pass) {
        zel_GUI::SetFocusPanel(this);
        // Children run last to first, and a child's Update may shorten the list. If it drops from
        // 5 to 3 during child 4, index 3 is skipped and the loop goes on at 2.
        for (size_t i = gChildren.size(); i-- > 0;)
            if (i < gChildren.size())
                gChildren[i]->Update(px, py);
    }
    gState = IDLE_STATE;
}

zel_TPanel *zel_TPanel::Create(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent) {
    auto *panel = zel_New<zel_TPanel>();
    panel->PopulateGadget(name, x, y, w, h, parent);
    zel_GUI::AddPanel(panel);
    return panel;
}

void zel_TPanel::RefreshSkin() {
    zel_CutNineSlice("/graphics/panel.png", 10, gImage);
}

zel_TPanel *zel_CreatePanel(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent) {
    // The empty name is refused here only; zel_TPanel::Create does not check it.
    if (name.empty())
        return nullptr;
    return zel_TPanel::Create(name, x, y, w, h, parent);
}
