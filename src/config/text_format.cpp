/*
 * Builds short texts from numbers, with no state kept between calls. The words for laps and months
 * go through GetLocaleText, while the tyre names stay English in every language. SetHexColour is
 * the one function here that changes the drawing state instead of returning a text.
 */
#include "config/text_format.h"

#include <cstdio>
#include <cstdlib>

#include "locale/locale.h"
#include "platform/graphics.h"
#include "zel/calendar.h"

namespace {

std::string TwoDigits(long long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Pads but never cuts: 7 gives "007", and 1234 stays as it is.
std::string ThreeDigits(long long n) {
    std::string text = std::to_string(n);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

} // namespace

// Laps down take precedence over the time. At zero or below the time is shown, so 83456 gives
// "01:23:456".
std::string GetStringTime(int time, int shortForm, int lapsDown) {
    if (lapsDown == 1) {
        return "+1 " + GetLocaleText("Lap");
    }
    if (lapsDown > 1) {
        return "+" + std::to_string(lapsDown) + " " + GetLocaleText("Laps");
    }
    // No caller formats a negative time; show it with a sign rather than as garbage digits.
    const long long t = std::llabs(static_cast<long long>(time));
    const std::string sign = time < 0 ? "-" : "";
    const long long minutes = (t / 1000) / 60;
    const long long seconds = (t % 60000) / 1000;
    const std::string millis = ThreeDigits(t % 1000);
    if (shortForm != 0) {
        // The minutes are dropped here, so 83456 gives "23:45".
        return sign + TwoDigits(seconds) + ":" + millis.substr(0, 2);
    }
    return sign + TwoDigits(minutes) + ":" + TwoDigits(seconds) + ":" + millis;
}

std::string GetFloatAsString(float value, int decimals) {
    char buffer[64];
    // The # keeps the point even in whole numbers, so 3 becomes "3.00000000" and the search below
    // finds it. 2.1f prints as "2.09999990", which cut after one decimal gives "2.0".
    std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
    const std::string text = buffer;
    const size_t point = text.find('.');
    const size_t p = point == std::string::npos ? 0 : point + 1; // 1-based, 0 when absent
    if (decimals <= 0) {
        return p == 0 ? std::string() : text.substr(0, p - 1);
    }
    return text.substr(0, p + static_cast<size_t>(decimals));
}

std::string GetStringTyre(int tyreType, int initial) {
    static constexpr const char *kNames[] = {"Soft", "Hard", "Wet"};
    static constexpr const char *kInitials[] = {"S", "H", "W"};
    if (tyreType < 0 || tyreType > 2) {
        return {};
    }
    return initial == 1 ? kInitials[tyreType] : kNames[tyreType];
}

std::string GetDateString(int julianDay) {
    static constexpr const char *kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    ZelDate date;
    date.SetJulian(julianDay);
    int day = 0;
    int month = 0;
    int year = 0;
    date.GetDate(day, month, year);
    // A month outside 1..12 leaves the name empty instead of reading past the table.
    const std::string name = month >= 1 && month <= 12 ? GetLocaleText(kMonths[month - 1]) : std::string();
    return std::to_string(day) + " " + name + " " + std::to_string(year);
}

int SetHexColour(std::string_view text) {
    int red = 0;
    int green = 0;
    int blue = 0;
    HexColour(text, red, green, blue);
    gfx::SetColour(red, green, blue);
    return 0;
}
