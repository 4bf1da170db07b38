#pragma once
// The cars' sounds on the platform's channels: one engine channel per car, the player's surface
// loop and own crash channel, the shared crash channel for the others, and the clips loaded at
// start-up (car_sounds.h). Start-up installs it as the cars' sound out.
#include "car/car_sounds_out.h"
#include "platform/audio.h"

// The channels of one car; each is made at its first use.
struct CarVoices {
    audio::ChannelRef engine;
    audio::ChannelRef surface;
    audio::ChannelRef crash;
};

// The car's voices, made empty when it has none yet.
CarVoices &VoicesOf(TCar &car);
// The car's voices, or nullptr when it has none.
const CarVoices *FindVoices(const TCar &car);

class CarSoundPlayer : public CarSoundsOut {
public:
    void MakeVoices(TCar &car, int controller) override;
    void ReleaseVoices(TCar &car) override;
    bool HasEngineClip(EngineClip clip, bool sports) const override;
    void EngineRate(TCar &car, float rate) override;
    void PlayEngine(TCar &car, EngineClip clip, bool sports) override;
    bool EnginePlaying(TCar &car) override;
    void EngineVolume(TCar &car, float volume) override;
    void SurfaceVolume(TCar &car, float volume) override;
    void StartSurface(TCar &car, SurfaceSound sound, float volume) override;
    void Crash(const TCar &car, CrashSound sound, float faded, float volumefx) override;
    void Silence(TCar &car) override;
};

CarSoundPlayer &TheCarSoundPlayer();
