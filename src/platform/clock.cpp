/*
 * Answers time queries from an installed function if there is one, and otherwise from the steady
 * clock counted from start-up. Delay looks at a second piece of state, the active manual clock,
 * and moves that forward where it would otherwise sleep. Date and time of day come from the
 * system's wall clock and ignore both.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace sys {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point Start() {
    static const SteadyClock::time_point start = SteadyClock::now();
    return start;
}

// Touched during static initialisation, so "since start" means since the program started
// and not since the first call.
const SteadyClock::time_point kStartTouched = Start();

ClockSource &Source() {
    static ClockSource source;
    return source;
}

ManualClock *&ActiveManualClock() {
    static ManualClock *active = nullptr;
    return active;
}

const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

int Millisecs() {
    if (const ClockSource &source = Source()) {
        return source();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - Start());
    // Wraps after 24 days like any int millisecond counter; callers only take differences.
    return static_cast<int>(static_cast<uint32_t>(elapsed.count()));
}

void Delay(int ms) {
    if (ms <= 0) {
        return;
    }
    if (ManualClock *manual = ActiveManualClock()) {
        manual->Advance(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetClockSource(ClockSource source) {
    Source() = std::move(source);
    ActiveManualClock() = nullptr;
}

ManualClock::ManualClock(int start) : now_(start) {
    // Read before SetClockSource, which resets the active clock to null; for the same reason this
    // clock is made active after that call.
    ManualClock *previous = ActiveManualClock();
    SetClockSource([this] { return now_; });
    ActiveManualClock() = this;
    previous_ = previous;
}

ManualClock::~ManualClock() {
    // A source installed later through SetClockSource has cleared the active pointer, so it stays
    // in place.
    if (ActiveManualClock() != this) {
        return;
    }
    if (previous_) {
        // The outer clock is held by pointer and must still be alive here; its reading resumes
        // where it stood.
        ManualClock *outer = previous_;
        SetClockSource([outer] { return outer->Now(); });
        ActiveManualClock() = outer;
    } else {
        SetClockSource(nullptr);
    }
}

std::string CurrentDate() {
    const std::tm t = LocalNow();
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026 and Dec.
    std::snprintf(text, sizeof text, "%02d %s %04d", t.tm_mday, kMonths[t.tm_mon % 12], t.tm_year + 1900);
    return text;
}

std::string CurrentTime() {
    const std::tm t = LocalNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace sys
