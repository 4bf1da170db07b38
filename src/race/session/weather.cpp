/*
 * Turns a climate code into a starting cloud level and derives the rain's volume, its opacity and
 * the track's wetness from it.
 */
#include "race/session/weather.h"

#include "platform/log.h"
#include "platform/random.h"

std::shared_ptr<TWeather> TWeather::Create() {
    sys::LogLine("Created Weather Object");
    return std::make_shared<TWeather>();
}

int TWeather::SetUpWeather(int climate) {
    switch (climate) {
    case 1:
        cloudlevel = sys::Rand(1, 3);
        // Drawing 1 leads to a second draw, so rain starts with a chance of 1/3 x 101/200, about
        // 17 percent.
        if (cloudlevel == 1)
            cloudlevel = sys::Rand(1, 200);
        sys::LogLine("CWEATHER_RAIN_POSSIBLE");
        break;
    case 2:
        cloudlevel = sys::Rand(1, 5);
        if (cloudlevel == 1)
            cloudlevel = sys::Rand(1, 100);
        sys::LogLine("CWEATHER_RAIN_UNLIKELY");
        break;
    case 3:
        cloudlevel = 1;
        sys::LogLine("CWEATHER_SUNNY");
        break;
    // An unknown climate keeps the previous cloudlevel.
    default:
        break;
    }
    rainvolume = 0.0f;
    rainalpha = 0.0f;
    wetness = 0.0f;
    raining = 0;
    if (cloudlevel >= 100) {
        raining = 1;
        rainvolume = 1.0f;
        rainalpha = 0.5f;
        wetness = 0.5f;
    }
    return 0;
}
