/*
 * Loads pictures from the current skin folder, copies parts of them pixel by pixel into new
 * pictures, and draws a nine-tile frame at a chosen size. Source and target are locked for the
 * copy and unlocked before the result is handed over.
 */
#include "zel/nine_slice.h"

#include "zel/gui.h"

gfx::ImageRef zel_LoadSkinImage(const std::string &path, int flags) {
    return gfx::LoadImage(zel_GUI::gSkin + path, gfx::AtlasImageFlags(flags));
}

gfx::ImageRef zel_CutImage(const gfx::ImageRef &source, int x, int y, int w, int h) {
    // Rejecting bad rectangles before any lock means the copy loop cannot read outside the source,
    // and no early return leaves a picture locked.
    if (!source || w <= 0 || h <= 0 || x < 0 || y < 0 || source->Width() < x + w || source->Height() < y + h)
        return nullptr;
    gfx::Pixmap &from = gfx::LockImage(source);
    gfx::ImageRef piece = gfx::CreateImage(w, h, 1, gfx::AtlasImageFlags());
    gfx::Pixmap &to = gfx::LockImage(piece);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            to.WritePixel(px, py, from.ReadPixel(x + px, y + py));
    gfx::UnlockImage(piece);
    gfx::UnlockImage(source);
    return piece;
}

void zel_CutNineSlice(const std::string &path, int t, zel_NineSlice &tiles) {
    gfx::ImageRef source = zel_LoadSkinImage(path);
    if (!source || t <= 0 || source->Width() < 3 * t || source->Height() < 3 * t)
        return;
    gfx::Pixmap &from = gfx::LockImage(source);
    // The tiles are built in a local array and assigned at the end, so the caller's set is
    // replaced as a whole or not at all.
    zel_NineSlice cut;
    for (auto &tile : cut) {
        tile = gfx::CreateImage(t, t, 1, gfx::AtlasImageFlags());
        gfx::LockImage(tile);
    }
    // Only the top left 3t x 3t pixels are used. With t = 10, pixel (25, 12) goes to tile 1 * 3 +
    // 2 = 5, the right edge, at (5, 2).
    for (int py = 0; py < 3 * t; ++py)
        for (int px = 0; px < 3 * t; ++px)
            cut[static_cast<size_t>((py / t) * 3 + px / t)]->FramePixmap(0).WritePixel(px % t, py % t,
                                                                                       from.ReadPixel(px, py));
    for (auto &tile : cut)
        gfx::UnlockImage(tile);
    gfx::UnlockImage(source);
    tiles = cut;
}

void zel_DrawNineSlice(const zel_NineSlice &tiles, int t, float x, float y, float w, float h) {
    const float ft = static_cast<float>(t);
    gfx::DrawImage(tiles[0], x, y);
    gfx::DrawImage(tiles[2], x + w - ft, y);
    gfx::DrawImage(tiles[6], x, y + h - ft);
    gfx::DrawImage(tiles[8], x + w - ft, y + h - ft);
    // The edges and centre fill what the corners leave: for w = 100 and t = 10 they are 80 wide
    // and start at x + 10. Below 2 * t that size turns negative.
    gfx::DrawImageRect(tiles[1], x + ft, y, w - 2 * ft, ft);
    gfx::DrawImageRect(tiles[7], x + ft, y + h - ft, w - 2 * ft, ft);
    gfx::DrawImageRect(tiles[3], x, y + ft, ft, h - 2 * ft);
    gfx::DrawImageRect(tiles[5], x + w - ft, y + ft, ft, h - 2 * ft);
    gfx::DrawImageRect(tiles[4], x + ft, y + ft, w - 2 * ft, h - 2 * ft);
}
