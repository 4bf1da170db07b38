/*
 * Keeps a pointer to the installed sounds that is never null, so callers need no check; the object
 * is not owned.
 */
#include "race/race_sounds_out.h"

void RaceSoundsOut::PitWork(const TCar &, float) {}
void RaceSoundsOut::RainStart() {}
void RaceSoundsOut::RainVolume(float) {}
void RaceSoundsOut::RainRelease() {}

namespace {

RaceSoundsOut gSilent;
RaceSoundsOut *gInstalled = &gSilent;

} // namespace

RaceSoundsOut &GetRaceSoundsOut() {
    return *gInstalled;
}

void SetRaceSoundsOut(RaceSoundsOut *sounds) {
    gInstalled = sounds ? sounds : &gSilent;
}
