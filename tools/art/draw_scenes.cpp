// Full-screen pictures: the splash, the front-end and casino backgrounds and the news board.
// All are laid out for 800 x 600 (the game stretches them to the display).
#include <cmath>
#include <cstdio>
#include <string>

#include "art_sets.h"
#include "text.h"

namespace art {

namespace {

// Paints full-screen backgrounds, casino tables and machines, and a news board from gradients,
// noise and vector shapes, and MakeScenes writes them out as JPEG or PNG. Track scenes turn a few
// control points into a dense polyline with CatmullRom, then hand that same line to Track for the
// road and to CarOnLine or PointAt for things placed along it by distance. Layers go from back to
// front, with darkening near the end of many scenes. W and H are the layout size, and Vignette and
// Darkened rely on it rather than on the canvas they are given.
constexpr int W = 800, H = 600;

// ---- Track drawing -------------------------------------------------------------------

std::vector<Vec2> CatmullRom(const std::vector<Vec2> &p, bool closed, int steps = 16) {
    // The curve passes through the control points. A closed line gives n * steps points without
    // repeating the first; an open one gives (n - 1) * steps + 1, so the 6 points of the splash
    // become 81. The input must not be empty, since n - 1 is unsigned and would wrap.
    std::vector<Vec2> out;
    size_t n = p.size();
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Each segment from p1 to p2 also needs a neighbour on either side. A closed line wraps
        // round, so with 8 points segment 0 takes point 7; an open line repeats its end point
        // instead.
        Vec2 p0 = p[closed ? (i + n - 1) % n : (i == 0 ? 0 : i - 1)];
        Vec2 p1 = p[i], p2 = p[(i + 1) % n];
        Vec2 p3 = p[closed ? (i + 2) % n : std::min(i + 2, n - 1)];
        // t stops short of 1 because the end of a segment is the start of the next. Duplicates are
        // avoided this way, and an open line has to add its last point afterwards.
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float c, float d) {
                // At t = 0 this gives b exactly. At t = 0.5 the weights are -1/16, 9/16, 9/16 and
                // -1/16, so the outer points bend the curve slightly and it can swing a little
                // outside the control points.
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    if (!closed)
        out.push_back(p.back());
    return out;
}

// Stretches of a polyline, alternately on and off, by distance along it.
std::vector<std::vector<Vec2>> Dashes(const std::vector<Vec2> &pts, float on, float off) {
    // Walks the line once and keeps the distance left in the current dash or gap across corners.
    // With on 8 and off 16, a first segment of 30 gives a dash from 0 to 8, a gap to 24, and a
    // dash that goes on into the next segment with 2 left. The points must not be empty, and the
    // lengths should be positive: with both at 0 the inner loop would not advance.
    std::vector<std::vector<Vec2>> out;
    bool drawing = true;
    float left = on;
    std::vector<Vec2> cur = {pts.front()};
    for (size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], b = pts[i];
        float len = std::hypot(b.x - a.x, b.y - a.y), t = 0;
        // left never drops below 0, so the loop is entered only when len is above 0 and the
        // division by len is sound. A dash that ends exactly on a corner is closed at the start of
        // the next segment of some length.
        while (len - t > left) {
            t += left;
            Vec2 q = {a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
            if (drawing) {
                cur.push_back(q);
                out.push_back(cur);
            }
            // Starts afresh at the switch point. During a gap this single point is not extended,
            // and it is replaced when the next dash begins.
            cur = {q};
            drawing = !drawing;
            left = drawing ? on : off;
        }
        left -= len - t;
        if (drawing)
            cur.push_back(b);
    }
    // The line may end inside a dash; the short rest is kept, but a lone point is dropped because
    // it has no length to stroke.
    if (drawing && cur.size() > 1)
        out.push_back(cur);
    return out;
}

// The polyline moved sideways by d (positive to the right of the direction of travel).
std::vector<Vec2> Offset(const std::vector<Vec2> &pts, float d, bool closed) {
    // The direction at a point is taken from its two neighbours, which rounds off the shift at
    // bends; the ends of an open line use the one neighbour they have. The result has as many
    // points as the input.
    std::vector<Vec2> out;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[(i == 0) ? (closed ? n - 1 : 0) : i - 1];
        Vec2 b = pts[(i + 1 == n) ? (closed ? 0 : n - 1) : i + 1];
        float dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        // Neighbours that coincide give no direction. Dividing by 1 then leaves the point
        // practically where it was instead of producing invalid numbers.
        if (l < 1e-4f)
            l = 1;
        // With y pointing down, (-dy, dx) is to the right of travel: going along +x, the point
        // (10, 5) with d = 3 becomes (10, 8).
        out.push_back({pts[i].x - dy / l * d, pts[i].y + dx / l * d});
    }
    return out;
}

// A point and heading (degrees) at distance d along a polyline.
Vec2 PointAt(const std::vector<Vec2> &pts, float d, float *heading) {
    // Uses up d segment by segment: with segments of 100 and 50, d = 120 skips the first and lands
    // at 20 / 50 = 0.4 of the second. A distance past the end is held at the last point, while a
    // negative one extends the first segment backwards.
    for (size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], b = pts[i];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        if (d <= len || i + 1 == pts.size()) {
            // A segment without length would divide by zero, so its start point is used.
            float t = len > 0 ? std::min(1.0f, d / len) : 0;
            if (heading)
                *heading = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        d -= len;
    }
    // Reached only with fewer than two points, in which case heading is left unset; an empty line
    // is not allowed.
    return pts.back();
}

void Grass(Canvas &c, int seed) {
    c.FillAll([seed](float x, float y) {
        // Mown stripes: the value flips every 46 pixels along x, and the share of y slants them.
        // Adding 1 to the quotient changes the stripe, adding 2 returns to the same one.
        float band = std::fmod((x + y * 0.6f) / 46.0f, 2.0f) < 1 ? 0.0f : 1.0f;
        float n = Fbm(x / 90, y / 90, 4, seed);
        Color g = Mix(Hex(0x3F7A2E), Hex(0x5C9A3C), 0.35f * band + 0.65f * n);
        return g;
    });
    c.Grain(0.12f, 0, seed + 1);
}

// Built from strokes of decreasing width over the same line, each covering the middle of the one
// before. For width 112 the sand is 158 wide, the shadow 122, the white band 112 and the tarmac
// 107, which leaves white edge lines of 2.5 pixels.
void Track(Canvas &c, const std::vector<Vec2> &line, float width, bool closed, int seed) {
    auto band = [&](float w) {
        Path p;
        p.Stroke(line, w, closed);
        return p;
    };
    // Run-off sand on the outside of everything, then kerbs, then the tarmac with white edges.
    Mask sand = Rasterize(band(width + 46), c.W(), c.H());
    c.FillMask(sand,
               [seed](float x, float y) { return Mix(Hex(0xD8C69A), Hex(0xC4AE7E), Fbm(x / 8, y / 8, 2, seed)); });
    c.Shadow(band(width + 10), 0, 3, 6, Color{0, 0, 0, 0.35f});
    // Kerbs: red and white blocks along both edges.
    for (float side : {-1.0f, 1.0f}) {
        // The kerb is 7 wide and centred 3 outside the edge, so it reaches 0.5 under the road; the
        // white band painted later covers that and no gap can show.
        std::vector<Vec2> edge = Offset(line, side * (width / 2 + 3), closed);
        Path white;
        white.Stroke(edge, 7, closed);
        c.Fill(white, Hex(0xF2F2F2));
        Path reds;
        // Red blocks of 8 with 16 between them, laid over the continuous white kerb. The dashes
        // are open pieces, so their strokes are not closed.
        for (const auto &d : Dashes(edge, 8, 16))
            reds.Stroke(d, 7);
        c.Fill(reds, Hex(0xD8322A));
    }
    c.Fill(band(width), Hex(0xF4F4F4));
    Mask tar = Rasterize(band(width - 5), c.W(), c.H());
    c.FillMask(
        tar, [seed](float x, float y) { return Mix(Hex(0x3A3F45), Hex(0x4A5058), Fbm(x / 40, y / 40, 3, seed + 5)); });
    // The mask keeps this stronger grain on the tarmac and off the kerbs and grass.
    c.Grain(0.22f, 0, seed + 9, &tar);
    // Rubber laid down on the racing line.
    Path rubber;
    rubber.Stroke(line, width * 0.32f, closed);
    // Blurred before it is filled, so the dark strip fades out towards the sides of the road
    // instead of ending in a line.
    c.FillMask(Blur(Rasterize(rubber, c.W(), c.H(), FillRule::Union, 20), 14), Color{0.08f, 0.08f, 0.09f, 0.28f});
}

// dist is measured along the line in pixels, and offset moves the car sideways, positive to the
// right of travel as in Offset.
void CarOnLine(Canvas &c, const std::vector<Vec2> &line, float dist, float offset, float scale, int team, bool b) {
    float h = 0;
    Vec2 p = PointAt(line, dist, &h);
    float r = h * kPi / 180;
    p.x += -std::sin(r) * offset;
    p.y += std::cos(r) * offset;
    // Scaling and turning happen around the car's own origin and the move comes last; turning
    // after the move would swing the car around the corner of the picture.
    DrawCar(c, Affine::Scale(scale, scale).Then(Affine::Rotate(h)).Then(Affine::Translate(p.x, p.y)), team, b, 0.5f);
}

// Darkness grows with the square of the distance, so the centre stays clear. With strength 0.5 the
// middle of the right edge has d = 400 / 496 = 0.81 and gets 0.33, while in the corners d is held
// at 1 and gets the full 0.5. The canvas should be W x H, since the centre is taken from those.
void Vignette(Canvas &c, float strength) {
    c.FillAll([&](float x, float y) {
        float dx = (x - W / 2.0f) / (W * 0.62f), dy = (y - H / 2.0f) / (H * 0.62f);
        float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        return Color{0, 0, 0, strength * d * d};
    });
}

// ---- Splash ---------------------------------------------------------------------------

Canvas Splash() {
    // Wide screens crop the top and bottom, tall ones the sides, so everything that matters
    // stays inside x 30..770, y 80..520. The game draws its own loading bar and words.
    Canvas c(W, H);
    Grass(c, 11);
    // The line begins and ends 140 to 160 pixels outside the picture, so the cut ends of the road
    // cannot be seen.
    std::vector<Vec2> line =
        CatmullRom({{-140, 520}, {120, 470}, {360, 410}, {560, 400}, {760, 360}, {960, 310}}, false);
    Track(c, line, 112, false, 12);
    // Spread out along the straight, each in its own lane: no car touches another.
    CarOnLine(c, line, 330, 22, 3.0f, 3, false);
    // The cars are 240 pixels apart along the line and change sides from one to the next.
    CarOnLine(c, line, 570, -22, 3.0f, 1, false);
    CarOnLine(c, line, 810, 18, 3.0f, 6, true);
    Vignette(c, 0.55f);
    // Clear dark ground above the track for the title and tagline.
    c.FillAll(
        Linear({0, 0}, {0, 340}, {{0, Hex(0x0B0E12, 0.88f)}, {0.7f, Hex(0x0B0E12, 0.6f)}, {1, Hex(0x0B0E12, 0)}}));

    const float size = 118;
    // Measured with the same face, size and spacing as the text drawn below; if they differ, the
    // title is no longer centred and the swoosh no longer fits it.
    TextBox tb = MeasureText("KORVANE", Face::BoldOblique, size, 2);
    const float left = (W - tb.width) / 2;
    const float base = 200;
    Path title = TextPath("KORVANE", Face::BoldOblique, size, left, base, 2);
    c.Shadow(title, 4, 7, 10, Color{0, 0, 0, 0.75f});
    // The two stops at 0.52 and 0.53 make an almost hard break, about y = 158 here, which gives
    // the letters a metallic look.
    c.Fill(title, Linear({0, base - size * 0.75f}, {0, base},
                         {{0, Hex(0xFFFFFF)}, {0.52f, Hex(0xE9EDF1)}, {0.53f, Hex(0xB8C2CD)}, {1, Hex(0xE2E8EE)}}));
    Path swoosh;
    // The upper edge runs to the right and the lower one comes back. The ends follow the measured
    // width, but the inner control points lie at fixed distances of 154 and 374 from the left,
    // chosen for a title of about this length.
    swoosh.MoveTo(left - 6, base + 24)
        .CubicTo(left + 154, base + 10, left + 374, base + 6, left + 6 + tb.width, base + 16)
        .LineTo(left + 14 + tb.width, base + 24);
    swoosh.CubicTo(left + 374, base + 18, left + 154, base + 24, left - 12, base + 36).Close();
    c.Shadow(swoosh, 2, 4, 6, Color{0, 0, 0, 0.6f});
    c.Fill(swoosh, Linear({left, 0}, {left + tb.width, 0}, {{0, Hex(0xE0342B)}, {1, Hex(0xF5B31B)}}));
    // The one tagline of the game, as on the launcher's logo.
    const char *tagline = "RACING CAREER";
    TextBox tt = MeasureText(tagline, Face::Bold, 22, 8);
    Path tag = TextPath(tagline, Face::Bold, 22, (W - tt.width) / 2, base + 78, 8);
    c.Shadow(tag, 1, 2, 3, Color{0, 0, 0, 0.8f});
    c.Fill(tag, Hex(0xF5B31B));
    return c;
}

// ---- Front-end backgrounds ------------------------------------------------------------

Canvas DefaultBg() {
    Canvas c(W, H);
    c.FillAll(Linear({0, 0}, {W, H}, {{0, Hex(0x2A3542)}, {0.6f, Hex(0x161C23)}, {1, Hex(0x0E1216)}}));
    // Carbon weave.
    c.FillAll([](float x, float y) {
        // Cells of 6 x 6 pixels, alternating like a chessboard between shading along x and along
        // y. The pixel (7, 2) is in cell (1, 0), an odd sum, so it is shaded along y. The opacity
        // rises from 0.025 at the cell's edge to 0.055 in its middle.
        int cx = int(x) / 6, cy = int(y) / 6;
        bool dir = (cx + cy) % 2 == 0;
        float f = dir ? std::fmod(x, 6.0f) / 6 : std::fmod(y, 6.0f) / 6;
        return Color{1, 1, 1, 0.025f + 0.03f * std::sin(f * kPi)};
    });
    // Speed streaks across the picture.
    for (int i = 0; i < 9; ++i) {
        float y = 90 + i * 52 + 18 * Hash01(i, 1, 3), len = 260 + 300 * Hash01(i, 2, 3);
        float x = -80 + 600 * Hash01(i, 3, 3);
        Path s;
        s.RoundRect(x, y, len, 3 + 4 * Hash01(i, 4, 3), 3);
        Path sk = s.Transformed(Affine::Skew(-0.35f));
        // The gradient starts and ends transparent and is strongest at 0.8, like a trail behind
        // something moving to the right. Streaks 0, 3 and 6 are red.
        c.FillMask(Blur(Rasterize(sk, W, H, FillRule::Union, 10), 3),
                   Linear({x, 0}, {x + len, 0},
                          {{0, Color{1, 1, 1, 0}},
                           {0.8f, i % 3 == 0 ? Hex(0xE0342B, 0.35f) : Color{1, 1, 1, 0.10f}},
                           {1, Color{1, 1, 1, 0}}}));
    }
    // A chequered flag fading in from the lower right corner.
    Path checks;
    // Squares with an even i + j are kept. The whole pattern is collected in one path before it is
    // turned, so that the squares stay lined up.
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 12; ++i)
            if ((i + j) % 2 == 0)
                checks.Rect(520 + i * 26.0f, 340 + j * 26.0f, 26, 26);
    Path wavy = checks.Transformed(Affine::Rotate(-12).Then(Affine::Translate(60, 10)));
    // Centred on the lower right corner and fading to nothing, so the flag has no visible outline
    // towards the middle.
    c.Fill(wavy, RadialXY({800, 600}, 380, 300, {{0, Color{1, 1, 1, 0.10f}}, {1, Color{1, 1, 1, 0}}}));
    Vignette(c, 0.5f);
    return c;
}

// Takes the canvas by value, paints on that copy and returns it. top and bottom are the opacities
// of the dark tint at the two edges; the vignette adds to them, so the corners end up darker
// still.
Canvas Darkened(Canvas c, float top, float bottom) {
    c.FillAll(Linear({0, 0}, {0, H}, {{0, Hex(0x0E1318, top)}, {1, Hex(0x0E1318, bottom)}}));
    Vignette(c, 0.45f);
    return c;
}

Canvas HomeBg() {
    Canvas c(W, H);
    Grass(c, 21);
    // The points go clockwise on the screen, so a positive offset along this loop means the inside
    // of the track and a negative one the outside.
    std::vector<Vec2> loop = CatmullRom(
        {{120, 140}, {400, 90}, {690, 150}, {720, 330}, {560, 470}, {300, 520}, {90, 420}, {60, 260}}, true, 24);
    Track(c, loop, 86, true, 22);
    // Start line.
    float h = 0;
    // Position and heading both come from the loop, so the start line stays square across the
    // track if the control points change.
    Vec2 s = PointAt(loop, 210, &h);
    Path start;
    // Two columns of eight blocks around the origin, 8 deep and 80 across, which fits within the
    // track width of 86. They are turned first and moved to the track afterwards.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 8; ++i)
            if ((i + j) % 2 == 0)
                start.Rect(-4 + 4.0f * j, -40 + 10.0f * i, 4, 10);
    c.Fill(start.Transformed(Affine::Rotate(h).Then(Affine::Translate(s.x, s.y))), Hex(0xF4F4F4));
    // These two are 50 pixels apart along the track and on opposite sides of its middle.
    CarOnLine(c, loop, 420, -14, 1.8f, 1, false);
    CarOnLine(c, loop, 470, 16, 1.8f, 8, true);
    CarOnLine(c, loop, 900, 0, 1.8f, 5, false);
    CarOnLine(c, loop, 1350, 10, 1.8f, 2, true);
    // Grandstand roofs along the top.
    for (int i = 0; i < 3; ++i) {
        Path roof;
        roof.RoundRect(220 + i * 140.0f, 14, 120, 30, 4);
        c.Shadow(roof, 4, 6, 6, Color{0, 0, 0, 0.45f});
        c.Fill(roof, Linear({0, 14}, {0, 44}, {{0, Hex(0xE8ECEF)}, {1, Hex(0xA9B2BC)}}));
        Path ribs;
        for (int r = 0; r < 10; ++r)
            ribs.Rect(226 + i * 140.0f + r * 11.5f, 16, 1.5f, 26);
        c.Fill(ribs, Color{0, 0, 0, 0.12f});
    }
    return Darkened(c, 0.35f, 0.55f);
}

Canvas TeamsBg() {
    Canvas c(W, H);
    // Pit lane from above: concrete, garages at the top, the fast lane and the pit wall below.
    c.FillAll([](float x, float y) { return Mix(Hex(0x8C9196), Hex(0x9FA4A9), Fbm(x / 60, y / 60, 3, 41)); });
    c.Grain(0.1f, 0, 42);
    Path garages;
    garages.Rect(0, 0, W, 230);
    c.Fill(garages, Hex(0x2A3038));
    for (int i = 0; i < 6; ++i) {
        // A bay of 124 and a wall of 8 repeat every 132 pixels; starting at 8, the sixth wall ends
        // exactly at 800.
        float x = 8 + i * 132.0f;
        // Steps of 5 through twelve teams give 1, 6, 11, 4, 9 and 2, a mixed row. As 5 and 12 have
        // no common factor, no team would repeat before the thirteenth bay.
        int team = 1 + (i * 5) % 12;
        Livery L = TeamLivery(team);
        Path bay;
        bay.Rect(x, 20, 124, 210);
        c.Fill(bay, Linear({0, 20}, {0, 230}, {{0, Hex(0x3A424C)}, {1, Hex(0x525B66)}}));
        Path floor;
        floor.Rect(x + 6, 150, 112, 80);
        c.Fill(floor, Darken(L.body, 0.35f));
        Path marks;
        marks.Rect(x + 6, 226, 112, 4).Rect(x + 6, 150, 4, 80).Rect(x + 114, 150, 4, 80);
        c.Fill(marks, L.stripe);
        Path wall;
        wall.Rect(x + 124, 0, 8, 230);
        c.Fill(wall, Hex(0x1A1F25));
        // The quarter turn comes before the move, so the car stands lengthways in the middle of
        // its bay at x + 62.
        DrawCar(c, Affine::Scale(2.2f, 2.2f).Then(Affine::Rotate(90)).Then(Affine::Translate(x + 62, 150)), team,
                i % 2 == 1);
        Path tyres;
        for (int t = 0; t < 3; ++t)
            tyres.Circle(x + 20, 44 + t * 15.0f, 7).Circle(x + 104, 44 + t * 15.0f, 7);
        c.Fill(tyres, Hex(0x17181A));
        // The rims use the same centres as the tyres and must follow them if they move. They are a
        // separate path because their colour changes from bay to bay.
        Path rims;
        for (int t = 0; t < 3; ++t)
            rims.Circle(x + 20, 44 + t * 15.0f, 3).Circle(x + 104, 44 + t * 15.0f, 3);
        c.Fill(rims, (i % 2) ? Hex(0xE5352B) : Hex(0xF2F2F2));
    }
    Path lane;
    lane.Rect(0, 330, W, 150);
    // One mask serves both the fill and the grain, so the roughness ends exactly at the edges of
    // the lane.
    Mask lm = Rasterize(lane, W, H);
    c.FillMask(lm, Hex(0x3A3F45));
    c.Grain(0.2f, 0, 43, &lm);
    Path lines;
    lines.Rect(0, 330, W, 4).Rect(0, 476, W, 4);
    c.Fill(lines, Hex(0xF2F2F2));
    Path dashes;
    for (int x = 0; x < W; x += 60)
        dashes.Rect(float(x), 403, 30, 3);
    c.Fill(dashes, Hex(0xF5B31B));
    // A straight line of two points is enough here. It begins at x = -100, so distance 620 puts
    // the car at x = 520.
    CarOnLine(c, {{-100, 400}, {900, 400}}, 620, 0, 2.0f, 4, false);
    Path pitwall;
    pitwall.Rect(0, 520, W, 26);
    c.Shadow(pitwall, 0, 5, 6, Color{0, 0, 0, 0.5f});
    c.Fill(pitwall, Linear({0, 520}, {0, 546}, {{0, Hex(0xF0F2F4)}, {1, Hex(0xB9C1C9)}}));
    Path signs;
    for (int x = 30; x < W; x += 150)
        signs.Rect(float(x), 526, 60, 14);
    c.Fill(signs, Hex(0xE0342B));
    return Darkened(c, 0.45f, 0.5f);
}

Canvas TracksBg() {
    // A circuit drawn as a blueprint: grid, the track, sectors and corner numbers.
    Canvas c(W, H);
    c.FillAll(RadialXY({400, 260}, 620, 480, {{0, Hex(0x1C3E66)}, {1, Hex(0x0A1830)}}));
    Path grid;
    // The limit is included so that the right edge gets a line too. Every fourth line, at
    // multiples of 100, is twice as thick.
    for (int x = 0; x <= W; x += 25)
        grid.Rect(float(x), 0, x % 100 == 0 ? 1.4f : 0.7f, H);
    for (int y = 0; y <= H; y += 25)
        grid.Rect(0, float(y), W, y % 100 == 0 ? 1.4f : 0.7f);
    c.Fill(grid, Color{0.6f, 0.8f, 1, 0.12f});
    // Kept separately from the smooth loop because the corner numbers below are placed from these
    // points.
    std::vector<Vec2> pts = {{150, 180}, {330, 120}, {470, 170}, {560, 110}, {690, 150}, {700, 280}, {600, 330},
                             {640, 440}, {520, 500}, {380, 450}, {300, 500}, {160, 470}, {110, 330}};
    std::vector<Vec2> loop = CatmullRom(pts, true, 24);
    Path glow;
    glow.Stroke(loop, 22, true);
    c.FillMask(Blur(Rasterize(glow, W, H, FillRule::Union, 20), 16), Hex(0x4FB3FF, 0.35f));
    Path outer;
    // 16 wide, with 9 painted over it further down: a pale edge of 3.5 remains on either side, and
    // the coloured strip of 4 fits inside the dark middle.
    outer.Stroke(loop, 16, true);
    c.Fill(outer, Hex(0xDDEEFF));
    Path inner;
    inner.Stroke(loop, 9, true);
    c.Fill(inner, Hex(0x0F2440));
    // Sector colours on the inner line.
    float total = 0;
    // Adds up the same segments that PointAt walks, so the sector limits below are distances
    // PointAt understands.
    for (size_t i = 1; i < loop.size(); ++i)
        total += std::hypot(loop[i].x - loop[i - 1].x, loop[i].y - loop[i - 1].y);
    const Color sectors[3] = {pal::kRed, pal::kSky, pal::kAmber};
    for (int s = 0; s < 3; ++s) {
        std::vector<Vec2> part;
        // Cuts out a third of the length as a polyline of its own, with a point every 4 pixels.
        // For a total of 1800 the second sector would run from 600 to 1200.
        for (float d = total * s / 3; d <= total * (s + 1) / 3; d += 4)
            part.push_back(PointAt(loop, d, nullptr));
        Path p;
        p.Stroke(part, 4);
        c.Fill(p, sectors[s]);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 p = pts[i];
        float dx = p.x - 400, dy = p.y - 300, l = std::hypot(dx, dy);
        // Moves the label 34 pixels away from the middle of the picture, clear of the track. The
        // corner at (700, 280) gets its disc at about (734, 278). A corner exactly at (400, 300)
        // would have no direction and divide by zero.
        Vec2 q = {p.x + dx / l * 34, p.y + dy / l * 34};
        Path disc;
        disc.Circle(q.x, q.y, 11);
        c.Fill(disc, Hex(0xDDEEFF, 0.9f));
        c.Fill(TextCentred(std::to_string(i + 1), Face::Bold, 11, q.x, q.y), Hex(0x0F2440));
    }
    Path compass;
    compass.Circle(730, 530, 30).Circle(730, 530, 28);
    c.Fill(compass, Color{0.85f, 0.93f, 1, 0.5f}, FillRule::EvenOdd);
    Path needle;
    needle.Polygon({{730, 500}, {736, 530}, {730, 560}, {724, 530}});
    c.Fill(needle, Color{0.85f, 0.93f, 1, 0.5f});
    c.Fill(TextCentred("N", Face::Bold, 12, 730, 488), Color{0.85f, 0.93f, 1, 0.6f});
    Vignette(c, 0.4f);
    return c;
}

Canvas FinancesBg() {
    Canvas c(W, H);
    c.FillAll(Linear({0, 0}, {W, H}, {{0, Hex(0x123B35)}, {1, Hex(0x081A1C)}}));
    Path grid;
    for (int y = 120; y < H; y += 60)
        grid.Rect(0, float(y), W, 1);
    c.Fill(grid, Color{1, 1, 1, 0.07f});
    // Bars and a rising line, like a season's earnings.
    Path bars;
    for (int i = 0; i < 14; ++i) {
        // The middle factor climbs from 0.35 for the first bar to 1 for the last, and the hash
        // varies the heights. For the last bar a hash of 0 gives 80 + 300 * 0.75 = 305 and a hash
        // of 1 gives 380.
        float h = 80 + 300 * (0.35f + 0.65f * float(i) / 13) * (0.75f + 0.25f * Hash01(i, 0, 7));
        // The extra 10 pushes the rounded lower corners below the picture, so the bars seem to
        // stand on its edge.
        bars.RoundRect(30 + i * 56.0f, H - h, 38, h + 10, 4);
    }
    c.Fill(bars, Linear({0, 150}, {0, H}, {{0, Hex(0x3FD08A, 0.22f)}, {1, Hex(0x3FD08A, 0.04f)}}));
    std::vector<Vec2> curve;
    for (int i = 0; i <= 40; ++i) {
        float x = i * 20.0f;
        // Falls from y = 470 to 170, which is a rise on the screen, with a sine wave on top scaled
        // by a hash so that the bumps are uneven. Forty steps of 20 reach the right edge at 800.
        curve.push_back({x, 470 - 300 * float(i) / 40 + 40 * std::sin(i * 0.7f) * Hash01(i, 2, 9)});
    }
    Path line;
    line.Stroke(curve, 4);
    c.FillMask(Blur(Rasterize(line, W, H, FillRule::Union, 12), 8), Hex(0x7CF0B0, 0.5f));
    c.Fill(line, Hex(0xB8FFD8, 0.8f));
    // Coins in the corner.
    for (int i = 0; i < 6; ++i) {
        // Goes 13 pixels up for each coin and paints the lowest first, so a later coin covers part
        // of the one under it. The hash shifts them sideways to make the pile untidy.
        float x = 660 + 22 * Hash01(i, 5, 9), y = 520 - i * 13.0f;
        Path coin;
        coin.Ellipse(x, y, 46, 14);
        c.Shadow(coin, 0, 4, 5, Color{0, 0, 0, 0.4f});
        c.Fill(coin, Linear({x - 46, 0}, {x + 46, 0}, {{0, Hex(0xC98B10)}, {0.5f, Hex(0xFFE07A)}, {1, Hex(0xB57A08)}}));
        Path rim;
        rim.Ellipse(x, y, 46, 14).Ellipse(x, y, 40, 11);
        c.Fill(rim, Hex(0xA06A05, 0.35f), FillRule::EvenOdd);
    }
    Vignette(c, 0.5f);
    return c;
}

// ---- Casino ------------------------------------------------------------------------

void Chip(Canvas &c, float x, float y, float r, const Color &col) {
    // Everything is sized from r, so the chip can be drawn at any size; the shadow alone keeps
    // fixed values.
    Path d;
    d.Circle(x, y, r);
    c.Shadow(d, 2, 4, 5, Color{0, 0, 0, 0.5f});
    c.Fill(d, col);
    Path notches;
    // Eight marks of 18 degrees, one every 45, in the outer ring between 0.72 r and r. The inner
    // disc at 0.55 r does not touch them.
    for (int i = 0; i < 8; ++i)
        notches.Arc(x, y, r * 0.72f, r, i * 45.0f, i * 45.0f + 18);
    c.Fill(notches, Hex(0xF4F4F4));
    Path inner;
    inner.Circle(x, y, r * 0.55f);
    c.Fill(inner, Lighten(col, 0.2f));
    Path ring;
    ring.Circle(x, y, r * 0.55f).Circle(x, y, r * 0.5f);
    c.Fill(ring, Hex(0xF4F4F4, 0.8f), FillRule::EvenOdd);
}

void Card(Canvas &c, float x, float y, float angle, const std::string &rank, bool red) {
    // The card is laid out from (0, 0) to (60, 84). Moving its middle to the origin first makes it
    // turn about its centre, and x and y then say where that centre lies.
    Affine m = Affine::Translate(-30, -42).Then(Affine::Rotate(angle)).Then(Affine::Translate(x, y));
    Path card;
    card.RoundRect(0, 0, 60, 84, 6);
    c.Shadow(card.Transformed(m), 3, 5, 6, Color{0, 0, 0, 0.5f});
    c.Fill(card.Transformed(m), Hex(0xFAFAF6));
    Color ink = red ? Hex(0xC8102E) : Hex(0x1A1A1A);
    c.Fill(TextCentred(rank, Face::Bold, 16, 12, 14).Transformed(m), ink);
    Path suit;
    // The flag picks the shape together with the ink: a heart for red, a spade for black.
    if (red) {
        suit.MoveTo(30, 58).CubicTo(14, 46, 16, 30, 30, 38).CubicTo(44, 30, 46, 46, 30, 58).Close();
    } else {
        suit.MoveTo(30, 28).CubicTo(46, 42, 42, 56, 32, 50).LineTo(35, 60).LineTo(25, 60).LineTo(28, 50);
        suit.CubicTo(18, 56, 14, 42, 30, 28).Close();
    }
    c.Fill(suit.Transformed(m), ink);
}

Canvas CasinoBg() {
    Canvas c(W, H);
    c.FillAll(RadialXY({400, 260}, 560, 440, {{0, Hex(0x7A1626)}, {0.6f, Hex(0x45101C)}, {1, Hex(0x1C060B)}}));
    // Velvet folds.
    c.FillAll([](float x, float) {
        // Across 800 pixels the sine completes 7 waves, so a fold is about 114 pixels wide. The
        // value is brought into 0 to 1 because it is used as opacity.
        float f = 0.5f + 0.5f * std::sin(x / 800 * kPi * 14);
        return Color{0, 0, 0, 0.18f * f};
    });
    c.Grain(0.12f, 3, 51);
    // Art-deco gold fans along the top.
    for (int i = 0; i < 5; ++i) {
        float cx = 80 + i * 160.0f;
        Path fan;
        // Thin half rings 12 apart, hanging from the top edge since 0 to 180 degrees is the lower
        // half here. The largest ends at y = 114, just above the gold band at 118.
        for (int r = 0; r < 7; ++r)
            fan.Arc(cx, 0, 40.0f + r * 12, 42.0f + r * 12, 0, 180);
        c.Fill(fan, Hex(0xD4A84A, 0.35f));
    }
    Path band;
    band.Rect(0, 118, W, 3).Rect(0, 126, W, 1.5f);
    c.Fill(band, Hex(0xD4A84A, 0.6f));
    // Spotlight and a spread of chips and cards in the lower corners.
    c.FillAll(Radial({400, 330}, 360, {{0, Color{1, 0.85f, 0.7f, 0.12f}}, {1, Color{1, 1, 1, 0}}}));
    // The cards are 50 apart and 60 wide, so the second one overlaps the first as in a hand.
    Card(c, 90, 500, -18, "A", false);
    Card(c, 140, 492, 6, "K", true);
    Chip(c, 230, 540, 26, Hex(0x1F4FD1));
    Chip(c, 560, 530, 26, Hex(0x0F5A3A));
    Chip(c, 610, 548, 26, Hex(0xD7261E));
    Chip(c, 700, 505, 30, Hex(0x1A1A1A));
    Card(c, 730, 430, 14, "7", true);
    Vignette(c, 0.5f);
    return c;
}

Canvas Felt(const Color &centre, const Color &edge, int seed) {
    Canvas c(W, H);
    c.FillAll(RadialXY({400, 300}, 560, 440, {{0, centre}, {1, edge}}));
    c.FillAll([seed](float x, float y) {
        float n = Fbm(x / 140, y / 140, 3, seed);
        return Color{0, 0, 0, 0.10f * n};
    });

    // Padded rail around the table.
    Path rail;
    // The full picture with a rounded hole, filled by the even-odd rule, leaves a frame. The
    // filling rule is needed again for the other pairs of outlines below.
    rail.Rect(0, 0, W, H).RoundRect(18, 18, W - 36, H - 36, 40);
    Mask rm = Rasterize(rail, W, H, FillRule::EvenOdd);
    c.FillMask(rm, Linear({0, 0}, {0, H}, {{0, Hex(0x5A3218)}, {1, Hex(0x2E180A)}}));
    c.Grain(0.2f, 4, seed + 2, &rm);
    Path inner;
    // A narrow ring just inside the rail, blurred to look like the shadow the rail casts on the
    // cloth. The blur also spreads outwards, and the gold trim is painted after it to stay bright.
    inner.RoundRect(18, 18, W - 36, H - 36, 40).RoundRect(24, 24, W - 48, H - 48, 36);
    c.FillMask(Blur(Rasterize(inner, W, H, FillRule::EvenOdd, 10), 6), Color{0, 0, 0, 0.45f});
    Path trim;
    // Lies 2 pixels outside the opening with a radius larger by 2, so the gold line keeps its
    // width round the corners.
    trim.RoundRect(16, 16, W - 32, H - 32, 42).RoundRect(18, 18, W - 36, H - 36, 40);
    c.Fill(trim, Hex(0xD4A84A, 0.8f), FillRule::EvenOdd);
    return c;
}

Canvas SlotMachine(float scale) {
    // Reel windows of the game at 800 x 600: x 256, 357 and 458, y 203, 86 x 192 each. The
    // casino's header bar (y 0-50) and navigation bar (y 550-600) lie over the picture, so the
    // lamps and the cabinet stay between them.
    int w = int(W * scale), h = int(H * scale);
    Canvas c(w, h);
    Affine m = Affine::Scale(scale, scale);
    auto P = [&](const Path &p) { return p.Transformed(m); };
    c.FillAll(Linear({0, 0}, {0, float(h)}, {{0, Hex(0x2A0E3A)}, {1, Hex(0x12061A)}}));
    // A frame of lamps round the machine; the cabinet hides the middle of its top and bottom.
    Path orange, yellow;
    for (int i = 0; i < 24; ++i) {
        // 24 lamps from 24 to 24 + 23 * 32.7 = 776.1, which lines up with the side column at 776.
        const float x = 24 + i * 32.7f;
        (i % 2 ? yellow : orange).Circle(x, 66, 4).Circle(x, 534, 4);
    }
    for (int i = 1; i < 14; ++i) {
        const float y = 66 + i * 36.0f;
        (i % 2 ? yellow : orange).Circle(24, y, 4).Circle(776, y, 4);
    }
    c.Fill(P(orange), Hex(0xFF7A3A));
    c.Fill(P(yellow), Hex(0xFFD84A));
    Path cabinet;
    cabinet.RoundRect(190, 56, 420, 488, 34);
    c.Shadow(P(cabinet), 0, 10 * scale, 18 * scale, Color{0, 0, 0, 0.7f});
    c.Fill(P(cabinet), Linear(m.Apply({190, 0}), m.Apply({610, 0}),
                              {{0, Hex(0x8E1220)}, {0.3f, Hex(0xE0342B)}, {0.7f, Hex(0xC21F2A)}, {1, Hex(0x6E0D18)}}));
    Path marquee;
    marquee.RoundRect(212, 72, 376, 96, 22);
    c.Fill(P(marquee), Linear(m.Apply({0, 72}), m.Apply({0, 168}), {{0, Hex(0x2A1840)}, {1, Hex(0x120820)}}));
    Path lightsRing;
    for (int i = 0; i < 16; ++i) {
        lightsRing.Circle(232 + i * 22.5f, 80, 3.2f).Circle(232 + i * 22.5f, 160, 3.2f);
    }
    c.Fill(P(lightsRing), Hex(0xFFE27A));
    Path word = TextCentred("JACKPOT", Face::BoldOblique, 42, 400, 112, 2);
    // With no offset the shadow surrounds the letters evenly, and in a bright colour it works as a
    // glow.
    c.Shadow(P(word), 0, 0, 8 * scale, Hex(0xFFB020, 0.9f));
    c.Fill(P(word), Linear(m.Apply({0, 94}), m.Apply({0, 132}), {{0, Hex(0xFFF6C8)}, {1, Hex(0xF5B31B)}}));
    c.Fill(P(TextCentred("KORVANE CASINO", Face::Bold, 12, 400, 145, 4)), Hex(0xE8ECF0));
    // The reel panel with three deep windows.
    Path panel;
    panel.RoundRect(236, 186, 328, 226, 16);
    c.Fill(P(panel), Linear(m.Apply({0, 186}), m.Apply({0, 412}), {{0, Hex(0xE8ECEF)}, {1, Hex(0x9AA4AE)}}));
    // The dark surround is 4 larger on each side than the reel, hence x - 4 and 94 x 200 around 86
    // x 192. The reel sizes have to agree with the windows named at the top of this function.
    for (float x : {256.0f, 357.0f, 458.0f}) {
        Path win;
        win.Rect(x - 4, 199, 94, 200);
        c.Fill(P(win), Hex(0x3A3F45));
        Path reel;
        reel.Rect(x, 203, 86, 192);
        c.Fill(P(reel), Linear(m.Apply({0, 203}), m.Apply({0, 395}),
                               {{0, Hex(0x8A8F96)}, {0.2f, Hex(0xF4F4F0)}, {0.8f, Hex(0xF4F4F0)}, {1, Hex(0x8A8F96)}}));
    }
    Path payline;
    // Centred at y = 299, the middle of the windows (203 + 192 / 2), and painted after the reels
    // to run across them.
    payline.Rect(244, 297, 312, 4);
    c.Fill(P(payline), Hex(0xE0342B, 0.85f));
    // Button deck and coin tray.
    Path deck;
    deck.RoundRect(222, 426, 356, 84, 14);
    c.Fill(P(deck), Linear(m.Apply({0, 426}), m.Apply({0, 510}), {{0, Hex(0x2A2F36)}, {1, Hex(0x14171B)}}));
    Path tray;
    tray.RoundRect(300, 516, 200, 20, 9);
    c.Fill(P(tray), Linear(m.Apply({0, 516}), m.Apply({0, 536}), {{0, Hex(0x15181C)}, {1, Hex(0x5A6470)}}));
    Path chromeEdge;
    // An outline of 6 units made from the cabinet's own shape and a smaller one, so it has to be
    // changed along with the cabinet.
    chromeEdge.RoundRect(190, 56, 420, 488, 34).RoundRect(196, 62, 408, 476, 30);
    c.Fill(P(chromeEdge), Linear(m.Apply({0, 56}), m.Apply({0, 544}), {{0, Hex(0xF4F6F8)}, {1, Hex(0x8A949E)}}),
           FillRule::EvenOdd);
    // The lever at the right.
    Path arm;
    arm.RoundRect(618, 250, 14, 170, 7);
    c.Fill(P(arm), Linear(m.Apply({618, 0}), m.Apply({632, 0}), {{0, Hex(0xF4F6F8)}, {1, Hex(0x8A949E)}}));
    Path knob;
    // Painted after the arm, whose top end at y = 250 it covers.
    knob.Circle(625, 244, 17);
    c.Fill(P(knob), Radial(m.Apply({619, 238}), 22 * scale, {{0, Hex(0xFF8A7A)}, {1, Hex(0xB3141C)}}));
    return c;
}

Canvas News() {
    // The board has its own size, so the layout here uses NW and NH and not the full-screen W and
    // H.
    const int NW = 780, NH = 460;
    Canvas c(NW, NH);
    Path board;
    board.RoundRect(2, 2, NW - 4, NH - 6, 14);
    c.Shadow(board, 0, 3, 6, Color{0, 0, 0, 0.55f});
    c.Fill(board, Linear({0, 0}, {0, float(NH)}, {{0, Hex(0x1E2630, 0.95f)}, {1, Hex(0x11161C, 0.95f)}}));
    Path head;
    // The rectangle squares off the lower corners of the rounded shape; both end at y = 66, so the
    // header is rounded at the top only.
    head.RoundRect(2, 2, NW - 4, 64, 14).Rect(2, 40, NW - 4, 26);
    c.Fill(head, Linear({0, 2}, {0, 66}, {{0, Hex(0xE0342B)}, {1, Hex(0xA8201A)}}));
    Path title = TextPath("KORVANE", Face::BoldOblique, 34, 22, 48, 1);
    c.Fill(title, Hex(0xFFFFFF));
    TextBox tb = MeasureText("KORVANE", Face::BoldOblique, 34, 1);
    // Starts 12 pixels after the title: its left edge of 22 plus the measured width plus 12 makes
    // 34 + width. The measurement must use the same font settings as the title.
    c.Fill(TextPath("RACING NEWS", Face::Bold, 20, 34 + tb.width, 46, 3), Hex(0xFFE2A0));
    Path checks;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 10; ++i)
            if ((i + j) % 2 == 0)
                checks.Rect(NW - 14 - 11.0f * (10 - i), 12 + 11.0f * j, 11, 11);
    c.Fill(checks, Color{1, 1, 1, 0.85f});
    Path rule;
    rule.Rect(20, 72, NW - 40, 2).Rect(20, 130, NW - 40, 1);
    c.Fill(rule, Color{1, 1, 1, 0.18f});
    Path stripe;
    stripe.Rect(2, NH - 28, NW - 4, 3);
    c.Fill(stripe, Hex(0xF5B31B, 0.8f));
    return c;
}

} // namespace

// The pictures do not depend on one another, so their order is free. The two felts and the two
// machines come from one function each, called with different colours and seeds or a different
// scale.
void MakeScenes(const Out &out) {
    std::printf("scenes\n");
    out.Jpeg(Splash(), "Inc/Splash1.jpg");
    out.Jpeg(DefaultBg(), "Inc/bg.jpg");
    const std::string B = "Media/Backgrounds/";
    out.Jpeg(HomeBg(), B + "bg_home.jpg");
    out.Jpeg(TeamsBg(), B + "bg_teams.jpg");
    out.Jpeg(TracksBg(), B + "bg_tracks.jpg");
    out.Jpeg(FinancesBg(), B + "bg_finances.jpg");
    out.Jpeg(CasinoBg(), B + "bg_casino.jpg");
    out.Png(Felt(Hex(0x1F8A4C), Hex(0x0B4524), 61), B + "bg_felt.png", true);
    out.Png(Felt(Hex(0x1F5FA8), Hex(0x0B2A57), 71), B + "bg_feltblue.png", true);
    out.Png(SlotMachine(1.0f), B + "bg_machine.png", true);
    out.Png(SlotMachine(0.5f), B + "bg_minimachine.png", true);
    out.Png(News(), "Media/Interface/News.png");
}

} // namespace art
