/*
 * Sets the common draw state, scales pictures, draws panels from nine small slices and prepares
 * gadgets. SetUpRacePanels has to fill the shared slice array before DrawRacePanel reads it.
 * DrawRacePanel goes through ResetDrawing, so a caller's own colour, alpha, blend and rotation are
 * overwritten.
 */
#include "config/drawing_helpers.h"

#include <algorithm>
#include <string>

#include "config/folders.h"
#include "platform/log.h"
#include "zel/event.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/slider.h"

std::array<gfx::ImageRef, 9> imgRacePanel;

namespace {

constexpr int kSlice = 10;

} // namespace

int ResetDrawing(int red, int green, int blue, float alpha) {
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetAlpha(alpha);
    gfx::SetColour(red, green, blue);
    gfx::SetRotation(0);
    return 0;
}

void DrawCovering(const gfx::ImageRef &picture, int width, int height) {
    const int pw = gfx::ImageWidth(picture), ph = gfx::ImageHeight(picture);
    if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0) {
        return;
    }
    // The larger ratio wins, so neither side falls short. An 800x600 picture on 1920x1080 has
    // ratios 2.4 and 1.8; 2.4 gives 1920x1440, drawn from y = -180.
    const float scale = std::max(static_cast<float>(width) / static_cast<float>(pw),
                                 static_cast<float>(height) / static_cast<float>(ph));
    const float w = static_cast<float>(pw) * scale, h = static_cast<float>(ph) * scale;
    gfx::DrawImageRect(picture, (static_cast<float>(width) - w) / 2, (static_cast<float>(height) - h) / 2, w, h);
}

int SetUpRacePanels() {
    const std::string path = gAppLoc + "Skin/graphics/panel.png";
    const gfx::ImageRef source = gfx::LoadImage(path);
    if (!source || source->Width() < 3 * kSlice || source->Height() < 3 * kSlice) {
        sys::LogLine("Race panel picture missing or smaller than 30x30: " + path);
    }
    const gfx::Pixmap *pixels = source ? &gfx::LockImage(source, 0) : nullptr;
    for (int slot = 0; slot < 9; ++slot) {
        gfx::ImageRef slice = gfx::CreateImage(kSlice, kSlice, 1);
        gfx::Pixmap &target = gfx::LockImage(slice, 0);
        // Slots run row by row: slot 5 is column 2, row 1, so it is cut from left 20, top 10.
        const int left = (slot % 3) * kSlice;
        const int top = (slot / 3) * kSlice;
        for (int y = 0; y < kSlice; ++y) {
            for (int x = 0; x < kSlice; ++x) {
                // Tested for each pixel, so a picture 25 pixels wide still supplies the first five
                // columns of the right-hand slices.
                const bool inside = pixels && left + x < pixels->Width() && top + y < pixels->Height();
                target.WritePixel(x, y, inside ? pixels->ReadPixel(left + x, top + y) : gfx::ARGB(255, 255, 255, 255));
            }
        }
        gfx::UnlockImage(slice, 0);
        // Slices are placed by their top-left corner whatever handle new pictures get.
        gfx::SetImageHandle(slice, 0, 0);
        imgRacePanel[static_cast<size_t>(slot)] = slice;
    }
    // Matches the lock above, which was taken only when the picture loaded.
    if (source) {
        gfx::UnlockImage(source, 0);
    }
    return 0;
}

int DrawRacePanel(int x, int y, int width, int height, int red, int green, int blue, float alpha) {
    ResetDrawing(red, green, blue, alpha);
    const auto &s = imgRacePanel;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The far slices are placed by their own top-left corner, one slice in from the edge. With x =
    // 100 and width 200, the right column starts at 290 and the 180-pixel middle fills 110 to 290.
    const float right = static_cast<float>(x + width - kSlice);
    const float bottom = static_cast<float>(y + height - kSlice);
    // Panels below 20 pixels have no room for edges; they are not stretched to negative sizes.
    const float innerW = static_cast<float>(std::max(0, width - 2 * kSlice));
    const float innerH = static_cast<float>(std::max(0, height - 2 * kSlice));
    // Corners keep their size even on tiny panels, so at width 15 the right ones start at x + 5
    // and overlap the left ones.
    gfx::DrawImage(s[0], fx, fy);
    gfx::DrawImage(s[2], right, fy);
    gfx::DrawImage(s[6], fx, bottom);
    gfx::DrawImage(s[8], right, bottom);
    gfx::DrawImageRect(s[1], fx + kSlice, fy, innerW, kSlice);
    gfx::DrawImageRect(s[7], fx + kSlice, bottom, innerW, kSlice);
    gfx::DrawImageRect(s[3], fx, fy + kSlice, kSlice, innerH);
    gfx::DrawImageRect(s[5], right, fy + kSlice, kSlice, innerH);
    gfx::DrawImageRect(s[4], fx + kSlice, fy + kSlice, innerW, innerH);
    gfx::SetColour(255, 255, 255);
    return 0;
}

int SetUpSlider(zel_TSlider *slider, int start, int end, int value, int increment) {
    if (slider) {
        slider->SetRange(start, end);
        slider->SetIncrement(increment);
        slider->SetValue(value);
    }
    // Runs even for a null slider and drops whatever else was waiting, so events the caller still
    // needs must be read before this call.
    while (zel_PollEvent() != 0) {
    }
    return 0;
}

// The colour follows the value at the moment of the call, so call it again after the value
// changes. 0 gives pure red and 91 pure green.
int SetProgressColour(zel_TProgressBar *bar) {
    if (!bar) {
        return 0;
    }
    const int value = bar->GetValue();
    if (value > 90) {
        bar->SetColour(0, 255, 0, 1, 0);
    } else {
        // The single-precision 2.55 widened: 20 gives 50 and 90 gives 229, not 51 and 230.
        bar->SetColour(255, static_cast<int>(value * static_cast<double>(2.55f)), 0, 1, 0);
    }
    return 0;
}
