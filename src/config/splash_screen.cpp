/*
 * Runs the start-up screens by drawing whole frames straight to the display. DoSplashScreen keeps
 * control in its own loop until the picture is over, whereas DoLoading draws one frame per call
 * and leaves it to the caller to come back with a higher percentage. The loading background is
 * img_Loading, which has to be filled before the first DoLoading call.
 */
#include "config/splash_screen.h"

#include <cstdlib>
#include <string>

#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "zel/gui.h"

gfx::ImageRef img_Loading;

namespace {

constexpr int kRoadHeight = 40;

// The strip the loading car drives along, at the foot of any screen shape, and the word for
// what is happening in the player's language.
void DrawLoadingRoad() {
    const auto w = static_cast<float>(screenW);
    const auto top = static_cast<float>(screenH - kRoadHeight);
    gfx::SetAlpha(0.85f);
    gfx::SetColour(30, 34, 40);
    gfx::DrawRect(0, top, w, kRoadHeight);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(224, 52, 43);
    gfx::DrawRect(0, top, w, 3);
    // The current font is put back at the end, so this caption does not change the texts drawn
    // later.
    const gfx::FontRef previous = gfx::GetImageFont();
    gfx::SetImageFont(zel_GetFont("Medium"));
    const std::string text = GetLocaleText("Loading");
    gfx::SetColour(236, 239, 242);
    gfx::SetAlpha(0.8f);
    gfx::DrawText(text, w - gfx::TextWidth(text) - 14, top - gfx::TextHeight(text) - 6);
    gfx::SetAlpha(1.0f);
    gfx::SetImageFont(previous);
}

} // namespace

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
            // The hold time restarts with each fade frame, so holdMs counts from full brightness
            // and not from the first frame.
            start = sys::Millisecs();
        }
        gfx::Cls();
        DrawCovering(picture, screenW, screenH);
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
    // The flag is tested rather than the picture, so a car that failed to load is not tried again
    // every frame.
    if (!carChosen) {
        carChosen = true;
        const int number = sys::Rand(1, 10);
        car = LoadMyImage(gAppLoc + "Media/Cars/Car_" + std::to_string(number) + "a.png");
    }
    gfx::Cls();
    gfx::SetColour(255, 255, 255);
    DrawCovering(img_Loading, screenW, screenH);
    DrawLoadingRoad();
    gfx::SetColour(255, 255, 255);
    // The whole-number division comes first: at a width of 1366 and 50 percent the car stands at
    // 13 * 50 = 650, not 683.
    gfx::DrawImage(car, static_cast<float>((screenW / 100) * percent), static_cast<float>(screenH - 36));
    gfx::Flip(-1);
    return 0;
}
