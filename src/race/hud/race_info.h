#pragma once
// The player's race information over the race view: the top panel (position and lap counter in
// a race, the lap counter in practice, position and time left in qualifying), the lap-time panel
// with the track record, the weather forecast panel, and the hand-over to the results screen
// once the player's session is over.
#include <functional>
#include <string>

#include "platform/image_handle.h"

class TCar;

// What the panels read of the session around them.
struct RaceInfoLinks {
    int gameClock = 0;  // gMillisecs
    int netstatus = 0;  // 0 offline
    int myDriverId = 0; // the player's driver id, for the record star
    int debugMode = 0;
    int renderText = 1; // with debugMode, 0 hides the panels
    float panelAlpha = 0.8f;
    // The session weather: its cloud level (-50..200, rain from 100), the drift per second, and
    // the forecast strip of four 40 x 32 cells.
    int cloud = 0;
    int cloudinc = 0;
    gfx::ImageRef forecastPicture;
    std::function<void()> playWarning;
};

// The texts the panels keep from frame to frame, and the time of the last results refresh.
struct RaceInfoTexts {
    std::string top1, top2, lapTime, bestLap, lastLap;
    int refreshTime = 0;
};
extern RaceInfoTexts hudTexts;

// The panels' words in the chosen language ("Position: ", "Lap Time:", ...), looked up at their
// first use.
struct RaceInfoLabels {
    std::string position, lap, lapTime, bestLap, lastLap, record;
    bool looked = false;
};
extern RaceInfoLabels hudLabels;

// The panels of the player's car, then the forecast, then the results switch. Returns 0.
int DrawCarInfo(TCar &car, const RaceInfoLinks &links);
// The forecast panel in the bottom-right corner; a swing between cloudy and rain warns.
void DrawForecast(TCar &car, const RaceInfoLinks &links);
// The forecast code of a cloud level: 0 fair, 1 cloudy, 3 rain.
int ForecastCode(int cloud);
// How far along the 40-pixel gauge the marker of a cloud level stands.
int ForecastMarker(int cloud);
// Every car's small label held at that fade value. Returns 0.
int ResetMiniInfoAlphaAll(float alpha);

// Texts empty, no refresh and no warning yet (the words stay: race/hud/race_panels.h).
void ResetRaceInfoState();
