#include "car/surroundings/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "car/car.h"
#include "car/car_physics.h"
#include "car/car_sounds_out.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "track/track.h"

namespace {

// splitmix64: small, fast and the same on every machine.
uint64_t gEngineRandom = 0x6b6f7276616e65ULL;

uint64_t NextRandom() {
    uint64_t z = (gEngineRandom += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A float in [lo, hi).
float RandomFloat(float lo, float hi) {
    const double unit = static_cast<double>(NextRandom() >> 11) * 0x1.0p-53;
    return static_cast<float>(lo + (hi - lo) * unit);
}

// A whole number in [lo, hi].
int RandomInt(int lo, int hi) {
    return lo + static_cast<int>(NextRandom() % static_cast<uint64_t>(hi - lo + 1));
}

// Whether any engine has been given a clip to play since the sounds were last released. Until
// then every engine channel is idle with nothing queued, and asking the platform to play a
// clip that is not loaded (or whether the channel plays) would only take its lock to change
// nothing: a race without sounds, or a machine without them, skips those calls.
bool gEngineClipGiven = false;

void PlayClip(CarSoundsOut &sounds, TCar &car, EngineClip clip, bool sports) {
    gEngineClipGiven = gEngineClipGiven || sounds.HasEngineClip(clip, sports);
    sounds.PlayEngine(car, clip, sports);
}

} // namespace

void ForgetEngineClips() {
    gEngineClipGiven = false;
}

void SeedEngineSound(uint64_t seed) {
    gEngineRandom = seed;
}

float GetDistanceFromHumanCar(const TCar &car) {
    const TCar *human = HumanCarOfList();
    if (!human)
        return 0.0001f;
    const float distance = GetDistance(car.x, car.y, human->x, human->y);
    return distance == 0.0f ? 0.0001f : distance;
}

void DoEngineSound(TCar &car, float volumefx) {
    CarSoundsOut &sounds = GetCarSoundsOut();
    const int previousGear = car.gear;
    car.gear = GearFor(car.speed, car.topspeed);
    const bool sports = !car.sportsname.empty() || CSOUND_F1ENGINE == 0;
    // Nothing this engine could play, and nothing it ever played: the channel stays idle.
    const bool idle = !gEngineClipGiven && !sounds.HasEngineClip(EngineClip::Gear, sports) &&
                      !sounds.HasEngineClip(EngineClip::TopSpeed, sports) &&
                      !sounds.HasEngineClip(EngineClip::Rev, sports);

    if (!track || track->racestatus != CRACE_GRID) {
        const float share = car.topspeed > 0.0f ? car.speed / car.topspeed : 0.0f;
        car.revs = 0.2f + (std::fabs(share) - 0.1f);
        sounds.EngineRate(car, car.revs);
        if (car.gear == 0 && car.speed == 0.0f)
            sounds.EngineRate(car, 0.6f + RandomFloat(-0.05f, 0.05f));
        if (!idle) {
            if (car.gear != previousGear)
                PlayClip(sounds, car, EngineClip::Gear, sports);
            if (!sounds.EnginePlaying(car))
                PlayClip(sounds, car, EngineClip::TopSpeed, sports);
        }
    } else if (RandomInt(1, 24) == 1 && (idle || !sounds.EnginePlaying(car))) {
        // A burst on the grid; the speedometer shows no revs until the lights go out.
        car.revs = 1.0f - RandomFloat(-0.2f, 0.1f);
        sounds.EngineRate(car, car.revs);
        car.revs = 0.0f;
        if (!idle)
            PlayClip(sounds, car, EngineClip::Rev, sports);
    }

    float volume = volumefx * CVOL_ENGINE;
    if (car.controller != 1)
        volume *= std::min(200.0f / GetDistanceFromHumanCar(car), 0.9f);
    sounds.EngineVolume(car, volume);
}

void PauseCarSounds() {
    if (!TCar::list)
        return;
    CarSoundsOut &sounds = GetCarSoundsOut();
    for (const TCarRef &car : *TCar::list)
        sounds.Silence(*car);
}
