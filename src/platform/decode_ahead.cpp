#include "platform/decode_ahead.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <thread>

namespace sys {

namespace {

struct Slot {
    AheadJob job;
    std::promise<std::shared_ptr<void>> promise;
    std::future<std::shared_ptr<void>> result;
};

// One batch of jobs and the workers that share it: each worker takes the next job in order, so
// what the loaders need first is decoded first.
struct Batch {
    std::vector<Slot> slots;
    std::atomic<size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::vector<std::thread> workers;

    void Work() {
        for (;;) {
            const size_t index = next.fetch_add(1);
            if (index >= slots.size())
                return;
            Slot &slot = slots[index];
            if (cancelled.load()) {
                slot.promise.set_value(nullptr);
                continue;
            }
            try {
                slot.promise.set_value(slot.job());
            } catch (...) {
                slot.promise.set_exception(std::current_exception());
            }
            // The job's captures (often whole file contents) go as soon as it is done.
            slot.job = nullptr;
        }
    }

    void Join() {
        for (std::thread &worker : workers)
            if (worker.joinable())
                worker.join();
        workers.clear();
    }
};

struct Where {
    std::shared_ptr<Batch> batch;
    size_t index;
};

struct Ahead {
    std::vector<std::shared_ptr<Batch>> batches;
    std::map<std::string, Where> waiting;

    // A process that ends during the splash must not leave workers running into the exit.
    ~Ahead() {
        for (auto &batch : batches) {
            batch->cancelled = true;
            batch->Join();
        }
    }
};

Ahead &State() {
    static Ahead ahead;
    return ahead;
}

} // namespace

void DecodeAhead(std::vector<AheadItem> items) {
    Ahead &ahead = State();
    auto batch = std::make_shared<Batch>();
    batch->slots.reserve(items.size());
    for (AheadItem &item : items) {
        if (!item.job || ahead.waiting.count(item.key))
            continue;
        ahead.waiting.emplace(item.key, Where{batch, batch->slots.size()});
        Slot &slot = batch->slots.emplace_back();
        slot.job = std::move(item.job);
        slot.result = slot.promise.get_future();
    }
    if (batch->slots.empty())
        return;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min(cores, batch->slots.size());
    for (size_t i = 0; i < count; ++i)
        batch->workers.emplace_back([raw = batch.get()] { raw->Work(); });
    ahead.batches.push_back(std::move(batch));
}

std::optional<std::shared_ptr<void>> TakeDecodedAhead(const std::string &key) {
    Ahead &ahead = State();
    const auto found = ahead.waiting.find(key);
    if (found == ahead.waiting.end())
        return std::nullopt;
    const Where where = found->second;
    ahead.waiting.erase(found);
    try {
        return where.batch->slots[where.index].result.get();
    } catch (...) {
        return std::shared_ptr<void>();
    }
}

void DropDecodedAhead() {
    Ahead &ahead = State();
    for (auto &batch : ahead.batches) {
        batch->cancelled = true;
        batch->Join();
    }
    ahead.waiting.clear();
    ahead.batches.clear();
}

size_t DecodedAheadWaiting() {
    return State().waiting.size();
}

} // namespace sys
