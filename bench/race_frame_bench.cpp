// A race frame against the least any race frame can cost on this machine. 24 cars racing on a
// built-in track with the player's HUD up, drawn through the game's frame routine at 800x600,
// 1024x768 and 1920x1080: per size the median and 99th-percentile frame time, the draw calls,
// texture binds and C++ allocations per frame. The floor (../shared/bench/gl_floor.cpp beside
// the repository, built with the benchmarks when it is there) runs as a child of this process,
// with the same environment and so the same LP_NUM_THREADS, alternately with the race frame at
// each size, five rounds; the ratio printed is the median of the rounds' ratios. Both figures
// are taken moments apart, so a busy machine weighs on both; the load average is printed too.
// Without the floor program the race frame is printed alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench.h"
#include "gl/allocation_count.h"
#include "platform/graphics.h"
#include "scenes.h"

namespace {

constexpr int kSizes[][2] = {{800, 600}, {1024, 768}, {1920, 1080}};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

struct RaceFigures {
    bool ran = false;
    double medianMs = 0, p99Ms = 0;
    double draws = 0, binds = 0, allocations = 0; // per frame
};

// Frames as the loop draws them: a step of every car and the camera, the frame, the flip.
RaceFigures RaceFrames(int width, int height, int frames) {
    RaceFigures out;
    if (!scenes::OpenSettledDisplay(width, height)) {
        return out;
    }
    scenes::RaceView race;
    if (!race.Ready()) {
        return out;
    }
    race.DrawRaceHud();
    // Buffers grow to a frame's size in the first frames.
    for (int f = 0; f < 10; ++f) {
        race.Step();
        race.Frame(0.5f);
        gfx::Flip(0);
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    const gfx::DrawCounts before = gfx::GetDrawCounts();
    long allocations = 0;
    for (int f = 0; f < frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        {
            const kvtest::AllocationCount counting;
            race.Step();
            race.Frame(0.5f);
            gfx::Flip(0);
            allocations += counting.Count();
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const gfx::DrawCounts after = gfx::GetDrawCounts();
    out.ran = true;
    out.medianMs = Percentile(times, 0.5);
    out.p99Ms = Percentile(times, 0.99);
    out.draws = static_cast<double>(after.draws - before.draws) / frames;
    out.binds = static_cast<double>(after.binds - before.binds) / frames;
    out.allocations = static_cast<double>(allocations) / frames;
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
        std::vector<double> ratios, medians, floors, p99s;
        RaceFigures last;
        for (int round = 0; round < rounds; ++round) {
            const double floor = FloorMs(size[0], size[1], frames);
            last = RaceFrames(size[0], size[1], frames);
            if (!last.ran) {
                break;
            }
            medians.push_back(last.medianMs);
            p99s.push_back(last.p99Ms);
            if (floor > 0.0) {
                floors.push_back(floor);
                ratios.push_back(last.medianMs / floor);
            }
        }
        if (!last.ran) {
            std::printf("race frame %dx%d: skipped (the display or the track did not open)\n", size[0], size[1]);
            continue;
        }
        std::printf("race frame %dx%d: %.2f ms median, %.2f ms 99th percentile (%.2fx the median); %.1f draw calls, "
                    "%.1f binds, %.2f allocations a frame (%d frames, 24 cars, load %.1f)\n",
                    size[0], size[1], Percentile(medians, 0.5), Percentile(p99s, 0.5),
                    Percentile(p99s, 0.5) / Percentile(medians, 0.5), last.draws, last.binds, last.allocations, frames,
                    LoadAverage());
        if (ratios.empty()) {
            std::printf("  GL floor: unavailable, no ratio\n");
        } else {
            std::printf("  GL floor: %.2f ms median; race frame / floor: %.2fx (median of %zu rounds, %.2f-%.2fx)\n",
                        Percentile(floors, 0.5), Percentile(ratios, 0.5), ratios.size(),
                        *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()));
        }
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
    const RaceFigures figures = RaceFrames(width, height, frames);
    gfx::CloseDisplay();
    if (!figures.ran)
        return 1;
    std::printf("race frame %dx%d: %.2f ms median, %.2f ms 99th percentile, %.1f draw calls, %.1f binds a frame\n",
                width, height, figures.medianMs, figures.p99Ms, figures.draws, figures.binds);
    return 0;
}
