#pragma once
// Benchmarks register themselves by name; korvane_bench runs them all in name order.
//
//   int MyBench(const bench::Options& options);   // prints its figures; returns 0 when it ran or skipped
//   KV_BENCH("my figure", MyBench);
#include <string_view>

namespace bench {

struct Options {
    // A short pass (a second or two) that only proves the benchmark still works.
    bool quick = false;
};

using Function = int (*)(const Options &);

bool Register(const char *name, Function function);

// `korvane_bench --child MODE` runs one of the benchmarks' child processes instead (a bare GL
// window, the launcher alone) and answers its exit status.
int RunChild(std::string_view mode);
// The race whose peak memory the race memory benchmark reads (child mode "race-memory").
int RaceMemoryChild();
// Child mode "race-frames-WxH[-FRAMES]": the race frame benchmark's frames (200 unless given) at
// one size with nothing else around them, for a profiler to look at (it prints the median frame
// time).
int RaceFramesChild(std::string_view size);
// Child mode "game-frames-WxH[-FRAMES]": the real game started at the size, its hub screen,
// casino tables and a quick race measured frame by frame (game_frames.cpp); prints a line of
// figures for each.
int GameFramesChild(std::string_view spec);
// Child mode "race-shots-WxH": the race frame at three places along the track, with the info
// panels up and in the editor, written as raw pixels into the current folder, so the pictures of
// two builds can be compared.
int RaceShotsChild(std::string_view size);

} // namespace bench

#define KV_BENCH_CONCAT2(a, b) a##b
#define KV_BENCH_CONCAT(a, b) KV_BENCH_CONCAT2(a, b)
#define KV_BENCH(name, function)                                                                                       \
    [[maybe_unused]] static const bool KV_BENCH_CONCAT(kvBenchRegistered, __LINE__) = ::bench::Register(name, function)
