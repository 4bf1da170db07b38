/*
 * Replaces the global allocation operators with malloc, aligned_alloc and free, and adds to a
 * per-thread count while an AllocationCount is alive on that thread. The new operators go through
 * Allocate or AllocateAligned, and the throwing ones then turn a null into bad_alloc. Counters on
 * one thread share a single count and switch, so they must not overlap: a second one restarts the
 * count, and the end of either stops it.
 */
#include "gl/allocation_count.h"

#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

thread_local bool tCounting = false;
thread_local long tCount = 0;
// KV_TRACE_ALLOCATIONS set: each counted allocation prints where it came from, to find it.
thread_local bool tTrace = false;
// An operator new reached while a trace is being printed is still counted but prints no trace, so
// tracing cannot recurse.
thread_local bool tInTrace = false;

void Counted() {
    ++tCount;
    if (tTrace && !tInTrace) {
        tInTrace = true;
        void *frames[24];
        const int n = backtrace(frames, 24);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
        (void)!write(STDERR_FILENO, "--\n", 3);
        tInTrace = false;
    }
}

void *Allocate(std::size_t size) {
    if (tCounting)
        Counted();
    // malloc(0) may return null, which OrThrow would take for exhausted memory.
    return std::malloc(size == 0 ? 1 : size);
}

void *AllocateAligned(std::size_t size, std::align_val_t align) {
    if (tCounting)
        Counted();
    // With alignment 16, a size of 20 is rounded up to 32, and a size of 0 becomes 16.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0));
}

void *OrThrow(void *p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

void *operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void *operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return Allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return Allocate(size);
}
void *operator new(std::size_t size, std::align_val_t align) {
    return OrThrow(AllocateAligned(size, align));
}
void *operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(AllocateAligned(size, align));
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void *p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace kvtest {

AllocationCount::AllocationCount() {
    tTrace = std::getenv("KV_TRACE_ALLOCATIONS") != nullptr;
    tCount = 0;
    tCounting = true;
}

AllocationCount::~AllocationCount() {
    tCounting = false;
}

long AllocationCount::Count() const {
    return tCount;
}

} // namespace kvtest
