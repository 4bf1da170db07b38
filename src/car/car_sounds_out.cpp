/*
 * Silent sound output: the base class methods do nothing, and one static instance of it serves
 * until another object is installed, so callers always get a usable reference.
 */
#include "car/car_sounds_out.h"

void CarSoundsOut::MakeVoices(TCar &, int) {}
void CarSoundsOut::ReleaseVoices(TCar &) {}
bool CarSoundsOut::HasEngineClip(EngineClip, bool) const {
    return false;
}
void CarSoundsOut::EngineRate(TCar &, float) {}
void CarSoundsOut::PlayEngine(TCar &, EngineClip, bool) {}
bool CarSoundsOut::EnginePlaying(TCar &) {
    return false;
}
void CarSoundsOut::EngineVolume(TCar &, float) {}
void CarSoundsOut::SurfaceVolume(TCar &, float) {}
void CarSoundsOut::StartSurface(TCar &, SurfaceSound, float) {}
void CarSoundsOut::Crash(const TCar &, CrashSound, float, float) {}
void CarSoundsOut::Silence(TCar &) {}

namespace {

CarSoundsOut gSilent;
CarSoundsOut *gInstalled = &gSilent;

} // namespace

CarSoundsOut &GetCarSoundsOut() {
    return *gInstalled;
}

// Only the pointer is kept, so the caller must keep the object alive while it is installed.
void SetCarSoundsOut(CarSoundsOut *sounds) {
    gInstalled = sounds ? sounds : &gSilent;
}
