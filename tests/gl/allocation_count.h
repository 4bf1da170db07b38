#pragma once
// Counts the C++ allocations (every operator new) this thread makes while a counter lives, so a
// test can show that a loop allocates nothing. Linking this in replaces the global operator new
// and delete of the test program with plain malloc and free that count.
namespace kvtest {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount &) = delete;
    AllocationCount &operator=(const AllocationCount &) = delete;
    // Allocations on this thread since the counter was made.
    long Count() const;
};

} // namespace kvtest
