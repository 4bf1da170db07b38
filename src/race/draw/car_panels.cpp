/*
 * Draws a car's panels straight through the shared gfx state: colour, alpha, scale and rotation
 * set by one call hold for the next, so the order of lines matters. DrawMiniInfo and DrawSpeedo
 * also keep state between frames. The first writes the car's pit times and the text in its look,
 * the second moves each entry of speedalpha a little at every call, so how often it is called sets
 * how fast the blocks fade.
 */
#include "race/draw/car_panels.h"

#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "config/text_format.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "race/car_lookup.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "track/track.h"

DashboardLabels dashboardLabels;

namespace {

// How long a pit stop's time stays on the panel after the car leaves its bay.
constexpr int kPitTimeHoldMs = 3500;

// A font that is not loaded or an empty text draws nothing, so callers pass both unchecked.
void DrawText(const std::unique_ptr<TFontText> &font, const std::string &text, float x, float y, int hAlign) {
    if (font && !text.empty()) {
        font->Draw(text, x, y, hAlign, 1, 1.0f);
    }
}

// Points at the shared picture itself. Null means an unknown tyre type; a picture that failed to
// load still gives a pointer, to an empty reference.
const gfx::ImageRef *TyreIcon(int tyretype, bool small) {
    switch (tyretype) {
    case 0:
        return small ? &img_TyreSmall_Soft : &img_TyreSoft;
    case 1:
        return small ? &img_TyreSmall_Hard : &img_TyreHard;
    case 2:
        return small ? &img_TyreSmall_Wet : &img_TyreWet;
    default:
        return nullptr;
    }
}

// A pitstop above 0 is the clock time the stop began. Begun at 10000 and drawn at 12500, it gives
// a pittime of 2500 and a pittimedisplay of 12500. Once pitstop is 0 again both stand still, so
// the 2500 stays up to clock 16000 and the race position returns at 16001.
void UpdatePitText(TCar &car, std::string &text) {
    const int now = GetCarHooks().gameClock();
    if (car.pitstop == 0 && now > car.pittimedisplay + kPitTimeHoldMs) {
        text = GetPositionString(car);
        return;
    }
    if (car.pitstop > 0) {
        car.pittime = now - car.pitstop;
        car.pittimedisplay = now;
    }
    text = GetStringTime(car.pittime, 1, 0);
}

// The looked flag alone marks the words as fetched. Another language shows only after
// dashboardLabels is replaced by a blank one, as ResetRaceDrawState does.
const DashboardLabels &Labels() {
    if (!dashboardLabels.looked) {
        dashboardLabels = {GetLocaleText("Gear"), GetLocaleText("Throttle"), GetLocaleText("Brake"),
                           GetLocaleText("Boost"), true};
    }
    return dashboardLabels;
}

// Position in the dial's layout units from its top left corner, and the cell of img_SpeedBlocks to
// draw there.
struct SpeedBlock {
    float u, v;
    int frame;
};
// Along the bottom of the dial, then bending upwards at its right end.
constexpr SpeedBlock kBlocks[18] = {{6, 320, 1},   {24, 320, 0},  {46, 320, 0},  {68, 320, 0},  {90, 320, 0},
                                    {112, 320, 0}, {134, 320, 0}, {156, 320, 0}, {178, 320, 0}, {200, 320, 1},
                                    {218, 320, 1}, {236, 320, 2}, {247, 315, 3}, {258, 308, 4}, {266, 300, 5},
                                    {270, 290, 6}, {272, 276, 7}, {272, 258, 8}};

// Sets a colour only where it changes; the blocks between inherit it. It must therefore be called
// for each block in rising order, even one that is not drawn: 0 to 8 green, 9 to 11 yellow, 12 to
// 14 orange, 15 to 17 red.
void BlockColour(int block) {
    switch (block) {
    case 0:
        gfx::SetColour(0, 255, 0);
        break;
    case 9:
        gfx::SetColour(255, 255, 0);
        break;
    case 12:
        gfx::SetColour(240, 105, 0);
        break;
    case 15:
        gfx::SetColour(255, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

int DrawMiniInfo(TCar &car, float originX, float originY, float carX, float carY) {
    gfx::SetScale(1.0f, 1.0f);
    // The anchor is cut to whole pixels and all parts are offset from it: a car at (400.6, 300.2)
    // gives X 405 and Y 210.
    const int X = static_cast<int>(originX + carX + 5.0f);
    const int Y = static_cast<int>(originY + carY - 90.0f);
    auto at = [](int base, int offset) { return static_cast<float>(base + offset); };
    // The two opacities multiply, so 0.8 and an infoalpha of 0.5 give a panel at 0.4, while the
    // bars and texts use infoalpha alone.
    DrawRacePanel(X - 40, Y - 5, 82, 75, 164, 164, 164, GetDrawHooks().panelAlpha() * car.infoalpha);
    gfx::SetAlpha(car.infoalpha);

    gfx::SetColour(0, 0, 0);
    for (int row : {24, 38, 52}) {
        gfx::DrawRect(at(X, -19), at(Y, row), 52.0f, 8.0f);
    }
    // The icons take their bar's colour.
    gfx::SetColour(255, 0, 0);
    // Half a pixel per unit: a value of 100 fills 50 of the 52 pixels and leaves a black edge of
    // one pixel at each end.
    gfx::DrawRect(at(X, -18), at(Y, 25), car.damage / 2.0f, 6.0f);
    gfx::DrawImage(img_Damage, at(X, -35), at(Y, 20));
    gfx::SetColour(150, 250, 80);
    gfx::DrawRect(at(X, -18), at(Y, 39), car.fuel / 2.0f, 6.0f);
    gfx::DrawImage(img_Fuel, at(X, -35), at(Y, 35));
    gfx::SetColour(100, 100, 100);
    gfx::DrawRect(at(X, -18), at(Y, 53), car.tyrewear / 2.0f, 6.0f);
    gfx::SetColour(255, 255, 255);
    if (const gfx::ImageRef *icon = TyreIcon(car.tyretype, true)) {
        gfx::DrawImage(*icon, at(X, -34), at(Y, 50));
    }
    if (car.mydriver) {
        DrawText(fnt_Small, car.mydriver->shortname, at(X, 0), at(Y, -16), 1);
    }
    // The text stays in the look between frames. Outside driving mode it is drawn as last written,
    // so a pit time does not run on during a pause.
    std::string &text = LookOf(car).infoText;
    if (track && track->mode == CMODE_DRIVING) {
        UpdatePitText(car, text);
    }
    DrawText(fnt_Medium, text, at(X, 0), at(Y, 8), 1);
    return 0;
}

// The car given sets only the panel's opacity. Rows come in the order of TCar::list, which is not
// sorted here, and null entries leave no gap. At 16 pixels a row, 24 cars take 384 of the panel's
// 394 pixels.
int DrawDriverOrderPanel(const TCar &car) {
    gfx::SetScale(1.0f, 1.0f);
    DrawRacePanel(15, screenH - 410, 240, 394, 164, 164, 164, GetDrawHooks().panelAlpha() * car.infoalpha);
    gfx::SetAlpha(car.infoalpha);
    if (!TCar::list) {
        return 0;
    }
    int y = screenH - 405;
    for (const TCarRef &row : *TCar::list) {
        if (!row) {
            continue;
        }
        gfx::SetColour(255, 255, 255);
        if (const gfx::ImageRef *tyre = TyreIcon(row->tyretype, false)) {
            gfx::DrawImage(*tyre, 22.0f, static_cast<float>(y + 1));
        }
        // Set after the tyre picture, so only the text turns yellow; the next row starts from
        // white again.
        if (row->controller == 1) {
            gfx::SetColour(255, 255, 0);
        }
        const std::string name = row->mydriver ? row->mydriver->shortname : std::string();
        DrawText(fnt_Small, std::to_string(row->position) + " " + name, 38.0f, static_cast<float>(y + 9), 0);
        y += 16;
    }
    return 0;
}

int DrawSpeedo(const TCar &car) {
    if (!car.sportsname.empty()) {
        return 0;
    }
    const float s = kSpeedoScale;
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetScale(s, s);
    const float X = 10.0f;
    // Cut to a whole pixel: a screen 768 high gives 768 - 262.67, so 505.
    const float Y = static_cast<float>(static_cast<int>(static_cast<float>(screenH) - 394.0f * s));
    auto px = [&](float u) { return X + u * s; };
    auto py = [&](float v) { return Y + v * s; };

    gfx::DrawImage(img_Speedo, X, Y);
    // Higher gears sweep less for the same revs: gear 3 at revs 0.5 turns the needle (360 - 54) *
    // 0.5 = 153 degrees. The rotation must go back to 0 before the texts and bars.
    gfx::SetRotation(static_cast<float>(360 - 18 * car.gear) * car.revs);
    gfx::DrawImage(img_Needle, px(224), py(128));
    gfx::SetRotation(0.0f);

    gfx::SetColour(128, 128, 128);
    const DashboardLabels &labels = Labels();
    DrawText(fnt_Medium, labels.gear + " " + std::to_string(car.gear), px(320), py(154), 1);
    // The lamp goes down before its word, which would otherwise be covered. Positions pass through
    // px and py, while sizes stay in layout units and rely on the scale set above.
    if (car.gassing == 1) {
        gfx::SetColour(0, 255, 0);
        gfx::DrawRect(px(259), py(163), 92.0f, 26.0f);
    }
    gfx::SetColour(255, 255, 255);
    DrawText(fnt_Medium, labels.throttle, px(324), py(186), 1);
    if (car.gassing == -1) {
        gfx::SetColour(255, 0, 0);
        gfx::DrawRect(px(259), py(195), 93.0f, 26.0f);
    }
    gfx::SetColour(255, 255, 255);
    DrawText(fnt_Medium, labels.brake, px(320), py(218), 1);
    if (car.kers > 0.0f) {
        gfx::SetColour(70, 115, 255);
        gfx::DrawRect(px(260), py(228), 0.85f * car.kers, 24.0f);
    }
    gfx::SetColour(255, 255, 255);
    DrawText(fnt_Medium, labels.boost, px(316), py(250), 1);

    // The blocks fade by drawn frame, graded against the standard top speed.
    const float step = CTOPSPEED_STANDARD / 16.0f;
    const float speed = std::fabs(car.speed);
    // Block i brightens while the speed is above (i + 1) sixteenths of the standard top speed, in
    // reverse as well. Exactly at that speed blocks 0 to 14 brighten; the red ones need more. At
    // 0.01 a call, a dark block takes about 100 frames to light fully.
    for (int i = 0; i < 18; ++i) {
        float &alpha = speedalpha[static_cast<size_t>(i)];
        alpha += speed > step * static_cast<float>(i + 1) ? 0.01f : -0.01f;
        // The negated test also turns a NaN into 0, which a plain "less than 0" would let through.
        if (!(alpha >= 0.0f)) {
            alpha = 0.0f;
        }
        if (alpha > 1.0f) {
            alpha = 1.0f;
        }
    }
    for (int i = 0; i < 18; ++i) {
        BlockColour(i);
        gfx::SetAlpha(speedalpha[static_cast<size_t>(i)]);
        // A strip with fewer cells than the dial needs draws only the blocks it has.
        if (img_SpeedBlocks && kBlocks[i].frame < img_SpeedBlocks->Frames()) {
            gfx::DrawImage(img_SpeedBlocks, px(kBlocks[i].u), py(kBlocks[i].v), kBlocks[i].frame);
        }
    }
    // Without this the gauges would take the opacity of the last block.
    gfx::SetAlpha(1.0f);

    gfx::SetColour(255, 0, 0);
    // A value of 100 is 62 layout units long, about 41 screen pixels.
    gfx::DrawRect(px(27), py(215), 0.62f * car.damage, 18.0f);
    gfx::SetColour(150, 250, 80);
    gfx::DrawRect(px(27), py(247), 0.62f * car.fuel, 18.0f);
    gfx::SetColour(100, 100, 100);
    gfx::DrawRect(px(27), py(279), 0.62f * car.tyrewear, 18.0f);
    gfx::SetColour(255, 255, 255);
    if (const gfx::ImageRef *tyre = TyreIcon(car.tyretype, true)) {
        gfx::DrawImage(*tyre, px(6), py(282));
    }
    gfx::SetScale(1.0f, 1.0f);
    return 0;
}
