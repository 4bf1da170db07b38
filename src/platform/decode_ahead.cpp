#include "platform/decode_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace sys {

namespace {

enum class SlotState { kQueued, kRunning, kDone, kTaken };

struct Slot {
    AheadJob job;
    SlotState state = SlotState::kQueued;
    AheadResult result;
};

// One batch of jobs and the workers that share it: each worker takes the next job in order, so
// what the loaders need first is decoded first.
struct Batch {
    std::vector<Slot> slots;
    size_t next = 0;
    size_t budget = 0;
    bool cancelled = false;
    std::vector<std::thread> workers;
};

struct Where {
    Batch *batch;
    size_t index;
};

AheadResult Run(AheadJob &job) {
    AheadResult result;
    try {
        result = job();
    } catch (...) {
        result = {};
    }
    // The job's captures (often whole file contents) go as soon as it is done.
    job = nullptr;
    return result;
}

struct Ahead {
    // Guards everything below and every batch's slots, `next` and `cancelled`.
    std::mutex mutex;
    // Signalled when a result is done or taken, or a batch is cancelled.
    std::condition_variable changed;
    // Bytes of the results done and not yet taken, over every batch.
    size_t held = 0;
    std::vector<std::unique_ptr<Batch>> batches;
    std::map<std::string, Where> waiting;

    void Work(Batch &batch) {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                // A loader may already have run the next ones itself.
                while (batch.next < batch.slots.size() && batch.slots[batch.next].state != SlotState::kQueued)
                    ++batch.next;
                return batch.cancelled || batch.next >= batch.slots.size() || held < batch.budget;
            });
            if (batch.cancelled || batch.next >= batch.slots.size())
                return;
            Slot &slot = batch.slots[batch.next++];
            slot.state = SlotState::kRunning;
            AheadJob job = std::move(slot.job);
            lock.unlock();
            AheadResult result = Run(job);
            lock.lock();
            slot.result = std::move(result);
            slot.state = SlotState::kDone;
            held += slot.result.bytes;
            changed.notify_all();
        }
    }

    void StopAll() {
        {
            std::lock_guard lock(mutex);
            for (auto &batch : batches)
                batch->cancelled = true;
        }
        changed.notify_all();
        for (auto &batch : batches)
            for (std::thread &worker : batch->workers)
                if (worker.joinable())
                    worker.join();
    }

    // A process that ends during the splash must not leave workers running into the exit.
    ~Ahead() { StopAll(); }
};

Ahead &State() {
    static Ahead ahead;
    return ahead;
}

} // namespace

void DecodeAhead(std::vector<AheadItem> items, size_t budget) {
    Ahead &ahead = State();
    auto batch = std::make_unique<Batch>();
    batch->budget = std::max<size_t>(budget, 1);
    batch->slots.reserve(items.size());
    {
        std::lock_guard lock(ahead.mutex);
        for (AheadItem &item : items) {
            if (!item.job || ahead.waiting.count(item.key))
                continue;
            ahead.waiting.emplace(item.key, Where{batch.get(), batch->slots.size()});
            batch->slots.emplace_back().job = std::move(item.job);
        }
    }
    if (batch->slots.empty())
        return;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min(cores, batch->slots.size());
    Batch *const raw = batch.get();
    ahead.batches.push_back(std::move(batch));
    for (size_t i = 0; i < count; ++i)
        raw->workers.emplace_back([&ahead, raw] { ahead.Work(*raw); });
}

std::optional<std::shared_ptr<void>> TakeDecodedAhead(const std::string &key) {
    Ahead &ahead = State();
    std::unique_lock lock(ahead.mutex);
    const auto found = ahead.waiting.find(key);
    if (found == ahead.waiting.end())
        return std::nullopt;
    Slot &slot = found->second.batch->slots[found->second.index];
    ahead.waiting.erase(found);
    if (slot.state == SlotState::kQueued) {
        slot.state = SlotState::kTaken;
        AheadJob job = std::move(slot.job);
        lock.unlock();
        return Run(job).value;
    }
    ahead.changed.wait(lock, [&] { return slot.state == SlotState::kDone; });
    slot.state = SlotState::kTaken;
    ahead.held -= slot.result.bytes;
    std::shared_ptr<void> value = std::move(slot.result.value);
    slot.result = {};
    lock.unlock();
    ahead.changed.notify_all();
    return value;
}

void DropDecodedAhead() {
    Ahead &ahead = State();
    ahead.StopAll();
    std::lock_guard lock(ahead.mutex);
    ahead.waiting.clear();
    ahead.batches.clear();
    ahead.held = 0;
}

size_t DecodedAheadWaiting() {
    Ahead &ahead = State();
    std::lock_guard lock(ahead.mutex);
    return ahead.waiting.size();
}

} // namespace sys
