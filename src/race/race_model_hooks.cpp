/*
 * Connects the car and track hook tables to the race model by assigning a small lambda to each
 * hook. The lambdas capture nothing and look at TTrack::weather only when called, so the hooks can
 * be installed before any weather exists.
 */
#include "race/race_model_hooks.h"

#include "car/car_hooks.h"
#include "car/surroundings/blur.h"
#include "car/surroundings/collisions.h"
#include "car/surroundings/engine_sound.h"
#include "car/surroundings/particle.h"
#include "car/surroundings/terrain.h"
#include "config/race_options.h"
#include "race/grid.h"
#include "race/laps.h"
#include "race/pits.h"
#include "race/race_order.h"
#include "race/session_over.h"
#include "race/tyres.h"
#include "race/weather.h"
#include "track/track.h"
#include "track/track_hooks.h"

void InstallRaceModelHooks() {
    TrackHooks &track = GetTrackHooks();
    track.createWeather = [] { return TWeather::Create(); };
    track.setUpWeather = [](TWeather &weather, int climate) { weather.SetUpWeather(climate); };

    CarHooks &cars = GetCarHooks();
    // Without weather the track counts as dry: wetness 0.0 here, and 0 for rain below.
    cars.wetness = [] { return TTrack::weather ? TTrack::weather->wetness : 0.0f; };
    cars.raining = [] { return TTrack::weather ? TTrack::weather->doingweather : 0; };
    cars.updateTerrain = [](TCar &car) { UpdateCarTerrain(car, OpVolumeFX); };
    cars.checkWayLines = [](TCar &car) { CheckWayLines(car); };
    cars.engineSound = [](TCar &car) { DoEngineSound(car, OpVolumeFX); };
    cars.checkCollisions = [](TCar &car) { CheckCarCollisions(car); };
    cars.updateParticles = [](TCar &car) {
        // The clock and the wetness come through the hooks at each call, so replacing either one
        // later reaches the particles too.
        CarHooks &hooks = GetCarHooks();
        UpdateCarParticles(car, hooks.gameClock(), hooks.wetness());
    };
    cars.updateBlur = [](TCar &car) { UpdateCarBlur(car, GetCarHooks().gameClock()); };
    track.clearParticles = [] { TParticle::ClearAll(); };
    cars.raceIsOver = [](TCar &car) { return RaceIsOver(car); };
    cars.compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
    // False does not prove the list unsorted: under any sort code but the race order, CarsInOrder
    // returns it without looking.
    cars.inOrder = [](const std::vector<std::shared_ptr<TCar>> &list) { return CarsInOrder(list); };

    // Tyres, pit bays and the starting grid.
    track.setTyresAll = [] { SetTyresAll(); };
    track.resetStartingPositions = [] { ResetStartingPositions(); };
    // The result, always 0, is dropped; a capture reaches the caller through x and y.
    cars.findPitBay = [](TCar &car, float &x, float &y, int direct) { FindPitBay(car, x, y, direct); };
}
