#pragma once
// Lettering: TrueType outlines turned into paths, so text takes the same fills,
// gradients and shadows as every other shape.
#include <string>

#include "raster.h"

namespace art {

enum class Face { Bold, Regular, CondensedBold, BoldOblique, SerifBold };

struct TextBox {
    float width = 0, ascent = 0, descent = 0;
};

// The outline of a line of text (ASCII/Latin-1) with its baseline start at (x, y).
Path TextPath(const std::string &text, Face face, float size, float x, float y, float tracking = 0);
TextBox MeasureText(const std::string &text, Face face, float size, float tracking = 0);
// Centred on cx, with the cap height centred on cy.
Path TextCentred(const std::string &text, Face face, float size, float cx, float cy, float tracking = 0);

} // namespace art
