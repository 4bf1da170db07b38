#pragma once
// Decoding done on worker threads before the loader that needs it gets there. Start-up hands
// over every picture it is going to load while the splash is still fading in; each loader then
// takes its own result by name (waiting only for that one), logs and uploads as it always did
// on the main thread. A name nobody queued is loaded the ordinary way.
//
// Only the main thread queues and takes; workers run nothing but the jobs, which must not touch
// the display, the audio device or anything else shared.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sys {

using AheadJob = std::function<std::shared_ptr<void>()>;

struct AheadItem {
    std::string key;
    AheadJob job;
};

// Runs the jobs in the given order on all cores. A key already waiting keeps its first job.
// Workers of an earlier call finish their own list first.
void DecodeAhead(std::vector<AheadItem> items);
// The result of the job queued under `key`, waiting for it when it is still running; nullopt when
// nothing was queued under that key (or it was taken already). A job that threw answers null.
std::optional<std::shared_ptr<void>> TakeDecodedAhead(const std::string &key);
// Waits for every worker and forgets results nobody took.
void DropDecodedAhead();
// How many results are still waiting to be taken.
size_t DecodedAheadWaiting();

} // namespace sys
