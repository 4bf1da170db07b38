/*
 * Checks date, clock and month arithmetic by calling it directly, with no toolkit set up. Two sets
 * of calls are covered, the ZelDate and ZelTime classes and the free zel_ functions, and they
 * differ in where day numbers start and which weekday is 0. Dates or times out of range are mostly
 * expected to roll over into a valid one rather than be refused.
 */
#include "zel/calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarTest, JulianDayNumbersInBothNumberings) {
    EXPECT_EQ(ZelDate::Create(1, 1, 2000)->GetJulian(), 2451545);
    // With month and year 0 the first argument is read as a day number instead of a day of the
    // month.
    auto march = ZelDate::Create(2455261, 0, 0);
    EXPECT_EQ(march->GetDay(), 5);
    EXPECT_EQ(march->GetMonth(), 3);
    EXPECT_EQ(march->GetYear(), 2010);
    // ZelDate counts weekdays from Monday 0, so Friday is 4; zel_Weekday below counts from Sunday
    // 0 and gives 5 for the same day.
    EXPECT_EQ(march->GetWeekday(), 4);
    struct Case {
        int d, m, y, number;
    };
    // Here 1 January 1900 is day 0 and earlier days are negative. The two numberings lie 2415021
    // apart: 2451545 - 36524 for 1 January 2000. Each case is converted there and back.
    for (const Case c :
         {Case{1, 1, 1900, 0}, Case{31, 12, 1899, -1}, Case{1, 1, 2000, 36524}, Case{5, 3, 2010, 40240}}) {
        EXPECT_EQ(zel_JulianDay(c.d, c.m, c.y), c.number);
        int d, m, y;
        zel_JulianDate(c.number, d, m, y);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(zel_Weekday(5, 3, 2010), 5);
    EXPECT_EQ(zel_JulianWeekday(40240), 5);
}

TEST(CalendarTest, DatesRunOnAndMonthStepsKeepTheDay) {
    struct Case {
        int d, m, y, days, months, years, ed, em, ey;
    };
    // The day is kept and then runs on if the month is too short: 31 January plus a month is 31
    // February, which in 2010 is 3 March. Likewise 29 February 2012 plus a year gives 1 March
    // 2013.
    const Case cases[] = {
        {31, 1, 2010, 0, 1, 0, 3, 3, 2010}, {15, 1, 2010, 0, -13, 0, 15, 12, 2008},
        {29, 2, 2012, 0, 0, 1, 1, 3, 2013}, {15, 1, 2010, 0, -1, 0, 15, 12, 2009},
        {28, 2, 2010, 1, 0, 0, 1, 3, 2010},
    };
    for (const Case &c : cases) {
        ZelDate date;
        date.SetDate(c.d, c.m, c.y);
        date.ChangeDate(c.days, c.months, c.years);
        EXPECT_EQ(date.GetDay(), c.ed) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(date.GetMonth(), c.em);
        EXPECT_EQ(date.GetYear(), c.ey);
    }
    ZelDate overflow;
    overflow.SetDate(31, 2, 2010);
    EXPECT_EQ(overflow.GetDay(), 3);
    // Month 0 is the December before.
    overflow.SetDate(1, 0, 2010);
    EXPECT_EQ(overflow.GetMonth(), 12);
    EXPECT_EQ(overflow.GetYear(), 2009);
}

TEST(CalendarTest, DateAndClockTexts) {
    auto friday = ZelDate::Create(5, 3, 2010);
    EXPECT_EQ(friday->GetString(0, 1), "Fr 05 03 2010");
    EXPECT_EQ(friday->GetString(1, 1), "Fr 05 Mar 2010");
    EXPECT_EQ(friday->GetString(2, 1), "Friday 5th March 2010");
    // Without the weekday the long form still keeps the space that would follow it.
    EXPECT_EQ(friday->GetString(2, 0), " 5th March 2010");
    EXPECT_EQ(friday->GetString(3, 1), "");
    // 12 takes "th" although it ends in 2, while 22 takes "nd".
    EXPECT_EQ(ZelDate::Create(12, 3, 2010)->GetString(2, 0), " 12th March 2010");
    EXPECT_EQ(ZelDate::Create(22, 3, 2010)->GetString(2, 0), " 22nd March 2010");
    EXPECT_EQ(zel_JulianDateStr(40240, 0, 0), "5 March 2010");
    EXPECT_EQ(zel_DateStr(5, 3, 2010, 0, 1), "Friday 5 March 2010");
    EXPECT_EQ(zel_DateStr(5, 3, 2010, 1, 1), "Fr 5 Mar 10");
    EXPECT_EQ(zel_DateStr(5, 3, 2005, 2, 0), "05-03-05");
    EXPECT_EQ(zel_Month(13, 1), "");
    EXPECT_EQ(ZelDate::WeekdayString(6, 10), "Sunday    ");

    auto time = ZelTime::CreateTime(13, 5, 7);
    EXPECT_EQ(time->GetString(1, 1), "13:05:07");
    EXPECT_EQ(time->GetString(0, 0), "1:05 PM");
    EXPECT_EQ(ZelTime::CreateMins(15)->GetString(0, 0), "12:15 AM");
    EXPECT_EQ(ZelTime::CreateString("9:45:30")->GetSeconds(), 9 * 3600 + 45 * 60 + 30);
    EXPECT_EQ(ZelTime::CreateString("1200"), nullptr);
    ZelTime wrap;
    // Times wrap within one day of 86400 seconds: -1 becomes 86399, and 1500 minutes are a day and
    // 60 minutes, so 3600 seconds.
    wrap.SetSeconds(-1);
    EXPECT_EQ(wrap.GetSeconds(), 86399);
    wrap.SetMinutes(1500);
    EXPECT_EQ(wrap.GetSeconds(), 3600);
    EXPECT_EQ(zel_ClockString(545, 1, 1), "09:05");
    EXPECT_EQ(zel_ClockString(545, 0, 1), "9:05");
    // The last argument drops whole days: 1505 - 1440 = 65 minutes, or 1:05. Without it the hours
    // run on to 25:05.
    EXPECT_EQ(zel_ClockString(1505, 0, 1), "1:05");
    EXPECT_EQ(zel_ClockString(1505, 0, 0), "25:05");
    int minutes = 1430, days = 0;
    zel_IncTime(minutes, days, 20);
    EXPECT_EQ(minutes, 10);
    EXPECT_EQ(days, 1);
}

TEST(CalendarTest, MonthGridsLengthsAndAges) {
    EXPECT_EQ(zel_MonthDays(2, 2000), 29);
    EXPECT_EQ(zel_MonthDays(2, 1900), 28);
    EXPECT_EQ(zel_MonthDays(2, 2010), 28);
    EXPECT_EQ(zel_MonthDays(12, 2010), 31);
    const zel_MonthGrid grid = zel_Calendar(3, 2010);
    // Indexed by weekday from Sunday, then by week. 1 March 2010 was a Monday, so [1][0] holds 1
    // and the Sunday before it stays 0.
    EXPECT_EQ(grid[1][0], 1);
    EXPECT_EQ(grid[0][0], 0);
    EXPECT_EQ(grid[3][4], 31);
    int month = 11, year = 2010;
    zel_IncMonthYear(month, year, 3);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(year, 2011);
    // A sum that is a multiple of 12 must stay December and not become month 0 of the next year.
    month = 12, year = 2010;
    zel_IncMonthYear(month, year, 12);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2011);
    const int friday = zel_JulianDay(5, 3, 2010);
    // The second argument is a count of days including the first: 8 days from a Friday reach the
    // next Friday, 7 do not.
    EXPECT_EQ(zel_Weekdays(friday, 8, 5), (std::vector<int>{friday, friday + 7}));
    EXPECT_EQ(zel_Weekdays(friday, 7, 5), (std::vector<int>{friday}));
    EXPECT_TRUE(zel_Weekdays(friday, 0, 5).empty());
    const int birth = zel_JulianDay(5, 3, 1990);
    // The day before the birthday still counts the old age.
    EXPECT_EQ(zel_JulianAge(zel_JulianDay(4, 3, 2010), birth), 19);
    EXPECT_EQ(zel_JulianAge(zel_JulianDay(5, 3, 2010), birth), 20);
    EXPECT_EQ(zel_JulianAge(birth - 1, birth), 0);
    // Extreme day numbers neither overflow nor crash.
    int d, m, y;
    zel_JulianDate(2147483647, d, m, y);
    ZelDate far;
    far.SetJulian(-2147483647 - 1);
    far.ChangeDate(2147483647, 2147483647, 2147483647);
}

} // namespace
