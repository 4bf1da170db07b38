/*
 * Converts between calendar dates, day numbers, clock times and their texts. Dates are turned into
 * a day number, moved by plain addition and decoded again, which carries days over month and year
 * ends. Two scales exist side by side: ZelDate counts Julian day numbers with weekday 0 as Monday,
 * while the free functions count from 1 January 1900 as day 0 with weekday 0 as Sunday. The same
 * day differs by 2415021 between them, so numbers and weekdays must not be passed from one group
 * to the other.
 */
#include "zel/calendar.h"

#include <cstdint>
#include <cstdio>

#include "locale/int_text.h"
#include "zel/utilities.h"

namespace {

const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char *const kDateWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kFreeWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Date arithmetic runs in 64 bits and wraps to 32 only at the end, so no input overflows.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Counts years from March, so the leap day falls at the end of the counted year: a is 1 for
// January and February and moves them into the year before. (153 * m + 2) / 5 is the number of
// days before month m, for example 31 for April (m = 1) and 61 for May (m = 2). The day is not
// checked, so day 32 or day 0 simply runs into the neighbouring month, and ChangeDate relies on
// that.
int64_t DayFromDate(int64_t day, int64_t month, int64_t year, int64_t offset) {
    const int64_t a = (14 - month) / 12;
    const int64_t y = year + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - offset;
}

// Reverses DayFromDate by peeling off centuries (b), years (d) and months from March (m). The
// offset must be one less than the forward one, because the day count here starts at zero. Day 0
// with offset 2447065 gives b = 66, d = 99, e = 306 and m = 10, which is 1 January 1900.
void DateFromDay(int64_t number, int64_t offset, int &day, int &month, int &year) {
    const int64_t a = number + offset;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - (146097 * b) / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - (1461 * d) / 4;
    const int64_t m = (5 * e + 2) / 153;
    day = Wrap(e - (153 * m + 2) / 5 + 1);
    // m / 10 is 1 only for January and February (m 10 and 11), which go back to months 1 and 2
    // and, below, into the next calendar year.
    month = Wrap(m + 3 - 12 * (m / 10));
    year = Wrap(100 * b + d - 4800 + m / 10);
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Cuts the name to length or pads it with spaces, so "May" at 5 gets two spaces; zero or less
// keeps the whole name.
std::string ShortName(const char *name, int length) {
    std::string text = name;
    if (length <= 0)
        return text;
    text.resize(static_cast<size_t>(length), ' ');
    return text;
}

// The result lies in 0 to divisor - 1 even for negative values, where % alone would keep the sign:
// -1 with 7 gives 6.
int Mod(int64_t value, int64_t divisor) {
    return static_cast<int>(((value % divisor) + divisor) % divisor);
}

} // namespace

int zel_ParseInt(const std::string &text) {
    return ParseIntText(text);
}

// ---- ZelDate ------------------------------------------------------------------------------

std::shared_ptr<ZelDate> ZelDate::Create(int dayOrJulian, int month, int year) {
    auto date = std::make_shared<ZelDate>();
    if (month > 0)
        date->SetDate(dayOrJulian, month, year);
    else
        date->SetJulian(dayOrJulian);
    return date;
}

int ZelDate::SetDate(int day, int month, int year) {
    gDate = Wrap(DayFromDate(day, month, year, 32045));
    return gDate;
}

int ZelDate::SetDateStr(const std::string &text) {
    std::vector<std::string> parts = zel_SplitString(text, '/');
    // Ensures three parts exist before they are indexed; missing ones become empty text and extra
    // ones are dropped. The order is day, month, year.
    parts.resize(3);
    return SetDate(zel_ParseInt(parts[0]), zel_ParseInt(parts[1]), zel_ParseInt(parts[2]));
}

int ZelDate::SetJulian(int julian) {
    gDate = julian;
    return 0;
}

int ZelDate::GetDate(int &day, int &month, int &year) const {
    DateFromDay(gDate, 32044, day, month, year);
    return 0;
}

// Form 0 gives "01 02 1990", form 1 "01 Feb 1990" and form 2 "1st February 1990". The weekday is
// cut to two letters in forms 0 and 1 and written in full in form 2. The separating space is added
// even when no weekday is asked for.
std::string ZelDate::GetString(int form, int weekday) const {
    int day, month, year;
    GetDate(day, month, year);
    // Day numbers below -32044 make the truncating divisions run on negative values, which can
    // give a month outside 1 to 12.
    if (form < 0 || form > 2 || month < 1 || month > 12)
        return "";
    const int wd = GetWeekday();
    std::string text;
    if (weekday)
        text = form == 2 ? WeekdayString(wd, 0) : WeekdayString(wd, 2);
    text += ' ';
    if (form == 0)
        return text + TwoDigits(day) + " " + TwoDigits(month) + " " + std::to_string(year);
    if (form == 1)
        return text + TwoDigits(day) + " " + MonthString(month, 0) + " " + std::to_string(year);
    // 11th, 12th and 13th are the English exceptions to the last-digit rule.
    const char *suffix = "th";
    if (day % 100 < 11 || day % 100 > 13) {
        if (day % 10 == 1)
            suffix = "st";
        else if (day % 10 == 2)
            suffix = "nd";
        else if (day % 10 == 3)
            suffix = "rd";
    }
    return text + std::to_string(day) + suffix + " " + MonthString(month, 1) + " " + std::to_string(year);
}

int ZelDate::ChangeDate(int days, int months, int years) {
    int day, month, year;
    GetDate(day, month, year);
    // Months count from zero here so that / 12 yields the year carry: November plus 3 is 10 + 3 =
    // 13, one year on and month 2. Stepping back can leave month 0 or less, which DayFromDate
    // reads as the previous year, 0 being December.
    int64_t m = static_cast<int64_t>(month) + months - 1;
    int64_t y = static_cast<int64_t>(year) + years + m / 12;
    m = m % 12 + 1;
    // The day is added without checking the month's length, so 31 January plus one month becomes 3
    // March, or 2 March in a leap year.
    SetDate(Wrap(static_cast<int64_t>(day) + days), Wrap(m), Wrap(y));
    return 0;
}

int ZelDate::Weekday(int julian) {
    return Mod(julian, 7);
}

std::string ZelDate::WeekdayString(int weekday, int length) {
    if (weekday < 0 || weekday > 6)
        return "";
    return ShortName(kDateWeekdays[weekday], length);
}

std::string ZelDate::MonthString(int month, int full) {
    return zel_Month(month, full);
}

// Lists the matching days from start, which is included, up to end, which is not. From a Wednesday
// (2), Monday (0) gives -2 + 7 = 5 days ahead, then every 7 days.
std::vector<std::shared_ptr<ZelDate>> ZelDate::GetWeekdayDates(const ZelDate &start, const ZelDate &end, int weekday) {
    std::vector<std::shared_ptr<ZelDate>> dates;
    const int w = start.GetWeekday();
    const int64_t span = static_cast<int64_t>(end.gDate) - start.gDate;
    int64_t offset = weekday - w;
    if (weekday < w)
        offset += 7;
    for (; offset < span; offset += 7)
        dates.push_back(Create(Wrap(start.gDate + offset), 0, 0));
    return dates;
}

int ZelDate::GetDay() const {
    int d, m, y;
    GetDate(d, m, y);
    return d;
}

int ZelDate::GetMonth() const {
    int d, m, y;
    GetDate(d, m, y);
    return m;
}

int ZelDate::GetYear() const {
    int d, m, y;
    GetDate(d, m, y);
    return y;
}

// ---- ZelTime ------------------------------------------------------------------------------

std::shared_ptr<ZelTime> ZelTime::Create(int seconds) {
    auto time = std::make_shared<ZelTime>();
    time->gSeconds = seconds;
    return time;
}

std::shared_ptr<ZelTime> ZelTime::CreateMins(int minutes) {
    auto time = std::make_shared<ZelTime>();
    time->SetMinutes(minutes);
    return time;
}

std::shared_ptr<ZelTime> ZelTime::CreateTime(int hours, int minutes, int seconds) {
    auto time = std::make_shared<ZelTime>();
    time->SetTime(hours, minutes, seconds);
    return time;
}

// Reads "h:m" or "h:m:s"; without a colon the result is null, so callers must check it.
std::shared_ptr<ZelTime> ZelTime::CreateString(const std::string &text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return nullptr;
    const int hours = zel_ParseInt(text.substr(0, colon));
    const std::string rest = text.substr(colon + 1);
    const size_t second = rest.find(':');
    // With no second colon, second is npos and substr takes the whole rest as minutes.
    const int minutes = zel_ParseInt(rest.substr(0, second));
    const int seconds = second == std::string::npos ? 0 : zel_ParseInt(rest.substr(second + 1));
    return CreateTime(hours, minutes, seconds);
}

// Wraps into one day, so -1 becomes 86399, the last second of the day.
int ZelTime::SetSeconds(int seconds) {
    gSeconds = Mod(seconds, 86400);
    return 0;
}

int ZelTime::SetMinutes(int minutes) {
    gSeconds = Mod(minutes, 1440) * 60;
    return 0;
}

// Does not wrap at midnight: 25 hours stay 90000 seconds and GetTime returns hour 25, while
// GetString shows hour 1.
int ZelTime::SetTime(int hours, int minutes, int seconds) {
    gSeconds = Wrap(static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds);
    return 0;
}

int ZelTime::GetTime(int &hours, int &minutes, int &seconds) const {
    hours = gSeconds / 3600;
    const int rest = gSeconds % 3600;
    minutes = rest / 60;
    seconds = rest % 60;
    return 0;
}

std::string ZelTime::GetString(int hours24, int withSeconds) const {
    int h, m, s;
    GetTime(h, m, s);
    h %= 24;
    std::string text;
    if (hours24) {
        text = TwoDigits(h) + ":" + TwoDigits(m);
        if (withSeconds)
            text += ":" + TwoDigits(s);
        return text;
    }
    const bool am = h < 12;
    // The 12-hour clock has no hour 0, so 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    const int shown = h % 12 == 0 ? 12 : h % 12;
    text = std::to_string(shown) + ":" + TwoDigits(m);
    if (withSeconds)
        text += ":" + TwoDigits(s);
    return text + (am ? " AM" : " PM");
}

// ---- Free functions -----------------------------------------------------------------------

int zel_JulianDay(int day, int month, int year) {
    return Wrap(DayFromDate(day, month, year, 2447066));
}

int zel_JulianDayStr(const std::string &text) {
    std::vector<std::string> parts = zel_SplitString(text, '/');
    parts.resize(3);
    return zel_JulianDay(zel_ParseInt(parts[0]), zel_ParseInt(parts[1]), zel_ParseInt(parts[2]));
}

int zel_JulianDate(int dayNumber, int &day, int &month, int &year) {
    DateFromDay(dayNumber, 2447065, day, month, year);
    return 0;
}

std::string zel_JulianDateStr(int dayNumber, int form, int weekday) {
    int d, m, y;
    zel_JulianDate(dayNumber, d, m, y);
    return zel_DateStr(d, m, y, form, weekday);
}

// The forms differ from those of ZelDate::GetString: 0 is "1 January 2005", 1 is "1 Jan 05" and 2
// is "01-01-05". An optional weekday goes in front, in full for form 0 and as two letters
// otherwise.
std::string zel_DateStr(int day, int month, int year, int form, int weekday) {
    if (form < 0 || form > 2)
        return "";
    const int wd = zel_Weekday(day, month, year);
    // Adding 1000 leaves the last two digits alone and keeps a leading zero for small years: year
    // 5 becomes 1005 and then "05".
    const std::string twoDigitYear = std::to_string(static_cast<int64_t>(year) + 1000);
    const std::string shortYear = twoDigitYear.size() >= 2 ? twoDigitYear.substr(twoDigitYear.size() - 2) : "";
    std::string text;
    if (form == 0) {
        if (weekday)
            text = zel_WeekdayString(wd) + " ";
        return text + std::to_string(day) + " " + zel_Month(month, 1) + " " + std::to_string(year);
    }
    if (weekday)
        text = ShortName(zel_WeekdayString(wd).c_str(), 2) + " ";
    if (form == 1)
        return text + std::to_string(day) + " " + zel_Month(month, 0) + " " + shortYear;
    return text + TwoDigits(day) + "-" + TwoDigits(month) + "-" + shortYear;
}

int zel_GetYear(int dayNumber) {
    int d, m, y;
    zel_JulianDate(dayNumber, d, m, y);
    return y;
}

int zel_MoveDate(int &day, int &month, int &year, int days) {
    zel_JulianDate(Wrap(static_cast<int64_t>(zel_JulianDay(day, month, year)) + days), day, month, year);
    return 0;
}

int zel_IncDateYear(int dayNumber) {
    int d, m, y;
    zel_JulianDate(dayNumber, d, m, y);
    // 29 February moved into a year without one becomes 1 March.
    return zel_JulianDay(d, m, Wrap(static_cast<int64_t>(y) + 1));
}

int zel_JulianAge(int today, int birth) {
    if (birth > today)
        return 0;
    int td, tm, ty, bd, bm, by;
    zel_JulianDate(today, td, tm, ty);
    zel_JulianDate(birth, bd, bm, by);
    int age = ty - by;
    // Takes a year off until the birthday is reached; someone born on 29 February turns a year
    // older on 1 March in common years.
    if (bm > tm || (bm == tm && bd > td))
        --age;
    return age;
}

// Zeller's congruence, with January and February taken as months 13 and 14 of the year before. The
// + 6 turns its Saturday-first result into 0 for Sunday. For 1 January 1900 the sum is 1 + 36 + 99
// + 24 + 4 + 90 + 6 = 260, and 260 mod 7 is 1, Monday.
int zel_Weekday(int day, int month, int year) {
    int64_t m = month, y = year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const int64_t k = y % 100, j = y / 100;
    return Mod(day + 26 * (m + 1) / 10 + k + k / 4 + j / 4 + 5 * j + 6, 7);
}

int zel_JulianWeekday(int dayNumber) {
    // Day 0 is a Monday, which is weekday 1 here, hence the added 1.
    return Mod(static_cast<int64_t>(dayNumber) + 1, 7);
}

std::string zel_WeekdayString(int weekday) {
    if (weekday < 0 || weekday > 6)
        return "";
    return kFreeWeekdays[weekday];
}

std::string zel_WeekdayStr(int day, int month, int year, int length) {
    return ShortName(zel_WeekdayString(zel_Weekday(day, month, year)).c_str(), length);
}

std::string zel_JulianWeekdayStr(int dayNumber, int length) {
    return ShortName(zel_WeekdayString(zel_JulianWeekday(dayNumber)).c_str(), length);
}

// 0 for Saturday and Sunday, 1 for working days; expects the Sunday-first numbering.
int zel_WeekdayType(int weekday) {
    return (weekday == 0 || weekday == 6) ? 0 : 1;
}

// Searches count days beginning with start itself. From day 0 (a Monday) over 14 days, Sunday
// gives offsets -1 + 7 = 6 and 13.
std::vector<int> zel_Weekdays(int start, int count, int weekday) {
    std::vector<int> days;
    const int w = zel_JulianWeekday(start);
    int64_t offset = weekday - w;
    if (weekday < w)
        offset += 7;
    for (; offset <= static_cast<int64_t>(count) - 1; offset += 7)
        days.push_back(Wrap(start + offset));
    return days;
}

std::string zel_Month(int month, int full) {
    if (month < 1 || month > 12)
        return "";
    std::string name = kMonths[month - 1];
    return full ? name : name.substr(0, 3);
}

int zel_MonthDays(int month, int year) {
    int m = month, y = year;
    zel_IncMonthYear(m, y, 1);
    int d, mm, yy;
    // The day before the first of the next month is this month's last day, so leap years need no
    // case of their own: 1 March 2000 less one day gives 29.
    zel_JulianDate(Wrap(static_cast<int64_t>(zel_JulianDay(1, m, y)) - 1), d, mm, yy);
    return d;
}

zel_MonthGrid zel_Calendar(int month, int year) {
    zel_MonthGrid grid{};
    const int w = zel_Weekday(1, month, year);
    const int days = zel_MonthDays(month, year);
    for (int i = 0; i < days && i < 42; ++i) {
        // The first index is the weekday from Sunday and the second the week; cells outside the
        // month stay 0. A 31-day month that starts on Saturday ends at cell 6 + 30 = 36, in week
        // 5, so six weeks are enough.
        const int cell = w + i;
        if (cell / 7 < 6)
            grid[static_cast<size_t>(cell % 7)][static_cast<size_t>(cell / 7)] = i + 1;
    }
    return grid;
}

int zel_IncMonths(int month, int count) {
    return Mod(static_cast<int64_t>(month) - 1 + count, 12) + 1;
}

int zel_IncMonthYear(int &month, int &year, int count) {
    int64_t y = static_cast<int64_t>(year) + count / 12;
    // The year is settled first because this test needs the old month. November plus 14 adds one
    // year from 14 / 12 and another because 11 + 2 passes 12, giving January two years on.
    if (month + count % 12 > 12)
        ++y;
    year = Wrap(y);
    month = zel_IncMonths(month, count);
    return 0;
}

int zel_ClockTime(int minutes, int &hours, int &mins, int wrap) {
    hours = minutes / 60;
    mins = minutes % 60;
    // Only the hours wrap: 1500 minutes read 25:00 without wrap and 1:00 with it.
    if (wrap)
        hours %= 24;
    return 0;
}

std::string zel_ClockString(int minutes, int pad, int wrap) {
    int h, m;
    zel_ClockTime(minutes, h, m, wrap);
    std::string hours = std::to_string(h);
    if (pad && h < 10 && h >= 0)
        hours = "0" + hours;
    return hours + ":" + TwoDigits(m);
}

int zel_ClockMinutes(int hours, int minutes) {
    return Wrap(static_cast<int64_t>(hours) * 60 + minutes);
}

int zel_ClockMinutesStr(const std::string &text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return 0;
    return zel_ClockMinutes(zel_ParseInt(text.substr(0, colon)), zel_ParseInt(text.substr(colon + 1)));
}

// Drops whole days, so 1430 plus 20 gives 10; zel_IncTime does the same sum but carries the day.
int zel_IncMinutes(int &minutes, int count) {
    minutes = static_cast<int>((static_cast<int64_t>(minutes) + count) % 1440);
    return 0;
}

int zel_IncTime(int &minutes, int &days, int count) {
    const int64_t total = static_cast<int64_t>(minutes) + count;
    // Takes the carried days from the unreduced total: 1430 plus 20 is 1450, one day and 10
    // minutes.
    days = Wrap(days + total / 1440);
    minutes = static_cast<int>(total % 1440);
    return 0;
}

int zel_IncMillisecs(int &millisecs, int count) {
    millisecs = static_cast<int>((static_cast<int64_t>(millisecs) + count) % 86400000);
    return 0;
}

int zel_IncMSTime(int &millisecs, int &days, int count) {
    const int64_t total = static_cast<int64_t>(millisecs) + count;
    days = Wrap(days + total / 86400000);
    millisecs = static_cast<int>(total % 86400000);
    return 0;
}

// Drops a started minute, so 119999 gives 1.
int zel_MSToMin(int millisecs) {
    return millisecs / 60000;
}
int zel_MinToMS(int minutes) {
    // Fits 32 bits up to 35791 minutes; larger values wrap.
    return Wrap(static_cast<int64_t>(minutes) * 60000);
}
