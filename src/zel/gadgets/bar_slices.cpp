/*
 * Cuts two caps and a one pixel middle from each bar picture, then draws a bar of varying length
 * by placing the caps unscaled and stretching only the middle.
 */
#include "zel/gadgets/bar_slices.h"

#include "zel/nine_slice.h"

void CutBarSlices(BarSlices &slices) {
    gfx::ImageRef vertical = zel_LoadSkinImage("/graphics/vscrollbar.png");
    slices[0] = zel_CutImage(vertical, 0, 0, 15, 3);
    slices[1] = zel_CutImage(vertical, 0, 4, 15, 3);
    slices[2] = zel_CutImage(vertical, 0, 3, 15, 1);
    gfx::ImageRef horizontal = zel_LoadSkinImage("/graphics/hscrollbar.png");
    slices[3] = zel_CutImage(horizontal, 0, 0, 3, 15);
    slices[4] = zel_CutImage(horizontal, 4, 0, 3, 15);
    slices[5] = zel_CutImage(horizontal, 3, 0, 1, 15);
}

void DrawBarSlices(const BarSlices &slices, bool vertical, float across, float start, float length, float thickness) {
    if (vertical) {
        gfx::DrawImage(slices[0], across, start);
        // The caps take 3 pixels at each end, so `length` should be at least 6. A start of 10 and
        // length of 50 put the middle at 13, 44 long, and the end cap at 57.
        gfx::DrawImageRect(slices[2], across, start + 3, thickness, length - 6);
        gfx::DrawImage(slices[1], across, start + length - 3);
    } else {
        gfx::DrawImage(slices[3], start, across);
        gfx::DrawImageRect(slices[5], start + 3, across, length - 6, thickness);
        gfx::DrawImage(slices[4], start + length - 3, across);
    }
}
