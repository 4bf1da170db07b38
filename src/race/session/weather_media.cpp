// The weather's session side: the pictures and sound it is made with, its step in the race loop
// (the debug keys, and the host sending the cloud level to its clients) and the drawing of the
// drops.
#include "car/car_hooks.h"
#include "config/hidden_settings.h"
#include "config/resource_loaders.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/race_sound_player.h"
#include "race/session/session_hooks.h"
#include "race/session/weather.h"

namespace {

constexpr int kRainLevel = 100;
constexpr int kVkeyR = 82;

void DebugKeys(TWeather &w) {
    if (input::KeyDown(VKEY_LCONTROL) && input::KeyHit(kVkeyR) != 0) {
        if (w.cloud < kRainLevel) {
            w.cloud = kRainLevel;
            w.cloudinc = 1;
        } else {
            w.cloud = 0;
            w.cloudinc = 0;
        }
        w.wetness = 0.0f;
        return;
    }
    if (input::KeyHit(VKEY_ADD) != 0) {
        w.cloudinc = 1;
        ++w.cloud;
    }
    if (input::KeyHit(VKEY_SUBTRACT) != 0) {
        w.cloudinc = -1;
        --w.cloud;
    }
}

} // namespace

std::shared_ptr<TWeather> CreateSessionWeather() {
    std::shared_ptr<TWeather> weather = TWeather::Create();
    TheRaceSoundPlayer().LoadRain();
    TWeather::imgForecast = LoadMyAnimImage("Media/Weather/Forecast.png", 40, 32, 0, 4);
    return weather;
}

void TWeather::Update() {
    const int now = GetCarHooks().gameClock();
    StartTimers(now);
    const bool runsHere = GetCarHooks().netstatus() == 0 || GetSessionHooks().hosting() != 0;
    if (runsHere && gDebugMode != 0)
        DebugKeys(*this);
    StepCloud(now, runsHere);
    if (GetSessionHooks().hosting() != 0 && SendDue(now))
        GetSessionHooks().sendWeatherData(cloud, cloudinc, doingweather, wetness);
    const ScreenPoint move = CameraMove();
    StepRain(now, {move.x, move.y});
}

void TWeather::Draw() const {
    if (alphaRain > 0.0f)
        starfield.Draw(alphaRain);
}

void TStar::Draw() const {
    gfx::SetScale(size, size);
    if (imgRain)
        gfx::DrawImage(imgRain, sx, sy);
}

void TStarfield::Draw(float alpha) const {
    gfx::SetAlpha(alpha);
    gfx::SetColour(255, 255, 255);
    // Rain falls straight whatever the track drawing left turned.
    gfx::SetRotation(0.0f);
    for (const TStar &star : stars)
        star.Draw();
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    gfx::SetScale(1.0f, 1.0f);
}
