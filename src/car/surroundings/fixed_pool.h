#pragma once
// A fixed-capacity sequence for the short-lived effects of a race (smoke, dust, spray, debris,
// blur copies). The race step runs for every car forty times a second, so these never allocate
// once made: a full pool turns new entries away, and the fades keep the pools well below their
// capacity in play.
#include <array>
#include <cstddef>

template <typename T, size_t Capacity> class FixedPool {
public:
    static constexpr size_t capacity = Capacity;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == Capacity; }
    T &operator[](size_t i) { return items_[i]; }
    const T &operator[](size_t i) const { return items_[i]; }
    T *begin() { return items_.data(); }
    T *end() { return items_.data() + count_; }
    const T *begin() const { return items_.data(); }
    const T *end() const { return items_.data() + count_; }
    void clear() { count_ = 0; }

    // Appends at the end; false, and nothing kept, when the pool is full.
    bool push_back(const T &item) {
        if (count_ == Capacity)
            return false;
        items_[count_++] = item;
        return true;
    }
    // The last entry fills the slot: order is not kept.
    void swap_remove(size_t i) {
        items_[i] = items_[count_ - 1];
        --count_;
    }
    // Drops the first entry, keeping the order of the rest.
    void pop_front() {
        for (size_t i = 1; i < count_; ++i)
            items_[i - 1] = items_[i];
        if (count_ > 0)
            --count_;
    }
    // Calls step on every entry in order and drops those for which it answers true, keeping the
    // order of the rest; one pass, no entry is visited twice.
    template <typename Step> void update_and_remove_if(Step step) {
        size_t kept = 0;
        for (size_t i = 0; i < count_; ++i) {
            if (step(items_[i]))
                continue;
            if (kept != i)
                items_[kept] = items_[i];
            ++kept;
        }
        count_ = kept;
    }

private:
    std::array<T, Capacity> items_{};
    size_t count_ = 0;
};
