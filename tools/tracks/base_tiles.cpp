/*
 * Paints the 256 x 256 ground tiles, each as a colour picture and a matching pattern that codes
 * the surface. BaseTileSpecs lists the tiles, and DrawBaseTile takes one of them and asks KindAt
 * for surface and colour at every pixel. Picture and pattern are filled from that same answer, so
 * what is seen and what is coded cannot drift apart. Colours depend only on the position and the
 * variant, with no state carried between pixels or tiles.
 */
#include "base_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tiles {

namespace {

struct C3 {
    float r, g, b;
};

C3 Grass(int variant, float x, float y) {
    const float tints[5][3] = {{0.30f, 0.56f, 0.22f},
                               {0.34f, 0.60f, 0.24f},
                               {0.27f, 0.50f, 0.20f},
                               {0.38f, 0.58f, 0.26f},
                               {0.32f, 0.52f, 0.26f}};
    const float *t = tints[variant % 5];
    // For the 20 grass variants the tint repeats every 5 and the stripe width switches every 5: 0
    // to 4 are narrow, 5 to 9 wide, 10 to 14 narrow again. Both stripe periods, 64 and 128 px,
    // divide 256, so stripes continue from tile to tile.
    const int stripeW = (variant / 5) % 2 == 0 ? 32 : 64;
    const bool stripe = (static_cast<int>(y) / stripeW) % 2 == 0;
    float v = (stripe ? 1.06f : 0.94f) + (SmoothNoise(x / 32, y / 32, 21 + variant, 8) - 0.5f) * 0.08f;
    v += (Hash(static_cast<int>(x), static_cast<int>(y), 4 + variant) - 0.5f) * 0.10f;
    C3 c{t[0] * v, t[1] * v, t[2] * v};
    if (variant >= 15) {
        // Meadow: flowers and darker tufts instead of mowing stripes.
        const float h = Hash(static_cast<int>(x / 3), static_cast<int>(y / 3), 40 + variant);
        if (h > 0.985f)
            c = {0.95f, 0.92f, 0.55f};
        else if (h < 0.05f)
            c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f};
    }
    return c;
}

// Scales all three channels by one factor, which changes brightness and keeps the hue. Fine
// per-pixel noise carries the full amount, and broad patches carry 0.6 of it.
C3 Grainy(C3 base, float x, float y, int seed, float amount) {
    const float n = Hash(static_cast<int>(x), static_cast<int>(y), seed) - 0.5f;
    const float m = SmoothNoise(x / 32, y / 32, seed + 1, 8) - 0.5f;
    const float v = 1.0f + n * amount + m * amount * 0.6f;
    return {base.r * v, base.g * v, base.b * v};
}

// Gravel and sand share a code, as do tarmac and concrete; grass and dirt both take the default.
// Kinds 6 and 7 do not arrive here, since KindAt has already resolved them.
Rgba Pat(int kind) {
    switch (kind) {
    case 1:
    case 2:
        return {255, 255, 0, 255};
    case 4:
    case 5:
        return {128, 128, 128, 255};
    default:
        return {0, 255, 0, 255};
    }
}

// Surface kind and colour at a point of the tile.
int KindAt(const BaseTileSpec &s, float x, float y, C3 &c) {
    int kind = s.kind;
    if (kind == 6 || kind == 7) {
        // Half grass, half gravel or sand, with a gently waving border.
        const float border = 128 + 10 * std::sin(x / 256 * 6.2831853f * (1 + s.variant % 2));
        kind = y < border ? 0 : (s.kind == 6 ? 1 : 2);
    }
    switch (kind) {
    case 0:
        c = Grass(s.variant, x, y);
        break;
    case 1:
        c = Grainy({0.80f - 0.02f * s.variant, 0.72f - 0.02f * s.variant, 0.56f}, x, y, 60 + s.variant, 0.35f);
        break;
    case 2:
        c = Grainy({0.90f, 0.80f - 0.01f * s.variant, 0.58f}, x, y, 70 + s.variant, 0.14f);
        break;
    case 3:
        c = Grainy({0.48f + 0.02f * s.variant, 0.36f, 0.24f}, x, y, 80 + s.variant, 0.25f);
        break;
    case 4:
        c = Grainy({0.32f + 0.02f * s.variant, 0.32f + 0.02f * s.variant, 0.34f + 0.02f * s.variant}, x, y,
                   90 + s.variant, 0.12f);
        if (s.variant >= 4 && static_cast<int>(x + y) % 64 < 8)
            c = {c.r * 1.25f, c.g * 1.35f, c.b * 1.1f}; // painted run-off stripes
        break;
    default: {
        c = Grainy({0.66f, 0.65f, 0.62f}, x, y, 100 + s.variant, 0.08f);
        const int slab = 64 << (s.variant % 2);
        if (static_cast<int>(x) % slab < 2 || static_cast<int>(y) % slab < 2)
            c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f};
        break;
    }
    }
    return kind;
}

// Clamping comes first because noise and stripes can lift a channel above 1, which would wrap
// round in a byte.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

std::vector<BaseTileSpec> BaseTileSpecs() {
    // kind, count: 20 grass, 8 gravel, 8 sand, 6 dirt, 8 tarmac, 6 concrete, 5 + 4 edges = 65
    const int counts[8] = {20, 8, 8, 6, 8, 6, 5, 4};
    std::vector<BaseTileSpec> out;
    for (int kind = 0; kind < 8; ++kind)
        for (int v = 0; v < counts[kind]; ++v) {
            char buf[32];
            // Names follow the running position, so gravel starts at Base_21 and sand at Base_29.
            // Changing a count renames every tile after it.
            std::snprintf(buf, sizeof buf, "Base_%02d.png", static_cast<int>(out.size()) + 1);
            out.push_back({buf, kind, v});
        }
    return out;
}

void DrawBaseTile(const BaseTileSpec &spec, Picture &picture, Picture &pattern) {
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            C3 c{};
            const int kind = KindAt(spec, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c);
            pattern.At(x, y) = Pat(kind);
            picture.At(x, y) = {To8(c.r), To8(c.g), To8(c.b), 255};
        }
}

} // namespace tiles
