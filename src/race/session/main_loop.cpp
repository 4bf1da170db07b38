#include "race/session/main_loop.h"

#include "config/drawing_helpers.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/session/session_hooks.h"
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
    DrawCovering(GetSessionHooks().frontEndBackground(), gfx::DisplayWidth(), gfx::DisplayHeight());
    zel_Refresh();
    gfx::Flip(-1);
}

} // namespace

int Main() {
    SessionHooks &hooks = GetSessionHooks();
    hooks.setUpStartScreen();
    while (true) {
        DrawFrontEndFrame();
        const bool leave = hooks.frontEndEvents();
        if (leave || input::AppTerminate() || input::KeyHit(VKEY_ESCAPE) != 0) {
            break;
        }
    }
    return 0;
}
