#include <string>
#include <utility>

#include "car/surroundings/car_sound_player.h"
#include "car/surroundings/car_sounds.h"
#include "config/resource_loaders.h"
#include "frontend/front_gadgets.h"
#include "platform/log.h"
#include "race/hud/race_panels.h"
#include "race/race_sound_player.h"
#include "race/race_sounds.h"
#include "race/session/radio.h"
#include "startup/startup_phases.h"

namespace {

struct SoundFile {
    audio::SoundRef *sound;
    const char *path;
    int flags;
};

void LoadAll(std::initializer_list<SoundFile> files) {
    for (const SoundFile &file : files) {
        *file.sound = LoadMySound(file.path, file.flags);
    }
}

audio::SoundRef Voice(const std::string &name) {
    return LoadMySound("Media/Sounds/Voice/" + name + ".ogg", 0);
}

// Set once the set has been read, whatever each file gave: no sound of it can stand for the
// whole set, since any of them may be missing.
bool raceSoundsLoaded = false;

} // namespace

void SetUpSounds() {
    // One device whatever the settings say: the freesound key selects nothing.
    audio::Init();
    sys::LogLine(std::string("AudioDriver: ") + audio::DriverName());
    chn_Music = audio::AllocChannel();
    snd_BGM = LoadMySound("incbin::Inc/DestVel.ogg", audio::SOUND_LOOP);
    audio::CueSound(snd_BGM, chn_Music);
    audio::SetChannelVolume(chn_Music, 1.0f);
    audio::ResumeChannel(chn_Music);
    LoadingMark(20);

    chn_FX = audio::AllocChannel();
    // The HUD's beeps and warnings are effects like any other.
    chn_HudFX = chn_FX;
    chn_CrashFX = audio::AllocChannel();
    // The cars and the race rules ask for their sounds through these.
    SetCarSoundsOut(&TheCarSoundPlayer());
    SetRaceSoundsOut(&TheRaceSoundPlayer());
    LoadAll({
        {&snd_Click, "Skin/Sounds/Click.ogg", 0},
        {&snd_Open, "Skin/Sounds/Open.ogg", 0},
    });
    chn_Radio = audio::AllocChannel();
    // The bar keeps its steps; what they loaded waits for the first race (LoadRaceSounds).
    for (int step : {30, 40, 50}) {
        LoadingMark(step);
    }
    LoadingMark(60);
}

void LoadRaceSounds() {
    // Only a race plays these, so the start screen does not hold them; once loaded they stay for
    // every later race, and a missing one is not looked for (and logged) at every start again.
    if (raceSoundsLoaded) {
        return;
    }
    raceSoundsLoaded = true;
    sys::LogLine("LoadRaceSounds");
    LoadAll({
        {&snd_EngineGear, "Media/Sounds/Gear2.ogg", 0},
        {&snd_EngineTopSpeed, "Media/Sounds/MyTopSpeed2.ogg", audio::SOUND_LOOP},
        {&snd_EngineSports, "Media/Sounds/Engine.ogg", 0},
        {&snd_Warning1, "Media/Sounds/Warning1.ogg", 0},
        {&snd_Rev1, "Media/Sounds/Rev1.ogg", 0},
        {&snd_Gravel, "Media/Sounds/Gravel.ogg", audio::SOUND_LOOP},
        {&snd_Edge, "Media/Sounds/Edge.ogg", audio::SOUND_LOOP},
        {&snd_Crash_Car, "Media/Sounds/Crash_Car.ogg", 0},
        {&snd_Crash_Wall, "Media/Sounds/Crash_Wall.ogg", 0},
        {&snd_Pits, "Media/Sounds/Pits.ogg", 0},
        {&snd_NewRecord, "Media/Sounds/NewRecord.ogg", 0},
    });
    snd_Static = Voice("Static");
    audio::SoundRef *const firstTwenty[] = {&snd_0,  &snd_1,  &snd_2,  &snd_3,  &snd_4,  &snd_5,  &snd_6,
                                            &snd_7,  &snd_8,  &snd_9,  &snd_10, &snd_11, &snd_12, &snd_13,
                                            &snd_14, &snd_15, &snd_16, &snd_17, &snd_18, &snd_19};
    for (int n = 0; n < 20; ++n) {
        *firstTwenty[n] = Voice(std::to_string(n));
    }
    snd_20 = Voice("20");
    snd_30 = Voice("30");
    snd_40 = Voice("40");
    snd_50 = Voice("50");
    snd_60 = Voice("60");
    snd_second = Voice("secs");
    snd_seconds = Voice("secs");
    snd_minute = Voice("min");
    snd_minutes = Voice("mins");
    snd_point = Voice("point");
    snd_FuelLow = Voice("fuellow");
    snd_Lights1 = LoadMySound("Media/Sounds/Lights1.ogg", 0);
}

void ForgetRaceSoundsLoaded() {
    raceSoundsLoaded = false;
}
