/*
 * Opens a window, gives it time to settle, resets the global draw state and copies the back buffer
 * for the scenes.
 */
#include <memory>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scenes.h"

namespace scenes {

void ResetDrawState(int width, int height) {
    gfx::DrawState defaults;
    defaults.vpW = width;
    defaults.vpH = height;
    gfx::SetState(defaults);
    gfx::AutoImageFlags(gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE);
    gfx::AutoMidHandle(false);
    gfx::SetVirtualResolution(0, 0);
}

bool OpenSettledDisplay(int width, int height) {
    if (!gfx::OpenDisplay(width, height, false, 0)) {
        return false;
    }
    // Twenty rounds of flip, poll and 20 ms delay leave about 400 ms for the resize before the
    // state is reset.
    for (int i = 0; i < 20; ++i) {
        gfx::Flip(0);
        input::PollSystem();
        sys::Delay(20);
    }
    ResetDrawState(width, height);
    return true;
}

gfx::PixmapRef GrabScreen() {
    return gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
}

} // namespace scenes
