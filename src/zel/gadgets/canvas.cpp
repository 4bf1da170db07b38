/*
 * Paints a rectangle of the screen through the game's draw function, with the viewport and origin
 * moved to the canvas for that time. When gEvents is on, presses and releases also send events
 * carrying the pointer's position within the canvas.
 */
#include "zel/gadgets/canvas.h"

#include "platform/input.h"
#include "zel/gui.h"
#include "zel/render_state.h"

zel_TCanvas *zel_TCanvas::Create(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent) {
    auto *canvas = zel_New<zel_TCanvas>();
    canvas->PopulateGadget(name, x, y, w, h, parent);
    return canvas;
}

zel_TCanvas *zel_CreateCanvas(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TCanvas::Create(name, x, y, w, h, parent);
}

void zel_TCanvas::Render(float x, float y) {
    if (gHidden)
        return;
    zel_State::Push();
    zel_SetViewport(zel_Trunc(gX + x), zel_Trunc(gY + y), zel_Trunc(gW), zel_Trunc(gH));
    gfx::SetOrigin(gX + x, gY + y);
    gfx::SetAlpha(gAlpha);
    if (gBackground) {
        gfx::SetClsColour(gColour[0], gColour[1], gColour[2]);
        gfx::Cls();
    }
    if (fDraw)
        fDraw();
    zel_State::Pop();
    // Runs after Pop, so children are drawn with the caller's viewport and origin and take the
    // plain parent offset.
    zel_TGadget::Render(x, y);
}

void zel_TCanvas::Post(int id, int x, int y) {
    // Subtracts the canvas's place on screen: a mouse at 150, a parent offset of 20 and gX of 30
    // give 100. A release outside the canvas can give negative values.
    zel_CreateEvent(id, this, 0, zel_Trunc(static_cast<float>(input::MouseX()) - (gX + static_cast<float>(x))),
                    zel_Trunc(static_cast<float>(input::MouseY()) - (gY + static_cast<float>(y))));
}

void zel_TCanvas::UpdateMouseOver(int x, int y) {
    if (gEvents)
        zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TCanvas::UpdateMouseDown(int x, int y) {
    if (gEvents)
        zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
    if (gEvents)
        Post(EVENT_GADGETACTION, x, y);
}

void zel_TCanvas::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    if (gEvents)
        Post(EVENT_GADGETSELECT, x, y);
}
