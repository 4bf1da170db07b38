#pragma once
// A text's layers composed into one picture, for texts drawn many times over themselves (a text
// with a rim is five copies of three layers: some 10 glyph quads a character, most of the HUD's
// rasterising). The picture is the result of drawing the layers with alpha blending one over
// another, as the font would draw them on the screen, so drawn once over any background it
// gives the same pixels up to the rounding of the blends.
#include <span>
#include <string_view>

#include "platform/pixmap.h"

class TBitmapFont;

namespace bitmapfont {

// One copy of the text: shifted by (dx, dy) pixels, every layer tinted by (r, g, b), as the
// draw colour tints them.
struct TextCopy {
    float dx = 0.0f, dy = 0.0f;
    int r = 255, g = 255, b = 255;
};

// Where the picture's top-left pixel goes, in whole screen pixels.
struct TextPlace {
    int left = 0, top = 0;
};

// True when a picture can stand in for the font's own drawing: no text effects, no rounding
// to physical pixels, every layer alpha-blended.
bool ComposableFont(const TBitmapFont &font);

// Composes one line of `units` with its top-left corner at screen point (x, y), the copies in
// turn (each copy's layers shadow, border, face, each layer over the whole text before the next
// starts, as DrawText draws them), at `alpha`, into the top-left of `target` as straight-alpha
// ARGB, only the pixels the text changes; the rest of `target` is cleared. Glyphs are sampled as
// a filtered draw samples them at that point, so a point between pixels gives the same
// in-between texels. False, with `target` untouched, when the font is not composable, the text
// has a line feed or its pixels would not fit `target`.
bool ComposeText(const TBitmapFont &font, std::u16string_view units, float x, float y, std::span<const TextCopy> copies,
                 float alpha, gfx::Pixmap &target, TextPlace &place);

} // namespace bitmapfont
