// Peak memory: the process's high-water mark of resident memory once start-up has loaded
// everything the front end needs. Benchmarks are run in name order, so this one sees the start
// before any drawing benchmark adds its own; the figure before the body shows what the process
// held without the game, and the marks show which stretch of the start grows it.
#include <cstdio>

#include "bench.h"
#include "startup_run.h"

namespace {

double MiB(long kib) {
    return kib / 1024.0;
}

int PeakMemoryBench(const bench::Options &) {
    const bench::StartupFigures &start = bench::StartUpOnce();
    if (!start.reached) {
        std::printf("peak memory: skipped (%s)\n", start.why.c_str());
        return 0;
    }
    if (start.peakAfterKiB < 0) {
        std::printf("peak memory: skipped (no VmHWM in /proc/self/status)\n");
        return 0;
    }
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
