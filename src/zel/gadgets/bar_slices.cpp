#include "zel/gadgets/bar_pieces.h"

#include "zel/nine_slice.h"

void CutBarPieces(BarPieces &pieces) {
    gfx::ImageRef vertical = zel_LoadSkinImage("/graphics/vscrollbar.png");
    pieces[0] = zel_CutImage(vertical, 0, 0, 15, 3);
    pieces[1] = zel_CutImage(vertical, 0, 4, 15, 3);
    pieces[2] = zel_CutImage(vertical, 0, 3, 15, 1);
    gfx::ImageRef horizontal = zel_LoadSkinImage("/graphics/hscrollbar.png");
    pieces[3] = zel_CutImage(horizontal, 0, 0, 3, 15);
    pieces[4] = zel_CutImage(horizontal, 4, 0, 3, 15);
    pieces[5] = zel_CutImage(horizontal, 3, 0, 1, 15);
}

void DrawBarPieces(const BarPieces &pieces, bool vertical, float across, float start, float length, float thickness) {
    if (vertical) {
        gfx::DrawImage(pieces[0], across, start);
        gfx::DrawImageRect(pieces[2], across, start + 3, thickness, length - 6);
        gfx::DrawImage(pieces[1], across, start + length - 3);
    } else {
        gfx::DrawImage(pieces[3], start, across);
        gfx::DrawImageRect(pieces[5], start + 3, across, length - 6, thickness);
        gfx::DrawImage(pieces[4], start + length - 3, across);
    }
}
