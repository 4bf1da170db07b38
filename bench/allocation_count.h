#pragma once
// The C++ allocations (operator new) the benchmark's main thread makes while counting is on;
// the benchmark program replaces the global operator new with one that counts.
namespace bench {

void CountAllocations(bool on);
long AllocationsCounted();

} // namespace bench
