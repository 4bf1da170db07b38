/*
 * Looks up the surface under a car, sets its surface volume from its share of top speed, and
 * starts another surface sound only when the surface changes.
 */
#include "car/surroundings/terrain.h"

#include <algorithm>
#include <array>

#include "car/car.h"
#include "car/car_sounds_out.h"
#include "track/terrain_lookup.h"
#include "track/track.h"

void UpdateCarTerrain(TCar &car, float volumefx) {
    if (track) {
        car.terrain = TrackTerrainAt(*track, 1, car.x, car.y, &car.nocollision);
        if (car.terrain == kTerrainBlank)
            car.terrain = TrackTerrainAt(*track, 0, car.x, car.y, &car.nocollision);
    }
    // Reversing or a boost past top speed would leave the channel's range.
    const float ratio = car.topspeed > 0.0f ? car.speed / car.topspeed : 0.0f;
    // At speed 6 of 8 and effects volume 0.5 this gives 0.375.
    const float volume = std::clamp(volumefx * ratio, 0.0f, 1.0f);
    CarSoundsOut &sounds = GetCarSoundsOut();
    sounds.SurfaceVolume(car, volume);
    // None is passed on too, when the new surface has no sound.
    if (car.terrain != car.oldterrain && car.controller == 1) {
        SurfaceSound sound = SurfaceSound::None;
        if (car.terrain == kTerrainGrass || car.terrain == kTerrainGravel)
            sound = SurfaceSound::Gravel;
        else if (car.terrain == kTerrainRumble)
            sound = SurfaceSound::Edge;
        sounds.StartSurface(car, sound, volume);
    }
    // Kept for every car, and only after the comparison above, which would otherwise never see a
    // change.
    car.oldterrain = car.terrain;
}

std::string TerrainName(int terrain) {
    static const std::array<const char *, 6> kNames = {"Blank", "Tarmac", "Rumble", "Grass", "Gravel", "PitLane"};
    // Tested before the cast, which would turn a negative number into a huge index.
    if (terrain < 0 || terrain >= static_cast<int>(kNames.size()))
        return "";
    return kNames[static_cast<size_t>(terrain)];
}
