// Peak memory to the start screen: the process's high-water mark of resident memory with the
// start screen drawn, in fresh processes, against a bare GL window of the same size measured in
// the same rounds (what a process with only a GL context holds). Then, in
// this process, the marks show which stretch of the start grows it. Benchmarks are run in name
// order, so this one sees the start before any drawing benchmark adds its own.
#include <cstdio>

#include "bench.h"
#include "median.h"
#include "startup_run.h"

namespace {

double MiB(long kib) {
    return kib / 1024.0;
}

int PeakMemoryBench(const bench::Options &options) {
    const bench::StartupFigures &start = bench::StartUpOnce();
    if (!start.reached) {
        std::printf("peak memory: skipped (%s)\n", start.why.c_str());
        return 0;
    }
    if (start.peakAfterKiB < 0) {
        std::printf("peak memory: skipped (no VmHWM in /proc/self/status)\n");
        return 0;
    }
    std::printf("peak memory: load average %s\n", bench::LoadAverage().c_str());
    const bench::StartRounds &rounds = bench::StartRoundsOnce(options.quick);
    if (rounds.startPeakMiB.empty()) {
        std::printf("peak memory to the start screen: skipped (a child did not report)\n");
    } else {
        const double game = bench::Median(rounds.startPeakMiB), bare = bench::Median(rounds.barePeakMiB);
        std::printf("peak memory to the start screen %dx%d: %.1f MiB; bare GL window %.1f MiB; the game adds %.1f MiB "
                    "(medians of %zu rounds)\n",
                    rounds.width, rounds.height, game, bare, game - bare, rounds.startPeakMiB.size());
    }
    std::printf("in this process, %dx%d:\n", start.displayWidth, start.displayHeight);
    std::printf("peak memory before the program body: %.1f MiB\n", MiB(start.peakBeforeKiB));
    std::printf("peak memory by stretch: launcher %.0f", MiB(start.peakAtLauncherKiB));
    for (const auto &[mark, kib] : start.peakAtMarkKiB)
        std::printf(", mark %d %.0f", mark, MiB(kib));
    std::printf(", start screen drawn %.0f MiB\n", MiB(start.peakAtStartScreenKiB));
    std::printf("peak memory after start-up: %.1f MiB\n", MiB(start.peakAfterKiB));
    return 0;
}

KV_BENCH("peak memory", PeakMemoryBench);

} // namespace
