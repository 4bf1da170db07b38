/*
 * Turns the cars' sound requests into calls on platform channels. The channels hang on the car
 * itself, so the player object keeps no state of its own. Engine requests go through Engine, which
 * makes what is missing, while surface and crash requests depend on which channels the car already
 * holds.
 */
#include "car/surroundings/car_sound_player.h"

#include <memory>

#include "car/car.h"
#include "car/surroundings/car_sounds.h"

CarVoices &VoicesOf(TCar &car) {
    if (!car.voices)
        car.voices = std::make_shared<CarVoices>();
    return *car.voices;
}

const CarVoices *FindVoices(const TCar &car) {
    return car.voices.get();
}

namespace {

// Even a question such as EnginePlaying allocates the channel here. The reference points into the
// car's voices and ends with ReleaseVoices.
const audio::ChannelRef &Engine(TCar &car) {
    CarVoices &voices = VoicesOf(car);
    if (!voices.engine)
        voices.engine = audio::AllocChannel();
    return voices.engine;
}

// The sports clip stands in for every engine clip, so the kind asked for matters only to other
// cars.
const audio::SoundRef &EngineSound(EngineClip clip, bool sports) {
    if (sports)
        return snd_EngineSports;
    switch (clip) {
    case EngineClip::Gear:
        return snd_EngineGear;
    case EngineClip::TopSpeed:
        return snd_EngineTopSpeed;
    case EngineClip::Rev:
        break;
    }
    return snd_Rev1;
}

} // namespace

// Only controller 1 gets a crash channel, and its presence is what Crash later goes by.
void CarSoundPlayer::MakeVoices(TCar &car, int controller) {
    CarVoices &voices = VoicesOf(car);
    voices.engine = audio::AllocChannel();
    if (controller == 1)
        voices.crash = audio::AllocChannel();
}

void CarSoundPlayer::ReleaseVoices(TCar &car) {
    if (!car.voices)
        return;
    // Each channel is stopped while its reference is still held; after the reset there would be
    // nothing left to stop it by.
    for (audio::ChannelRef *channel : {&car.voices->engine, &car.voices->surface, &car.voices->crash}) {
        if (*channel)
            audio::StopChannel(*channel);
        channel->reset();
    }
    car.voices.reset();
}

bool CarSoundPlayer::HasEngineClip(EngineClip clip, bool sports) const {
    return EngineSound(clip, sports) != nullptr;
}

void CarSoundPlayer::EngineRate(TCar &car, float rate) {
    audio::SetChannelRate(Engine(car), rate);
}

void CarSoundPlayer::PlayEngine(TCar &car, EngineClip clip, bool sports) {
    audio::PlaySound(EngineSound(clip, sports), Engine(car));
}

bool CarSoundPlayer::EnginePlaying(TCar &car) {
    return audio::ChannelPlaying(Engine(car));
}

void CarSoundPlayer::EngineVolume(TCar &car, float volume) {
    audio::SetChannelVolume(Engine(car), volume);
}

// Unlike the engine calls, this makes no channel: without a running surface loop there is nothing
// to set.
void CarSoundPlayer::SurfaceVolume(TCar &car, float volume) {
    if (car.voices && car.voices->surface)
        audio::SetChannelVolume(car.voices->surface, volume);
}

void CarSoundPlayer::StartSurface(TCar &car, SurfaceSound sound, float volume) {
    CarVoices &voices = VoicesOf(car);
    // The old loop ends first, also when the new sound is None, so a car never has two surface
    // loops.
    if (voices.surface) {
        audio::StopChannel(voices.surface);
        voices.surface.reset();
    }
    if (sound == SurfaceSound::None)
        return;
    voices.surface = audio::AllocChannel();
    // Set before playing, so the loop starts at the right loudness.
    audio::SetChannelVolume(voices.surface, volume);
    audio::PlaySound(sound == SurfaceSound::Gravel ? snd_Gravel : snd_Edge, voices.surface);
}

void CarSoundPlayer::Crash(const TCar &car, CrashSound sound, float faded, float volumefx) {
    const audio::SoundRef &clip = sound == CrashSound::Wall ? snd_Crash_Wall : snd_Crash_Car;
    const CarVoices *voices = FindVoices(car);
    if (voices && voices->crash) {
        audio::SetChannelVolume(voices->crash, volumefx);
        audio::PlaySound(clip, voices->crash);
    } else if (chn_CrashFX) {
        // The shared channel alone applies the distance fade: faded 0.5 with volumefx 0.8 plays at
        // 0.4.
        audio::SetChannelVolume(chn_CrashFX, faded * volumefx);
        audio::PlaySound(clip, chn_CrashFX);
    }
}

// The crash channel is left alone, and the loops keep running at zero volume, so a later volume
// call brings them back.
void CarSoundPlayer::Silence(TCar &car) {
    if (!car.voices)
        return;
    if (car.voices->engine)
        audio::SetChannelVolume(car.voices->engine, 0.0f);
    if (car.voices->surface)
        audio::SetChannelVolume(car.voices->surface, 0.0f);
}

CarSoundPlayer &TheCarSoundPlayer() {
    static CarSoundPlayer player;
    return player;
}
