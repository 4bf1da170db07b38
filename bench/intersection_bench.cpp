// The segment crossing test that the wall and checkpoint code run for every car and segment in
// every step. The machine is shared, so the figure that matters is the ratio to a plain loop
// doing the same arithmetic on the same segments, timed in the same run: near 1 means the call
// costs little beyond its sums (no allocation, no copying through the heap).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench.h"
#include "config/geometry.h"

namespace {

struct Segments {
    float ax, ay, bx, by, cx, cy, dx, dy;
};

// Short car moves against longer wall-like segments over a track-sized area, so some cross
// and most do not, as in a race.
std::vector<Segments> MakeSegments(int count) {
    std::uint32_t state = 12345u;
    const auto next = [&state](float range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * range;
    };
    std::vector<Segments> out(static_cast<size_t>(count));
    for (Segments &s : out) {
        s.ax = next(7680.0f);
        s.ay = next(6144.0f);
        s.bx = s.ax + next(40.0f) - 20.0f;
        s.by = s.ay + next(40.0f) - 20.0f;
        s.cx = s.ax + next(400.0f) - 200.0f;
        s.cy = s.ay + next(400.0f) - 200.0f;
        s.dx = s.cx + next(400.0f) - 200.0f;
        s.dy = s.cy + next(400.0f) - 200.0f;
    }
    return out;
}

// The same sums as Lines_Intersect, written straight into the loop.
inline double PlainCrossing(const Segments &s) {
    const double den = (double(s.bx) - s.ax) * (double(s.dy) - s.cy) - (double(s.by) - s.ay) * (double(s.dx) - s.cx);
    if (den == 0.0 || den != den)
        return 0.0;
    const float ab = static_cast<float>(
        ((double(s.ay) - s.cy) * (double(s.dx) - s.cx) - (double(s.ax) - s.cx) * (double(s.dy) - s.cy)) / den);
    const float cd = static_cast<float>(
        ((double(s.ay) - s.cy) * (double(s.bx) - s.ax) - (double(s.ax) - s.cx) * (double(s.by) - s.ay)) / den);
    const float x = static_cast<float>(s.ax + double(ab) * (double(s.bx) - s.ax));
    const int hit = ab >= 0.0f && ab <= 1.0f && cd >= 0.0f && cd <= 1.0f ? 1 : 0;
    return hit + x;
}

using Clock = std::chrono::steady_clock;

template <typename Body> double SecondsFor(int passes, Body body) {
    const auto start = Clock::now();
    for (int p = 0; p < passes; ++p)
        body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int IntersectionBench(const bench::Options &options) {
    const std::vector<Segments> segments = MakeSegments(4096);
    const int passes = options.quick ? 20 : 400;
    const int rounds = options.quick ? 3 : 9;
    volatile double sink = 0.0;
    int crossings = 0;
    // Rounds alternate between the two loops and each keeps its best, so a burst of load from
    // another process spoils one round, not the figure.
    double bestCall = 1e30;
    double bestPlain = 1e30;
    for (int r = 0; r < rounds; ++r) {
        bestCall = std::min(bestCall, SecondsFor(passes, [&] {
                                double sum = 0.0;
                                int hits = 0;
                                for (const Segments &s : segments) {
                                    const TInterceptPoint p =
                                        Lines_Intersect(s.ax, s.ay, s.bx, s.by, s.cx, s.cy, s.dx, s.dy);
                                    hits += p.intercept;
                                    sum += p.intercept + p.x;
                                }
                                crossings = hits;
                                sink = sink + sum;
                            }));
        bestPlain = std::min(bestPlain, SecondsFor(passes, [&] {
                                 double sum = 0.0;
                                 for (const Segments &s : segments)
                                     sum += PlainCrossing(s);
                                 sink = sink + sum;
                             }));
    }
    const double calls = static_cast<double>(passes) * static_cast<double>(segments.size());
    std::printf("segment pairs: %zu, crossing: %d\n", segments.size(), crossings);
    std::printf("Lines_Intersect: %.2f ns per call; plain loop: %.2f ns per pair\n", bestCall * 1e9 / calls,
                bestPlain * 1e9 / calls);
    std::printf("Lines_Intersect / plain loop: %.2f\n", bestPlain > 0 ? bestCall / bestPlain : 0.0);
    return 0;
}

KV_BENCH("segment crossing", IntersectionBench);

} // namespace
