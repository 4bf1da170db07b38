#pragma once
// Dates and times of day. ZelDate holds the standard Julian Day Number (weekdays 0 Monday to
// 6 Sunday); the free functions count days from 1 January 1900 as day 0 (weekdays 0 Sunday
// to 6 Saturday). The two numberings must not be mixed. Names are fixed English texts.
#include <array>
#include <memory>
#include <string>
#include <vector>

class ZelDate {
public:
    int gDate = 0;

    // month > 0: a calendar date; otherwise the first argument is a Julian Day Number.
    static std::shared_ptr<ZelDate> Create(int dayOrJulian, int month, int year);
    int SetDate(int day, int month, int year);
    int SetDateStr(const std::string &text);
    int SetJulian(int julian);
    int GetJulian() const { return gDate; }
    int GetDate(int &day, int &month, int &year) const;
    std::string GetString(int form, int weekday) const;
    int ChangeDate(int days, int months, int years);
    int GetWeekday() const { return Weekday(gDate); }
    static int Weekday(int julian);
    static std::string WeekdayString(int weekday, int length);
    static std::string MonthString(int month, int full);
    static std::vector<std::shared_ptr<ZelDate>> GetWeekdayDates(const ZelDate &start, const ZelDate &end, int weekday);
    int GetDay() const;
    int GetMonth() const;
    int GetYear() const;
};

class ZelTime {
public:
    int gSeconds = 0;

    static std::shared_ptr<ZelTime> Create(int seconds);
    static std::shared_ptr<ZelTime> CreateMins(int minutes);
    static std::shared_ptr<ZelTime> CreateTime(int hours, int minutes, int seconds);
    // nullptr for a text without ":".
    static std::shared_ptr<ZelTime> CreateString(const std::string &text);
    int SetSeconds(int seconds);
    int SetMinutes(int minutes);
    int SetTime(int hours, int minutes, int seconds);
    int GetTime(int &hours, int &minutes, int &seconds) const;
    int GetSeconds() const { return gSeconds; }
    int GetMinutes() const { return gSeconds / 60; }
    std::string GetString(int hours24, int withSeconds) const;
};

// Seven columns (0 Sunday .. 6 Saturday) of six week rows; 0 where no day falls.
using zel_MonthGrid = std::array<std::array<int, 6>, 7>;

int zel_JulianDay(int day, int month, int year);
int zel_JulianDayStr(const std::string &text);
int zel_JulianDate(int dayNumber, int &day, int &month, int &year);
std::string zel_JulianDateStr(int dayNumber, int form, int weekday);
std::string zel_DateStr(int day, int month, int year, int form, int weekday);
int zel_GetYear(int dayNumber);
int zel_MoveDate(int &day, int &month, int &year, int days);
int zel_IncDateYear(int dayNumber);
int zel_JulianAge(int today, int birth);
int zel_Weekday(int day, int month, int year);
int zel_JulianWeekday(int dayNumber);
std::string zel_WeekdayString(int weekday);
std::string zel_WeekdayStr(int day, int month, int year, int length);
std::string zel_JulianWeekdayStr(int dayNumber, int length);
int zel_WeekdayType(int weekday);
std::vector<int> zel_Weekdays(int start, int count, int weekday);
std::string zel_Month(int month, int full);
int zel_MonthDays(int month, int year);
zel_MonthGrid zel_Calendar(int month, int year);
int zel_IncMonths(int month, int count);
int zel_IncMonthYear(int &month, int &year, int count);
int zel_ClockTime(int minutes, int &hours, int &mins, int wrap);
std::string zel_ClockString(int minutes, int pad, int wrap);
int zel_ClockMinutes(int hours, int minutes);
int zel_ClockMinutesStr(const std::string &text);
int zel_IncMinutes(int &minutes, int count);
int zel_IncTime(int &minutes, int &days, int count);
int zel_IncMillisecs(int &millisecs, int count);
int zel_IncMSTime(int &millisecs, int &days, int count);
int zel_MSToMin(int millisecs);
int zel_MinToMS(int minutes);

// Reads an integer the way layout and date texts are read: blanks, a sign, then decimal digits
// ("$" hexadecimal, "%" binary) up to the first other character; 0 without digits.
int zel_ParseInt(const std::string &text);
