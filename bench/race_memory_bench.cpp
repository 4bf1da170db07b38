// Peak memory of a race: 24 cars on a built-in track drawn through the game's frame routine at
// 800x600 and 1920x1080. The race runs in a child process of its own, so nothing an earlier
// benchmark loaded counts; the figure is the child's high-water mark of resident memory after the
// frames, against a bare GL window of the same size measured in the same rounds.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench.h"
#include "child_process.h"
#include "median.h"
#include "platform/graphics.h"
#include "scenes.h"
#include "startup_run.h"

namespace {

constexpr int kFrames = 300;
constexpr const char *kReport = "race peak KiB ";

// The figure after `label` in a child's output, or -1 when it did not report.
double ChildFigure(const std::string &mode, const char *label) {
    const bench::ChildRun run = bench::RunChild(mode.c_str());
    const size_t at = run.output.rfind(label);
    return !run.ran || at == std::string::npos ? -1 : std::atof(run.output.c_str() + at + std::strlen(label));
}

int RaceMemoryBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("race memory: skipped (no display)\n");
        return 0;
    }
    const int runs = options.quick ? 1 : 5;
    std::printf("race memory: load average %s\n", bench::LoadAverage().c_str());
    for (const char *size : {"800x600", "1920x1080"}) {
        std::vector<double> race, bare;
        for (int i = 0; i < runs; ++i) {
            const double bareKiB = ChildFigure(std::string("bare-window-") + size, "peak KiB ");
            const double raceKiB = ChildFigure(std::string("race-memory-") + size, kReport);
            if (bareKiB > 0 && raceKiB > 0) {
                bare.push_back(bareKiB / 1024.0);
                race.push_back(raceKiB / 1024.0);
            }
        }
        if (race.empty()) {
            std::printf("race memory %s: skipped (the race did not run)\n", size);
            continue;
        }
        const double raceMiB = bench::Median(race), bareMiB = bench::Median(bare);
        std::printf("race memory %s, 24 cars: %.1f MiB peak; bare GL window %.1f MiB; the race adds %.1f MiB "
                    "(medians of %zu rounds)\n",
                    size, raceMiB, bareMiB, raceMiB - bareMiB, race.size());
    }
    return 0;
}

KV_BENCH("race memory", RaceMemoryBench);

} // namespace

int bench::RaceMemoryChild(std::string_view size) {
    int width = 0, height = 0;
    if (!ParseSize(size, width, height))
        return 2;
    if (!scenes::OpenSettledDisplay(width, height))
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
