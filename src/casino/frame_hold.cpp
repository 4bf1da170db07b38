#include "casino/frame_hold.h"

#include "platform/clock.h"

void HoldCasinoFrame(int start) {
    const int left = kCasinoFrameMs - (sys::Millisecs() - start);
    if (left > 0) {
        sys::Delay(left);
    }
}
