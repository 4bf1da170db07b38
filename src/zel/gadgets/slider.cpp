#include "zel/gadgets/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "zel/gadgets/bar_slices.h"
#include "zel/gui.h"
#include "zel/nine_slice.h"
#include "zel/render_state.h"

gfx::ImageRef zel_TSlider::gBackImage;
std::array<gfx::ImageRef, 6> zel_TSlider::gBarImage;

namespace {

int ClampToInt(double value) {
    if (!std::isfinite(value))
        return 0;
    if (value > 2147483647.0)
        return 2147483647;
    if (value < -2147483647.0)
        return -2147483647;
    return static_cast<int>(value);
}

} // namespace

zel_TSlider *zel_TSlider::Create(const std::string &name, int x, int y, int length, int align, int start, int end,
                                 int inc, zel_TGadget *parent) {
    auto *slider = zel_New<zel_TSlider>();
    if (align != 0) {
        slider->gAlign = HORIZ_ALIGN;
        slider->PopulateGadget(name, x, y, length, 15, parent);
        slider->gSX = x + 7;
        slider->gSY = y;
    } else {
        slider->gAlign = VERT_ALIGN;
        slider->PopulateGadget(name, x, y, 15, length, parent);
        slider->gSX = x;
        slider->gSY = y + 7;
    }
    slider->gSLen = length - 14;
    slider->SetRange(start, end);
    slider->SetIncrement(inc);
    slider->SetValue(start);
    return slider;
}

zel_TSlider *zel_CreateSlider(const std::string &name, int x, int y, int length, int align, int start, int end, int inc,
                              zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TSlider::Create(name, x, y, length, align, start, end, inc, parent);
}

void zel_TSlider::RefreshSkin() {
    gBackImage = zel_LoadSkinImage("/graphics/scrollback.png");
    CutBarSlices(gBarImage);
}

void zel_TSlider::SetRange(int start, int end) {
    gStartVal = start;
    gEndVal = end < start ? start : end;
    UpdateUnitLength();
}

void zel_TSlider::SetIncrement(int inc) {
    gInc = inc == -2147483647 - 1 ? 2147483647 : std::abs(inc);
    UpdateUnitLength();
}

double zel_TSlider::ValueUnit() const {
    const double span = static_cast<double>(gEndVal) - static_cast<double>(gStartVal);
    if (span <= 0 || gInc == 0)
        return 0;
    return static_cast<double>(gSLen) / span;
}

void zel_TSlider::UpdateUnitLength() {
    const double span = static_cast<double>(gEndVal) - static_cast<double>(gStartVal);
    gUnit = (span > 0 && gInc > 0) ? static_cast<double>(gSLen) / (span / static_cast<double>(gInc)) : 0.0;
    UpdateBarPos();
}

void zel_TSlider::UpdateBarPos() {
    // Placement counts value units, so any increment keeps the knob within the track.
    const int half = gLength / 2;
    const double along = ValueUnit() * (static_cast<double>(gValue) - static_cast<double>(gStartVal));
    if (gAlign == VERT_ALIGN)
        gStart = ClampToInt(static_cast<double>(gSY) + gSLen - along - half);
    else
        gStart = ClampToInt(static_cast<double>(gSX) + along - half);
}

void zel_TSlider::SetValue(int value) {
    gValue = value < gStartVal ? gStartVal : value;
    if (gValue > gEndVal)
        gValue = gEndVal;
    UpdateBarPos();
    zel_CreateEvent(EVENT_GADGETACTION, this, gValue, 0, 0);
}

void zel_TSlider::SetPosition(int offset) {
    const double unit = ValueUnit();
    int value = gStartVal;
    if (unit > 0) {
        long long steps = ClampToInt(offset / unit);
        if (offset - static_cast<double>(steps) * unit > unit / 2)
            ++steps;
        const long long raw = gAlign == HORIZ_ALIGN ? gStartVal + steps : gEndVal - steps;
        value = raw < gStartVal ? gStartVal : (raw > gEndVal ? gEndVal : static_cast<int>(raw));
    }
    SetValue(value);
    zel_CreateEvent(EVENT_GADGETACTION, this, gValue, 0, 0);
}

void zel_TSlider::Render(float px, float py) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    const float ax = static_cast<float>(zel_Trunc(gX + px)), ay = static_cast<float>(zel_Trunc(gY + py));
    const float sx = static_cast<float>(zel_Trunc(static_cast<float>(gSX) + px));
    const float sy = static_cast<float>(zel_Trunc(static_cast<float>(gSY) + py));
    const float half = static_cast<float>(gSLen / 2), len = static_cast<float>(gSLen);
    const float start = static_cast<float>(gStart), knob = static_cast<float>(gLength);
    if (gAlign == VERT_ALIGN) {
        gfx::DrawImageRect(gBackImage, sx + 5, sy, 5, len);
        gfx::DrawImageRect(gBackImage, sx + 2, sy + half - 1, 11, 2);
        DrawBarSlices(gBarImage, true, ax, start + py, knob, gW);
    } else {
        gfx::DrawImageRect(gBackImage, sx, sy + 5, len, 5);
        gfx::DrawImageRect(gBackImage, sx + half - 1, sy + 2, 2, 11);
        DrawBarSlices(gBarImage, false, ay, start + px, knob, gH);
    }
    zel_TGadget::Render(px, py);
}

void zel_TSlider::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TSlider::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
    const int ax = zel_Trunc(gX + static_cast<float>(x)), ay = zel_Trunc(gY + static_cast<float>(y));
    const int w = zel_Trunc(gW), h = zel_Trunc(gH);
    if (gAlign == VERT_ALIGN) {
        if (gPart == NO_PART && zel_MouseIn(ax, y + gStart, w, gLength)) {
            gPart = BAR_PART;
            gGrab = gStart + 7;
        }
        if (gPart == NO_PART && zel_MouseIn(ax, ay, w, h))
            gPart = input::MouseY() < y + gStart ? BIGINC_PART : BIGDEC_PART;
        if (gPart == BAR_PART)
            SetPosition(input::MouseY() - (y + gSY));
    } else {
        if (gPart == NO_PART && zel_MouseIn(x + gStart, ay, gLength, h)) {
            gPart = BAR_PART;
            gGrab = gStart + 7;
        }
        if (gPart == NO_PART && zel_MouseIn(ax, ay, w, h))
            gPart = input::MouseX() < x + gStart ? BIGDEC_PART : BIGINC_PART;
        if (gPart == BAR_PART)
            SetPosition(input::MouseX() - (x + gSX));
    }
}

void zel_TSlider::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    const long long step = gInc;
    if (gPart == BIGDEC_PART)
        SetValue(static_cast<int>(std::max<long long>(gValue - step, -2147483647LL)));
    else if (gPart == BIGINC_PART)
        SetValue(static_cast<int>(std::min<long long>(gValue + step, 2147483647LL)));
    gPart = NO_PART;
}
