/*
 * Game time is the system millisecond clock minus gStartTime, so moving that start forward by a
 * pause hides the pause.
 */
#include "race/session/game_clock.h"

#include "platform/clock.h"

int ups = 40;
int update_time = 25;
int gStartTime = 0;
int gMillisecs = 0;

int UpdateGameClock() {
    gMillisecs = sys::Millisecs() - gStartTime;
    return gMillisecs;
}

void HoldGameClock(int ms) {
    gStartTime += ms;
    UpdateGameClock();
}

void ResetGameClock() {
    ups = 40;
    update_time = 1000 / ups;
    gStartTime = 0;
    gMillisecs = 0;
}
