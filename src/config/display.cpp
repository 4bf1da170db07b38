/*
 * Turns a mode number into one display-opening call using the shared screen size.
 */
#include "config/display.h"

#include "platform/graphics.h"

int SetUpGraphicsWindow(int mode) {
    if (mode == 0) {
        gfx::OpenDisplay(screenW, screenH, false, 60);
    } else if (mode == 1) {
        gfx::OpenDisplay(screenW, screenH, true, 0);
    }
    return 0;
}
