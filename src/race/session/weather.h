#pragma once
// The session weather, as little of it as the track needs until the weather itself is built:
// the object, its cloud level and the set-up from a track's climate code. Rain drops, the
// forecast strip and the rain sound belong to the full weather.
#include <memory>

class TWeather {
public:
    int cloudlevel = 1;
    int raining = 0;
    float rainvolume = 0.0f;
    float rainalpha = 0.0f;
    float wetness = 0.0f;

    static std::shared_ptr<TWeather> Create();
    // climate 1 rain possible, 2 rain unlikely, 3 sunny; another code keeps the cloud level.
    int SetUpWeather(int climate);
};
