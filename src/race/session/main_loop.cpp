#include "race/session/main_loop.h"

#include "config/drawing_helpers.h"
#include "frontend/front_gadgets.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/session/session_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

// One front-end frame: the default background covering the window, then the GUI.
void DrawFrontEndFrame() {
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    gfx::Cls();
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    gfx::SetRotation(0.0f);
    gfx::SetScale(1.0f, 1.0f);
    DrawCovering(img_Bg, gfx::DisplayWidth(), gfx::DisplayHeight());
    zel_Refresh();
    gfx::Flip(-1);
}

// The GUI events of one pass; true when the player asked to leave.
bool HandleEvents() {
    bool leave = false;
    while (zel_PollEvent() != 0) {
        // No other screen has its handlers yet: their events are drained unanswered.
        if (zel_EventID() == EVENT_GADGETSELECT && btn_ExitGame && zel_EventSource() == btn_ExitGame) {
            leave = true;
        }
    }
    return leave;
}

} // namespace

int Main() {
    GetSessionHooks().setUpStartScreen();
    while (true) {
        DrawFrontEndFrame();
        const bool leave = HandleEvents();
        if (leave || input::AppTerminate() || input::KeyHit(VKEY_ESCAPE) != 0) {
            break;
        }
    }
    return 0;
}
