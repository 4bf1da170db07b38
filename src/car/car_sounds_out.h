#pragma once
// What the cars and their surroundings ask of the sound: each car's engine voice, the player's
// surface loop and crash channel, and the shared crash channel for every other car. The media
// layer installs the player of these at start-up; until then, and in a race run without it
// (the headless races, the model tests), every call is silent and nothing is playing.
class TCar;

enum class EngineClip { Gear, TopSpeed, Rev };
enum class SurfaceSound { None, Gravel, Edge };
enum class CrashSound { Wall, Car };

class CarSoundsOut {
public:
    virtual ~CarSoundsOut() = default;

    // A new car's voices (the player's car has its own crash channel), and their end.
    virtual void MakeVoices(TCar &car, int controller);
    virtual void ReleaseVoices(TCar &car);

    // Whether the engine of that kind (the sports engine or the standard one) has the clip.
    virtual bool HasEngineClip(EngineClip clip, bool sports) const;
    virtual void EngineRate(TCar &car, float rate);
    virtual void PlayEngine(TCar &car, EngineClip clip, bool sports);
    virtual bool EnginePlaying(TCar &car);
    virtual void EngineVolume(TCar &car, float volume);

    // The surface loop of the player's car: the volume of the loop playing, or a new surface
    // that ends the old loop and starts its own.
    virtual void SurfaceVolume(TCar &car, float volume);
    virtual void StartSurface(TCar &car, SurfaceSound sound, float volume);

    // A crash on the car's own channel at the effects volume, else on the shared channel at
    // `faded` times it.
    virtual void Crash(const TCar &car, CrashSound sound, float faded, float volumefx);

    // The engine and the surface loop silent until the next step sets their volumes again.
    virtual void Silence(TCar &car);
};

// The installed player, or the silent one.
CarSoundsOut &GetCarSoundsOut();
// nullptr puts the silent one back.
void SetCarSoundsOut(CarSoundsOut *sounds);
