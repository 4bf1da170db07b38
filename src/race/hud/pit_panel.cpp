#include "race/hud/pit_panel.h"

#include <cmath>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "track/track.h"

namespace {

constexpr int kPanelW = 400;
constexpr int kPanelH = 510;

const TCar *PlayerCar() {
    if (!TCar::list || TCar::list->empty())
        return nullptr;
    for (const TCarRef &car : *TCar::list)
        if (car->controller == 1)
            return car.get();
    return TCar::list->front().get();
}

void Text(const std::string &text, int x, int y) {
    if (fnt_Medium)
        fnt_Medium->Draw(text, static_cast<float>(x), static_cast<float>(y), 1, 1, 1.0f);
}

// The selected row's box pulses in blue; an unselected choice keeps a quiet box.
void Box(int x, int y, int w, int h, bool selected, int pulse) {
    if (selected) {
        gfx::SetColour(128, 128, pulse);
        gfx::SetAlpha(1.0f);
    } else {
        gfx::SetColour(128, 128, 255);
        gfx::SetAlpha(0.5f);
    }
    gfx::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1.0f);
}

} // namespace

int DrawPitPanel() {
    const TCar *car = PlayerCar();
    if (!car || !track)
        return 0;
    const CarOptions options = GetCarHooks().options();
    const bool grid = track->racestatus == CRACE_GRID;
    const int cx = screenW / 2;
    const int x0 = cx - kPanelW / 2;
    const int y0 = screenH / 2 - kPanelH / 2;
    const int pulse = (sys::Millisecs() / 2) % 255;
    const int row = track->pitstop_op;

    DrawRacePanel(x0, y0, kPanelW, kPanelH, 164, 164, 164, grid ? 1.0f : 0.8f);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 0);
    Text(GetLocaleText(grid ? "Car Set Up" : "Pit Stop"), cx, y0 + 22);

    // Fuel: the tank's content, and the chosen amount beyond it half see-through.
    if (row == 1)
        Box(x0 + 20, y0 + 45, 360, 80, true, pulse);
    const float fuelAlpha = options.fuel != 0 ? 1.0f : 0.25f;
    gfx::SetAlpha(fuelAlpha);
    gfx::SetColour(255, 255, 255);
    Text(GetLocaleText("Fuel"), cx, y0 + 62);
    gfx::SetColour(0, 0, 0);
    gfx::DrawRect(static_cast<float>(x0 + 40), static_cast<float>(y0 + 80), 320.0f, 30.0f);
    gfx::SetColour(150, 250, 80);
    gfx::DrawRect(static_cast<float>(x0 + 42), static_cast<float>(y0 + 82), 3.16f * car->fuel, 26.0f);
    gfx::SetAlpha(0.5f);
    gfx::DrawRect(static_cast<float>(x0 + 42), static_cast<float>(y0 + 82), 3.16f * track->pitstop_fuel, 26.0f);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    Text(std::to_string(static_cast<int>(std::trunc(track->pitstop_fuel))) + "%", cx, y0 + 97);

    // Tyres: keep the fitted set, or a new hard, soft or wet set.
    if (track->pitstop_tyre >= 1 && track->pitstop_tyre <= 4)
        Box(cx - 180 + 90 * (track->pitstop_tyre - 1), y0 + 175, 90, 90, row == 2, pulse);
    Text(GetLocaleText("Tyres"), cx, y0 + 152);
    static constexpr const char *kTyreKeys[] = {"Current", "tyre_Hard", "tyre_Soft", "tyre_Wet"};
    for (int i = 0; i < 4; ++i)
        Text(GetLocaleText(kTyreKeys[i]), cx - 135 + 90 * i, y0 + 220);

    // KERS: fitted or not; dimmed while KERS is switched off.
    const float kersAlpha = options.kers != 0 ? 1.0f : 0.25f;
    if (track->pitstop_kers == 0 || track->pitstop_kers == 1)
        Box(cx - 150 + 150 * track->pitstop_kers, y0 + 320, 150, 70, row == 3, pulse);
    gfx::SetAlpha(kersAlpha);
    Text(GetLocaleText("KERS") + " (" + GetLocaleText("Boost") + ")", cx, y0 + 297);
    gfx::SetColour(64, 64, 64);
    Text(GetLocaleText("Not Fitted"), cx - 75, y0 + 355);
    gfx::SetColour(255, 255, 255);
    Text(GetLocaleText("Fitted"), cx + 75, y0 + 355);

    // Continue: the right control held on this row leaves the menu.
    if (row == 4)
        Box(cx - 170, y0 + 425, 160, 50, true, pulse);
    gfx::SetAlpha(1.0f);
    Text(GetLocaleText("Paused"), cx - 90, y0 + 450);
    Text(GetLocaleText("Continue"), cx + 90, y0 + 450);
    return 0;
}
