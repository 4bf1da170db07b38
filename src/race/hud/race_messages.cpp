/*
 * Turns race figures into the text, picture and place of an on-screen message and hands them to
 * TScreenMessage::Create; nothing is kept here between calls.
 */
#include "race/hud/race_messages.h"

#include <string>

#include "car/car.h"
#include "career/driver.h"
#include "config/display.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "race/draw/car_looks.h"
#include "race/hud/race_panels.h"
#include "race/hud/screen_message.h"

namespace {

constexpr int kFuelShownMs = 3000;
constexpr int kGapShownMs = 5000;
constexpr int kSmall = 1;
constexpr int kMedium = 2;

} // namespace

void ShowFuelLapsMessage(float laps) {
    TScreenMessage::Create(0, 0, GetFloatAsString(laps, 1) + " " + GetLocaleText("Laps"), img_FuelLarge, kFuelShownMs,
                           kMedium, 1);
}

void ShowGapMessage(const TCar &other, bool ahead, int gapMs, int laps) {
    if (laps < 0) {
        return;
    }
    const int x = ahead ? 100 : screenW - 100;
    const std::string sign = ahead ? "-" : "+";
    const std::string name = other.mydriver ? other.mydriver->shortname : std::string();
    TScreenMessage::Create(x, screenH / 2 - 50, name, LookOf(other).picture, kGapShownMs, kSmall, 0);
    // On the same lap the time gap is shown; otherwise the lap count replaces it, so one lap with
    // ahead set gives "-1 Lap".
    const std::string second =
        laps == 0 ? sign + GetStringTime(gapMs, 0, 0) : sign + std::to_string(laps) + " " + GetLocaleText("Lap");
    // Standing 50 pixels below the name, this line has its own point, so DrawAll does not queue it
    // behind the name.
    TScreenMessage::Create(x, screenH / 2, second, nullptr, kGapShownMs, kSmall, 0);
}
