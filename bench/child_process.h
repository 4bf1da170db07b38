#pragma once
// Benchmarks that must not count what earlier ones loaded run this executable again as a child
// ("--child MODE") and read what it prints.
#include <string>

namespace bench {

struct ChildRun {
    bool ran = false;          // spawned and waited for
    std::string output;        // everything it wrote to standard output
    long long spawnedAtNs = 0; // steady clock, just before the spawn
};

ChildRun RunChild(const char *mode);

// The steady clock in nanoseconds, the same in parent and child.
long long SteadyNowNs();

} // namespace bench
