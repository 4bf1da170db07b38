// Frame time of the front end after start-up: the start screen drawn as the front-end loop
// draws each frame (background, GUI, flip without waiting for the display), averaged.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench.h"
#include "config/display.h"
#include "frontend/front_gadgets.h"
#include "platform/graphics.h"
#include "startup_run.h"
#include "zel/event.h"
#include "zel/gui.h"

namespace {

void DrawFrontEndFrame() {
    gfx::Cls();
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    gfx::SetTransform(0, 1, 1);
    if (img_Bg)
        gfx::DrawImageRect(img_Bg, 0, 0, static_cast<float>(screenW), static_cast<float>(screenH));
    zel_Refresh();
    // Nothing handles the GUI's events here; the queue must not grow.
    while (zel_PollEvent() != 0) {
    }
    gfx::Flip(0);
}

int FrontEndFrameBench(const bench::Options &options) {
    const bench::StartupFigures &start = bench::StartUpOnce();
    if (!start.reached) {
        std::printf("front-end frame: skipped (%s)\n", start.why.c_str());
        return 0;
    }
    // The start screen is where the front-end loop begins; a skin without it leaves whatever
    // screen the start made current.
    if (zel_GUI::GetScreen("screen_start"))
        zel_SetScreen(std::string("screen_start"));
    const std::string screen = zel_ScreenName();
    for (int i = 0; i < 5; ++i)
        DrawFrontEndFrame();

    using Clock = std::chrono::steady_clock;
    const double seconds = options.quick ? 0.5 : 3.0;
    int frames = 0;
    double elapsed = 0;
    const auto begin = Clock::now();
    while (elapsed < seconds) {
        DrawFrontEndFrame();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    std::printf("screen: %s at %d x %d\n", screen.empty() ? "(none)" : screen.c_str(), gfx::DisplayWidth(),
                gfx::DisplayHeight());
    std::printf("front-end frame: %.3f ms average over %d frames\n", elapsed * 1000.0 / frames, frames);
    return 0;
}

KV_BENCH("front-end frame", FrontEndFrameBench);

} // namespace
