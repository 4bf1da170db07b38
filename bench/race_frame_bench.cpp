// Every screen a player stays on against the least any race frame can cost on this machine, at
// 800x600, 1024x768 and 1920x1080. The bench's race (24 cars on a built-in track with the
// player's HUD up, drawn through the game's frame routine), its grid and its set-up menu are
// drawn here; the real game, started in a child process at the size, gives a hub screen, each
// casino table and a quick race's set-up menu, grid and racing frames (game_frames.cpp). Every
// frame is timed from one swap to the next, as the floor times its own, with every flip unpaced;
// the floor (../shared/bench/gl_floor.cpp beside the repository, built with the benchmarks when
// it is there) runs as a child with the same environment and so the same LP_NUM_THREADS,
// alternately with the screens, five rounds at each size. A screen's ratio is the median of its
// rounds' medians over the median of the floor's; the range is that of the rounds' own ratios.
// The draw calls, texture binds and allocations are per frame; the front-end screens add their
// frame rate in the window's own pacing. A busy machine weighs on every figure: the load average
// is printed with each size. Without the floor program the frames are printed alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench.h"
#include "child_process.h"
#include "frame_figures.h"
#include "platform/graphics.h"
#include "scenes.h"

namespace {

constexpr int kSizes[][2] = {{800, 600}, {1024, 768}, {1920, 1080}};

using bench::FrameFigures;
using bench::Percentile;

// Frames of the bench's scene as the loop draws them, swap to swap: for the race a step of every
// car and the camera, the frame and the flip; on the grid and in the set-up menu the cars stand.
FrameFigures SceneFrames(scenes::RaceView &race, const char *name, bool step, int frames) {
    auto frame = [&] {
        if (step)
            race.Step();
        race.Frame(0.5f);
        gfx::Flip(0);
    };
    // Buffers grow to a frame's size in the first frames.
    for (int f = 0; f < 10; ++f)
        frame();
    bench::FrameMeter meter;
    meter.Start(frames);
    for (int f = 0; f < frames; ++f) {
        frame();
        meter.Mark();
    }
    return meter.Finish(name);
}

std::vector<FrameFigures> SceneScreens(int width, int height, int frames) {
    std::vector<FrameFigures> out;
    if (!scenes::OpenSettledDisplay(width, height))
        return out;
    scenes::RaceView race;
    if (!race.Ready())
        return out;
    race.DrawRaceHud();
    out.push_back(SceneFrames(race, "race frame (bench)", true, frames));
    race.EnterGrid(false);
    out.push_back(SceneFrames(race, "grid (bench)", false, frames));
    race.LeaveGrid();
    race.EnterGrid(true);
    out.push_back(SceneFrames(race, "set-up menu (bench)", false, frames));
    race.LeaveGrid();
    return out;
}

// The real game's screens from a child started at the size.
std::vector<FrameFigures> GameScreens(int width, int height, int frames) {
    std::vector<FrameFigures> out;
    const std::string mode =
        "game-frames-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(frames);
    const bench::ChildRun run = bench::RunChild(mode.c_str());
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        FrameFigures figures;
        if (bench::FromLine(line, figures))
            out.push_back(figures);
        else if (!line.empty())
            std::printf("  game: %s\n", line.c_str());
    }
    return out;
}

// The floor's own figure from its "WxH: N.NN ms/frame" line, or a negative value.
double FloorMs(int width, int height, int frames) {
#ifdef KV_GL_FLOOR_EXE
    const std::string command = std::string(KV_GL_FLOOR_EXE) + " " + std::to_string(width) + " " +
                                std::to_string(height) + " " + std::to_string(frames);
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return -1.0;
    }
    char line[256] = {};
    double ms = -1.0;
    while (std::fgets(line, sizeof line, pipe)) {
        int w = 0, h = 0;
        double value = 0.0;
        if (std::sscanf(line, "%dx%d: %lf", &w, &h, &value) == 3) {
            ms = value;
        }
    }
    return pclose(pipe) == 0 ? ms : -1.0;
#else
    (void)width;
    (void)height;
    (void)frames;
    return -1.0;
#endif
}

double LoadAverage() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// One screen's rounds at one size.
struct Rounds {
    std::vector<double> medians, p99s, ratios;
    FrameFigures last;
};

void PrintScreen(const std::string &name, const Rounds &r, double floorMs) {
    const FrameFigures &f = r.last;
    const double median = Percentile(r.medians, 0.5);
    std::printf("  %-34s %7.2f ms median, %7.2f ms p99; %5.1f draws, %5.1f binds, %6.2f allocations a frame",
                name.c_str(), median, Percentile(r.p99s, 0.5), f.draws, f.binds, f.allocations);
    // Clears and uploads are shown when a frame has more than its one clear.
    if (f.clears > 1.01 || f.uploads > 0.01)
        std::printf(", %.1f clears, %.1f uploads (%.0f texels)", f.clears, f.uploads, f.uploadTexels);
    if (f.pacedFps > 0)
        std::printf("; paced %.1f fps (%.1f at the slowest 1%%)", f.pacedFps, f.pacedLowFps);
    if (floorMs > 0 && !r.ratios.empty())
        std::printf("; %.2fx the floor (rounds %.2f-%.2fx)", median / floorMs,
                    *std::min_element(r.ratios.begin(), r.ratios.end()),
                    *std::max_element(r.ratios.begin(), r.ratios.end()));
    std::printf("\n");
}

int RaceFrameBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("race frame: skipped (no display)\n");
        return 0;
    }
    const char *threads = std::getenv("LP_NUM_THREADS");
    std::printf("race frame: LP_NUM_THREADS=%s, load average %.1f at the start\n",
                threads && *threads ? threads : "(unset)", LoadAverage());
    const int frames = options.quick ? 20 : 300;
    const int rounds = options.quick ? 1 : 5;
    for (const auto &size : kSizes) {
        // The real game's screens once in a short pass, at the smallest size.
        const bool game = !options.quick || size[0] == 800;
        std::vector<double> floors;
        std::vector<std::string> order;
        std::map<std::string, Rounds> screens;
        const double loadBefore = LoadAverage();
        for (int round = 0; round < rounds; ++round) {
            const double floor = FloorMs(size[0], size[1], frames);
            if (floor > 0.0)
                floors.push_back(floor);
            std::vector<FrameFigures> measured = SceneScreens(size[0], size[1], frames);
            // A loaded X server can take longer to give a new size than the display waits.
            if (measured.empty())
                measured = SceneScreens(size[0], size[1], frames);
            if (game) {
                const std::vector<FrameFigures> real = GameScreens(size[0], size[1], frames);
                measured.insert(measured.end(), real.begin(), real.end());
            }
            for (const FrameFigures &f : measured) {
                if (f.frames == 0)
                    continue;
                if (!screens.count(f.name))
                    order.push_back(f.name);
                Rounds &r = screens[f.name];
                r.medians.push_back(f.medianMs);
                r.p99s.push_back(f.p99Ms);
                if (floor > 0.0)
                    r.ratios.push_back(f.medianMs / floor);
                r.last = f;
            }
        }
        if (screens.empty()) {
            std::printf("race frame %dx%d: skipped (the display or the track did not open)\n", size[0], size[1]);
            continue;
        }
        const double floorMs = Percentile(floors, 0.5);
        std::printf("%dx%d, %d frames a screen, %d rounds, load average %.1f before and %.1f after:\n", size[0],
                    size[1], frames, rounds, loadBefore, LoadAverage());
        if (floors.empty())
            std::printf("  GL floor: unavailable, no ratio\n");
        else
            std::printf("  %-34s %7.2f ms median (median of %zu rounds)\n", "GL floor", floorMs, floors.size());
        for (const std::string &name : order)
            PrintScreen(name, screens[name], floorMs);
        std::fflush(stdout);
    }
    gfx::CloseDisplay();
    return 0;
}

KV_BENCH("race frame", RaceFrameBench);

} // namespace

namespace {

// The frame's pixels as they are (32-bit words, rows from the top) into `name` in the current
// folder, for comparing the pictures of two builds byte for byte.
void WriteRaw(const gfx::PixmapRef &picture, const std::string &name) {
    if (!picture)
        return;
    std::ofstream out(name, std::ios::binary);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const uint32_t pixel = picture->ReadPixel(x, y);
            out.write(reinterpret_cast<const char *>(&pixel), sizeof pixel);
        }
}

} // namespace

int bench::RaceShotsChild(std::string_view size) {
    int width = 0, height = 0;
    const std::string text(size);
    if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
        !scenes::OpenSettledDisplay(width, height))
        return 2;
    int status = 1;
    {
        scenes::RaceView race;
        if (race.Ready()) {
            race.DrawRaceHud();
            // Three places along the track, the info panels up, the editor.
            for (int place = 0; place < 3; ++place) {
                race.Frame(0.5f);
                WriteRaw(scenes::GrabScreen(), "race_" + text + "_" + std::to_string(place) + ".raw");
                for (int step = 0; step < 60; ++step)
                    race.Step();
            }
            WriteRaw(race.DrawInfoPanels(), "info_" + text + ".raw");
            WriteRaw(race.DrawEditor(), "editor_" + text + ".raw");
            status = 0;
        }
    }
    gfx::CloseDisplay();
    return status;
}

int bench::RaceFramesChild(std::string_view size) {
    int width = 0, height = 0, frames = 200;
    const std::string text(size);
    if (std::sscanf(text.c_str(), "%dx%d-%d", &width, &height, &frames) < 2 || width <= 0 || height <= 0 || frames <= 0)
        return 2;
    const std::vector<FrameFigures> screens = SceneScreens(width, height, frames);
    gfx::CloseDisplay();
    if (screens.empty())
        return 1;
    const FrameFigures &race = screens.front();
    std::printf("race frame %dx%d: %.2f ms median, %.2f ms 99th percentile, %.1f draw calls, %.1f binds a frame\n",
                width, height, race.medianMs, race.p99Ms, race.draws, race.binds);
    return 0;
}
