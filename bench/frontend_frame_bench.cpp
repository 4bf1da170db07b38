// Frame time of the front end after start-up: the start screen the game shows, set up through
// its own set-up and drawn as the front-end loop draws each frame (background, GUI, flip without
// waiting for the display), averaged; with the draw calls and texture binds one frame costs.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench.h"
#include "platform/graphics.h"
#include "startup_run.h"
#include "zel/gui.h"

namespace {

int FrontEndFrameBench(const bench::Options &options) {
    const bench::StartupFigures &start = bench::StartUpOnce();
    if (!start.reached) {
        std::printf("front-end frame: skipped (%s)\n", start.why.c_str());
        return 0;
    }
    for (int i = 0; i < 5; ++i)
        bench::DrawStartScreenFrame(0);
    const std::string screen = zel_ScreenName();

    using Clock = std::chrono::steady_clock;
    const double seconds = options.quick ? 0.5 : 3.0;
    int frames = 0;
    double elapsed = 0;
    const gfx::DrawCounts before = gfx::GetDrawCounts();
    const auto begin = Clock::now();
    while (elapsed < seconds) {
        bench::DrawStartScreenFrame(0);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    const gfx::DrawCounts after = gfx::GetDrawCounts();
    std::printf("screen: %s at %d x %d\n", screen.empty() ? "(none)" : screen.c_str(), gfx::DisplayWidth(),
                gfx::DisplayHeight());
    std::printf("front-end frame: %.3f ms average over %d frames\n", elapsed * 1000.0 / frames, frames);
    std::printf("front-end frame: %.1f draw calls and %.1f texture binds per frame\n",
                static_cast<double>(after.draws - before.draws) / frames,
                static_cast<double>(after.binds - before.binds) / frames);
    return 0;
}

KV_BENCH("front-end frame", FrontEndFrameBench);

} // namespace
