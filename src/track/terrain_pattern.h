#pragma once
// A tile's terrain pattern kept as one byte per pixel: the pictures only ever hold the six
// surface colours, so a full colour word per pixel was three quarters waste. Rows alike are kept
// once: a straight, a plain base tile or the grass beside a road repeats one row for most of its
// height, which halves what the whole tile set holds. Reading a pixel still answers a colour
// (the surface's own), so code written against colour pictures keeps working.
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class Pixmap;
}

class TerrainPattern {
public:
    // Every pixel the surface of `colour`.
    TerrainPattern(int width, int height, uint32_t colour = 0xFF000000u);
    // The surfaces of a decoded pattern picture; null for no picture.
    static std::shared_ptr<TerrainPattern> FromPixmap(const gfx::Pixmap *pixmap);
    // Straight from ARGB words, row by row, without keeping them.
    static std::shared_ptr<TerrainPattern> FromPixels(int width, int height, const uint32_t *argb);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The terrain number (see terrain_lookup.h) at a pixel; outside reads as blank.
    int TerrainAt(int x, int y) const;
    // The surface's colour, opaque; outside reads 0 as a picture would.
    uint32_t ReadPixel(int x, int y) const;
    // Any colour that is no surface's stands for grass, as the lookup always read it.
    void WritePixel(int x, int y, uint32_t argb);
    // Bytes of surfaces held, every distinct row once.
    size_t HeldBytes() const { return cells_.size(); }

private:
    int width_;
    int height_;
    std::vector<uint32_t> rowAt_; // where each row's surfaces start in cells_
    std::vector<uint8_t> cells_;
};
using TerrainPatternRef = std::shared_ptr<TerrainPattern>;

// The terrain a pattern colour stands for (alpha is ignored).
int TerrainOfColour(uint32_t argb);
// The colour a pattern picture draws a terrain in, opaque.
uint32_t ColourOfTerrain(int terrain);
