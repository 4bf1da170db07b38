// Start-up time: from entering the program body to the start screen's first frame, on a first
// start whose player confirms the launcher at once. The splash's fade and hold are part of it
// (as a player waits through them), so the breakdown shows where the rest goes. The loading after
// the splash is then taken in fresh processes, in turns with a bare GL
// window's first frame (spawn to drawn) as the machine's reference of the same rounds.
#include <algorithm>
#include <cstdio>

#include "bench.h"
#include "median.h"
#include "startup_run.h"

namespace {

int StartupTimeBench(const bench::Options &options) {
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
    std::printf("start-up rounds: load average %s\n", bench::LoadAverage().c_str());
    const bench::StartRounds &rounds = bench::StartRoundsOnce(options.quick);
    if (rounds.loadingMs.empty()) {
        std::printf("loading after the splash in fresh processes: skipped (a child did not report)\n");
        return 0;
    }
    const auto [low, high] = std::minmax_element(rounds.loadingMs.begin(), rounds.loadingMs.end());
    const double loading = bench::Median(rounds.loadingMs), bare = bench::Median(rounds.bareDrawnMs);
    std::printf("loading after the splash %dx%d: %.0f ms to the front-end loop (%.0f-%.0f), %.0f ms to the start "
                "screen drawn; bare GL window's first frame %.0f ms, ratio %.2f (medians of %zu rounds)\n",
                rounds.width, rounds.height, loading, *low, *high, bench::Median(rounds.startScreenMs), bare,
                loading / bare, rounds.loadingMs.size());
    return 0;
}

KV_BENCH("start-up time", StartupTimeBench);

} // namespace
