/*
 * Works out where a drop-down opens, draws its frame and closes it, using just the geometry or
 * panel passed in and keeping no state of its own.
 */
#include "zel/gadgets/drop_down.h"

#include "zel/gadget.h"
#include "zel/gui.h"
#include "zel/render_state.h"

int DropDownTop(int boxTop, float boxHeight, float dropHeight) {
    const int below = zel_Trunc(static_cast<float>(boxTop) + boxHeight + 2);
    // On a screen 600 high, a box at 500 with height 20 and a drop of 180 would end at 522 + 180 =
    // 702, so it opens at 500 - 2 - 180 = 318.
    if (static_cast<float>(below) + dropHeight > static_cast<float>(zel_GUI::ScreenHeight()))
        return zel_Trunc(static_cast<float>(boxTop) - 2 - dropHeight);
    return below;
}

void DrawDropDownFrame(const zel_TGadget &panel, const zel_NineSlice &frame, int tile, float x, float y) {
    zel_State::Push();
    gfx::SetColour(panel.gColour[0], panel.gColour[1], panel.gColour[2]);
    gfx::SetAlpha(panel.gAlpha);
    gfx::SetImageFont(panel.gFont);
    zel_DrawNineSlice(frame, tile, static_cast<float>(zel_Trunc(panel.gX + x)),
                      static_cast<float>(zel_Trunc(panel.gY + y)), panel.gW, panel.gH);
    zel_State::Pop();
}

void CloseDropDown(zel_TGadget &panel) {
    if (panel.gHidden)
        return;
    zel_CreateEvent(EVENT_GADGETCLOSE, &panel, 0, 0, 0, zel_Object(&panel));
    panel.Hide();
}
