#pragma once
// Decoding done on worker threads before the loader that needs it gets there. Start-up hands
// over every picture it is going to load while the splash is still fading in; each loader then
// takes its own result by name (waiting only for that one), logs and uploads as it always did
// on the main thread. A name nobody queued is loaded the ordinary way.
//
// The workers run ahead of the loaders only so far: once the results waiting to be taken hold
// the budget, they wait for the main thread to take some. Otherwise a long start would hold
// every picture decoded at once before the first one is even drawn. A loader that asks for a
// job no worker has begun runs it itself, so asking in any order never waits on a full budget.
//
// Only the main thread queues and takes; workers run nothing but the jobs, which must not touch
// the display, the audio device or anything else shared.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// What a job made and about how many bytes it holds, which is what counts against the budget.
struct AheadResult {
    std::shared_ptr<void> value;
    size_t bytes = 0;
};
using AheadJob = std::function<AheadResult()>;

struct AheadItem {
    std::string key;
    AheadJob job;
};

// Enough for the pictures of several loading steps, far less than all of them.
inline constexpr size_t kDecodeAheadBudget = size_t{24} << 20;

// Runs the jobs in the given order on all cores, starting a job only while the results waiting
// to be taken (of every call) hold less than `budget` bytes. A key already waiting keeps its
// first job. Workers of an earlier call finish their own list first.
void DecodeAhead(std::vector<AheadItem> items, size_t budget = kDecodeAheadBudget);
// The result of the job queued under `key`: waits for it when a worker is running it, runs it
// here when none has begun it; nullopt when nothing was queued under that key (or it was taken
// already). A job that threw answers null.
std::optional<std::shared_ptr<void>> TakeDecodedAhead(const std::string &key);
// Waits for every worker and forgets results nobody took.
void DropDecodedAhead();
// How many results are still waiting to be taken (run or not).
size_t DecodedAheadWaiting();

} // namespace sys
