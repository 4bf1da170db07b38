#include "frontend/screenshot.h"

#include "config/folders.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"

std::string ScreenshotPath(int millisecs) {
    return gSaveloc + "Screenshots/Img_" + std::to_string(millisecs) + ".png";
}

int PrintScreen() {
    // The display's own size, not the layout area: on a larger display the borders round the
    // centred screens belong to the picture.
    const gfx::PixmapRef frame = gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    if (frame) {
        gfx::SavePixmapPNG(*frame, ScreenshotPath(sys::Millisecs()));
    }
    return 0;
}
