// Start-up time: from entering the program body to the start screen's first frame, on a first
// start whose player confirms the launcher at once. The splash's fade and hold are part of it
// (as a player waits through them), so the breakdown shows where the rest goes.
#include <cstdio>

#include "bench.h"
#include "startup_run.h"

namespace {

int StartupTimeBench(const bench::Options &) {
    const bench::StartupFigures &start = bench::StartUpOnce();
    if (!start.reached) {
        std::printf("start-up time: skipped (%s)\n", start.why.c_str());
        return 0;
    }
    std::printf("launcher shown (and confirmed) after: %.0f ms\n", start.launcherShownMs);
    std::printf("game window, splash fade and hold: %.0f ms\n", start.loadingStartedMs - start.launcherShownMs);
    std::printf("loading marks (ms from OK):");
    for (const auto &[mark, ms] : start.markMs)
        std::printf(" %d@%.0f", mark, ms - start.launcherShownMs);
    std::printf("\n");
    std::printf("loading after the splash to the front-end loop: %.0f ms\n", start.frontEndMs - start.loadingStartedMs);
    std::printf("loading after the splash to the start screen drawn: %.0f ms\n",
                start.startScreenMs - start.loadingStartedMs);
    std::printf("OK to the start screen drawn: %.0f ms\n", start.startScreenMs - start.launcherShownMs);
    std::printf("start screen's first frame: %ld draw calls, %ld texture binds\n", start.startScreenDraws,
                start.startScreenBinds);
    std::printf("start-up time to the front-end loop: %.0f ms (%d x %d window)\n", start.frontEndMs, start.displayWidth,
                start.displayHeight);
    return 0;
}

KV_BENCH("start-up time", StartupTimeBench);

} // namespace
