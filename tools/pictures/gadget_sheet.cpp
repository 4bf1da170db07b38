/*
 * Shows the sample skin's screen_home in the GUI toolkit and grabs it as a picture. The
 * constructor must have run before SetResolution and Draw, which work on the toolkit's global
 * state.
 */
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "scenes.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"
#include "zel/xml_loader.h"

namespace scenes {

GadgetSheet::GadgetSheet() {
    input::UseFeed(true);
    input::TestFeed().MouseMove(799, 599);
    zel_ResetToolkit();
    zel_Initialise_XML();
    zel_LoadSkin(KV_FIXTURES_DIR "/skin");
    zel_ParseGUI();
    zel_SetScreen(std::string("screen_home"));
}

GadgetSheet::~GadgetSheet() {
    zel_ResetToolkit();
    input::UseFeed(false);
}

bool GadgetSheet::SetResolution(int width, int height) {
    if (!OpenSettledDisplay(width, height)) {
        return false;
    }
    // Only after the display has opened at this size, so a failure leaves the GUI's resolution
    // alone.
    zel_SetGuiResolution(width, height);
    // The pointer waits in the corner, off every gadget.
    input::TestFeed().MouseMove(width - 1, height - 1);
    return true;
}

gfx::PixmapRef GadgetSheet::Draw() {
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    zel_Refresh();
    return GrabScreen();
}

} // namespace scenes
