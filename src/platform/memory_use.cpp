/*
 * Caps glibc's arenas and trims its freed memory; elsewhere both functions do nothing.
 */
#include "platform/memory_use.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sys {

void LimitAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace sys
