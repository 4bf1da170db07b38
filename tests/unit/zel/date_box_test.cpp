// The date box and its calendar panel: day numbers, the grid of days, opening and choosing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/log.h"
#include "zel/calendar.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/date_box.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

// Shared set-up for the date box, its drop-down panel and the lists and table inside it. Tests
// make a box with MakeBox, open it by a click and then click the cells of the grid.
class DateBox : public zeltest::ZelPanelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        // The display height decides whether the panel fits below its box, so it is fixed here for
        // the positions tested further down.
        zel_GUI::gHeight = 600;
        ShowPanel("screen_form", "menu", "pan_form");
    }
    zel_TDate *MakeBox(int y = 100, int start = 1950, int end = 1990) {
        return zel_CreateDate("date_birth", 100, y, 150, 20, start, end, panel);
    }
    // Centre of a grid cell of an open panel.
    static std::pair<int, int> Cell(const zel_TDatePanel *p, int row, int column) {
        // 5 px of border and 25 px a column across; 30 px above the table, a 20 px heading and 20
        // px a row down. With the panel at (100, 122), row 0, column 3 gives 100 + 5 + 75 + 10 =
        // 190 and 122 + 30 + 20 + 5 = 177.
        return {static_cast<int>(p->gX) + 5 + 25 * column + 10, static_cast<int>(p->gY) + 30 + 20 + 20 * row + 5};
    }
};

TEST_F(DateBox, ANewBoxIsEmptyAndOffersItsYearsFromJanuary) {
    zel_TDate *box = MakeBox();
    EXPECT_EQ(box->gText, "");
    // 0 is also the number of 1 January 1900, so the empty text, not the number, shows that no
    // date is set.
    EXPECT_EQ(box->GetDate(), 0);
    zel_TDatePanel *p = box->gDatePanel;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gName, "date_birth:Panel");
    EXPECT_EQ(p->gHidden, 1);
    EXPECT_EQ(p->gW, 180);
    // Both ends count: 1990 - 1950 + 1.
    EXPECT_EQ(p->gYear->CountItems(), 41);
    EXPECT_EQ(p->gYear->GetText(0), "1950");
    EXPECT_EQ(p->gMonth->GetText(11), "December");
    EXPECT_EQ(p->gMonthItem, 1);
    EXPECT_EQ(p->gYearItem, 1950);
    EXPECT_EQ(p->gCalendar->gName, "date_birth:Panel:Results");
    EXPECT_EQ(p->gCalendar->CountColumns(), 7);
    EXPECT_EQ(p->gCalendar->gW, 172);
    EXPECT_EQ(p->gCalendar->gScroll->gHidden, 1);
    EXPECT_EQ(zel_CreateDate("", 0, 0, 10, 10, 1, 2, panel), nullptr);
    // An end before the start offers the start year alone.
    box->SetRange(2000, 1990);
    EXPECT_EQ(p->gYear->CountItems(), 1);
}

TEST_F(DateBox, AHugeRangeOfYearsIsCutToAThousandQuicklyWithALogLine) {
    // The list keeps the first 1000 years from the start. 1900 to 2899 is exactly 1000 and is not
    // logged; one year more is cut back to 2899. In the second case the difference of the two
    // years does not fit an int, so a plain subtraction would overflow.
    struct Case {
        int start, end;
        int years;
        const char *last;
        bool logged;
    } cases[] = {
        {1, 2000000000, 1000, "1000", true},
        {-2147483647, 2147483647, 1000, "-2147482648", true},
        {1900, 2899, 1000, "2899", false},
        {1900, 2900, 1000, "2899", true},
    };
    sys::SetLogging(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        const auto begin = std::chrono::steady_clock::now();
        zel_TDate *box = MakeBox(100, c.start, c.end);
        const auto took = std::chrono::steady_clock::now() - begin;
        // A list made year by year over two thousand million years takes minutes even in an
        // optimised build; this limit holds on the busiest machine and still catches that.
        EXPECT_LT(took, std::chrono::seconds(10));
        zel_TDatePanel *p = box->gDatePanel;
        EXPECT_EQ(p->gYear->CountItems(), c.years);
        EXPECT_EQ(p->gYear->GetText(c.years - 1), c.last);
        EXPECT_EQ(p->gYear->SelectedData(), c.start);
        // The text searched for names both years, so a line logged for another case cannot match.
        const bool logged =
            sys::LogCapture().find("Date box date_birth:Panel: the years " + std::to_string(c.start) + " to " +
                                   std::to_string(c.end) + " are cut to 1000") != std::string::npos;
        EXPECT_EQ(logged, c.logged);
        sys::SetLogging(true);
    }
    sys::SetLogging(false);
}

TEST_F(DateBox, CalendarDatesBecomeDayNumbersFrom1900) {
    // The range starts before 1900 so that the case from 1899 lies within the years on offer.
    zel_TDate *box = MakeBox(100, 1890, 2010);
    struct Case {
        int day, month, year;
        int number;
        const char *text;
    } cases[] = {
        {1, 1, 1900, 0, "1 January 1900"},
        {1, 2, 1900, 31, "1 February 1900"},
        {31, 12, 1899, -1, "31 December 1899"},
        {31, 4, 2000, zel_JulianDay(1, 5, 2000), "1 May 2000"},
    };
    for (const Case &c : cases) {
        box->SetCalendarDate(c.day, c.month, c.year);
        EXPECT_EQ(box->GetDate(), c.number) << c.text;
        EXPECT_EQ(box->gText, c.text);
    }
    box->SetDate(31);
    // Setting a date moves both lists along: day 31 is 1 February 1900. Month data counts from 1,
    // while GetText counts rows from 0.
    EXPECT_EQ(box->gDatePanel->gMonth->SelectedData(), 2);
    EXPECT_EQ(box->gDatePanel->gYear->SelectedData(), 1900);
}

TEST_F(DateBox, TheGridHoldsTheMonthsDaysFromSunday) {
    zel_TDate *box = MakeBox(100, 1900, 2020);
    zel_TDatePanel *p = box->gDatePanel;
    struct Case {
        int month, year;
        int days;
        int rows;        // week rows holding a day
        int firstColumn; // weekday of the 1st, Sunday 0
    } cases[] = {
        {2, 1900, 28, 5, 4}, {2, 2000, 29, 5, 2}, {2, 2015, 28, 4, 0}, {1, 2016, 31, 6, 5}, {8, 2015, 31, 6, 6},
    };
    for (const Case &c : cases) {
        p->SelectMonth(c.month);
        p->SelectYear(c.year);
        p->RefreshCalendar();
        // The table keeps six rows whatever the month, with the spare ones left blank; the loops
        // below rely on that.
        ASSERT_EQ(p->gCalendar->CountItems(), 6);
        int days = 0, rows = 0;
        for (int r = 0; r < 6; ++r) {
            bool any = false;
            for (int col = 0; col < 7; ++col) {
                if (!p->gCalendar->GetText(r, col).empty()) {
                    ++days;
                    any = true;
                }
            }
            rows += any ? 1 : 0;
        }
        EXPECT_EQ(days, c.days) << c.month << "/" << c.year;
        EXPECT_EQ(rows, c.rows) << c.month << "/" << c.year;
        EXPECT_EQ(p->gCalendar->GetText(0, c.firstColumn), "1") << c.month << "/" << c.year;
    }
}

TEST_F(DateBox, ThePanelOpensBelowWhenItFitsElseAbove) {
    struct Case {
        int y;
        // The panel is 180 px high and sits 2 px from the box. At 398 it starts at 398 + 20 + 2 =
        // 420 and ends at 600, just on the display; at 399 it would pass the edge by one, so it
        // goes above, to 399 - 2 - 180 = 217.
        int top;
    } cases[] = {{398, 420}, {399, 217}};
    for (const Case &c : cases) {
        // Each case needs a fresh screen and panel, as the names are the same; SetUp must follow
        // the reset because that takes the gadgets away.
        zel_ResetToolkit();
        SetUp();
        zel_TDate *box = MakeBox(c.y);
        Drain();
        Click(110, c.y + 5);
        EXPECT_EQ(box->gDatePanel->gHidden, 0);
        EXPECT_EQ(box->gDatePanel->gY, c.top);
        EXPECT_EQ(box->gDatePanel->gX, 100);
        EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETOPEN, "date_birth"), 1);
    }
}

TEST_F(DateBox, ChoosingADaySetsTheDateAndAnEmptyCellOnlyCloses) {
    zel_TDate *box = MakeBox();
    zel_TDatePanel *p = box->gDatePanel;
    Click(110, 105);
    ASSERT_EQ(p->gHidden, 0);
    Drain();
    auto [x, y] = Cell(p, 0, 3); // 1 January 1950 was a Sunday: this is the 4th
    Click(x, y);
    EXPECT_EQ(box->GetDate(), zel_JulianDay(4, 1, 1950));
    EXPECT_EQ(box->gText, "4 January 1950");
    EXPECT_EQ(p->gHidden, 1);
    auto events = Drain();
    // The box itself posts the close here. A press outside the panel, tested further down, posts
    // it from the panel instead, so the source tells the two apart.
    EXPECT_EQ(CountEvents(events, EVENT_GADGETCLOSE, "date_birth"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "date_birth:Panel"), 1);

    zel_Refresh();
    Click(110, 105);
    Drain();
    std::tie(x, y) = Cell(p, 5, 0); // the sixth week of January 1950 is empty
    Click(x, y);
    // The blank cell leaves the earlier date in place, but the panel closes and the box posts its
    // close just as for a chosen day.
    EXPECT_EQ(box->GetDate(), zel_JulianDay(4, 1, 1950));
    EXPECT_EQ(p->gHidden, 1);
    EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETCLOSE, "date_birth"), 1);
}

TEST_F(DateBox, TheHeadingKeepsThePanelOpenAndAPressOutsideClosesIt) {
    zel_TDate *box = MakeBox();
    zel_TDatePanel *p = box->gDatePanel;
    Click(110, 105);
    Drain();
    // 35 px down falls in the heading, which runs from 30 to 50 px below the panel's top.
    Click(static_cast<int>(p->gX) + 15, static_cast<int>(p->gY) + 35);
    EXPECT_EQ(p->gHidden, 0);
    Click(700, 550);
    EXPECT_EQ(p->gHidden, 1);
    EXPECT_EQ(box->GetDate(), 0);
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_GADGETCLOSE, "date_birth:Panel"), 1);
    // Covers both clicks since the last Drain: neither the heading nor the press outside made the
    // box itself report a close.
    EXPECT_EQ(CountEvents(events, EVENT_GADGETCLOSE, "date_birth"), 0);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
}

} // namespace
