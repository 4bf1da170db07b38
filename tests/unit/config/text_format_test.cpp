/*
 * Checks the functions that turn times, numbers, tyres and dates into display text, and those that
 * read colours from hex text. Most tests run a table of inputs against exact results. Where the
 * words depend on the language, the test registers them and selects the language before asking.
 */
#include <gtest/gtest.h>

#include "config/text_format.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "zel/calendar.h"

namespace {

TEST(TextFormat, LapTimes) {
    // Times are in milliseconds: 83456 is 1 minute, 23 seconds and 456 thousandths. The short
    // forms drop the minutes and cut to hundredths, so 61005 becomes "01:00". There is no hour
    // field, so 6000000 shows 100 minutes.
    struct Case {
        int time, shortForm;
        const char *text;
    } cases[] = {
        {83456, 0, "01:23:456"}, {600000, 0, "10:00:000"}, {6000000, 0, "100:00:000"}, {0, 0, "00:00:000"},
        {59999, 0, "00:59:999"}, {9, 0, "00:00:009"},      {45, 0, "00:00:045"},       {83456, 1, "23:45"},
        {4567, 1, "04:56"},      {61005, 1, "01:00"},      {59999, 1, "59:99"},        {83456, 2, "23:45"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetStringTime(c.time, c.shortForm, 0), c.text) << c.time;
    }
}

TEST(TextFormat, LapsDownReplaceTheTime) {
    AddLocaleText("Lap", "Lap", "en", 0);
    AddLocaleText("Laps", "Laps", "en", 0);
    SetCurrentLocale("en");
    // A positive lap count replaces the time and picks the singular or plural word; a negative one
    // is ignored.
    EXPECT_EQ(GetStringTime(83456, 0, 1), "+1 Lap");
    EXPECT_EQ(GetStringTime(83456, 1, 3), "+3 Laps");
    EXPECT_EQ(GetStringTime(83456, 0, -2), "01:23:456");
}

TEST(TextFormat, FloatsAreCutNotRounded) {
    // 19.96 with one decimal is "19.9" and not "20.0". The nearest float to 7.1 lies just below
    // it, so cutting gives "7.0". Asking for 12 or 20 decimals yields eight.
    struct Case {
        float value;
        int decimals;
        const char *text;
    } cases[] = {
        {7.1f, 1, "7.0"},        {19.96f, 1, "19.9"},      {2.68f, 1, "2.6"},        {2.5f, 1, "2.5"},
        {123.456f, 2, "123.45"}, {4.0f, 0, "4"},           {2.5f, 3, "2.500"},       {-0.25f, 1, "-0.2"},
        {1e10f, 1, "1.0"},       {2.5f, 20, "2.50000000"}, {1.5f, 12, "1.50000000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetFloatAsString(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    }
}

TEST(TextFormat, TyreNames) {
    // Form 1 gives a single letter, while 0 and 2 give the whole word. A tyre number outside 0 to
    // 2 gives an empty text.
    EXPECT_EQ(GetStringTyre(0, 1), "S");
    EXPECT_EQ(GetStringTyre(1, 1), "H");
    EXPECT_EQ(GetStringTyre(2, 1), "W");
    EXPECT_EQ(GetStringTyre(0, 2), "Soft");
    EXPECT_EQ(GetStringTyre(2, 0), "Wet");
    EXPECT_EQ(GetStringTyre(3, 1), "");
    EXPECT_EQ(GetStringTyre(-1, 0), "");
}

TEST(TextFormat, DatesUseTheMonthNamesOfTheLanguage) {
    AddLocaleText("March", "March", "en", 0);
    SetCurrentLocale("en");
    ZelDate date;
    date.SetDate(5, 3, 1989);
    EXPECT_EQ(GetDateString(date.GetJulian()), "5 March 1989");
}

TEST(TextFormat, HexColours) {
    // Each pair of digits is read up to its first bad character: "1G" is 1, "2h" is 2 and "G0" is
    // 0. A text that is not six characters long leaves the colours at their earlier 9.
    struct Case {
        const char *text;
        int r, g, b;
    } cases[] = {
        {"00ff7F", 0, 255, 127}, {"1G2h0z", 1, 2, 0}, {"G0a0b0", 0, 160, 176}, {"FFF", 9, 9, 9}, {"#FF8000", 9, 9, 9},
    };
    for (const Case &c : cases) {
        int r = 9, g = 9, b = 9;
        // The result is 0 for good and bad text alike, so the colours have to show what happened.
        EXPECT_EQ(HexColour(c.text, r, g, b), 0);
        EXPECT_EQ(r, c.r) << c.text;
        EXPECT_EQ(g, c.g) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
    }
    SetHexColour("102030");
    int r = 0, g = 0, b = 0;
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r, 16);
    EXPECT_EQ(g, 32);
    EXPECT_EQ(b, 48);
    // A text of the wrong length sets black here and does not keep the colour from before.
    SetHexColour("FFF");
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    // The drawing colour is shared state, so it is set to white for whatever draws next.
    gfx::SetColour(255, 255, 255);
}

} // namespace
