#pragma once
// A fixed-capacity sequence for the short-lived effects of a race (smoke, dust, spray, debris,
// blur copies). The race step runs for every car forty times a second, so these never allocate
// once made: a full pool turns new entries away, and the fades keep the pools well below their
// capacity in play.
#include <array>
#include <cstddef>

// The live entries are a run of the array that starts at head_: the oldest leave from the front
// without moving the rest, and the run moves back to the array's start only when it reaches the
// end.
template <typename T, size_t Capacity> class FixedPool {
public:
    static constexpr size_t capacity = Capacity;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == Capacity; }
    T &operator[](size_t i) { return items_[head_ + i]; }
    const T &operator[](size_t i) const { return items_[head_ + i]; }
    T *begin() { return items_.data() + head_; }
    T *end() { return items_.data() + head_ + count_; }
    const T *begin() const { return items_.data() + head_; }
    const T *end() const { return items_.data() + head_ + count_; }
    void clear() { head_ = count_ = 0; }

    // Appends at the end; false, and nothing kept, when the pool is full.
    bool push_back(const T &item) {
        if (count_ == Capacity)
            return false;
        if (head_ + count_ == Capacity) {
            for (size_t i = 0; i < count_; ++i)
                items_[i] = items_[head_ + i];
            head_ = 0;
        }
        items_[head_ + count_++] = item;
        return true;
    }
    // The last entry fills the slot: order is not kept.
    void swap_remove(size_t i) {
        items_[head_ + i] = items_[head_ + count_ - 1];
        if (--count_ == 0)
            head_ = 0;
    }
    // Drops the first entry, keeping the order of the rest.
    void pop_front() {
        if (count_ == 0)
            return;
        ++head_;
        if (--count_ == 0)
            head_ = 0;
    }
    // Calls step on every entry in order and drops those for which it answers true, keeping the
    // order of the rest; one pass, no entry is visited twice. Dropping the oldest moves nothing.
    template <typename Step> void update_and_remove_if(Step step) {
        size_t start = head_;
        size_t write = head_;
        for (size_t read = head_; read < head_ + count_; ++read) {
            if (step(items_[read])) {
                if (write == start)
                    start = write = read + 1;
                continue;
            }
            if (write != read)
                items_[write] = items_[read];
            ++write;
        }
        head_ = start;
        count_ = write - start;
        if (count_ == 0)
            head_ = 0;
    }

private:
    std::array<T, Capacity> items_{};
    size_t head_ = 0;
    size_t count_ = 0;
};
