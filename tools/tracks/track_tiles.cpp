/*
 * Turns a tile spec into two images: a shaded picture and a flat pattern of surface classes.
 * MakeShape prepares the road and pit lines once; Classify then finds the nearest point on them
 * for a position and picks the surface from the distance, the side and the length along the line.
 * SurfaceColour lets Paint lay markings first and otherwise shades the surface itself. RunoffAt
 * uses the same width calculation without drawing, so its answers agree with the picture.
 */
#include "track_tiles.h"

#include <algorithm>
#include <cmath>

#include "track/tile_geometry.h"

namespace tiles {

namespace {

enum class Surf { Blank, Tarmac, Kerb, Gravel, RunoffTarmac, Pit, Apron, Wall, Building };

// The defaults stand for "no line": the huge distance fails the width tests in Classify, and line
// = -1 makes KerbAt and RunoffWidth return early.
struct Hit {
    float d = 1e9f;
    float s = 0;   // length along the line to the nearest point
    int side = 0;  // +1 right of the line, -1 left (screen coordinates, y down)
    int line = -1; // which line of the list
    size_t seg = 0;
};

// A line with what the shading asks of it again and again: its length and which way it bends.
struct Prepared {
    Line line;
    float length = 0;
    std::vector<int> bend; // per segment: +1 bending right, -1 left, 0 straight
};

Prepared Prepare(const Line &line) {
    Prepared p;
    p.line = line;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        p.length += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
    const size_t n = line.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Compares the direction over the five segments ending with this one to that over the five
        // starting with it, shortened at the line's ends. Neighbouring segments alone differ too
        // little: the wide bend turns 0.94 degrees per step, a sine of 0.016 and below the 0.02
        // threshold, while this window sees four steps, a sine of about 0.065.
        const size_t a = i >= 4 ? i - 4 : 0, b = std::min(n - 1, i + 5);
        const size_t m = std::min(n - 1, i + 1);
        const float ax = line[m].x - line[a].x, ay = line[m].y - line[a].y;
        const float bx = line[b].x - line[i].x, by = line[b].y - line[i].y;
        const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // The normalised cross product is the sine of the turn. With y pointing down, a positive
        // value is a turn to the right.
        const float cross = (la > 0 && lb > 0) ? (ax * by - ay * bx) / (la * lb) : 0;
        p.bend.push_back(cross > 0.02f ? 1 : cross < -0.02f ? -1 : 0);
    }
    return p;
}

std::vector<Prepared> PrepareAll(const std::vector<Line> &lines) {
    std::vector<Prepared> out;
    for (const Line &l : lines)
        out.push_back(Prepare(l));
    return out;
}

// A line's ends lie past the tile's edge, and the line runs on straight beyond them: where it
// leaves through a side at 45 degrees, a rounded end would leave the corners of the road's
// width short of that side, and the next tile's road would meet it with a step in each edge.
Hit Nearest(const Line &line, float px, float py) {
    Hit best;
    float run = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const V2 a = line[i], b = line[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len2 = dx * dx + dy * dy;
        const float len = std::sqrt(len2);
        float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
        // Only the first segment is open backwards and only the last one forwards; the others are
        // clamped to their own ends. A line of two points is both first and last, so it acts as an
        // endless straight.
        const float lo = i == 0 ? -1e9f : 0.0f, hi = i + 2 == line.size() ? 1e9f : 1.0f;
        t = std::clamp(t, lo, hi);
        const float qx = a.x + t * dx, qy = a.y + t * dy;
        const float d = std::hypot(px - qx, py - qy);
        if (d < best.d) {
            // On a tie the earlier segment wins.
            best.d = d;
            // On the open first segment t can be negative, so s can be below 0, and past the last
            // point it exceeds the line's length.
            best.s = run + t * len;
            best.side = (dx * (py - a.y) - dy * (px - a.x)) >= 0 ? 1 : -1;
            best.seg = i;
        }
        run += len;
    }
    return best;
}

Hit NearestOf(const std::vector<Prepared> &lines, float px, float py) {
    Hit best;
    for (size_t i = 0; i < lines.size(); ++i) {
        Hit h = Nearest(lines[i].line, px, py);
        h.line = static_cast<int>(i);
        if (h.d < best.d)
            best = h;
    }
    return best;
}

// Holds a reference to the spec, so the spec must outlive the shape.
struct Shape {
    const TrackTileSpec &spec;
    std::vector<Prepared> road, pit;
    int overall = 0; // the bend of the whole first road line: +1 right, -1 left
};

Shape MakeShape(const TrackTileSpec &spec) {
    Shape sh{spec, PrepareAll(spec.road), PrepareAll(spec.pit), 0};
    int sum = 0;
    if (!sh.road.empty())
        for (int b : sh.road.front().bend)
            sum += b;
    // Used where a segment itself counts as straight. If right and left segments balance, it stays
    // 0 and such segments get no run-off.
    sh.overall = sum > 0 ? 1 : sum < 0 ? -1 : 0;
    return sh;
}

// 0 at the piece's ends, 1 in its middle: run-off and kerbs grow into the bend and fade out
// before the next piece, so neighbours join on plain road.
float Taper(const Prepared &p, float s) {
    // The lines of the scheme tiles overrun each end by 20 units, so u is 0 at the tile's entry
    // edge and 1 at its exit edge. The squared sine also starts and ends with no slope, so the
    // outline swells without a corner.
    const float u = std::clamp((s - 20.0f) / std::max(1.0f, p.length - 40.0f), 0.0f, 1.0f);
    const float k = std::sin(kPi * u);
    return k * k;
}

// The run-off width beyond the kerb on the given side of the nearest road line.
float RunoffWidth(const Shape &sh, const Hit &h, int side) {
    if (sh.spec.runoff == Runoff::None || h.line < 0)
        return 0;
    const Prepared &p = sh.road[static_cast<size_t>(h.line)];
    int bend = h.seg < p.bend.size() ? p.bend[h.seg] : 0;
    if (bend == 0)
        bend = sh.overall;
    // The outside of a right-hand bend is on the left.
    if (bend == 0 || side != -bend)
        return 0;
    // In the middle of the bend the width is the full bulge, for example 170 units on the wide
    // bend, and only on the outer side.
    return sh.spec.bulge * Taper(p, h.s);
}

bool KerbAt(const Shape &sh, const Hit &h) {
    if (!sh.spec.kerbs || h.line < 0)
        return false;
    if (sh.spec.piece == Piece::None)
        return true;
    // The squared sine passes 0.08 about 9 percent into the piece, so kerbs start and stop a
    // little inside the tile's edges.
    return Taper(sh.road[static_cast<size_t>(h.line)], h.s) > 0.08f;
}

struct Sample {
    Surf surf = Surf::Blank;
    Hit road;
    Hit pit;
};

// The order of the tests is the order of layers: road over pit lane, pit lane over kerb, kerb over
// run-off. Where the pit entry joins the road, the road's surface therefore wins.
Sample Classify(const Shape &sh, float x, float y) {
    const TrackTileSpec &spec = sh.spec;
    Sample s;
    s.road = NearestOf(sh.road, x, y);
    s.pit = NearestOf(sh.pit, x, y);
    // These tiles are laid out by y alone, so they need no lines. The lane from 100 to 200 has its
    // middle at y = 150, where the pit entry and exit curves end and begin. Bands not named here
    // stay blank.
    if (spec.decor == 3 || spec.decor == 4) {
        // Garages and pit straights: buildings at the top, the apron, the lane, then the pit wall.
        if (spec.decor == 3 && y < 26)
            s.surf = Surf::Building;
        else if (spec.decor == 3 && y < 100)
            s.surf = Surf::Apron;
        else if (y >= 100 && y < 200)
            s.surf = Surf::Pit;
        else if (y >= 204 && y < 214)
            s.surf = Surf::Wall;
        return s;
    }
    if (s.road.d <= kRoadHalf) {
        s.surf = Surf::Tarmac;
        return s;
    }
    if (s.pit.d <= kPitHalf) {
        s.surf = Surf::Pit;
        return s;
    }
    if (s.road.d <= kRoadHalf + kKerb && KerbAt(sh, s.road)) {
        s.surf = Surf::Kerb;
        return s;
    }
    const float w = RunoffWidth(sh, s.road, s.road.side);
    if (w > 0 && s.road.d <= kRoadHalf + kKerb + w)
        s.surf = spec.runoff == Runoff::Gravel ? Surf::Gravel : Surf::RunoffTarmac;
    return s;
}

// Surfaces are merged into classes: run-off tarmac counts as road and the apron as pit lane, while
// walls, buildings and blank ground are all black.
Rgba PatternColour(Surf s) {
    switch (s) {
    case Surf::Tarmac:
    case Surf::RunoffTarmac:
        return {128, 128, 128, 255};
    case Surf::Kerb:
        return {255, 0, 0, 255};
    case Surf::Gravel:
        return {255, 255, 0, 255};
    case Surf::Pit:
    case Surf::Apron:
        return {0, 0, 255, 255};
    default:
        return {0, 0, 0, 255};
    }
}

struct Col {
    float r, g, b, a;
};

Col Grey(float v, float a = 1.0f) {
    return {v / 255.0f, v / 255.0f, v / 255.0f, a};
}
Col FromRgba(const Rgba &c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Col TarmacColour(const TrackTileSpec &spec, float x, float y, float base) {
    const float grain = Hash(static_cast<int>(x * 2), static_cast<int>(y * 2), 7) * 10.0f - 5.0f;
    // The noise is sampled every 32 units, which makes 8 steps per cell; the last argument is that
    // count across the whole tile.
    const float blotch = SmoothNoise(x / 32.0f, y / 32.0f, 11, 8 * spec.cells) * 8.0f - 4.0f;
    const float v = base + (spec.noContact ? 6.0f : 0.0f) + grain + blotch;
    return {v / 255.0f, v / 255.0f, (v + 4) / 255.0f, 1.0f};
}

// Painted marks over the tarmac: edge lines, the start line, grid boxes, pit-lane lines.
bool Paint(const Shape &sh, const Sample &s, float x, float y, Col &out) {
    const TrackTileSpec &spec = sh.spec;
    if (s.surf == Surf::Tarmac) {
        // The white edge line is left out wherever a kerb borders the road.
        if (!KerbAt(sh, s.road) && s.road.d >= 70 && s.road.d <= 75) {
            out = Grey(232);
            return true;
        }
        if (spec.decor == 1 && x >= 112 && x < 144) {
            // Four columns of 8-unit squares: at y = 0, x = 112 gives an even sum and a light
            // square, x = 120 an odd one and a dark square.
            const int cx = static_cast<int>((x - 112) / 8), cy = static_cast<int>(y / 8);
            out = ((cx + cy) % 2) ? Grey(20) : Grey(240);
            return true;
        }
        if (spec.decor == 2) {
            for (const tilegeo::Spot &sl : tilegeo::kGridSlots) {
                const float fx = x - static_cast<float>(sl.x), fy = y - static_cast<float>(sl.y);
                // A bar across the front of the slot, then a shorter arm running back from its
                // left end as the driver sees it.
                if (fx >= 24 && fx < 29 && std::fabs(fy) <= 20) {
                    out = Grey(238);
                    return true;
                }
                if (fy >= -20 && fy < -17 && fx >= 10 && fx < 29) {
                    out = Grey(238);
                    return true;
                }
            }
        }
        if (spec.decor == 5) {
            const float wob = std::sin(x / 40.0f) * 6.0f;
            if (std::fabs(y - 112 - wob) < 4 || std::fabs(y - 146 - wob) < 4) {
                const Col t = TarmacColour(spec, x, y, 70);
                out = {t.r * 0.55f, t.g * 0.55f, t.b * 0.55f, 1};
                return true;
            }
        }
    }
    if (s.surf == Surf::Pit || s.surf == Surf::Apron) {
        if (spec.decor == 3 || spec.decor == 4) {
            if ((y >= 100 && y < 104) || (y >= 196 && y < 200)) {
                out = {0.93f, 0.80f, 0.15f, 1};
                return true;
            }
        } else if (s.pit.d >= kPitHalf - 5) {
            // On curved pit lanes the yellow line follows the outermost 5 units of the lane's
            // width; on the straight tiles above it is fixed by y.
            out = {0.93f, 0.80f, 0.15f, 1};
            return true;
        }
        if (spec.decor == 3) {
            for (const tilegeo::Spot &bay : tilegeo::kBaySpots)
                if (y >= 36 && y < 88 &&
                    (std::fabs(x - static_cast<float>(bay.x)) >= 22 && std::fabs(x - static_cast<float>(bay.x)) < 25)) {
                    out = Grey(236);
                    return true;
                }
        }
    }
    return false;
}

Col SurfaceColour(const Shape &sh, const Sample &s, float x, float y) {
    const TrackTileSpec &spec = sh.spec;
    Col c{0, 0, 0, 0};
    if (Paint(sh, s, x, y, c))
        return c;
    switch (s.surf) {
    case Surf::Tarmac:
        return TarmacColour(spec, x, y, 78);
    case Surf::RunoffTarmac: {
        const Col t = TarmacColour(spec, x, y, 96);
        // Stripes are measured along the road, so they follow the bend and change every 24 units.
        const bool stripe = static_cast<int>(s.road.s / 24.0f) % 2 == 0;
        return stripe ? Col{t.r * 0.8f, t.g * 1.05f, t.b * 0.9f, 1} : t;
    }
    case Surf::Kerb: {
        // Blocks alternate every 20 units of road length. Rounding down keeps them even below s =
        // 0, where a plain cast would make block 0 twice as long.
        const bool alt = static_cast<int>(std::floor(s.road.s / 20.0f)) % 2 == 0;
        Col k = FromRgba(alt ? spec.kerb.a : spec.kerb.b);
        const float edge = (s.road.d - kRoadHalf) / kKerb;
        // Darkest at both edges of the kerb, 0.88, and full brightness in its middle, which makes
        // it look rounded.
        const float shade = 0.88f + 0.12f * std::sin(edge * kPi);
        return {k.r * shade, k.g * shade, k.b * shade, 1};
    }
    case Surf::Gravel: {
        const float n = Hash(static_cast<int>(x * 1.7f), static_cast<int>(y * 1.7f), 3);
        const float v = 0.85f + 0.2f * n;
        return {0.84f * v, 0.74f * v, 0.55f * v, 1};
    }
    case Surf::Pit:
    case Surf::Apron:
        return TarmacColour(spec, x, y, s.surf == Surf::Apron ? 92 : 84);
    case Surf::Wall: {
        const float v = (y < 206 || y >= 212) ? 120.0f : 196.0f + Hash(static_cast<int>(x), 1, 5) * 10.0f;
        return Grey(v);
    }
    case Surf::Building: {
        const int bay = static_cast<int>(x) / 128;
        const int teams[2] = {spec.team, spec.team + 1};
        // 37 leaves 1 when divided by 12, so teams 1 to 12 get twelve different hues and team 13
        // repeats that of team 1.
        const float hue = static_cast<float>(teams[bay % 2] * 37 % 12) / 12.0f;
        if (y >= 18) {
            // Garage doors in the team's colour.
            const float r = 0.5f + 0.45f * std::cos(2 * kPi * hue);
            const float g = 0.5f + 0.45f * std::cos(2 * kPi * (hue - 0.33f));
            const float b = 0.5f + 0.45f * std::cos(2 * kPi * (hue - 0.66f));
            const bool frame = static_cast<int>(x) % 64 < 4;
            return frame ? Grey(60) : Col{r, g, b, 1};
        }
        const float v = 160 + (static_cast<int>(x) % 16 < 2 ? -30.0f : 0.0f) + Hash(static_cast<int>(x), 9, 2) * 6;
        return Grey(v);
    }
    default:
        // Blank ground keeps alpha 0, so the ground below shows through.
        return c;
    }
}

} // namespace

// Angles are in degrees. As y points down, -90 is the top of the circle and rising angles run
// clockwise on screen. It returns steps + 1 points including both ends, so steps must be above 0.
Line Arc(float cx, float cy, float r, float a0, float a1, int steps) {
    Line l;
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        l.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return l;
}

// Passes exactly through p0 and p3, leaving towards p1 and arriving from the direction of p2; p1
// and p2 are normally not on the curve.
Line Bezier(V2 p0, V2 p1, V2 p2, V2 p3, int steps) {
    Line l;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        l.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
    return l;
}

// The point is in the tile's own unrotated units, and left and right are as seen when driving
// along the line. Without a road line both come back 0. Each call prepares the lines afresh.
void RunoffAt(const TrackTileSpec &spec, float x, float y, float &left, float &right) {
    const Shape sh = MakeShape(spec);
    const Hit h = NearestOf(sh.road, x, y);
    left = RunoffWidth(sh, h, -1);
    right = RunoffWidth(sh, h, 1);
}

// Both images are written over the full square of 256 units per cell, so they must be at least
// that large: 512 by 512 for a two-cell piece.
void DrawTrackTile(const TrackTileSpec &spec, Picture &picture, Picture &pattern) {
    const Shape sh = MakeShape(spec);
    const int size = 256 * spec.cells;
    constexpr int kSub = 3;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Sample centre = Classify(sh, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Taken from the pixel's centre alone, so the pattern has hard edges and never a mixed
            // colour between two classes.
            pattern.At(x, y) = PatternColour(centre.surf);
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub;
                    const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub;
                    const Sample s = Classify(sh, fx, fy);
                    const Col c = SurfaceColour(sh, s, fx, fy);
                    // Colours are weighted by alpha so that blank samples do not darken the edge.
                    // With 3 of 9 samples covered, a is 3, the colour is the mean of those three
                    // and the alpha comes out as 85.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            Rgba &o = picture.At(x, y);
            // Fully blank pixels would divide by zero, so their colour is left as it was and only
            // the alpha is written.
            if (a > 0) {
                o.r = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255));
                o.g = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255));
                o.b = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255));
            }
            o.a = static_cast<uint8_t>(std::lround(a / (kSub * kSub) * 255));
        }
}

} // namespace tiles
