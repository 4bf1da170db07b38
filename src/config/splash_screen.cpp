#include "config/splash_screen.h"

#include <cstdlib>
#include <string>

#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/random.h"

gfx::ImageRef img_Loading;

int DoSplashScreen(const gfx::ImageRef &picture, int holdMs) {
    // Input given before the splash must not end it.
    MyFlushJoy(1);
    int start = sys::Millisecs();
    int brightness = 0;
    bool closing = false;
    ResetDrawing(0, 0, 0, 1.0f);
    while (true) {
        if (brightness < 255) {
            brightness += 5;
            ResetDrawing(brightness, brightness, brightness, 1.0f);
            start = sys::Millisecs();
        }
        gfx::Cls();
        gfx::DrawImageRect(picture, 0, 0, static_cast<float>(screenW), static_cast<float>(screenH));
        gfx::Flip(-1);
        if (input::AppTerminate()) {
            closing = true;
        }
        if (input::KeyDown(VKEY_ESCAPE) || input::MouseHit(1) != 0 || sys::Millisecs() - start > holdMs || closing) {
            break;
        }
    }
    if (closing) {
        gfx::CloseDisplay();
        std::exit(0);
    }
    ResetDrawing(255, 255, 255, 1.0f);
    return 1;
}

int DoLoading(int percent) {
    static bool carChosen = false;
    static gfx::ImageRef car;
    if (!carChosen) {
        carChosen = true;
        const int number = sys::Rand(1, 10);
        car = LoadMyImage(gAppLoc + "Media/Cars/Car_" + std::to_string(number) + "a.png");
    }
    gfx::Cls();
    gfx::SetColour(255, 255, 255);
    gfx::DrawImageRect(img_Loading, 0, 0, static_cast<float>(screenW), static_cast<float>(screenH));
    gfx::DrawImage(car, static_cast<float>((screenW / 100) * percent), static_cast<float>(screenH - 36));
    gfx::Flip(-1);
    return 0;
}
