#include "casino/frame_hold.h"

#include "platform/clock.h"

namespace {

// Longer than any frame of a table: a frame that begins later than this after the previous
// frame's hold is the first of a new visit to a table, not a late frame.
constexpr int kVisitGapMs = 1000;

struct Pace {
    bool running = false;
    int lastHold = 0; // when the previous frame's hold ended
};

Pace pace;

} // namespace

void HoldCasinoFrame(int start) {
    const int sinceLast = start - pace.lastHold;
    const bool firstOfVisit = !pace.running || sinceLast < -kCasinoFrameMs || sinceLast > kVisitGapMs;
    const int due = (firstOfVisit ? start : pace.lastHold) + kCasinoFrameMs;
    const int now = sys::Millisecs();
    if (due > now) {
        sys::Delay(due - now);
        pace.lastHold = due;
    } else {
        pace.lastHold = now;
    }
    pace.running = true;
}

void ResetCasinoFramePace() {
    pace = Pace{};
}
