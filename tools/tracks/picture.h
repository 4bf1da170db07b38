#pragma once
// A plain RGBA picture for the tile and track generators, with a PNG writer that stores
// nothing but the pixels (no time stamps), so the files depend on their content alone.
#include <cstdint>
#include <string>
#include <vector>

namespace tiles {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
    int W() const { return w_; }
    int H() const { return h_; }
    Rgba &At(int x, int y) { return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
    const Rgba &At(int x, int y) const {
        return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }
    // Straight-alpha "over" blend of a colour with coverage 0..1.
    void Blend(int x, int y, float r, float g, float b, float a);

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// RGB when every pixel is opaque and opaque is allowed, else RGBA. False when it cannot write.
bool WritePng(const Picture &p, const std::string &path, bool allowOpaque = true);
// Box-filtered reduction to w x h (alpha-weighted colours).
Picture Shrink(const Picture &p, int w, int h);
// Deterministic value noise 0..1 from integer coordinates and a seed.
float Hash(int x, int y, int seed);
// Repeats every `period` units when period > 0, so tiles join without seams.
float SmoothNoise(float x, float y, int seed, int period);

} // namespace tiles
