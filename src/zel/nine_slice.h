#pragma once
// Skin pictures of 3t x 3t pixels cut into nine t x t tiles (row by row: corners, edges,
// centre) and drawn over a rectangle with fixed corners and stretched edges and centre.
#include <array>
#include <string>

#include "platform/graphics.h"

using zel_NineSlice = std::array<gfx::ImageRef, 9>;

// Cuts gSkin + path into the tiles. A missing or too small picture keeps the previous tiles.
void zel_CutNineSlice(const std::string &path, int t, zel_NineSlice &tiles);
// Draws with the current colour and alpha; sizes are not clamped.
void zel_DrawNineSlice(const zel_NineSlice &tiles, int t, float x, float y, float w, float h);
// Loads gSkin + path with the flags given, on the skin's shared textures; nullptr when it does
// not load.
gfx::ImageRef zel_LoadSkinImage(const std::string &path, int flags = gfx::kDefaultImageFlags);
// A copy of the rectangle (x, y, w, h) of a picture as a new picture; nullptr when the
// picture is missing or too small.
gfx::ImageRef zel_CutImage(const gfx::ImageRef &source, int x, int y, int w, int h);
