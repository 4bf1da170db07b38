#include "config/display.h"

#include "platform/graphics.h"

int screenW = 800;
int screenH = 600;
int gFullscreen = 0;
int gOffSetX = 0;
int gOffSetY = 0;

int SetUpGraphicsWindow(int mode) {
    if (mode == 0) {
        gfx::OpenDisplay(screenW, screenH, false, 60);
    } else if (mode == 1) {
        gfx::OpenDisplay(screenW, screenH, true, 0);
    }
    return 0;
}
