#include "race/hud/pit_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "race/hud/race_panels.h"
#include "track/track.h"

namespace {

constexpr int kPanelW = 400;
constexpr int kPanelH = 510;
// Inside a tread gauge's frame: the strip of new tread, and how much of it a worn set loses.
constexpr float kTreadWidth = 78.0f;
constexpr float kTreadHeight = 14.0f;

using hud::F;

void Text(TFontText *writer, const std::string &text, int x, int y, int halign = 1) {
    if (writer) {
        writer->Draw(text, F(x), F(y), halign, 1, 1.0f);
    }
}

void Rect(int x, int y, float w, float h) {
    gfx::DrawRect(F(x), F(y), w, h);
}

// The selected row's box pulses in blue; an unselected tyre or KERS choice keeps a quiet box.
void ChoiceBox(int x, int y, int w, int h, bool selected, int pulse) {
    if (selected) {
        gfx::SetColour(128, 128, pulse);
        gfx::SetAlpha(1.0f);
    } else {
        gfx::SetColour(128, 128, 255);
        gfx::SetAlpha(0.5f);
    }
    Rect(x, y, F(w), F(h));
    gfx::SetColour(255, 255, 255);
}

// The menu's texts in the current language with the current bindings, made again only when
// either (or what the title says) changes: the menu is drawn every frame before a race and at
// every stop, and putting its texts together each time allocated.
struct MenuTexts {
    bool made = false;
    std::string locale;
    std::array<int, 7> controls{};
    bool grid = false, online = false, qualifying = false;
    std::string title, fuel, tyres, kers, notFitted, fitted, paused, continueText, controlsTitle;
    std::array<std::string, 4> columns; // current, hard, soft, wet
    std::array<std::string, 4> lines;   // the menu's controls
};

MenuTexts menuTexts;

} // namespace

std::string PitPanelTitle() {
    const bool grid = track && track->racestatus == CRACE_GRID;
    std::string title = GetLocaleText(grid ? "Car Set Up" : "Pit Stop");
    CarHooks &hooks = GetCarHooks();
    if (grid && hooks.netstatus() != 0) {
        title += " - " + GetLocaleText(hooks.onlineQualifying() != 0 ? "Qualifying" : "Race");
    }
    return title;
}

namespace {

struct MenuLine {
    int y;
    const char *key;
    int control;
};
constexpr std::array<MenuLine, 4> kMenuLines = {{{47, "Up", CONTROL_ACCELERATE},
                                                 {63, "Down", CONTROL_BRAKE},
                                                 {79, "Left", CONTROL_LEFT},
                                                 {95, "Right", CONTROL_RIGHT}}};
constexpr std::array<const char *, 4> kColumnKeys = {"Current", "tyre_Hard", "tyre_Soft", "tyre_Wet"};

const MenuTexts &Texts() {
    MenuTexts &t = menuTexts;
    CarHooks &hooks = GetCarHooks();
    const bool grid = track && track->racestatus == CRACE_GRID;
    const bool online = grid && hooks.netstatus() != 0;
    const bool qualifying = online && hooks.onlineQualifying() != 0;
    if (t.made && t.locale == TLocale::GetCurrentLocale() && t.controls == OpControls && t.grid == grid &&
        t.online == online && t.qualifying == qualifying) {
        return t;
    }
    t.made = true;
    t.locale = TLocale::GetCurrentLocale();
    t.controls = OpControls;
    t.grid = grid;
    t.online = online;
    t.qualifying = qualifying;
    t.title = PitPanelTitle();
    t.fuel = GetLocaleText("Fuel");
    t.tyres = GetLocaleText("Tyres");
    t.kers = GetLocaleText("KERS") + " (" + GetLocaleText("Boost") + ")";
    t.notFitted = GetLocaleText("Not Fitted");
    t.fitted = GetLocaleText("Fitted");
    t.paused = GetLocaleText("Paused");
    t.continueText = GetLocaleText("Continue");
    t.controlsTitle = GetLocaleText("Pit Stop") + " " + GetLocaleText("Controls");
    for (size_t i = 0; i < kColumnKeys.size(); ++i) {
        t.columns[i] = GetLocaleText(kColumnKeys[i]);
    }
    for (size_t i = 0; i < kMenuLines.size(); ++i) {
        t.lines[i] = GetLocaleText(kMenuLines[i].key) + ": " + GetButtonLabel(kMenuLines[i].control);
    }
    return t;
}

void DrawFuelRow(const TCar &car, int x0, int y0, int cx, int row, int pulse, bool fuelOn) {
    if (row == 1) {
        ChoiceBox(x0 + 20, y0 + 45, 360, 80, true, pulse);
    }
    const float alpha = fuelOn ? 1.0f : 0.25f;
    gfx::SetAlpha(alpha);
    gfx::SetColour(255, 255, 255);
    Text(fnt_Medium.get(), Texts().fuel, cx, y0 + 62);
    gfx::SetColour(0, 0, 0);
    Rect(x0 + 40, y0 + 80, 320.0f, 30.0f);
    // The tank's content, and the chosen amount from the same point, half see-through beyond it.
    gfx::SetColour(150, 250, 80);
    Rect(x0 + 42, y0 + 82, 3.16f * car.fuel, 26.0f);
    gfx::SetAlpha(0.5f);
    Rect(x0 + 42, y0 + 82, 3.16f * track->pitstop_fuel, 26.0f);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    // Into a buffer of its own: a string of the amount would be made every frame.
    char amount[16];
    std::snprintf(amount, sizeof amount, "%d%%", static_cast<int>(std::trunc(track->pitstop_fuel)));
    if (fnt_Medium) {
        fnt_Medium->Draw(amount, F(cx), F(y0 + 97), 1, 1, 1.0f);
    }
}

const gfx::ImageRef &FittedTyrePicture(int tyretype) {
    static const gfx::ImageRef kNone;
    switch (tyretype) {
    case 0:
        return img_TyreSoft;
    case 1:
        return img_TyreHard;
    case 2:
        return img_TyreWet;
    default:
        return kNone;
    }
}

void DrawTyresRow(const TCar &car, int y0, int cx, int row, int pulse) {
    const int choice = track->pitstop_tyre;
    if (choice >= 1 && choice <= 4) {
        ChoiceBox(cx - 180 + 90 * (choice - 1), y0 + 175, 90, 90, row == 2, pulse);
    }
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    Text(fnt_Medium.get(), Texts().tyres, cx, y0 + 152);
    const std::array<const gfx::ImageRef *, 4> pictures = {&FittedTyrePicture(car.tyretype), &img_TyreHard,
                                                           &img_TyreSoft, &img_TyreWet};
    const auto centre = [cx](size_t i) { return cx - 135 + 90 * static_cast<int>(i); };
    for (size_t i = 0; i < pictures.size(); ++i) {
        Text(fnt_Medium.get(), Texts().columns[i], centre(i), y0 + 192);
        if (const gfx::ImageRef &picture = *pictures[i]) {
            gfx::DrawImage(picture, F(centre(i) - gfx::ImageWidth(picture) / 2), F(y0 + 210), 0);
        }
    }
    gfx::SetColour(0, 0, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        Rect(centre(i) - 40, y0 + 234, 80.0f, 16.0f);
    }
    gfx::SetColour(255, 255, 255);
    if (img_TyreTread) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            gfx::DrawImage(img_TyreTread, F(centre(i) - 39), F(y0 + 235), 0);
        }
    }
    // Only the fitted set is worn: the cover eats the tread from the right.
    const float worn = std::clamp(0.78f * (100.0f - car.tyrewear), 0.0f, kTreadWidth);
    if (worn > 0.0f) {
        gfx::SetColour(0, 0, 0);
        gfx::DrawRect(F(cx - 96) - worn, F(y0 + 235), worn, kTreadHeight);
        gfx::SetColour(255, 255, 255);
    }
}

void DrawKersRow(int y0, int cx, int row, int pulse, bool kersOn) {
    const float alpha = kersOn ? 1.0f : 0.25f;
    gfx::SetAlpha(alpha);
    gfx::SetColour(255, 255, 255);
    Text(fnt_Medium.get(), Texts().kers, cx, y0 + 292);
    const int choice = track->pitstop_kers;
    if (choice == 0 || choice == 1) {
        ChoiceBox(cx - 180 + 200 * choice, y0 + 315, 160, 90, row == 3, pulse);
    }
    gfx::SetAlpha(alpha);
    gfx::SetColour(64, 64, 64);
    Text(fnt_Medium.get(), Texts().notFitted, cx - 100, y0 + 332);
    if (img_Kers) {
        gfx::DrawImage(img_Kers, F(cx - 100), F(y0 + 370), 0);
    }
    gfx::SetColour(255, 255, 255);
    Text(fnt_Medium.get(), Texts().fitted, cx + 100, y0 + 332);
    if (img_Kers) {
        gfx::DrawImage(img_Kers, F(cx + 100), F(y0 + 370), 0);
    }
}

void DrawContinueRow(int y0, int cx, int row, int pulse) {
    // The box stays on the left item: the right control held on this row leaves the menu.
    if (row == 4) {
        ChoiceBox(cx - 180, y0 + 415, 160, 75, true, pulse);
    }
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    Text(fnt_Medium.get(), Texts().paused, cx - 100, y0 + 452);
    Text(fnt_Medium.get(), Texts().continueText, cx + 100, y0 + 452);
}

void DrawMenuControls() {
    DrawRacePanel(20, 15, 200, 100, 164, 164, 164, GetDrawHooks().panelAlpha());
    gfx::SetColour(255, 255, 0);
    Text(fnt_Small.get(), Texts().controlsTitle, 126, 27);
    gfx::SetColour(255, 255, 255);
    for (size_t i = 0; i < kMenuLines.size(); ++i) {
        Text(fnt_Small.get(), Texts().lines[i], 31, kMenuLines[i].y, 0);
    }
}

} // namespace

int DrawPitPanel() {
    const TCarRef car = SelectHumanCar();
    if (!car || !track) {
        return 0;
    }
    const CarOptions options = CurrentCarOptions();
    const bool grid = track->racestatus == CRACE_GRID;
    const int cx = screenW / 2;
    const int x0 = cx - kPanelW / 2;
    const int y0 = screenH / 2 - kPanelH / 2;
    // A saw-tooth of the platform clock, so the marker pulses whatever the game clock does.
    const int pulse = (sys::Millisecs() / 2) % 255;
    const int row = track->pitstop_op;

    DrawRacePanel(x0, y0, kPanelW, kPanelH, 164, 164, 164, grid ? 1.0f : 0.8f);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 0);
    Text(fnt_Medium.get(), Texts().title, cx, y0 + 22);
    DrawFuelRow(*car, x0, y0, cx, row, pulse, options.fuel != 0);
    DrawTyresRow(*car, y0, cx, row, pulse);
    DrawKersRow(y0, cx, row, pulse, options.kers != 0);
    DrawContinueRow(y0, cx, row, pulse);
    DrawMenuControls();
    return 0;
}

int PitPanelHintY() {
    // A small-font message is drawn centred 16 pixels below its point and grows to half as
    // large again: centred on y0 + 266, its letters reach from about y0 + 257 to y0 + 275 at
    // their largest, clear of the gauges' frames (to y0 + 250) and of the KERS label's letters
    // (from y0 + 285). At half the screen height they came down to y0 + 280, onto the label.
    return screenH / 2 - kPanelH / 2 + 250;
}

void ResetPitPanelTexts() {
    menuTexts = MenuTexts{};
}
