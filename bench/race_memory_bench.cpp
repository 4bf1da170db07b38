// Peak memory of a race: 24 cars on a built-in track drawn through the game's frame routine at
// 800x600. The race runs in a child process of its own, so nothing an earlier benchmark loaded
// counts; the figure is the child's high-water mark of resident memory after the frames.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench.h"
#include "child_process.h"
#include "platform/graphics.h"
#include "scenes.h"
#include "startup_run.h"

namespace {

constexpr int kFrames = 300;
constexpr const char *kReport = "race peak KiB ";

// The child's peak in KiB, or -1 when it did not report.
long ChildPeakKiB() {
    const bench::ChildRun run = bench::RunChild("race-memory");
    const size_t at = run.output.rfind(kReport);
    return !run.ran || at == std::string::npos ? -1 : std::atol(run.output.c_str() + at + std::string(kReport).size());
}

int RaceMemoryBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("race memory: skipped (no display)\n");
        return 0;
    }
    const int runs = options.quick ? 1 : 5;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i)
        if (const long kib = ChildPeakKiB(); kib > 0)
            peaks.push_back(kib);
    if (peaks.empty()) {
        std::printf("race memory: skipped (the race did not run)\n");
        return 0;
    }
    std::sort(peaks.begin(), peaks.end());
    std::printf("race memory 800x600, 24 cars: %.1f MiB peak (median of %zu)\n", peaks[peaks.size() / 2] / 1024.0,
                peaks.size());
    return 0;
}

KV_BENCH("race memory", RaceMemoryBench);

} // namespace

int bench::RaceMemoryChild() {
    if (!scenes::OpenSettledDisplay(800, 600))
        return 1;
    {
        scenes::RaceView race;
        if (!race.Ready())
            return 1;
        race.DrawRace(2);
        for (int f = 0; f < kFrames; ++f) {
            race.Step();
            race.Frame(0.5f);
            gfx::Flip(0);
        }
        std::printf("%s%ld\n", kReport, bench::PeakResidentKiB());
        std::fflush(stdout);
    }
    gfx::CloseDisplay();
    return 0;
}
