/*
 * Replaces the global operator new and delete so that C++ allocations can be counted while the
 * program runs. The new forms go through two malloc-style helpers that bump a counter when
 * counting is on, and the throwing forms add the bad_alloc check. The flag and counter are per
 * thread, so a thread switches and reads only its own count. Memory comes from malloc or
 * aligned_alloc, which is why every delete form can end in plain free.
 */
#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool tCounting = false;
thread_local long tCount = 0;

void *Allocate(std::size_t size) {
    if (tCounting)
        ++tCount;
    return std::malloc(size == 0 ? 1 : size);
}

void *AllocateAligned(std::size_t size, std::align_val_t align) {
    if (tCounting)
        ++tCount;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc is given a whole multiple of the alignment: with a = 16, 20 bytes become 32,
    // and 0 bytes become 16 through the last term.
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

namespace bench {

void CountAllocations(bool on) {
    // Only switching on clears the count, so it can still be read after switching off.
    if (on)
        tCount = 0;
    tCounting = on;
}

long AllocationsCounted() {
    return tCount;
}

} // namespace bench
