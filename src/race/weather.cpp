#include "race/weather.h"

#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "config/config_reader.h"
#include "config/folders.h"
#include "config/hidden_settings.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/car_lookup.h"
#include "race/race_sounds_out.h"
#include "track/track.h"

gfx::ImageRef TWeather::imgForecast;

namespace {

constexpr int kRainLevel = 100;
constexpr int kCloudMin = -50;
constexpr int kCloudMax = 200;
constexpr float kFade = 0.0002f;
constexpr float kWetting = 0.0005f;
constexpr float kDrying = 0.00015f;
constexpr float kDropAlpha = 0.5f;

// Kept for the whole run, not per session.
struct RunTimers {
    bool started = false; // the first Update of the run has happened
    int driftTime = 0;    // game clock of the last drift
    int lastSent = 0;     // the cloud level the host sent last
    int sendTime = 0;     // game clock of the last send
};
RunTimers gRun;

float EffectsVolume() {
    return CurrentCarOptions().volumefx;
}

// The player's speed, with the same fallbacks as every other look-up of the player's car (a
// player without a seat watches driver 1, else the first car); no car pushes nothing.
float HumanSpeed() {
    const TCarRef car = SelectHumanCar();
    return car ? car->speed : 0.0f;
}

} // namespace

std::shared_ptr<TWeather> TWeather::Create() {
    auto weather = std::make_shared<TWeather>();
    const std::string folder = gModLoc.empty() ? gAppLoc : gModLoc;
    weather->starfield = TStarfield::Create(LoadVariable(folder + "Settings/Engine.ini", "raindrops", 100.0f, 10000.0f),
                                            GetCarHooks().lowDetail() != 0);
    weather->wetness = 0.0f;
    sys::LogLine("Created Weather Object");
    return weather;
}

void TWeather::FreeWeather() {
    doingweather = 0;
    volRain = 0.0f;
    alphaRain = 0.0f;
    GetRaceSoundsOut().RainRelease();
}

void TWeather::SetUpWeather(int climate) {
    weatherType = climate;
    // Every later random number of the run follows from this seed.
    sys::SeedRnd(static_cast<uint64_t>(static_cast<unsigned>(sys::Millisecs())));
    switch (weatherType) {
    case 1:
        sys::LogLine("CWEATHER_RAIN_POSSIBLE");
        cloud = sys::Rand(1, 3);
        if (cloud == 1)
            cloud = sys::Rand(1, 200);
        break;
    case 2:
        sys::LogLine("CWEATHER_RAIN_UNLIKELY");
        cloud = sys::Rand(1, 5);
        if (cloud == 1)
            cloud = sys::Rand(1, 100);
        break;
    case 3:
        sys::LogLine("CWEATHER_SUNNY");
        cloud = 1;
        break;
    default:
        break;
    }
    // The only place the rain loop (re)starts; it plays silently until it rains.
    GetRaceSoundsOut().RainStart();
    volRain = 0.0f;
    GetRaceSoundsOut().RainVolume(volRain * EffectsVolume());
    alphaRain = 0.0f;
    wetness = 0.0f;
    doingweather = 0;
    if (cloud >= kRainLevel) {
        volRain = 1.0f;
        alphaRain = kDropAlpha;
        wetness = 0.5f;
        doingweather = 1;
    }
}

void TWeather::Step(int now, bool runsHere, ViewMove view) {
    StartTimers(now);
    StepCloud(now, runsHere);
    StepRain(now, view);
}

void TWeather::StartTimers(int now) {
    if (!gRun.started) {
        gRun.started = true;
        gRun.driftTime = now;
        gRun.lastSent = cloud;
    }
}

void TWeather::StepCloud(int now, bool runsHere) {
    if (runsHere) {
        if (weatherType == 3) {
            cloudinc = 0;
            cloud = 0;
        } else if (now > gRun.driftTime + 1000) {
            gRun.driftTime = now;
            // A new direction only while the rain sound is not fading, so a level that crossed
            // 100 keeps going for the whole fade.
            const bool fading = volRain != 0.0f && volRain != 1.0f;
            const int laps = track ? track->totallaps : 0;
            if (sys::Rand(1, 3 * laps) == 1 && !fading && (weatherType == 1 || weatherType == 2))
                cloudinc = sys::Rand(-1, 1);
            cloud += cloudinc;
        }
    }
    ValidateMinMax(cloud, kCloudMin, kCloudMax);
    doingweather = cloud >= kRainLevel ? 1 : 0;
}

bool TWeather::SendDue(int now) {
    if (cloud == gRun.lastSent || now <= gRun.sendTime + 1000)
        return false;
    gRun.lastSent = cloud;
    gRun.sendTime = now;
    return true;
}

void TWeather::StepRain(int now, ViewMove view) {
    // The drops are swept against the camera's movement over the last step, the harder the
    // faster the player goes.
    const float speed = HumanSpeed();
    const float pushX = view.x * speed * 3.0f;
    const float pushY = view.y * speed * 3.0f;
    const auto stepDrops = [&] {
        if (now > rainTime + 70) {
            --rainFrame;
            rainTime = now;
            if (rainFrame < 0)
                rainFrame = 7;
        }
        starfield.Update(pushX, pushY);
    };

    if (doingweather == 1) {
        if (volRain < 1.0f)
            volRain += kFade;
        if (volRain > 1.0f)
            volRain = 1.0f;
        GetRaceSoundsOut().RainVolume(volRain * EffectsVolume());
        if (alphaRain < kDropAlpha)
            alphaRain += kFade;
        if (alphaRain > kDropAlpha)
            alphaRain = kDropAlpha;
        stepDrops();
        wetness += kWetting;
        if (wetness > 1.0f)
            wetness = 1.0f;
    } else {
        if (volRain > 0.0f)
            volRain -= kFade;
        if (volRain < 0.0f)
            volRain = 0.0f;
        GetRaceSoundsOut().RainVolume(volRain * EffectsVolume());
        // The drops keep falling while they fade out and stop once invisible.
        if (alphaRain > 0.0f) {
            alphaRain -= kFade;
            if (alphaRain < 0.0f)
                alphaRain = 0.0f;
            stepDrops();
        }
        wetness -= kDrying;
        if (wetness < 0.0f)
            wetness = 0.0f;
    }
}

void TWeather::StopWeather() {
    alphaRain = 0.0f;
    volRain = 0.0f;
    GetRaceSoundsOut().RainVolume(0.0f);
    wetness = 0.0f;
}

WeatherData TWeather::Data() const {
    return {cloud, cloudinc, doingweather, wetness};
}

void TWeather::ApplyHostData(const WeatherData &data, bool fromMessage) {
    cloud = data.cloud;
    ValidateMinMax(cloud, kCloudMin, kCloudMax);
    cloudinc = data.cloudinc;
    ValidateMinMax(cloudinc, -1, 1);
    doingweather = data.doingweather;
    ValidateMinMax(doingweather, 0, 1);
    if (std::isfinite(data.wetness)) {
        wetness = data.wetness;
        ValidateMinMaxFloat(wetness, 0.0f, 1.0f);
    }
    if (fromMessage && wetness >= 0.5f) {
        if (volRain < 0.5f)
            volRain = 0.5f;
        if (alphaRain < 0.5f)
            alphaRain = 0.5f;
    }
}

void ResetWeatherState() {
    gRun = RunTimers{};
    GetRaceSoundsOut().RainRelease();
    TWeather::imgForecast.reset();
    TStar::imgRain.reset();
}
