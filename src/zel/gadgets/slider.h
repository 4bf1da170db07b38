#pragma once
// Chooses an integer in a range by dragging a knob along a track (vertical: the value grows
// upwards) or by clicking the track beside it to step by one increment.
#include <array>
#include <string>

#include "zel/gadget.h"

class zel_TSlider : public zel_TGadget {
public:
    static constexpr int NO_PART = 0;
    static constexpr int BAR_PART = 1;
    static constexpr int BIGDEC_PART = 4;
    static constexpr int BIGINC_PART = 5;
    static constexpr int VERT_ALIGN = 0;
    static constexpr int HORIZ_ALIGN = 1;

    static gfx::ImageRef gBackImage;
    static std::array<gfx::ImageRef, 6> gBarImage;

    int gAlign = VERT_ALIGN;
    int gSX = 0, gSY = 0;
    int gSLen = 0;
    int gValue = 0;
    int gStartVal = 0;
    int gEndVal = 0;
    double gUnit = 0;
    int gInc = 1;
    int gStart = 0;
    int gLength = 15;
    int gPart = NO_PART;
    int gGrab = 0;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetValue(int value);
    virtual int GetValue() const { return gValue; }
    virtual void SetPosition(int offset);
    virtual void SetRange(int start, int end);
    virtual void SetIncrement(int inc);
    virtual void UpdateUnitLength();
    virtual void UpdateBarPos();

    static zel_TSlider *Create(const std::string &name, int x, int y, int length, int align, int start, int end,
                               int inc, zel_TGadget *parent);
    static void RefreshSkin();

private:
    // Pixels of track per unit of value; 0 when the range is empty or the increment is 0.
    double ValueUnit() const;
};

zel_TSlider *zel_CreateSlider(const std::string &name, int x, int y, int length, int align, int start, int end, int inc,
                              zel_TGadget *parent);
