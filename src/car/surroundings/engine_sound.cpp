#include "car/surroundings/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "car/car.h"
#include "car/car_physics.h"
#include "car/surroundings/car_sounds.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "platform/audio.h"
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

int GearFor(float speed, float topspeed) {
    int gear = 0;
    const struct {
        float share;
        int gear;
    } kShifts[] = {{0.2f, 2}, {0.4f, 3}, {0.6f, 4}, {0.7f, 5}, {0.8f, 6}, {0.85f, 7}};
    if (speed > 0.0f)
        gear = 1;
    for (const auto &shift : kShifts)
        if (speed > shift.share * topspeed)
            gear = shift.gear;
    return gear;
}

// Whether any engine has been given a clip to play since the sounds were last released. Until
// then every engine channel is idle with nothing queued, and asking the platform to play a
// clip that is not loaded (or whether the channel plays) would only take its lock to change
// nothing: a race without sounds, or a machine without them, skips those calls.
bool gEngineClipGiven = false;

void PlayClip(const audio::SoundRef &clip, const audio::ChannelRef &channel) {
    gEngineClipGiven = gEngineClipGiven || clip != nullptr;
    audio::PlaySound(clip, channel);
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
    if (!car.chn_MyEngine)
        car.chn_MyEngine = audio::AllocChannel();
    const audio::ChannelRef &channel = car.chn_MyEngine;
    const int previousGear = car.gear;
    car.gear = GearFor(car.speed, car.topspeed);
    const bool sports = !car.sportsname.empty() || CSOUND_F1ENGINE == 0;
    auto clip = [sports](const audio::SoundRef &own) -> const audio::SoundRef & {
        return sports ? snd_EngineSports : own;
    };
    // Nothing this engine could play, and nothing it ever played: the channel stays idle.
    const bool idle = !gEngineClipGiven && !clip(snd_EngineGear) && !clip(snd_EngineTopSpeed) && !clip(snd_Rev1);

    if (!track || track->racestatus != CRACE_GRID) {
        const float share = car.topspeed > 0.0f ? car.speed / car.topspeed : 0.0f;
        car.revs = 0.2f + (std::fabs(share) - 0.1f);
        audio::SetChannelRate(channel, car.revs);
        if (car.gear == 0 && car.speed == 0.0f)
            audio::SetChannelRate(channel, 0.6f + RandomFloat(-0.05f, 0.05f));
        if (!idle) {
            if (car.gear != previousGear)
                PlayClip(clip(snd_EngineGear), channel);
            if (!audio::ChannelPlaying(channel))
                PlayClip(clip(snd_EngineTopSpeed), channel);
        }
    } else if (RandomInt(1, 24) == 1 && (idle || !audio::ChannelPlaying(channel))) {
        // A burst on the grid; the speedometer shows no revs until the lights go out.
        car.revs = 1.0f - RandomFloat(-0.2f, 0.1f);
        audio::SetChannelRate(channel, car.revs);
        car.revs = 0.0f;
        if (!idle)
            PlayClip(clip(snd_Rev1), channel);
    }

    float volume = volumefx * CVOL_ENGINE;
    if (car.controller != 1)
        volume *= std::min(200.0f / GetDistanceFromHumanCar(car), 0.9f);
    audio::SetChannelVolume(channel, volume);
}

void PauseCarSounds() {
    if (!TCar::list)
        return;
    for (const TCarRef &car : *TCar::list) {
        if (car->chn_MyEngine)
            audio::SetChannelVolume(car->chn_MyEngine, 0.0f);
        if (car->chn_HumanTerrain)
            audio::SetChannelVolume(car->chn_HumanTerrain, 0.0f);
    }
}
