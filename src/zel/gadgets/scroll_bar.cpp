/*
 * Keeps a scroll value and the on-screen bar that stands for it in step, in both directions.
 * Setters clamp the value and derive the bar's length and start from it, while a drag goes the
 * other way, through SetPosition, from a start to a value. A press only records which part was hit
 * in gPart; the step itself is made on release, and the mouse wheel borrows that same release
 * path. SetValue and SetPosition post an action event with the resulting value.
 */
#include "zel/gadgets/scroll_bar.h"

#include "platform/input.h"
#include "zel/gadgets/bar_slices.h"
#include "zel/gui.h"
#include "zel/nine_slice.h"
#include "zel/render_state.h"

namespace {

// Steps come from the layout or the game; a huge one must not overflow the value.
int Step(int value, long long step) {
    // The sum is made in 64 bits and then capped, so 2147483600 plus 100 gives 2147483647 instead
    // of wrapping to a negative value. SetValue then brings it into the bar's own range.
    long long sum = static_cast<long long>(value) + step;
    if (sum > 2147483647LL)
        return 2147483647;
    if (sum < -2147483647LL)
        return -2147483647;
    return static_cast<int>(sum);
}

} // namespace

std::array<gfx::ImageRef, 4> zel_TScrollBar::gButtonImage;
std::array<gfx::ImageRef, 6> zel_TScrollBar::gBarImage;
gfx::ImageRef zel_TScrollBar::gBackImage;

zel_TScrollBar *zel_TScrollBar::Create(const std::string &name, int x, int y, int length, int align, int max, int range,
                                       zel_TGadget *parent) {
    auto *bar = zel_New<zel_TScrollBar>();
    if (align != 0) {
        bar->gAlign = HORIZ_ALIGN;
        bar->PopulateGadget(name, x, y, length, 15, parent);
    } else {
        bar->gAlign = VERT_ALIGN;
        bar->PopulateGadget(name, x, y, 15, length, parent);
    }
    bar->SetMax(max);
    bar->SetRange(range);
    return bar;
}

zel_TScrollBar *zel_CreateScrollBar(const std::string &name, int x, int y, int length, int align, int max, int range,
                                    zel_TGadget *parent) {
    if (name.empty())
        return nullptr;
    return zel_TScrollBar::Create(name, x, y, length, align, max, range, parent);
}

void zel_TScrollBar::RefreshSkin() {
    gBackImage = zel_LoadSkinImage("/graphics/scrollback.png");
    gButtonImage[0] = zel_LoadSkinImage("/graphics/scrollup.png");
    gButtonImage[1] = zel_LoadSkinImage("/graphics/scrolldown.png");
    gButtonImage[2] = zel_LoadSkinImage("/graphics/scrollleft.png");
    gButtonImage[3] = zel_LoadSkinImage("/graphics/scrollright.png");
    CutBarSlices(gBarImage);
}

// Keeps gValue between 0 and gMax - gRange. With gMax 100 and gRange 30, a value of 95 becomes 70.
// The test for negatives must come last: a range of 150 gives -50 first, and then 0. The sum is
// widened because gValue can be close to the int limit here.
void zel_TScrollBar::ClampValue() {
    if (static_cast<long long>(gValue) + gRange > gMax)
        gValue = gMax - gRange;
    if (gValue < 0)
        gValue = 0;
}

void zel_TScrollBar::SetValue(int value) {
    gValue = value;
    ClampValue();
    UpdateBarPos();
    zel_CreateEvent(EVENT_GADGETACTION, this, gValue, 0, 0);
}

// A smaller or larger range can move the value through ClampValue, but unlike SetValue this posts
// no event. SetMax behaves the same way.
void zel_TScrollBar::SetRange(int range) {
    gRange = range < 1 ? 1 : range;
    ClampValue();
    UpdateBarLength();
}

void zel_TScrollBar::SetMax(int max) {
    gMax = max < 1 ? 1 : max;
    ClampValue();
    UpdateBarLength();
}

void zel_TScrollBar::SetLength(int length) {
    if (gAlign == HORIZ_ALIGN)
        gW = static_cast<float>(length);
    else
        gH = static_cast<float>(length);
    UpdateBarLength();
}

void zel_TScrollBar::SetInc(int step) {
    gInc = step < 0 ? 0 : step;
}
void zel_TScrollBar::SetBigInc(int step) {
    gBig = step < 0 ? 0 : step;
}

// The track is the length less two 15-pixel buttons, and gUnit is the pixels per value step. For
// length 130, gMax 200 and gRange 50, the track is 100, gUnit 0.5 and the bar 25 pixels long.
// Anything that changes the length, range or maximum must end up here, since drawing and hit tests
// use the stored results.
void zel_TScrollBar::UpdateBarLength() {
    const float length = gAlign == HORIZ_ALIGN ? gW : gH;
    const int track = zel_Trunc(length - 30);
    // A bar shorter than its two buttons has no track: the unit stays 0 and the value at 0.
    gUnit = (gMax > 0 && track > 0) ? static_cast<float>(track) / static_cast<float>(gMax) : 0.0f;
    gLength = gUnit * static_cast<float>(gRange);
    // Six pixels keep the bar large enough to grab. The cap to the track comes second, so it wins
    // on a track shorter than that.
    if (gLength < 6)
        gLength = 6;
    if (gLength > static_cast<float>(track))
        gLength = static_cast<float>(track);
    UpdateBarPos();
}

void zel_TScrollBar::UpdateBarPos() {
    const float origin = gAlign == HORIZ_ALIGN ? gX : gY;
    gStart = origin + 15 + gUnit * static_cast<float>(gValue);
}

// Takes a start in the parent's coordinates, like gStart, and works out the value. With origin 0,
// length 130, gUnit 0.5 and a 25-pixel bar, 45 gives (45 - 15) / 0.5 = 60, and anything past 90
// gives the largest value. gStart keeps the given position instead of snapping to the value, so a
// drag moves smoothly even when one step spans many pixels.
void zel_TScrollBar::SetPosition(float start) {
    const float origin = gAlign == HORIZ_ALIGN ? gX : gY;
    const int length = zel_Trunc(gAlign == HORIZ_ALIGN ? gW : gH);
    if (start < origin + 15) {
        gStart = origin + 15;
        gValue = 0;
    } else if (start > origin + static_cast<float>(length) - (gLength + 15)) {
        gStart = origin + static_cast<float>(length) - (gLength + 15);
        gValue = gMax - gRange < 0 ? 0 : gMax - gRange;
    } else {
        gStart = start;
        gValue = gUnit > 0 ? zel_Trunc((start - (origin + 15)) / gUnit) : 0;
        ClampValue();
    }
    zel_CreateEvent(EVENT_GADGETACTION, this, gValue, 0, 0);
}

void zel_TScrollBar::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    const float X = static_cast<float>(zel_Trunc(gX + x));
    const float Y = static_cast<float>(zel_Trunc(gY + y));
    if (gAlign == VERT_ALIGN) {
        // The background reaches 5 pixels under each button, so it has to be drawn before them.
        gfx::DrawImageRect(gBackImage, X, Y + 10, gW, gH - 20);
        gfx::DrawImage(gButtonImage[0], X, Y);
        gfx::DrawImage(gButtonImage[1], X, Y + gH - 15);
        DrawBarSlices(gBarImage, true, X, gStart + y, gLength, gW);
    } else {
        gfx::DrawImageRect(gBackImage, X + 10, Y, gW - 20, gH);
        gfx::DrawImage(gButtonImage[2], X, Y);
        gfx::DrawImage(gButtonImage[3], X + gW - 15, Y);
        DrawBarSlices(gBarImage, false, Y, gStart + x, gLength, gH);
    }
    zel_TGadget::Render(x, y);
}

void zel_TScrollBar::Update(int x, int y) {
    // Following the wheel while idle means that turns made before the pointer reached the bar are
    // not counted as scrolling.
    if (gState == IDLE_STATE)
        gOZ = input::MouseZ();
    zel_TGadget::Update(x, y);
}

void zel_TScrollBar::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
    const int z = input::MouseZ();
    // A wheel turn is played as a click on a step button: a higher reading steps down, a lower one
    // up. However far the wheel moved since the last reading, the value changes by gInc once.
    if (z != gOZ) {
        gPart = z > gOZ ? DEC_PART : INC_PART;
        gOZ = z;
        UpdateMouseRelease(0, 0);
    }
}

void zel_TScrollBar::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
    const int X = zel_Trunc(gX + static_cast<float>(x));
    const int Y = zel_Trunc(gY + static_cast<float>(y));
    const int W = zel_Trunc(gW), H = zel_Trunc(gH);
    const int mx = input::MouseX(), my = input::MouseY();
    const bool vertical = gAlign == VERT_ALIGN;
    const float barStart = gStart + static_cast<float>(vertical ? y : x);
    // The part is chosen once per press and held until release, so a drag goes on after the
    // pointer leaves the bar. The bar is tested after the buttons and wins where they overlap.
    if (gPart == NO_PART) {
        if (vertical) {
            if (zel_MouseIn(X, Y, W, 15))
                gPart = DEC_PART;
            if (zel_MouseIn(X, Y + H - 15, W, 15))
                gPart = INC_PART;
            if (zel_MouseIn(X, zel_Trunc(barStart), W, zel_Trunc(gLength))) {
                gPart = BAR_PART;
                // Remembers where on the bar it was taken, so it doesn't jump to the pointer.
                // Grabbed at 68 with the bar at 60, the offset is 8, and moving to 78 puts the
                // start at 70.
                gGrab = zel_Trunc(static_cast<float>(my) - barStart);
            }
        } else {
            if (zel_MouseIn(X, Y, 15, H))
                gPart = DEC_PART;
            if (zel_MouseIn(X + W - 15, Y, 15, H))
                gPart = INC_PART;
            if (zel_MouseIn(zel_Trunc(barStart), Y, zel_Trunc(gLength), H)) {
                gPart = BAR_PART;
                gGrab = zel_Trunc(static_cast<float>(mx) - barStart);
            }
        }
        if (gPart == NO_PART) {
            const bool onTrack = vertical ? zel_MouseIn(X, Y + 15, W, H - 30) : zel_MouseIn(X + 15, Y, W - 30, H);
            if (onTrack) {
                const float pointer = static_cast<float>(vertical ? my : mx);
                gPart = pointer >= barStart ? BIGINC_PART : BIGDEC_PART;
            }
        }
    }
    if (gPart == BAR_PART) {
        // Takes the parent's offset off the mouse position, because SetPosition works without it.
        const int pointer = vertical ? my - y : mx - x;
        SetPosition(static_cast<float>(pointer - gGrab));
    }
}

// Applies the step for the part that was pressed. A drag needs nothing here, as SetPosition has
// already set the value during the press. Clearing gPart lets the next press choose afresh.
void zel_TScrollBar::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    switch (gPart) {
    case DEC_PART:
        SetValue(Step(gValue, -static_cast<long long>(gInc)));
        break;
    case INC_PART:
        SetValue(Step(gValue, gInc));
        break;
    case BIGDEC_PART:
        SetValue(Step(gValue, -static_cast<long long>(gBig)));
        break;
    case BIGINC_PART:
        SetValue(Step(gValue, gBig));
        break;
    default:
        break;
    }
    gPart = NO_PART;
}
