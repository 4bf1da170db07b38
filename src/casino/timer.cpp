/*
 * A timer that must be polled: it restarts from the moment of the tick, so a late poll gives one
 * tick and missed intervals are not made up.
 */
#include "casino/timer.h"

#include "platform/clock.h"

std::unique_ptr<TTimer> TTimer::Create(int wait) {
    auto timer = std::make_unique<TTimer>();
    timer->Start = sys::Millisecs();
    timer->Wait = wait;
    return timer;
}

int TTimer::Tick() {
    const int now = sys::Millisecs();
    // Strictly later: with Start 1000 and Wait 500, 1500 gives 0 and 1501 ticks.
    if (now > Start + Wait) {
        ++Ticks;
        Start = now;
        return 1;
    }
    return 0;
}
