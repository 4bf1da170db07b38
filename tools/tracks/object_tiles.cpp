/*
 * Paints scenery sprites seen from above into a Picture, and builds the list that fixes which
 * sprites exist, their sizes and their file names. ObjectSpecs makes that list; DrawObject passes
 * one entry to Draw, which switches on the kind and stacks shapes with Fill. A shape is a function
 * that is negative inside, a shade is a function from pixel position to colour. Layers blend in
 * call order, so shadows go down first and details last. Variety comes from the variant number and
 * Hash rather than from random state, so a spec drawn on a blank picture of the same size repeats
 * exactly.
 */
#include "object_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace tiles {

namespace {

constexpr float kPi = 3.14159265358979f;

// Straight-alpha colour, channels nominally 0..1. Shading may push a channel above 1;
// Picture::Blend clamps it when the pixel is stored.
struct C {
    float r, g, b, a = 1.0f;
};

using Sdf = std::function<float(float, float)>;
using Shade = std::function<C(float, float)>;

// Coverage from 4 x 4 samples of the distance function; colour from the pixel centre.
void Fill(Picture &p, const Sdf &inside, const Shade &shade) {
    // Each call visits the whole picture, however small the shape, with sixteen shape tests per
    // pixel. Shapes may therefore hang over the border without any clipping of their own.
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            // Samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel. A vertical edge through the
            // middle of a pixel gives 8 hits of 16, which halves the alpha there.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) < 0)
                        ++hits;
            if (hits == 0)
                continue;
            // On a rim pixel the centre can lie just outside the shape, so a shade must give a
            // usable colour slightly beyond the outline as well.
            const C c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            p.Blend(x, y, c.r, c.g, c.b, c.a * static_cast<float>(hits) / 16.0f);
        }
}

void Fill(Picture &p, const Sdf &inside, C c) {
    Fill(p, inside, [c](float, float) { return c; });
}

// The numbers are captured by value because the returned function runs after these parameters are
// gone.
Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// The largest of the four signed side distances, so it is negative only between all four sides.
// Beyond a corner this is not the true distance, which is harmless because Fill tests just the
// sign. With x1 <= x0 or y1 <= y0 nothing is painted.
Sdf Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1)); };
}
// Negative only where r0 < d < r1, the overlap of "outside r0" and "inside r1".
Sdf Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return std::max(r0 - d, d - r1);
    };
}

// Three cosines a third of a turn apart, with h in turns, so values above 1 wrap round and callers
// may add offsets freely. Each channel runs from v * (1 - s) to v: h = 0 with the defaults gives
// about 0.85, 0.37, 0.37.
C Hue(float h, float s = 0.75f, float v = 0.85f) {
    auto ch = [&](float off) { return v * (1 - s + s * (0.5f + 0.5f * std::cos(2 * kPi * (h - off)))); };
    return {ch(0.0f), ch(0.333f), ch(0.666f)};
}

// Alpha stays as it is, so shading a colour does not change how much shows through.
C Scale(C c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moving the sample point back by (dx, dy) moves the shape forward by the same amount. Call it
// before painting the object, or the dark layer lands on top. The tile needs a free margin of that
// size at the right and bottom, or the shadow is cut off.
void Shadow(Picture &p, const Sdf &shape, float dx, float dy) {
    Fill(
        p, [&](float x, float y) { return shape(x - dx, y - dy); }, C{0, 0, 0, 0.28f});
}

// The canopy is a union of circles around the middle. Blob centres sit 0.18 w out with radii up to
// 0.20 w, so it reaches 0.38 w, and the 0.08 w shadow offset brings that to 0.46 w, still within
// the half width of 0.5 w. Keep that sum below 0.5 when changing the factors.
void Tree(Picture &p, int v, bool bush) {
    const float w = static_cast<float>(p.W());
    const float c = w / 2;
    const int blobs = bush ? 4 : 6;
    const C leaf = bush ? C{0.20f + 0.02f * (v % 4), 0.42f, 0.16f}
                        : (v % 3 == 0   ? C{0.13f, 0.33f, 0.12f}
                           : v % 3 == 1 ? C{0.20f, 0.40f, 0.14f}
                                        : C{0.16f, 0.36f, 0.20f});
    std::vector<Sdf> parts;
    for (int i = 0; i < blobs; ++i) {
        // Even spacing plus up to one radian of jitter. Seeds 3 and 5 keep the angle and the
        // radius of a blob independent.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(blobs) + Hash(i, v, 3);
        const float rr = w * (0.14f + 0.06f * Hash(i, v, 5));
        parts.push_back(Circle(c + std::cos(a) * w * 0.18f, c + std::sin(a) * w * 0.18f, rr));
    }
    // Fills the middle, which the outer blobs may not reach.
    parts.push_back(Circle(c, c, w * 0.24f));
    auto canopy = [parts](float x, float y) {
        // The minimum of the distances is the union of the circles: one negative value is enough
        // to be inside.
        float d = 1e9f;
        for (const Sdf &s : parts)
            d = std::min(d, s(x, y));
        return d;
    };
    Shadow(p, canopy, w * 0.06f, w * 0.08f);
    Fill(p, canopy, [&](float x, float y) {
        // Light falls off towards the lower right: 1.15 at x = y = 0.3 w, but 0.65 at x = y = 0.8
        // w.
        const float light = 1.15f - 0.5f * ((x - c * 0.6f) + (y - c * 0.6f)) / w;
        // Dividing by 3 before the cast gives a block of 3 x 3 pixels one hash value, which reads
        // as leaf clumps instead of single-pixel grain.
        const float n = 0.85f + 0.3f * Hash(static_cast<int>(x / 3), static_cast<int>(y / 3), v + 17);
        return Scale(leaf, std::clamp(light * n, 0.5f, 1.4f));
    });
}

void TyreRow(Picture &p, int v) {
    // One pixel is kept free above and below. The count is cut to whole tyres: H = 32 gives r =
    // 15, and a width of 256 gives 256 / 30 = 8 tyres. H must be above 2, or the division has no
    // positive diameter.
    const float r = static_cast<float>(p.H()) / 2 - 1;
    const int n = static_cast<int>(static_cast<float>(p.W()) / (2 * r));
    for (int i = 0; i < n; ++i) {
        const float cx = r + 1 + static_cast<float>(i) * 2 * r;
        C col{0.12f, 0.12f, 0.13f};
        if (v % 4 == 1)
            col = i % 2 ? C{0.85f, 0.85f, 0.85f} : C{0.80f, 0.12f, 0.10f};
        else if (v % 4 == 2)
            col = i % 2 ? C{0.85f, 0.85f, 0.85f} : C{0.12f, 0.25f, 0.75f};
        else if (v % 4 == 3)
            col = C{0.88f, 0.75f, 0.12f};
        Fill(p, Ring(cx, r + 1, r * 0.45f, r), col);
        Fill(p, Circle(cx, r + 1, r * 0.45f), C{0.05f, 0.05f, 0.05f});
    }
}

// Dimensions come from the picture, not from the spec, so the picture has to be created with the
// size ObjectSpecs chose. Several kinds also use fixed pixel offsets that suit those sizes.
void Draw(const ObjectSpec &s, Picture &p) {
    const float W = static_cast<float>(p.W()), H = static_cast<float>(p.H());
    const int v = s.variant;
    switch (s.kind) {
    case kTree:
        Tree(p, v, false);
        break;
    case kBush:
        Tree(p, v, true);
        break;
    case kTyreWall:
        TyreRow(p, v);
        break;
    case kTyreCorner:
        // Eight tyres along a quarter ellipse. In a 128 tile the centres run from (14, 14), first
        // heading down, to (114, 114); the 14 pixel inset leaves room for the outer radius of 13.
        for (int i = 0; i < 8; ++i) {
            const float a = kPi / 2 * static_cast<float>(i) / 7.0f;
            const float cx = 14 + (W - 28) * (1 - std::cos(a)), cy = 14 + (H - 28) * std::sin(a);
            Fill(p, Ring(cx, cy, 6, 13), v % 2 ? C{0.8f, 0.1f, 0.1f} : C{0.12f, 0.12f, 0.13f});
        }
        break;
    case kArmco:
        Fill(p, Box(0, 3, W, H - 3), C{0.78f, 0.80f, 0.82f});
        Fill(p, Box(0, 5, W, 7), C{0.6f, 0.62f, 0.64f});
        // Posts every 32 pixels. The widths are multiples of 128, so the spacing carries on across
        // tiles laid end to end: the last post at 104 is followed by 128 + 8 = 136.
        for (float x = 8; x < W; x += 32)
            Fill(p, Box(x, 0, x + 4, H), C{0.35f, 0.35f, 0.36f});
        break;
    case kConcrete:
        // Odd variants get red blocks in the first half of each 64 pixels. Widths in steps of 128
        // hold whole repeats, so the pattern continues over a joint.
        Fill(p, Box(0, 0, W, H), [&](float x, float) {
            if (v % 2 && static_cast<int>(x) % 64 < 32)
                return C{0.82f, 0.16f, 0.14f};
            return C{0.86f, 0.86f, 0.83f};
        });
        Fill(p, Box(0, H / 2 - 1, W, H / 2 + 1), C{0.55f, 0.55f, 0.53f});
        break;
    case kFence:
        // Two solid pixels in every six; the four between have alpha 0.6, so the ground shows
        // through.
        Fill(p, Box(0, 2, W, H - 2), [&](float x, float) {
            return static_cast<int>(x) % 6 < 2 ? C{0.45f, 0.47f, 0.5f} : C{0.7f, 0.72f, 0.75f, 0.6f};
        });
        break;
    case kGrandstand: {
        // Seen from above: a roof strip, then stepped rows of muted seats, most of them taken by
        // spectators in all sorts of shirts, so a stand reads as a crowd rather than as a colour.
        const C seats = Hue(static_cast<float>(v % 3) / 3.0f + 0.55f, 0.3f, 0.55f);
        const C shirts[] = {{0.85f, 0.2f, 0.18f}, {0.95f, 0.95f, 0.92f}, {0.2f, 0.35f, 0.75f}, {0.95f, 0.75f, 0.15f},
                            {0.25f, 0.55f, 0.3f}, {0.15f, 0.15f, 0.17f}, {0.9f, 0.45f, 0.6f}};
        // The box ends 8 pixels short on the right and bottom, so the shadow, moved by 6, still
        // fits in the tile.
        Shadow(p, Box(4, 4, W - 8, H - 8), 6, 6);
        Fill(p, Box(4, 4, W - 8, H - 8), [&](float x, float y) {
            if (y < 22)
                return C{0.9f, 0.9f, 0.92f};
            // Ten pixels per row, eight of seating and two of step. For y = 45.5 the row is 2 and
            // inRow is 3.5. The roof test above has already returned for y < 22, so neither value
            // can be negative here.
            const int row = static_cast<int>((y - 22) / 10);
            const float inRow = std::fmod(y - 22, 10.0f);
            // The step's front edge, a darker line of concrete under every row.
            if (inRow >= 8)
                return C{0.42f, 0.42f, 0.44f};
            // Five pixels per seat, the last one a darker gap. Seat and row together key the
            // hashes below, so the pixels of one spectator agree on presence, skin and shirt.
            const int seat = static_cast<int>(x / 5);
            const float inSeat = std::fmod(x, 5.0f);
            if (inSeat >= 4)
                return Scale(seats, 0.6f);
            // About 70 percent of the seats are taken. The different seed offsets here and below
            // keep presence, skin and shirt from following one another.
            if (Hash(seat, row, v + 17) < 0.7f) {
                // A spectator: a head in the seat's back half, the shirt in front.
                if (inRow < 3 && inSeat >= 1 && inSeat < 3)
                    return Hash(seat, row, v + 29) < 0.5f ? C{0.55f, 0.38f, 0.26f} : C{0.85f, 0.68f, 0.52f};
                // Hash can return exactly 1, which would give index 7; the remainder folds that
                // back to 0 and keeps the index inside the seven shirts.
                const int shirt = static_cast<int>(Hash(seat, row, v + 41) * 7.0f) % 7;
                return shirts[shirt];
            }
            return row % 2 ? Scale(seats, 0.85f) : seats;
        });
        for (float x = 4; x < W - 8; x += 128)
            Fill(p, Box(x, 4, x + 4, H - 8), C{0.4f, 0.4f, 0.42f});
        break;
    }
    case kBuilding: {
        const C roof =
            v % 3 == 0 ? C{0.62f, 0.30f, 0.24f} : (v % 3 == 1 ? C{0.55f, 0.57f, 0.6f} : C{0.4f, 0.45f, 0.5f});
        Shadow(p, Box(4, 4, W - 12, H - 12), 8, 8);
        Fill(p, Box(4, 4, W - 12, H - 12), [&](float x, float y) {
            // (H - 8) / 2 is the middle of the box from 4 to H - 12, not of the tile. The half
            // above it is lightened and the half below darkened, which makes a flat rectangle read
            // as a pitched roof.
            const bool ridge = std::fabs(y - (H - 8) / 2) < 2;
            const float k = 0.9f + 0.1f * (static_cast<int>(x) % 16 < 2 ? -1.0f : 0.0f);
            return ridge ? Scale(roof, 0.7f) : Scale(roof, k * (y < (H - 8) / 2 ? 1.08f : 0.92f));
        });
        break;
    }
    case kMarshal:
        Shadow(p, Box(8, 8, W - 12, H - 12), 4, 4);
        Fill(p, Box(8, 8, W - 12, H - 12), C{0.95f, 0.5f, 0.1f});
        Fill(p, Box(14, 14, W - 18, H - 18), C{0.98f, 0.98f, 0.95f});
        break;
    case kLight:
        Fill(p, Circle(W / 2, H / 2, 6), C{0.4f, 0.4f, 0.42f});
        Fill(p, Circle(W / 2, H / 2, 3), C{1.0f, 0.95f, 0.7f});
        break;
    case kAdvert: {
        const C a = Hue(static_cast<float>(v) / 8.0f, 0.8f, 0.9f);
        Fill(p, Box(0, 2, W, H - 2), [&](float x, float) {
            return static_cast<int>(x / 24) % 3 == 0 ? C{0.95f, 0.95f, 0.95f} : a;
        });
        break;
    }
    case kCone:
        Fill(p, Circle(W / 2, H / 2, W / 2 - 1), C{0.95f, 0.45f, 0.05f});
        Fill(p, Circle(W / 2, H / 2, W / 5), C{0.98f, 0.98f, 0.98f});
        break;
    case kTent: {
        const C c = Hue(static_cast<float>(v) / 4.0f + 0.05f, 0.5f, 0.95f);
        Shadow(p, Box(6, 6, W - 10, H - 10), 6, 6);
        Fill(p, Box(6, 6, W - 10, H - 10), [&](float x, float y) {
            // The centre of the box from 6 to W - 10. The product is positive in the upper left
            // and lower right quarters, so opposite panels share a brightness.
            const float cx = (W - 4) / 2, cy = (H - 4) / 2;
            const bool light = (x - cx) * (y - cy) > 0;
            return light ? c : Scale(c, 0.8f);
        });
        break;
    }
    case kTruck: {
        const C c = Hue(static_cast<float>(v) / 6.0f, 0.7f, 0.8f);
        Shadow(p, Box(8, 4, W - 12, H - 8), 5, 5);
        // The cab ends at 60 and the trailer starts at 66; the shadow was cast by one box over
        // both, so it shows in the gap.
        Fill(p, Box(8, 4, W - 12, 60), Scale(c, 0.8f));
        Fill(p, Box(8, 66, W - 12, H - 8), [&](float, float y) {
            return static_cast<int>(y) % 40 < 2 ? C{0.7f, 0.7f, 0.72f} : C{0.92f, 0.92f, 0.94f};
        });
        Fill(p, Box(W / 2 - 14, 90, W / 2 - 6, H - 30), c);
        break;
    }
    case kFlag: {
        const C c = Hue(static_cast<float>(v) / 4.0f, 0.9f, 0.9f);
        Fill(p, Box(10, 10, 38, 28), c);
        Fill(p, Circle(10, 10, 4), C{0.3f, 0.3f, 0.3f});
        break;
    }
    case kTower:
        Shadow(p, Box(16, 16, W - 24, H - 24), 10, 10);
        Fill(p, Box(16, 16, W - 24, H - 24), C{0.8f, 0.82f, 0.85f});
        Fill(p, Box(32, 32, W - 40, H - 40), C{0.3f, 0.45f, 0.6f});
        Fill(p, Circle(W / 2, H / 2, 8), C{0.9f, 0.2f, 0.2f});
        break;
    case kGantry: {
        // The start gantry seen from above: a post at each end just beyond the kerbs, a slim
        // beam between them and the five lamp pods over the middle of the road.
        const float mid = H / 2;
        Shadow(p, Box(2, mid - 5, W - 6, mid + 5), 4, 5);
        Fill(p, Box(2, mid - 5, W - 6, mid + 5), C{0.58f, 0.60f, 0.62f});
        Fill(p, Box(2, mid - 1, W - 6, mid + 1), C{0.42f, 0.43f, 0.45f});
        // Posts follow the beam so that they and their shadows lie over its ends; the lamp pods
        // come last and cover its middle.
        for (const float x : {2.0f, W - 22}) {
            Shadow(p, Box(x, 4, x + 16, H - 8), 4, 5);
            Fill(p, Box(x, 4, x + 16, H - 8), C{0.40f, 0.40f, 0.42f});
        }
        for (int i = -2; i <= 2; ++i) {
            // Pods are 16 wide at a pitch of 20, so they span W / 2 - 48 to W / 2 + 48 at any
            // gantry width.
            const float x = W / 2 + static_cast<float>(i) * 20;
            Fill(p, Box(x - 8, mid - 9, x + 8, mid + 9), C{0.12f, 0.12f, 0.13f});
            Fill(p, Circle(x, mid, 4.5f), C{0.85f, 0.12f, 0.10f});
        }
        break;
    }
    case kHelipad:
        Fill(p, Circle(W / 2, H / 2, W / 2 - 2), C{0.35f, 0.36f, 0.38f});
        Fill(p, Ring(W / 2, H / 2, W / 2 - 14, W / 2 - 8), C{0.95f, 0.95f, 0.95f});
        Fill(p, Box(W / 2 - 30, H / 2 - 36, W / 2 - 18, H / 2 + 36), C{0.95f, 0.95f, 0.95f});
        Fill(p, Box(W / 2 + 18, H / 2 - 36, W / 2 + 30, H / 2 + 36), C{0.95f, 0.95f, 0.95f});
        Fill(p, Box(W / 2 - 18, H / 2 - 5, W / 2 + 18, H / 2 + 5), C{0.95f, 0.95f, 0.95f});
        break;
    case kPond:
        Fill(
            p,
            [&](float x, float y) {
                // Scaled so that the ellipse, 4 pixels inside the tile, has radius 1. Fill uses
                // just the sign, so the factor 40 below does not move the shoreline.
                const float dx = (x - W / 2) / (W / 2 - 4), dy = (y - H / 2) / (H / 2 - 4);
                return (std::sqrt(dx * dx + dy * dy) - 1) * 40;
            },
            [&](float x, float y) {
                const float n = SmoothNoise(x / 12, y / 12, v + 3, 0);
                return C{0.16f + 0.05f * n, 0.36f + 0.08f * n, 0.55f + 0.1f * n};
            });
        break;
    case kRock:
        Shadow(p, Circle(W / 2, H / 2, W / 2 - 6), 4, 4);
        Fill(p, Circle(W / 2, H / 2, W / 2 - 6), [&](float x, float y) {
            const float n = Hash(static_cast<int>(x / 4), static_cast<int>(y / 4), v);
            return Scale(C{0.55f, 0.53f, 0.5f}, 0.8f + 0.35f * n);
        });
        break;
    case kFlowerBed:
        Fill(p, Box(2, 2, W - 2, H - 2), [&](float x, float y) {
            // About a quarter of the 3 x 3 cells exceed 0.75 and bloom. Their h then spans only a
            // quarter turn of hue, and v / 4 gives each of the four variants its own quarter.
            const float h = Hash(static_cast<int>(x / 3), static_cast<int>(y / 3), v + 9);
            if (h > 0.75f)
                return Hue(static_cast<float>(v) / 4.0f + h, 0.8f, 0.95f);
            return C{0.25f, 0.45f, 0.18f};
        });
        break;
    case kParkedCar: {
        const C c = Hue(static_cast<float>(v) / 6.0f + 0.02f, 0.7f, 0.8f);
        Shadow(p, Box(3, 3, W - 5, H - 5), 2, 2);
        Fill(p, Box(3, 3, W - 5, H - 5), c);
        Fill(p, Box(6, 12, W - 8, 20), C{0.2f, 0.25f, 0.3f});
        Fill(p, Box(6, H - 16, W - 8, H - 11), C{0.2f, 0.25f, 0.3f});
        break;
    }
    case kTyreStack:
        // Two by two: i % 2 picks the column and i / 2 the row, with centres at 14 and 34.
        for (int i = 0; i < 4; ++i)
            Fill(p, Ring(14 + static_cast<float>(i % 2) * 20, 14 + static_cast<float>(i / 2) * 20, 5, 11),
                 C{0.12f, 0.12f, 0.13f});
        break;
    case kHayBale:
        Shadow(p, Box(4, 4, W - 6, H - 6), 3, 3);
        Fill(p, Box(4, 4, W - 6, H - 6), [&](float x, float y) {
            const float n = Hash(static_cast<int>(x), static_cast<int>(y), v + 50);
            return Scale(C{0.86f, 0.74f, 0.38f}, 0.85f + 0.25f * n);
        });
        break;
    default:
        break;
    }
}

} // namespace

// The order of this table and its counts set the file numbers: trees take 001 to 027, bushes 028
// to 037. Inserting a kind or changing a count renumbers everything after it, so append at the end
// to keep existing names. Entries of one kind are contiguous and in variant order, so
// FirstObjectOfKind plus v finds variant v.
std::vector<ObjectSpec> ObjectSpecs() {
    struct K {
        int kind, count;
    };
    const K kinds[] = {{kTree, 27},    {kBush, 10},     {kTyreWall, 12},   {kTyreCorner, 4}, {kArmco, 4},
                       {kConcrete, 4}, {kFence, 4},     {kGrandstand, 15}, {kBuilding, 10},  {kMarshal, 4},
                       {kLight, 4},    {kAdvert, 8},    {kCone, 2},        {kTent, 4},       {kTruck, 6},
                       {kFlag, 4},     {kTower, 2},     {kGantry, 3},      {kHelipad, 1},    {kPond, 2},
                       {kRock, 4},     {kFlowerBed, 4}, {kParkedCar, 6},   {kTyreStack, 4},  {kHayBale, 5}};
    std::vector<ObjectSpec> out;
    for (const K &k : kinds)
        for (int v = 0; v < k.count; ++v) {
            ObjectSpec s;
            s.kind = k.kind;
            s.variant = v;
            switch (k.kind) {
            case kTree:
                // Sizes repeat after 13 variants but leaf colours after 3, so trees 0 and 13 share
                // 64 pixels and differ in colour.
                s.w = s.h = 64 + 8 * (v % 13);
                break;
            case kBush:
                s.w = s.h = 32 + 4 * v;
                break;
            case kTyreWall:
                // Tyre colours cycle with v % 4, so the eight long rows show each scheme twice and
                // the four short ones once.
                s.w = v < 8 ? 256 : 128;
                s.h = 32;
                break;
            case kTyreCorner:
                s.w = s.h = 128;
                break;
            case kArmco:
                s.w = 128 * (v + 1);
                s.h = 12;
                break;
            case kConcrete:
                s.w = 128 * (v + 1);
                s.h = 16;
                break;
            case kFence:
                s.w = 128 * (v + 1);
                s.h = 8;
                break;
            case kGrandstand: {
                const int lengths[5] = {256, 384, 512, 768, 1024};
                // Length goes by v % 5 and seat colour by v % 3, so the 15 variants cover each
                // pairing exactly once.
                s.w = lengths[v % 5];
                s.h = 128;
                break;
            }
            case kBuilding:
                s.w = 128 + 32 * (v % 5);
                s.h = 96 + 32 * (v % 3);
                break;
            case kMarshal:
            case kFlag:
            case kTyreStack:
                s.w = s.h = 48;
                break;
            case kLight:
                s.w = s.h = 32;
                break;
            case kAdvert:
                s.w = 256;
                s.h = 24;
                break;
            case kCone:
                s.w = s.h = 16;
                break;
            case kTent:
            case kTower:
                s.w = s.h = 128;
                break;
            case kTruck:
                s.w = 96;
                s.h = 256;
                break;
            case kGantry:
                // Across the road and its kerbs only, not the run-off beside it.
                s.w = 240 + 32 * v;
                s.h = 40;
                break;
            case kHelipad:
                s.w = s.h = 192;
                break;
            case kPond:
                s.w = 256;
                s.h = 192;
                break;
            case kRock:
                s.w = s.h = 48 + 16 * v;
                break;
            case kFlowerBed:
                s.w = 128;
                s.h = 64;
                break;
            case kParkedCar:
                s.w = 24;
                s.h = 48;
                break;
            case kHayBale:
                s.w = 64;
                s.h = 32;
                break;
            // A kind without a case keeps the 64 x 64 default of ObjectSpec.
            default:
                break;
            }
            char buf[32];
            // out does not hold this entry yet, hence the + 1 for numbering from 001.
            std::snprintf(buf, sizeof buf, "Object_%03d.png", static_cast<int>(out.size()) + 1);
            s.name = buf;
            out.push_back(s);
        }
    return out;
}

// Blends over whatever the picture already holds; a new Picture is fully transparent, which gives
// the sprite a clear background. An unknown kind leaves it untouched.
void DrawObject(const ObjectSpec &spec, Picture &picture) {
    Draw(spec, picture);
}

// Returns 0 when the kind is absent, the same as a match at the front, so check CountOfKind first
// if the kind might be missing or the list empty.
int FirstObjectOfKind(const std::vector<ObjectSpec> &specs, int kind) {
    for (size_t i = 0; i < specs.size(); ++i)
        if (specs[i].kind == kind)
            return static_cast<int>(i);
    return 0;
}

int CountOfKind(const std::vector<ObjectSpec> &specs, int kind) {
    int n = 0;
    for (const ObjectSpec &s : specs)
        n += s.kind == kind ? 1 : 0;
    return n;
}

} // namespace tiles
