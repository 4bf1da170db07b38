/*
 * Declares the scroll bar's value model, its cached geometry and the state of a mouse press. The
 * value, range and maximum are the source; gUnit, gLength and gStart are derived from them and
 * should change through the setters, which recompute them.
 */
#pragma once
// A vertical or horizontal scroll bar, 15 pixels thick, with step buttons, a track and a bar
// whose length shows the visible share (gRange of gMax) and whose position shows the value.
#include <array>
#include <string>

#include "zel/gadget.h"

class zel_TScrollBar : public zel_TGadget {
public:
    static constexpr int NO_PART = 0;
    static constexpr int BAR_PART = 1;
    static constexpr int DEC_PART = 2;
    static constexpr int INC_PART = 3;
    static constexpr int BIGDEC_PART = 4;
    static constexpr int BIGINC_PART = 5;
    static constexpr int VERT_ALIGN = 0;
    static constexpr int HORIZ_ALIGN = 1;

    int gAlign = VERT_ALIGN;
    int gValue = 0;
    int gRange = 0;
    int gMax = 0;
    // Track pixels per unit of value; 0 when there is no track, which SetPosition checks before
    // dividing.
    float gUnit = 0;
    // Step for a press on the track beside the bar; gInc is the step for the buttons and the
    // wheel.
    int gBig = 10;
    int gInc = 1;
    // Includes gX or gY but not the parent's offset, which drawing and hit tests add.
    float gStart = 0;
    float gLength = 0;
    // The part being pressed, kept from press to release.
    int gPart = NO_PART;
    // Pixels from the bar's start to the point where it was grabbed.
    int gGrab = 0;
    // Last wheel reading, compared with the current one to detect a turn.
    int gOZ = 0;

    static std::array<gfx::ImageRef, 4> gButtonImage;
    static std::array<gfx::ImageRef, 6> gBarImage;
    static gfx::ImageRef gBackImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetValue(int value);
    virtual int GetValue() const { return gValue; }
    virtual void SetPosition(float start);
    virtual void SetLength(int length);
    virtual void SetRange(int range);
    virtual void SetMax(int max);
    virtual int GetRange() const { return gRange; }
    virtual int GetMax() const { return gMax; }
    virtual void SetInc(int step);
    virtual void SetBigInc(int step);
    virtual void UpdateBarLength();
    virtual void UpdateBarPos();

    static zel_TScrollBar *Create(const std::string &name, int x, int y, int length, int align, int max, int range,
                                  zel_TGadget *parent);
    static void RefreshSkin();

private:
    void ClampValue();
};

zel_TScrollBar *zel_CreateScrollBar(const std::string &name, int x, int y, int length, int align, int max, int range,
                                    zel_TGadget *parent);
