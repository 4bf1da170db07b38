#include "race/hud/race_info.h"

#include <algorithm>
#include <string>

#include "car/car.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "race/car_lookup.h"
#include "race/hud/race_panels.h"
#include "race/race_hooks.h"
#include "race/session_over.h"
#include "track/track.h"
#include "zel/gui.h"

RaceInfoTexts hudTexts;
RaceInfoLabels hudLabels;

namespace {

// Game-clock time of the last forecast warning.
int warningtime = 0;

constexpr int kRefreshMs = 500;
constexpr int kWarningMs = 5000;
// A record of exactly this value is the placeholder of a fresh track, never shown as won.
constexpr int kNoRealRecord = 60000;

void Text(TFontText *writer, const std::string &text, float x, float y, int halign) {
    if (writer) {
        writer->DrawKept(text, x, y, halign, 1);
    }
}

// Text in its own colour with a one-pixel rim that stands out from it: light round the dark
// greens and reds, dark round white and yellow, so each reads on the grey panel.
void OutlinedText(TFontText *writer, const std::string &text, float x, float y, int halign, int r, int g, int b,
                  bool ticking = false) {
    if (!writer) {
        return;
    }
    const bool dark = 0.2126 * r + 0.7152 * g + 0.0722 * b < 140.0;
    const int rim = dark ? 235 : 24;
    writer->DrawWithRim(text, x, y, halign, 1, TextColour{r, g, b}, TextColour{rim, rim, rim}, ticking);
}

const RaceInfoLabels &Labels() {
    if (!hudLabels.looked) {
        hudLabels = {GetLocaleText("Position") + ": ",
                     GetLocaleText("Lap") + ": ",
                     GetLocaleText("Lap Time") + ":",
                     GetLocaleText("Best Lap") + ":",
                     GetLocaleText("Last Lap") + ":",
                     GetLocaleText("Record") + ":",
                     true};
    }
    return hudLabels;
}

std::string LapCounter(const TCar &car) {
    const int shown = std::min(car.lapscomplete, track->totallaps - 1) + 1;
    return Labels().lap + std::to_string(shown) + "/" + std::to_string(track->totallaps);
}

void DrawTopPanel(const TCar &car, const RaceInfoLinks &links) {
    const int cx = screenW / 2;
    const float fcx = static_cast<float>(cx);
    switch (track->racestatus) {
    case CRACE_RUNNING:
        DrawRacePanel(cx - 85, 15, 170, 60, 164, 164, 164, links.panelAlpha);
        hudTexts.top1 = Labels().position + GetPositionString(car);
        Text(fnt_Medium.get(), hudTexts.top1, fcx, 34.0f, 1);
        hudTexts.top2 = LapCounter(car);
        OutlinedText(fnt_Medium.get(), hudTexts.top2, fcx, 58.0f, 1, 205, 0, 0);
        break;
    case CRACE_PRACTICE:
        DrawRacePanel(cx - 85, 15, 170, 60, 164, 164, 164, links.panelAlpha);
        hudTexts.top1 = LapCounter(car);
        OutlinedText(fnt_Medium.get(), hudTexts.top1, fcx, 46.0f, 1, 205, 0, 0);
        break;
    case CRACE_QUALIFYING: {
        DrawRacePanel(cx - 85, 15, 170, 60, 164, 164, 164, links.panelAlpha);
        hudTexts.top1 = Labels().position + GetPositionString(car);
        Text(fnt_Medium.get(), hudTexts.top1, fcx, 34.0f, 1);
        const int left = std::max(0, track->racestarttime + track->timelimit - links.gameClock);
        // Paused or in the pit menu the clock shown stands where the last driving frame left it.
        if (track->mode == CMODE_DRIVING) {
            hudTexts.top2 = GetStringTime(left, 0, 0);
        }
        OutlinedText(fnt_Medium.get(), hudTexts.top2, fcx - 45.0f, 58.0f, 0, 205, 0, 0);
        break;
    }
    default:
        break;
    }
}

void DrawLapTimes(const TCar &car, const RaceInfoLinks &links) {
    if (car.lapscomplete < 0) {
        hudTexts.lapTime.clear();
        hudTexts.lastLap.clear();
        hudTexts.bestLap.clear();
    }
    // Offline the running lap stands still while the game is paused; online it runs on.
    if (car.lapstarttime > 0 && (track->mode == CMODE_DRIVING || links.netstatus != 0)) {
        hudTexts.lapTime = GetStringTime(links.gameClock - car.lapstarttime, 0, 0);
    }
    if (car.lastlaptime > 0) {
        hudTexts.lastLap = GetStringTime(car.lastlaptime, 0, 0);
    }
    if (car.bestlaptime > 0) {
        hudTexts.bestLap = GetStringTime(car.bestlaptime, 0, 0);
    }
    const int W = screenW;
    DrawRacePanel(W - 235, 15, 220, 104, 164, 164, 164, links.panelAlpha);
    struct Row {
        const std::string &label;
        const std::string &value;
        float y;
        int r, g, b;
    };
    const std::string record = GetStringTime(track->laprecord, 0, 0);
    const RaceInfoLabels &labels = Labels();
    const Row rows[] = {{labels.lapTime, hudTexts.lapTime, 30.0f, 255, 255, 255},
                        {labels.bestLap, hudTexts.bestLap, 54.0f, 0, 150, 0},
                        {labels.lastLap, hudTexts.lastLap, 78.0f, 205, 0, 0},
                        {labels.record, record, 102.0f, 255, 255, 0}};
    for (const Row &row : rows) {
        OutlinedText(fnt_Small.get(), row.label, static_cast<float>(W - 132), row.y, 2, row.r, row.g, row.b);
        // The running lap's time changes with every frame while the car drives.
        const bool ticking = &row.value == &hudTexts.lapTime && track->mode == CMODE_DRIVING;
        OutlinedText(fnt_Medium.get(), row.value, static_cast<float>(W - 134), row.y, 0, row.r, row.g, row.b, ticking);
    }
    gfx::SetColour(255, 255, 255);
    if (track->laprecord != kNoRealRecord && track->lapholder == links.myDriverId && img_RecordStar) {
        gfx::DrawImage(img_RecordStar, static_cast<float>(W - 230), 97.0f, 0);
    }
}

void RaceOverSwitch(TCar &car, const RaceInfoLinks &links) {
    if (car.controller != 1 || RaceIsOver(car) == 0) {
        return;
    }
    bool show = track->racestatus == CRACE_QUALIFYING;
    if (!show && TCar::list) {
        // A lapped or wrecked player keeps the race view until the first car finishes.
        show = std::any_of(TCar::list->begin(), TCar::list->end(),
                           [](const TCarRef &c) { return c->lapscomplete >= track->totallaps; });
    }
    if (!show) {
        return;
    }
    if (zel_ScreenName() != "screen_raceinfo") {
        // A control held over the line must not act on the results.
        MyFlushJoy(1);
    }
    zel_SetScreen(std::string("screen_raceinfo"), 1);
    if (links.gameClock > hudTexts.refreshTime + kRefreshMs) {
        if (track->racestatus == CRACE_RUNNING || track->racestatus == CRACE_QUALIFYING) {
            GetRaceHooks().updateRaceInfoTable();
        }
        hudTexts.refreshTime = links.gameClock;
    }
    zel_Refresh();
}

void VerticalLine(int x, int y1, int y2) {
    gfx::DrawLine(static_cast<float>(x), static_cast<float>(y1), static_cast<float>(x), static_cast<float>(y2), true);
}

} // namespace

int ForecastCode(int cloud) {
    if (cloud >= 100) {
        return 3;
    }
    return cloud >= 50 ? 1 : 0;
}

int ForecastMarker(int cloud) {
    return 4 * std::clamp(cloud, 1, 150) / 15;
}

void DrawForecast(TCar &car, const RaceInfoLinks &links) {
    const int now = links.gameClock;
    car.forecast = ForecastCode(links.cloud);
    // No blinking carries into a session or over the moment the lights go out.
    if (now < track->racestarttime + kWarningMs) {
        warningtime = -kWarningMs;
    }
    const bool swing = (car.lastforecast == 3 && car.forecast == 1) || (car.lastforecast == 1 && car.forecast == 3);
    if (swing) {
        warningtime = now;
        if (links.playWarning) {
            links.playWarning();
        }
    }
    car.lastforecast = car.forecast;
    // Red in the first half of every second of the clock while the warning lasts.
    const int t = now < warningtime + kWarningMs && now % 1000 < 500 ? 0 : 255;

    const int X = screenW - 70;
    const int Y = screenH - 70;
    const int m = ForecastMarker(links.cloud);
    const auto fx = [](int v) { return static_cast<float>(v); };
    DrawRacePanel(X - 5, Y - 5, 60, 60, 255, t, t, links.panelAlpha);
    ResetDrawing(255, 255, 255, 1.0f);
    if (links.forecastPicture) {
        gfx::DrawImage(links.forecastPicture, fx(X + 5), fx(Y + 5), car.forecast);
    }
    // The gauge: yellow fair, grey cloudy, blue rain, up to level 150.
    gfx::SetColour(0, 0, 0);
    gfx::DrawRect(fx(X + 4), fx(Y + 40), 42.0f, 6.0f);
    gfx::SetColour(64, 64, 255);
    gfx::DrawRect(fx(X + 5), fx(Y + 41), 40.0f, 4.0f);
    gfx::SetColour(128, 128, 128);
    gfx::DrawRect(fx(X + 5), fx(Y + 41), 26.4f, 4.0f);
    gfx::SetColour(255, 255, 0);
    gfx::DrawRect(fx(X + 5), fx(Y + 41), 13.2f, 4.0f);
    gfx::SetColour(0, 0, 0);
    gfx::DrawRect(fx(X + 3 + m), fx(Y + 39), 3.0f, 8.0f);
    gfx::SetColour(255, 255, 255);
    VerticalLine(X + 4 + m, Y + 40, Y + 45);

    // The drift arrow points the way the level moves, unless it already stands at that end.
    int dir = 0;
    if (links.cloudinc > 0 && links.cloud < 150) {
        dir = 1;
    } else if (links.cloudinc < 0 && links.cloud > 1) {
        dir = -1;
    }
    if (dir != 0) {
        const int base = X + 4 + m;
        gfx::SetColour(0, 0, 0);
        VerticalLine(base + dir, Y + 40, Y + 45);
        VerticalLine(base + 2 * dir, Y + 41, Y + 44);
        VerticalLine(base + 3 * dir, Y + 42, Y + 43);
        gfx::SetColour(255, 255, 255);
        VerticalLine(base + dir, Y + 41, Y + 44);
        VerticalLine(base + 2 * dir, Y + 42, Y + 43);
    }
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1.0f);
}

int DrawCarInfo(TCar &car, const RaceInfoLinks &links) {
    if (links.debugMode != 0 && links.renderText == 0) {
        return 0;
    }
    if (!track) {
        return 0;
    }
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetScale(1.0f, 1.0f);
    DrawTopPanel(car, links);
    DrawLapTimes(car, links);
    DrawForecast(car, links);
    RaceOverSwitch(car, links);
    return 0;
}

int ResetMiniInfoAlphaAll(float alpha) {
    if (TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            car->infoalpha = alpha;
        }
    }
    return 0;
}

void ResetRaceInfoState() {
    hudTexts = RaceInfoTexts{};
    warningtime = 0;
}
