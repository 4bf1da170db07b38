/*
 * Drawing helpers shared by the picture generators: a smooth closed outline, a wheel and a
 * backdrop. They keep no state; the painters draw straight onto the caller's canvas, so the
 * backdrop, which covers all of it, has to come first.
 */
#include "career_data.h"

namespace career_data {

using art::Vec2;

art::Path SmoothClosed(const std::vector<Vec2> &p, float tension) {
    art::Path path;
    const size_t n = p.size();
    if (n < 3) {
        return path;
    }
    path.MoveTo(p[0].x, p[0].y);
    const float k = tension / 3.0f;
    // Indices wrap, so the last point curves back into the first. The handles at a point follow
    // the line between its neighbours, which keeps joints smooth; tension 0 gives straight sides.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 &p0 = p[(i + n - 1) % n];
        const Vec2 &p1 = p[i];
        const Vec2 &p2 = p[(i + 1) % n];
        const Vec2 &p3 = p[(i + 2) % n];
        path.CubicTo(p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                     p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    path.Close();
    return path;
}

void DrawWheel(art::Canvas &c, float cx, float cy, float r, const art::Color &rim) {
    using art::Hex;
    c.Fill(art::Path().Circle(cx, cy, r),
           art::Radial({cx, cy - r * 0.3f}, r, {{0.0f, Hex(0x3A3A3A)}, {1.0f, Hex(0x0E0E0E)}}));
    c.Fill(art::Path().Circle(cx, cy, r * 0.62f),
           art::Linear({cx, cy - r}, {cx, cy + r}, {{0.0f, art::Lighten(rim, 0.5f)}, {1.0f, art::Darken(rim, 0.35f)}}));
    // Five spokes, cut out as dark gaps between them.
    for (int s = 0; s < 5; ++s) {
        art::Path gap;
        // Each gap covers 36 of every 72 degrees, which leaves spokes of equal width.
        gap.Arc(cx, cy, r * 0.22f, r * 0.55f, s * 72.0f + 12.0f, s * 72.0f + 48.0f);
        c.Fill(gap, Hex(0x2A2A2A, 0.85f));
    }
    c.Fill(art::Path().Circle(cx, cy, r * 0.16f), art::Darken(rim, 0.2f));
}

void DrawBackdrop(art::Canvas &c, unsigned skyTop, unsigned skyBottom, unsigned ground, float horizon) {
    const float h = static_cast<float>(c.H());
    const float w = static_cast<float>(c.W());
    const float y = h * horizon;
    // One extra pixel runs under the ground so no seam shows at a fractional horizon.
    c.Fill(art::Path().Rect(0, 0, w, y + 1),
           art::Linear({0, 0}, {0, y}, {{0.0f, art::Hex(skyTop)}, {1.0f, art::Hex(skyBottom)}}));
    c.Fill(art::Path().Rect(0, y, w, h - y),
           art::Linear({0, y}, {0, h},
                       {{0.0f, art::Lighten(art::Hex(ground), 0.15f)}, {1.0f, art::Darken(art::Hex(ground), 0.25f)}}));
}

} // namespace career_data
