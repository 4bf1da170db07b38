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
// "WxH" into its two numbers; false when it is not a size.
bool ParseSize(std::string_view text, int &width, int &height);
// Child mode "bare-window-WxH" ("bare-window": 600 x 400, the launcher's size): a bare SDL2 + GL
// window drawn once; prints "drawn NS" (steady clock) and "peak KiB N".
int BareWindowChild(int width, int height);
int BareWindowChild(std::string_view size);
// Child mode "start-WxH": the game's first start at that size to the start screen drawn; prints
// its loading times and "peak KiB N" (startup_run.cpp).
int StartChild(std::string_view size);
// Child mode "race-memory-WxH": the race whose peak memory the race memory benchmark reads.
int RaceMemoryChild(std::string_view size);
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
