#pragma once
// How the process's allocator hands memory back. glibc gives every thread that allocates an
// arena of its own and keeps what is freed there for that thread; the loading workers' arenas
// would hold their last pictures' worth of freed memory for the rest of the run, each of them.

namespace sys {

// At most two arenas for the whole process. Called once, before the first thread starts.
void LimitAllocatorArenas();
// Gives the memory the allocator holds free back to the system: after loading, before a screen
// that lives long.
void ReturnFreeMemory();

} // namespace sys
