// Milliseconds per race frame: 24 cars racing on a built-in track drawn through the game's frame
// routine at 800x600 and 1024x768, the median of the frames. In the same run the least any race
// frame on this machine can cost (../shared/bench/gl_floor.cpp beside the repository, built with
// the benchmarks when it is there) is timed at the same sizes, and the ratio printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench.h"
#include "platform/graphics.h"
#include "scenes.h"

namespace {

constexpr int kSizes[][2] = {{800, 600}, {1024, 768}};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// One race frame as the loop draws it: a step of every car and the camera, the frame, the flip.
double RaceFrameMs(int width, int height, int frames) {
    if (!scenes::OpenSettledDisplay(width, height)) {
        return -1.0;
    }
    scenes::RaceView race;
    if (!race.Ready()) {
        return -1.0;
    }
    race.DrawRace(2);
    std::vector<double> times;
    for (int f = 0; f < frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        race.Step();
        race.Frame(0.5f);
        gfx::Flip(0);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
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

int RaceFrameBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("race frame: skipped (no display)\n");
        return 0;
    }
    const int frames = options.quick ? 20 : 300;
    for (const auto &size : kSizes) {
        const double race = RaceFrameMs(size[0], size[1], frames);
        if (race < 0.0) {
            std::printf("race frame %dx%d: skipped (the display or the track did not open)\n", size[0], size[1]);
            continue;
        }
        std::printf("race frame %dx%d: %.2f ms (median of %d frames, 24 cars)\n", size[0], size[1], race, frames);
        const double floor = FloorMs(size[0], size[1], frames);
        if (floor <= 0.0) {
            std::printf("  GL floor: unavailable, no ratio\n");
        } else {
            std::printf("  GL floor: %.2f ms, race frame / floor: %.2fx\n", floor, race / floor);
        }
    }
    gfx::CloseDisplay();
    return 0;
}

KV_BENCH("race frame", RaceFrameBench);

} // namespace
