#pragma once
// The session weather: one object for the whole run, made with the track. Each session sets it
// up from its track's climate; while driving, a cloud level drifts up and down at random, rain
// falls while it stands at 100 or more, the rain sound and drops fade in and out, and the track
// wets and dries. In an online game the host runs it and sends it to the clients, which follow.
// The weather itself is model (a headless race steps it); the session sends it, reads its debug
// keys and draws it (race/session/weather.h), and the rain's sound goes out through the race's
// sounds out.
#include <memory>

#include "platform/image_handle.h"
#include "race/rain.h"

// How far the camera moved over its latest step, in screen pixels: the drops are swept against
// it. The drawing owns the camera and hands this in; a race without a display passes none.
struct ViewMove {
    float x = 0.0f;
    float y = 0.0f;
};

// The four values the host sends to its clients, in their order on the wire.
struct WeatherData {
    int cloud = 0;
    int cloudinc = 0;
    int doingweather = 0;
    float wetness = 0.0f;
};

class TWeather {
public:
    int doingweather = 0;   // 1 while cloud is 100 or more
    int weatherType = 0;    // the session's climate code
    int cloud = 0;          // -50..200 after every step; rain at 100 or more
    int cloudinc = 0;       // drift: -1, 0 or +1, added once a second
    float wetness = 0.0f;   // 0 dry .. 1 soaked
    int rainFrame = 0;      // rain animation frame, 7 down to 0
    int rainTime = 0;       // game clock of the last frame change
    float volRain = 0.0f;   // rain sound level 0..1, scaled by the effects volume
    float alphaRain = 0.0f; // rain drop opacity 0..0.5
    TStarfield starfield;

    // The forecast strip (four cells of 40 x 32) that the race HUD draws; the session loads it.
    static gfx::ImageRef imgForecast;

    // The object with its drops.
    static std::shared_ptr<TWeather> Create();
    // Stops the rain and lets its sound go.
    void FreeWeather();
    // The session's weather from its climate: 1 rain possible, 2 rain unlikely, 3 sunny; any
    // other code keeps the cloud level and drift of the last session. Seeds the game's random
    // source from the millisecond clock, restarts the rain loop silent and, when the level
    // starts at 100 or more, starts the session in full rain on a half-wet track.
    void SetUpWeather(int climate);
    // One driving step of 25 ms in the session: the debug keys, the cloud, the host's send, the
    // rain swept by the race camera (defined with the session, race/session/weather_media.cpp).
    void Update();
    // One driving step of 25 ms at game clock `now` without the session: where the weather runs
    // here (offline or hosting) the cloud level drifts, then the rain and the track follow it.
    void Step(int now, bool runsHere, ViewMove view);
    // The parts of a step, in their order. The run's timers start at the first step of the run.
    void StartTimers(int now);
    void StepCloud(int now, bool runsHere);
    // Whether the host sends the level now: it changed since the last send, a second ago or more.
    // A yes counts as sent.
    bool SendDue(int now);
    void StepRain(int now, ViewMove view);
    // The drops, while they are visible (drawn by the session).
    void Draw() const;
    // Silences the rain, hides the drops and dries the track; the cloud level stays.
    void StopWeather();

    // What the host sends.
    WeatherData Data() const;
    // The host's values on a client. A non-finite wetness is dropped (the old one stays) and
    // every value is clamped to its range; after a weather message (fromMessage) a wet track
    // brings the rain sound and drops up to at least half at once.
    void ApplyHostData(const WeatherData &data, bool fromMessage);
};

// The weather's run-wide timers and class-wide resources back to program start.
void ResetWeatherState();
