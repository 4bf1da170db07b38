#pragma once
// A date shown as text beside a drop-down arrow. A click opens its calendar panel
// ("<box>:Panel", a GUI extra of 180 x 180): month and year lists over a grid of the days of
// the chosen month in weeks from Sunday. Choosing a day sets the box's date and closes the
// panel. Dates are the toolkit's day numbers (0 = 1 January 1900), not Julian Day Numbers.
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TComboBox;
class zel_TDatePanel;
class zel_TTable;

class zel_TDate : public zel_TGadget {
public:
    std::string gText;
    int gDate = 0;
    zel_TDatePanel *gDatePanel = nullptr;

    static zel_NineSlice gImage;
    static gfx::ImageRef gDateImage;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetCalendarDate(int day, int month, int year);
    // Shows the date and moves the panel's lists to its month and year; posts nothing.
    virtual void SetDate(int dayNumber);
    virtual int GetDate() const { return gDate; }
    virtual void Open(int x, int y);
    virtual void Close();
    virtual void SetRange(int start, int end);

    static zel_TDate *Create(const std::string &name, int x, int y, int w, int h, int start, int end,
                             zel_TGadget *parent);
    static void RefreshSkin();
};

class zel_TDatePanel : public zel_TGadget {
public:
    zel_TDate *gDate = nullptr;
    zel_TComboBox *gMonth = nullptr;
    zel_TComboBox *gYear = nullptr;
    zel_TTable *gCalendar = nullptr;
    // The month (1..12) and year the grid shows.
    int gMonthItem = 0;
    int gYearItem = 0;
    int gStart = 0;
    int gEnd = 0;

    static zel_NineSlice gImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    // A press that no child takes closes the panel and keeps the mouse until it is let go.
    void UpdateMouseDown(int x, int y) override;
    // Offers the years of the range again and goes back to January of the first one.
    void Refresh() override;

    virtual void ProcessEvents();
    virtual void Activate(int x, int y);
    virtual void Deactivate();
    virtual void SetRange(int start, int end);
    virtual void SelectDay(int day);
    virtual void SelectMonth(int month);
    virtual void SelectYear(int year);
    virtual void RefreshCalendar();

    static zel_TDatePanel *Create(const std::string &name, zel_TDate *box);
    static void RefreshSkin();
};

zel_TDate *zel_CreateDate(const std::string &name, int x, int y, int w, int h, int start, int end, zel_TGadget *parent);
zel_TDatePanel *zel_CreateDatePanel(const std::string &name, zel_TDate *box);
