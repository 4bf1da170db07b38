#pragma once
// One line of text in a layered bitmap font, anchored at a point and aligned left, centre or
// right and top, middle or bottom. Everything drawn outside the GUI writes through the two
// fonts below: names over the cars, the HUD, the editor palette, on-screen messages.
#include <memory>
#include <string_view>

#include "bitmapfont/bitmap_font.h"

struct TextColour {
    int r = 255, g = 255, b = 255;
    bool operator==(const TextColour &) const = default;
};

class TFontText {
public:
    // Empty when the font could not be loaded: Draw then draws nothing.
    std::unique_ptr<TBitmapFont> fnt;

    // The size has no effect: the glyph sizes come from the font file. A font that cannot be
    // read is logged and leaves the text without a font rather than ending the game.
    static std::unique_ptr<TFontText> Create(std::string_view path, int size);
    // hAlign 0 left, 1 centre, 2 right; vAlign 0 top, 1 middle, 2 bottom; other codes as 0.
    // The scale only moves the anchor: the caller sets the same scale in the draw state.
    int Draw(std::string_view text, float x, float y, int hAlign, int vAlign, float scale);
    // For texts drawn frame after frame (the HUD), at scale 1: drawn as Draw draws them, but
    // when pictures are gathered as one picture of the whole text, kept while the text and its
    // look stay the same, whose pixels are the layers' up to the rounding of their blends.
    void DrawKept(std::string_view text, float x, float y, int hAlign, int vAlign);
    // As DrawKept, the text in `face` with a one-pixel rim in `rim` round it: four copies in
    // the rim colour one pixel left, right, up and down, then the text itself. Leaves the draw
    // colour at `face`. A text that changes with every frame (a running clock) is drawn layer by
    // layer whatever the draw state: its picture would be composed afresh for each frame, which
    // costs the frame more than the layers' few quads.
    void DrawWithRim(std::string_view text, float x, float y, int hAlign, int vAlign, const TextColour &face,
                     const TextColour &rim, bool changesEveryFrame = false);
};

// Puts the pictures kept texts are drawn from on the shared textures now, beside the other
// small HUD pictures, so a race frame's texts go out in the calls of their panels.
void MakeKeptTextPicturesResident();

// "Inc/meiryo12b.vqx" and "Inc/meiryo13b.vqx", made at start-up for the whole run.
extern std::unique_ptr<TFontText> fnt_Small;
extern std::unique_ptr<TFontText> fnt_Medium;
