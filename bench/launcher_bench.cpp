// Process start to the launcher drawn, against a bare SDL2 + GL window opened the same way and
// drawn once: each is a fresh child process of this benchmark, timed from the spawn to its first
// frame finished (the child reports the clock when its GPU work is done), medians of five,
// taken in turns so a busy machine weighs on both alike.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench.h"
#include "child_process.h"
#include "median.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "startup/startup.h"
#include "startup_run.h"

namespace {

void ReportDrawn() {
    std::printf("drawn %lld\n", bench::SteadyNowNs());
    std::fflush(stdout);
}

// The game body on a first start until its launcher's first frame is drawn.
int Launcher() {
    if (!bench::MakeFreshHome())
        return 1;
    input::UseFeed(true);
    SetLauncherFrameHook([](int pass) {
        if (pass != 0)
            return;
        // Reading a pixel back waits for the frame's GPU work, as glFinish does for the bare window.
        gfx::GrabPixmap(0, 0, 1, 1);
        ReportDrawn();
        bench::RemoveFreshHome();
        std::_Exit(0);
    });
    RunStartupBody();
    bench::RemoveFreshHome();
    return 1;
}

// Milliseconds from spawning `mode` to its report, or -1.
double TimeChild(const char *mode) {
    const bench::ChildRun run = bench::RunChild(mode);
    const size_t at = run.output.rfind("drawn ");
    if (!run.ran || at == std::string::npos)
        return -1;
    return (std::atoll(run.output.c_str() + at + 6) - run.spawnedAtNs) / 1e6;
}

using bench::Median;

int LauncherFirstFrameBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("launcher first frame: skipped (no display)\n");
        return 0;
    }
    const int runs = options.quick ? 1 : 5;
    std::vector<double> bare, launcher;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(TimeChild("bare-window"));
        launcher.push_back(TimeChild("launcher"));
    }
    const double bareMs = Median(bare), launcherMs = Median(launcher);
    if (bareMs <= 0 || launcherMs <= 0) {
        std::printf("launcher first frame: skipped (a child did not draw)\n");
        return 0;
    }
    std::printf("bare GL window first frame: %.0f ms (median of %d)\n", bareMs, runs);
    std::printf("launcher first frame: %.0f ms (median of %d)\n", launcherMs, runs);
    std::printf("launcher / bare window: %.2f (load average %s)\n", launcherMs / bareMs, bench::LoadAverage().c_str());
    return 0;
}

KV_BENCH("launcher first frame", LauncherFirstFrameBench);

} // namespace

int bench::RunChild(std::string_view mode) {
    if (mode == "bare-window")
        return bench::BareWindowChild(600, 400);
    if (mode.starts_with("bare-window-"))
        return bench::BareWindowChild(mode.substr(12));
    if (mode.starts_with("start-"))
        return bench::StartChild(mode.substr(6));
    if (mode == "launcher")
        return Launcher();
    if (mode.starts_with("race-memory-"))
        return RaceMemoryChild(mode.substr(12));
    if (mode.starts_with("race-frames-"))
        return RaceFramesChild(mode.substr(12));
    if (mode.starts_with("game-frames-"))
        return GameFramesChild(mode.substr(12));
    if (mode.starts_with("race-shots-"))
        return RaceShotsChild(mode.substr(11));
    return 2;
}
