// One fixed 25 ms step of a race with 24 computer cars on a built-in track: everything the
// race loop runs for the cars in a step, without drawing. The goal is 25 us a step, a
// thousand times real time. The machine is shared, so beside it stands a reference timed in
// the same run: the bare motion sums of 24 cars (a sine, a cosine and a few products each),
// the least any step could cost. It is a program of its own, of the race model alone;
// korvane_bench runs it as its "race step".
#include "race_step_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "median.h"
#include "race_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Median;

// Microseconds of the bare motion of 24 cars, the median of many steps.
double ReferenceStep(int steps) {
    std::vector<float> x(24), y(24), dir(24), speed(24);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = 1000.0f + 40.0f * static_cast<float>(i);
        y[i] = 900.0f;
        dir[i] = 7.0f * static_cast<float>(i);
        speed[i] = 9.0f;
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(steps));
    volatile float sink = 0.0f;
    for (int s = 0; s < steps; ++s) {
        const auto start = Clock::now();
        for (size_t i = 0; i < x.size(); ++i) {
            const double r = dir[i] * 3.14159265358979 / 180.0;
            x[i] = static_cast<float>(x[i] + std::cos(r) * speed[i] * 1.6);
            y[i] = static_cast<float>(y[i] + std::sin(r) * speed[i] * 1.6);
            dir[i] = std::fmod(dir[i] + 0.3f, 360.0f);
        }
        sink = sink + x[static_cast<size_t>(s) % x.size()];
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return Median(times);
}

} // namespace

int RaceStepBench(bool quick, int cars) {
    headless::RaceSetup setup;
    setup.track = 3;
    setup.laps = quick ? 1 : 5;
    setup.seed = 17;
    setup.cars = cars;
    setup.watch = false;
    headless::SteppedRace race(setup);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(race.StepCap()));
    const auto begin = Clock::now();
    while (race.Steps() < race.StepCap()) {
        const auto start = Clock::now();
        const bool more = race.Step();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!more)
            break;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    const double median = Median(times);
    const double reference = ReferenceStep(static_cast<int>(times.size()));
    const double simulated = static_cast<double>(times.size()) * 0.025;
    std::printf("Track_%d, %d cars, %d laps: %zu steps (%.0f s of racing) in %.2f s\n", setup.track, cars, setup.laps,
                times.size(), simulated, wall);
    std::printf("race step: %.2f us median (goal 25); %.0f simulated seconds per wall second\n", median,
                wall > 0 ? simulated / wall : 0.0);
    std::printf("bare motion of 24 cars: %.3f us median; race step / bare motion: %.0f\n", reference,
                reference > 0 ? median / reference : 0.0);
    return 0;
}
