#pragma once
// The session's side of the weather (race/weather.h): the weather made with its pictures and the
// rain's sound, its step with the debug keys and the host's send, and the drops drawn.
#include <memory>

#include "race/weather.h"

// The weather object of a track, with the forecast strip and the rain's channel and sound.
std::shared_ptr<TWeather> CreateSessionWeather();
