#pragma once
// The millisecond clock. Game code reads time only through here so tests can drive it.
#include <cstdint>
#include <functional>
#include <string>

namespace sys {

// Milliseconds since the program started (or whatever the installed source says).
int Millisecs();
void Delay(int ms);

// Tests replace the source; passing nullptr restores the real clock.
using ClockSource = std::function<int()>;
void SetClockSource(ClockSource source);

// A clock that tests advance by hand and that Delay() advances instead of sleeping.
class ManualClock {
public:
    explicit ManualClock(int start = 0);
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;
    void Advance(int ms) { now_ += ms; }
    void Set(int ms) { now_ = ms; }
    int Now() const { return now_; }

private:
    int now_;
    ManualClock *previous_ = nullptr; // the clock to reinstate when this one goes away
};

// Local date as "14 Dec 2026" and time as "08:12:03".
std::string CurrentDate();
std::string CurrentTime();

} // namespace sys
