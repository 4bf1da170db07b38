// The GUI skin: nine-slice frames in greys that the game tints with the dark launcher palette
// at run time (white becomes the tint, darker greys darker shades of it), pointers and the
// picture buttons of the front end. Frames carry a rim lighter than their face, so a panel,
// a button or a field stands apart from the dark ground behind it; fields are wells darker
// than buttons.
//
// Nine-slice pictures are cut into 10-pixel tiles, and some of them (combobox, menu) also
// into 5-pixel tiles from their top-left 15 x 15 pixels. So every frame keeps its rounding
// and border inside the outer 4 pixels, and its edges and centre change only across the
// direction in which they are stretched.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "art_sets.h"
#include "text.h"

namespace art {

namespace {

// A frame filling the whole picture: outline, fill gradient from top to bottom, inner light.
Canvas Frame(int size, float radius, Color border, Color top, Color bottom, float lightAlpha) {
    // Shapes are written in picture pixels and carried to the drawing canvas by m. Gradient end
    // points must go through m.Apply as well, or the colours would not line up with the
    // transformed path.
    return Supersampled(size, size, 4, [&](Canvas &c, const Affine &m, float) {
        float s = float(size);
        Path outer;
        outer.RoundRect(0, 0, s, s, radius);
        // There is no stroke here: the border colour fills the whole shape and the face then
        // covers all but a 1-pixel ring. The face's corner radius is one less, 4 inside 5 for a
        // button, so the ring keeps its width round the corners.
        c.Fill(outer.Transformed(m), border);
        Path inner;
        inner.RoundRect(1, 1, s - 2, s - 2, radius - 1);
        c.Fill(inner.Transformed(m), Linear(m.Apply({0, 1}), m.Apply({0, s - 1}), {{0, top}, {1, bottom}}));
        // Both shapes end at s - 1, so the even-odd rule leaves only what differs at the top. With
        // size 30 they span 1 to 29 and 2 to 29, which lights the row from 1 to 2. A lightAlpha of
        // 0 switches this off.
        Path light;
        light.RoundRect(1, 1, s - 2, s - 2, radius - 1).RoundRect(1, 2, s - 2, s - 3, radius - 1);
        c.Fill(light.Transformed(m), Color{1, 1, 1, lightAlpha}, FillRule::EvenOdd);
    });
}

// The light a button takes under the pointer, drawn additively over its face: a bright rim
// and a soft glow on the face, strongest at the top.
Canvas ButtonGlow() {
    return Supersampled(30, 30, 4, [](Canvas &c, const Affine &m, float) {
        Path rim;
        // The even-odd rule turns the two shapes into a ring 1.5 pixels wide. The face below fills
        // exactly the hole of that ring, so the two lights meet without adding up along the seam.
        rim.RoundRect(0, 0, 30, 30, 5).RoundRect(1.5f, 1.5f, 27, 27, 4);
        c.Fill(rim.Transformed(m), Color{1, 1, 1, 0.55f}, FillRule::EvenOdd);
        Path face;
        face.RoundRect(1.5f, 1.5f, 27, 27, 4);
        c.Fill(face.Transformed(m),
               Linear(m.Apply({0, 2}), m.Apply({0, 28}), {{0, Color{1, 1, 1, 0.30f}}, {1, Color{1, 1, 1, 0.12f}}}));
    });
}

// A button held down: darker than its resting face, the gradient turned round and a shadow
// under the top edge, as if the face had sunk into the panel.
Canvas ButtonPressed() {
    // Size, corner radii and the 1-pixel border match the resting button that MakeSkin draws with
    // Frame(30, 5, ...), so the outline stays put when one picture replaces the other.
    return Supersampled(30, 30, 4, [](Canvas &c, const Affine &m, float) {
        Path outer;
        outer.RoundRect(0, 0, 30, 30, 5);
        c.Fill(outer.Transformed(m), Hex(0x4A4A4A));
        Path inner;
        inner.RoundRect(1, 1, 28, 28, 4);
        c.Fill(inner.Transformed(m),
               Linear(m.Apply({0, 1}), m.Apply({0, 29}), {{0, Hex(0x9C9C9C)}, {1, Hex(0xC4C4C4)}}));
        Path shadow;
        // Both shapes end at y = 29, so even-odd leaves a band at the top from y = 1 to 3,
        // following the rounded corners.
        shadow.RoundRect(1, 1, 28, 28, 4).RoundRect(1, 3, 28, 26, 4);
        c.Fill(shadow.Transformed(m), Color{0, 0, 0, 0.35f}, FillRule::EvenOdd);
    });
}

Canvas Panel() {
    return Supersampled(30, 30, 4, [](Canvas &c, const Affine &m, float) {
        // A flat dark face inside a light rim; the rim's top catches a little more light.
        Path outer;
        outer.RoundRect(0, 0, 30, 30, 5);
        c.Fill(outer.Transformed(m), Hex(0xF4F4F4));
        Path inner;
        inner.RoundRect(1, 1, 28, 28, 4);
        c.Fill(inner.Transformed(m), Hex(0xB4B4B4));
        Path top;
        // This lies on the first row of the face, just under the rim. It ends at x = 4 and x = 26,
        // inside the 10-pixel corner tiles, so the middle tile holds an unbroken line that can be
        // stretched sideways.
        top.Rect(4, 1, 22, 1);
        c.Fill(top.Transformed(m), Hex(0xD0D0D0));
    });
}

Canvas Checkbox() {
    return Supersampled(30, 15, 4, [](Canvas &c, const Affine &m, float) {
        // Two 15 x 15 states lie side by side in one picture: empty on the left, ticked on the
        // right.
        for (int f = 0; f < 2; ++f) {
            // The shift is applied before m, so it is counted in picture pixels. Everything in
            // this state, the gradient points included, must then use n instead of m.
            Affine n = Affine::Translate(15.0f * f, 0).Then(m);
            Path box;
            box.RoundRect(0.5f, 0.5f, 14, 14, 3);
            c.Fill(box.Transformed(n), Hex(0xF0F0F0));
            Path well;
            well.RoundRect(1.5f, 1.5f, 12, 12, 2);
            c.Fill(well.Transformed(n),
                   Linear(n.Apply({0, 2}), n.Apply({0, 13}), {{0, Hex(0x4A4A4A)}, {1, Hex(0x5C5C5C)}}));
            if (f == 1) {
                Path tick;
                tick.Stroke({{3.8f, 7.6f}, {6.3f, 10.3f}, {11.3f, 4.2f}}, 2.2f);
                c.Fill(tick.Transformed(n), Hex(0xFFFFFF));
            }
        }
    });
}

Canvas Arrow(float angle) {
    // Scroll buttons: a rounded square with a triangle pointing along angle (0 = right).
    return Supersampled(15, 15, 4, [angle](Canvas &c, const Affine &m, float) {
        Path b;
        b.RoundRect(0.5f, 0.5f, 14, 14, 3);
        c.Fill(b.Transformed(m), Hex(0xC8C8C8));
        Path face;
        face.RoundRect(1.5f, 1.5f, 12, 12, 2);
        c.Fill(face.Transformed(m),
               Linear(m.Apply({0, 1}), m.Apply({0, 14}), {{0, Hex(0x7A7A7A)}, {1, Hex(0x626262)}}));
        Path t2;
        // The triangle is laid out round the origin so that Rotate turns it in place; only then is
        // it moved to 7.5, the middle of the 15-pixel square. Since y grows downwards, -90 points
        // up and 90 points down, as MakeSkin relies on.
        t2.Polygon({{-2.6f, -3.6f}, {-2.6f, 3.6f}, {3.4f, 0}});
        c.Fill(t2.Transformed(Affine::Rotate(angle).Then(Affine::Translate(7.5f, 7.5f)).Then(m)), Hex(0xFFFFFF));
    });
}

Canvas ScrollThumb(bool vertical) {
    // The short side is two 3-pixel caps plus the one pixel that is stretched: 3 + 1 + 3 = 7. The
    // bar itself is 11 pixels wide, leaving 2 clear pixels on either side of it.
    int w = vertical ? 15 : 7, h = vertical ? 7 : 15;
    return Supersampled(w, h, 4, [vertical](Canvas &c, const Affine &m, float) {
        // Caps are 3 pixels; the middle row (or column) is stretched.
        Path p;
        if (vertical)
            p.RoundRect(2, 0, 11, 7, 3);
        else
            p.RoundRect(0, 2, 7, 11, 3);
        c.Fill(p.Transformed(m), Hex(0x5A5A5A));
        Path in;
        if (vertical)
            in.RoundRect(3, 1, 9, 5, 2);
        else
            in.RoundRect(1, 3, 5, 9, 2);
        // The gradient runs across the bar, from 3 to 12 over the 9-pixel face. Along the
        // stretched direction the colour is constant, so a long thumb shows no banding.
        Vec2 a = vertical ? Vec2{3, 0} : Vec2{0, 3}, b = vertical ? Vec2{12, 0} : Vec2{0, 12};
        c.Fill(in.Transformed(m), Linear(m.Apply(a), m.Apply(b), {{0, Hex(0xFFFFFF)}, {1, Hex(0xE0E0E0)}}));
    });
}

Canvas Design() {
    // Drawn additively over buttons: only a faint sheen on the upper half, so a dark button
    // stays matte, as on the launcher.
    Canvas c(32, 32);
    c.FillAll([](float, float y) {
        float t = y / 32.0f;
        // Alpha falls from 0.07 at the top towards 0.01 and drops to nothing at t = 0.48. At y =
        // 8, t is 0.25 and alpha is about 0.039.
        float a = t < 0.48f ? 0.07f - 0.06f * (t / 0.48f) : 0.0f;
        // The topmost rows replace the gradient value instead of adding to it, which gives a crisp
        // light edge.
        if (y < 2)
            a = 0.12f;
        return Color{1, 1, 1, a};
    });
    return c;
}

Canvas ProgressDesign() {
    Canvas c(32, 32);
    c.FillAll([](float, float y) {
        float t = y / 32.0f;
        // The two halves do not meet: alpha falls from 0.9 to 0.2 at the middle, jumps to 0 and
        // climbs back to 0.05 at the bottom. That step is what makes the bar look glossy.
        float a = t < 0.5f ? 0.9f - 1.4f * t : 0.1f * (t - 0.5f);
        return Color{1, 1, 1, std::max(0.0f, a)};
    });
    return c;
}

Canvas Search() {
    return Supersampled(12, 12, 4, [](Canvas &c, const Affine &m, float) {
        Path p;
        // Radii 4 and 2.5 under the even-odd rule leave a ring 1.5 pixels thick.
        p.Circle(5, 5, 4).Circle(5, 5, 2.5f);
        c.Fill(p.Transformed(m), Color{1, 1, 1, 1}, FillRule::EvenOdd);
        // The handle is a path of its own, because inside the even-odd path any overlap with the
        // ring would be punched out. It starts at (8, 8), where the ring's outer edge crosses the
        // diagonal at about 7.8.
        Path h;
        h.Line(8, 8, 11, 11, 2.2f);
        c.Fill(h.Transformed(m), Color{1, 1, 1, 1});
    });
}

Canvas ComboArrow() {
    return Supersampled(8, 5, 4, [](Canvas &c, const Affine &m, float) {
        Path t;
        t.Polygon({{0.3f, 0.5f}, {7.7f, 0.5f}, {4, 4.7f}});
        c.Fill(t.Transformed(m), Color{1, 1, 1, 1});
    });
}

Canvas Scrollback() {
    // One flat colour throughout, so the picture can be stretched to any length without a visible
    // change.
    Canvas c(8, 8, Hex(0x505050, 0.85f));
    return c;
}

// ---- Pointers: drawn untinted over everything --------------------------------------

void Pointer(Canvas &c, const Affine &m, float k, const Path &shape, const Color &fill) {
    // The path is scaled by m, but shadow lengths are plain numbers and have to be multiplied by k
    // by hand. The shadow goes first so that the pointer covers it.
    c.Shadow(shape.Transformed(m), 1 * k, 1.5f * k, 1.5f * k, Color{0, 0, 0, 0.45f});
    Mask outer = Rasterize(shape.Transformed(m), c.W(), c.H());
    c.FillMask(outer, Hex(0x15181C));
    // An inset copy of the shape in the fill colour leaves a dark outline.
    Mask in = Blur(outer, 1.0f * k);
    // Blurring lowers the coverage near the edge, and this ramp turns that into an inset: above
    // 0.92 becomes solid, below 0.82 becomes empty, and 0.87 becomes 0.5 for a smooth edge. A part
    // of a shape so thin that the blur keeps it below 0.82 stays entirely dark, so pointer shapes
    // need some body.
    for (auto &v : in.cov)
        v = v > 0.92f ? 1.0f : (v < 0.82f ? 0.0f : (v - 0.82f) / 0.1f);
    c.FillMask(in, fill);
}

Canvas NormalPointer() {
    return Supersampled(20, 26, 4, [](Canvas &c, const Affine &m, float k) {
        Path a;
        // The tip sits close to the top-left corner, while the shape ends near x = 14 and y = 21.6
        // in a 20 x 26 picture. The spare room to the right and below takes the shadow.
        a.Polygon(
            {{0.6f, 0.6f}, {0.6f, 18.5f}, {5.0f, 14.3f}, {8.2f, 21.6f}, {11.2f, 20.3f}, {8.1f, 13.2f}, {14.0f, 13.0f}});
        Pointer(c, m, k, a, Hex(0xFFFFFF));
    });
}

Path HandPath(bool pressed) {
    // The pieces overlap and count as one silhouette. They must not be filled with the even-odd
    // rule, which would cut holes at the joints.
    Path h;
    // Pressing moves three fingers down by 1.5 while the index finger stays, so the pointing tip
    // does not jump during a click. The fingers keep their length: the middle one then ends at
    // 15.9, still hidden in the palm, which reaches 19.5.
    float curl = pressed ? 1.5f : 0;
    h.RoundRect(3.4f, 0.6f, 3.4f, 12, 1.7f);        // index finger, tip at (5,0)
    h.RoundRect(6.6f, 6.4f + curl, 3.2f, 8, 1.6f);  // middle
    h.RoundRect(9.6f, 7.2f + curl, 3.2f, 8, 1.6f);  // ring
    h.RoundRect(12.6f, 8.4f + curl, 3.0f, 7, 1.5f); // little
    h.RoundRect(3.4f, 9.0f, 12.2f, 10.5f, 3.5f);    // palm
    h.Stroke({{3.8f, 14.5f}, {1.2f, 11.0f}}, 2.8f); // thumb
    h.RoundRect(4.4f, 17.0f, 10.0f, 5.5f, 1.5f);    // wrist
    return h;
}

Canvas HandPointer(bool pressed) {
    return Supersampled(18, 24, 4, [pressed](Canvas &c, const Affine &m, float k) {
        Pointer(c, m, k, HandPath(pressed), pressed ? Hex(0xDCE3EA) : Hex(0xFFFFFF));
    });
}

Canvas Caret() {
    return Supersampled(9, 19, 4, [](Canvas &c, const Affine &m, float k) {
        Path p;
        p.Rect(3.6f, 1.5f, 1.8f, 16);
        p.Stroke({{1, 1}, {3.2f, 1.8f}, {5.8f, 1.8f}, {8, 1}}, 1.4f);
        p.Stroke({{1, 18}, {3.2f, 17.2f}, {5.8f, 17.2f}, {8, 18}}, 1.4f);
        // The dark halo is drawn first, so the white caret remains visible on a light ground.
        c.Glow(p.Transformed(m), 1.2f * k, Color{0, 0, 0, 0.8f});
        c.Fill(p.Transformed(m), Hex(0xFFFFFF));
    });
}

// ---- Picture buttons ----------------------------------------------------------------
// Dark slate tiles with white glyphs; the button colour tints them at run time.

using Glyph = std::function<void(Canvas &, const Affine &)>;

void Tile(Canvas &c, const Affine &m, float w, float h, float k) {
    Path t;
    // The tile leaves 1 pixel free above and 2 below, for a height of 32 covering y = 1 to 30,
    // because its shadow falls downwards.
    t.RoundRect(1, 1, w - 2, h - 3, 6);
    c.Shadow(t.Transformed(m), 0, 1 * k, 1.2f * k, Color{0, 0, 0, 0.5f});
    c.Fill(t.Transformed(m), Linear(m.Apply({0, 1}), m.Apply({0, h - 2}), {{0, Hex(0x4A5766)}, {1, Hex(0x1E2630)}}));
    Path rim;
    rim.RoundRect(1, 1, w - 2, h - 3, 6).RoundRect(2, 2, w - 4, h - 5, 5);
    c.Fill(rim.Transformed(m), Color{1, 1, 1, 0.16f}, FillRule::EvenOdd);
    Path gloss;
    // The gloss ends just before its gradient reaches zero. With h = 32 it stops at about 14.7
    // while the fade runs to 16, so its lower edge has an alpha of only about 0.015 and does not
    // show as a line.
    gloss.RoundRect(3, 2.5f, w - 6, (h - 3) * 0.42f, 4);
    c.Fill(gloss.Transformed(m),
           Linear(m.Apply({0, 2}), m.Apply({0, h * 0.5f}), {{0, {1, 1, 1, 0.16f}}, {1, {1, 1, 1, 0.0f}}}));
}

Canvas Button(int w, int h, const Glyph &glyph, bool tile = true) {
    // Glyphs are drawn in fixed coordinates for a 32 x 32 picture, centred near (16, 16). They do
    // not follow w and h, so another size would need a scaled transform, as in SmallButton.
    return Supersampled(w, h, 4, [&](Canvas &c, const Affine &m, float k) {
        if (tile)
            Tile(c, m, float(w), float(h), k);
        glyph(c, m);
    });
}

const Color kGlyph = Hex(0xF4F6F8);

void FillG(Canvas &c, const Affine &m, const Path &p, Color col = kGlyph) {
    // A glyph receives only the canvas and the transform, so the shadow lengths use m.a where Tile
    // uses k. When SmallButton halves the transform, the shadow shrinks with the glyph.
    c.Shadow(p.Transformed(m), 0, 0.6f * m.a, 0.8f * m.a, Color{0, 0, 0, 0.45f});
    c.Fill(p.Transformed(m), col);
}

Path PlayTriangle(float cx, float cy, float r) {
    Path p;
    // The left side is nearer to cx than the tip, which puts the triangle's centre of gravity
    // almost exactly on cx. With r = 7.5 it reaches from cx - 4.1 to cx + 7.5.
    p.Polygon({{cx - r * 0.55f, cy - r}, {cx + r, cy}, {cx - r * 0.55f, cy + r}});
    return p;
}

Path Gear(float cx, float cy, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 32; ++i) {
        float a = (i * 360.0f / 32) * kDeg;
        // Four points make one tooth, two on the outer radius and two at 0.76 of it, so 32 points
        // give 8 teeth. With r = 10, points 0 and 1 lie at 10, points 2 and 3 at 7.6.
        float rr = (i % 4 < 2) ? r : r * 0.76f;
        pts.push_back({cx + rr * std::cos(a + 0.1f), cy + rr * std::sin(a + 0.1f)});
    }
    Path p;
    // The hub is a second contour inside the first and becomes a hole only under the even-odd
    // rule, so the caller has to ask for that rule.
    p.Polygon(pts).Circle(cx, cy, r * 0.34f);
    return p;
}

Path Chevron(float cx, float cy, float s, bool right) {
    // The sign mirrors the shape about cx. At scale 1.2 the right chevron at 17 has its tip at x =
    // 20 and the left one at 15 has its tip at 12, so the skip buttons mirror each other about x =
    // 16.
    float d = right ? 1 : -1;
    Path p;
    p.Stroke({{cx - 2.5f * s * d, cy - 5 * s}, {cx + 2.5f * s * d, cy}, {cx - 2.5f * s * d, cy + 5 * s}}, 2.6f * s);
    return p;
}

Path Pencil(float s) {
    Path p;
    p.Polygon({{20 * s, 6 * s}, {26 * s, 12 * s}, {13 * s, 25 * s}, {7 * s, 19 * s}});
    // The point shares the edge from (7, 19) to (13, 25) with the body; move both polygons
    // together.
    p.Polygon({{7 * s, 19 * s}, {13 * s, 25 * s}, {5.5f * s, 26.5f * s}});
    return p;
}

Path Cross(float cx, float cy, float r, float w) {
    Path p;
    p.Line(cx - r, cy - r, cx + r, cy + r, w).Line(cx + r, cy - r, cx - r, cy + r, w);
    return p;
}

Path Stopwatch(float cx, float cy, float r) {
    Path p;
    p.Circle(cx, cy, r).Circle(cx, cy, r - 2.0f);
    // The knob ends half a pixel above the dial, at cy - r - 0.5, so a thin gap separates them.
    p.RoundRect(cx - 2, cy - r - 3.5f, 4, 3, 1);
    p.Line(cx, cy, cx + r * 0.45f, cy - r * 0.5f, 1.8f);
    return p;
}

std::vector<std::pair<std::string, Glyph>> ButtonGlyphs() {
    // The string serves twice in MakeSkin: as the file name of the picture and as the key for the
    // small buttons. Renaming an entry changes both.
    std::vector<std::pair<std::string, Glyph>> g;
    g.push_back({"Home", [](Canvas &c, const Affine &m) {
                     Path p;
                     // The outline is symmetrical about x = 16, and the doorway is a notch in it,
                     // from 13.5 to 18.5, so no second contour or fill rule is needed.
                     p.Polygon({{16, 6.5f},
                                {26, 15.5f},
                                {23, 15.5f},
                                {23, 25},
                                {18.5f, 25},
                                {18.5f, 19},
                                {13.5f, 19},
                                {13.5f, 25},
                                {9, 25},
                                {9, 15.5f},
                                {6, 15.5f}});
                     FillG(c, m, p);
                 }});
    g.push_back({"Tracks", [](Canvas &c, const Affine &m) {
                     Path p;
                     p.Stroke({{6.5f, 20},
                               {6.5f, 11},
                               {10, 7},
                               {14.5f, 8.5f},
                               {16.5f, 14.5f},
                               {21.5f, 11.5f},
                               {25.5f, 13.5f},
                               {25.5f, 21.5f},
                               {20, 25},
                               {9.5f, 25}},
                              2.4f, true);
                     FillG(c, m, p);
                     Path checks;
                     // A start line across the left straight, whose middle is at x = 6.5. Squares
                     // with an even i + j are painted: two in the upper row and one between them
                     // in the lower.
                     for (int j = 0; j < 2; ++j)
                         for (int i = 0; i < 3; ++i)
                             if ((i + j) % 2 == 0)
                                 checks.Rect(4.3f + 1.5f * i, 15 + 1.5f * j, 1.5f, 1.5f);
                     c.Fill(checks.Transformed(m), Hex(0x1B1F24));
                 }});
    g.push_back({"Team", [](Canvas &c, const Affine &m) {
                     Path h;
                     h.MoveTo(7, 22).CubicTo(7, 11, 12, 7, 17.5f, 7).CubicTo(23, 7, 26, 11, 26, 16).LineTo(26, 22);
                     h.LineTo(16, 22).LineTo(16, 18).LineTo(11, 18).LineTo(11, 22).Close();
                     FillG(c, m, h);
                     // Details on top of a glyph use c.Fill instead of FillG, so only the
                     // silhouette casts a shadow.
                     Path visor;
                     visor.RoundRect(16.5f, 12, 9, 4.5f, 2);
                     c.Fill(visor.Transformed(m), Hex(0x2A3440));
                     Path stripe;
                     stripe.Rect(7.5f, 19, 18, 1.6f);
                     c.Fill(stripe.Transformed(m), pal::kRed);
                 }});
    g.push_back({"Finances", [](Canvas &c, const Affine &m) {
                     Path bars;
                     // Each top plus its height gives 25, so the bars stand on one base line: 18 +
                     // 7, 14 + 11, 10 + 15.
                     bars.Rect(7, 18, 4, 7).Rect(13, 14, 4, 11).Rect(19, 10, 4, 15);
                     FillG(c, m, bars);
                     Path up;
                     up.Stroke({{7, 14}, {13, 9}, {17, 11}, {24, 5.5f}}, 1.8f);
                     FillG(c, m, up, pal::kLime);
                 }});
    g.push_back(
        {"Casino", [](Canvas &c, const Affine &m) {
             Path die;
             die.RoundRect(8, 8, 16, 16, 3.5f);
             FillG(c, m, die);
             Path pips;
             for (auto [x, y] : std::vector<std::pair<float, float>>{{12, 12}, {20, 12}, {16, 16}, {12, 20}, {20, 20}})
                 pips.Circle(x, y, 1.6f);
             c.Fill(pips.Transformed(m), Hex(0x1E2630));
         }});
    g.push_back({"Practice", [](Canvas &c, const Affine &m) { FillG(c, m, Stopwatch(16, 17.5f, 8.5f)); }});
    g.push_back({"Options", [](Canvas &c, const Affine &m) {
                     Path p = Gear(16, 16, 10);
                     // FillG offers no fill rule, so its shadow is repeated here and the fill asks
                     // for even-odd, which opens the hub of the gear.
                     c.Shadow(p.Transformed(m), 0, 0.6f * m.a, 0.8f * m.a, Color{0, 0, 0, 0.45f});
                     c.Fill(p.Transformed(m), kGlyph, FillRule::EvenOdd);
                 }});
    g.push_back({"Help", [](Canvas &c, const Affine &m) { FillG(c, m, TextCentred("?", Face::Bold, 20, 16, 16)); }});
    g.push_back({"Quit", [](Canvas &c, const Affine &m) {
                     Path p;
                     // The arc covers 280 degrees and leaves a gap of 80 centred on the top, where
                     // the upright bar of the power sign stands.
                     p.Arc(16, 17, 6.5f, 9.0f, -50, 230);
                     p.RoundRect(14.7f, 5.5f, 2.6f, 11, 1.3f);
                     FillG(c, m, p);
                 }});
    g.push_back({"Cancel", [](Canvas &c, const Affine &m) { FillG(c, m, Cross(16, 16, 6, 3.2f)); }});
    g.push_back({"Edit", [](Canvas &c, const Affine &m) { FillG(c, m, Pencil(1.0f)); }});
    g.push_back({"SkipLeft", [](Canvas &c, const Affine &m) { FillG(c, m, Chevron(15, 16, 1.2f, false)); }});
    g.push_back({"SkipRight", [](Canvas &c, const Affine &m) { FillG(c, m, Chevron(17, 16, 1.2f, true)); }});
    g.push_back({"BlackJack", [](Canvas &c, const Affine &m) {
                     for (int i = 0; i < 2; ++i) {
                         // The order matters: the card's centre (5, 7) goes to the origin, the
                         // card turns about it, and only then moves to its place. The first card
                         // is turned by -12 degrees at x = 13, the second by 10 degrees at x = 19,
                         // painted over the first.
                         Affine r = Affine::Translate(-5, -7)
                                        .Then(Affine::Rotate(-12.0f + 22 * i))
                                        .Then(Affine::Translate(13.0f + 6 * i, 16))
                                        .Then(m);
                         Path card;
                         card.RoundRect(0, 0, 10, 14, 1.5f);
                         // The lengths come from m, not r, because r also holds the card's
                         // rotation.
                         c.Shadow(card.Transformed(r), 0.6f * m.a, 0.6f * m.a, 0.8f * m.a, Color{0, 0, 0, 0.5f});
                         c.Fill(card.Transformed(r), kGlyph);
                         Path suit = TextCentred(i ? "A" : "K", Face::Bold, 7, 5, 7);
                         c.Fill(suit.Transformed(r), i ? pal::kRed : Hex(0x1E2630));
                     }
                 }});
    g.push_back({"Roulette", [](Canvas &c, const Affine &m) {
                     Path w;
                     w.Circle(16, 16, 10);
                     FillG(c, m, w);
                     Path seg;
                     // Twelve segments of 30 degrees alternate: even ones are red, odd ones dark,
                     // so i = 2 covers 60 to 90. They span radii 5 to 9 on a disc of 10, which
                     // leaves a white rim of 1 pixel.
                     for (int i = 0; i < 12; i += 2)
                         seg.Arc(16, 16, 5, 9, i * 30.0f, i * 30.0f + 30);
                     c.Fill(seg.Transformed(m), pal::kRed);
                     Path seg2;
                     for (int i = 1; i < 12; i += 2)
                         seg2.Arc(16, 16, 5, 9, i * 30.0f, i * 30.0f + 30);
                     c.Fill(seg2.Transformed(m), Hex(0x1E2630));
                     Path hub;
                     hub.Circle(16, 16, 3);
                     c.Fill(hub.Transformed(m), pal::kGold);
                 }});
    g.push_back({"Slots", [](Canvas &c, const Affine &m) {
                     Path frame;
                     // The inner shape is inset by 1.8 on all sides (18 - 3.6 = 14.4, 21 - 3.6 =
                     // 17.4), and even-odd lets the tile show through the window behind the 7.
                     frame.RoundRect(7, 6, 18, 21, 3).RoundRect(8.8f, 7.8f, 14.4f, 17.4f, 2);
                     c.Shadow(frame.Transformed(m), 0, 0.6f * m.a, 0.8f * m.a, Color{0, 0, 0, 0.45f});
                     c.Fill(frame.Transformed(m), kGlyph, FillRule::EvenOdd);
                     FillG(c, m, TextCentred("7", Face::Bold, 17, 16, 16.5f), pal::kAmber);
                 }});
    return g;
}

Canvas PlayButton(int variant) {
    // 64 x 32: a wide green tile with the go arrow; qualifying adds a stopwatch, the race a flag.
    return Supersampled(64, 32, 4, [variant](Canvas &c, const Affine &m, float k) {
        Path t;
        t.RoundRect(1, 1, 62, 29, 7);
        c.Shadow(t.Transformed(m), 0, 1 * k, 1.2f * k, Color{0, 0, 0, 0.5f});
        c.Fill(t.Transformed(m), Linear(m.Apply({0, 1}), m.Apply({0, 30}), {{0, Hex(0x63B94A)}, {1, Hex(0x2E7A2A)}}));
        Path rim;
        rim.RoundRect(1, 1, 62, 29, 7).RoundRect(2, 2, 60, 27, 6);
        c.Fill(rim.Transformed(m), Color{1, 1, 1, 0.25f}, FillRule::EvenOdd);
        Path gloss;
        gloss.RoundRect(4, 2.5f, 56, 11, 5);
        c.Fill(gloss.Transformed(m),
               Linear(m.Apply({0, 2}), m.Apply({0, 15}), {{0, {1, 1, 1, 0.25f}}, {1, {1, 1, 1, 0}}}));
        // A second sign needs the right half, so the arrow moves left. At 22 its triangles end at
        // x = 35.5, clear of the stopwatch, which begins at 38.5.
        float ax = variant == 0 ? 32 : 22;
        Path arrow;
        arrow.Add(PlayTriangle(ax - 5, 15.5f, 7.5f)).Add(PlayTriangle(ax + 6, 15.5f, 7.5f));
        FillG(c, m, arrow);
        if (variant == 1)
            FillG(c, m, Stopwatch(46, 16.5f, 7.5f));
        if (variant == 2) {
            Path pole;
            pole.Rect(39.5f, 7, 1.6f, 18);
            FillG(c, m, pole);
            Path fl;
            fl.Rect(41, 7, 14, 10);
            c.Fill(fl.Transformed(m), kGlyph);
            Path checks;
            // Four columns of 3.5 and three rows of 10 / 3 cover the 14 x 10 flag exactly, and the
            // squares with an odd i + j are darkened. The 10.0f matters: integer division would
            // give 3 and leave the last row short.
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i)
                    if ((i + j) % 2)
                        checks.Rect(41 + 3.5f * i, 7 + 10.0f / 3 * j, 3.5f, 10.0f / 3);
            c.Fill(checks.Transformed(m), Hex(0x1B1F24));
        }
    });
}

Canvas SmallButton(const Glyph &glyph) {
    // 16 x 16 glyphs without a tile: they sit on panels, in the panel's colours.
    return Supersampled(16, 16, 4, [&](Canvas &c, const Affine &m, float) {
        Path disc;
        disc.Circle(8, 8, 7.5f);
        c.Fill(disc.Transformed(m),
               Linear(m.Apply({0, 0}), m.Apply({0, 16}), {{0, Hex(0x4A5766)}, {1, Hex(0x1E2630)}}));
        // Halving comes before m, so the 32-pixel glyph coordinates land in this 16-pixel picture:
        // (16, 16) becomes (8, 8), the centre of the disc.
        glyph(c, Affine::Scale(0.5f, 0.5f).Then(m));
    });
}

Canvas Logo(int w, int h) {
    return Supersampled(w, h, 2, [w, h](Canvas &c, const Affine &m, float k) {
        auto P = [&](const Path &p) { return p.Transformed(m); };
        float size = h * 0.58f;
        // The letter spacing of 1 must equal the one given to TextPath below, or the measured
        // width would be wrong and the logo off centre.
        TextBox b = MeasureText("KORVANE", Face::BoldOblique, size, 1);
        const float streakW = 34, gap = 6;
        // Streaks, gap and word are centred as one group, so the word alone sits right of the
        // middle.
        float x0 = (w - (streakW + gap + b.width)) / 2, x = x0 + streakW + gap, base = h * 0.68f;
        Path word = TextPath("KORVANE", Face::BoldOblique, size, x, base, 1);
        // Speed streaks trailing the word, right-aligned against it.
        Path streaks;
        for (int i = 0; i < 3; ++i) {
            // The streaks are 34, 25 and 16 long from top to bottom. Their right ends step by 3,
            // to x0 + 34, 37 and 40, and the last one reaches the x where the word starts.
            float len = streakW - i * 9, y = base - size * (0.66f - 0.24f * i);
            streaks.RoundRect(x0 + streakW - len + i * 3.0f, y, len, size * 0.1f, size * 0.05f);
        }
        // Add changes the path it is called on, so it works on a copy and word stays free of
        // streaks for its own fill. Casting one shadow for both keeps either from shading the
        // other.
        c.Shadow(P(Path(word).Add(streaks)), 1.5f * k, 2.5f * k, 3 * k, Color{0, 0, 0, 0.6f});
        c.Fill(P(streaks),
               Linear(m.Apply({x0, 0}), m.Apply({x0 + streakW, 0}), {{0, Hex(0xE0342B, 0.2f)}, {1, pal::kRed}}));
        // The stops at 0.55 and 0.56 are almost together and give a hard step from light to grey,
        // like a horizon reflected in metal. For a height of 84 it falls at about y = 41.
        c.Fill(P(word),
               Linear(m.Apply({0, base - size * 0.75f}), m.Apply({0, base}),
                      {{0, Hex(0xFFFFFF)}, {0.55f, Hex(0xE3E8EE)}, {0.56f, Hex(0xB9C3CE)}, {1, Hex(0xDDE3EA)}}));
        // The tag line is centred under the word, not under the whole group with its streaks.
        Path tag = TextCentred("RACING  CAREER", Face::Bold, h * 0.13f, x + b.width / 2, h * 0.87f, 3);
        c.Fill(P(tag), Hex(0xF5B31B));
    });
}

} // namespace

void MakeSkin(const Out &out) {
    std::printf("skin\n");
    const std::string G = "Skin/graphics/";
    out.Png(Panel(), G + "panel.png");
    out.Png(Frame(30, 5, Hex(0x6A6A6A), Hex(0xF2F2F2), Hex(0xCCCCCC), 0.35f), G + "button.png");
    out.Png(ButtonGlow(), G + "button_over.png");
    out.Png(ButtonPressed(), G + "button_down.png");
    out.Png(Design(), G + "design.png");
    out.Png(Frame(15, 3, Hex(0xE8E8E8), Hex(0x747474), Hex(0x848484), 0.0f), G + "textfield.png");
    out.Png(Search(), G + "search.png");
    out.Png(Frame(30, 4, Hex(0xE8E8E8), Hex(0x7C7C7C), Hex(0x8C8C8C), 0.0f), G + "combobox.png");
    out.Png(ComboArrow(), G + "combobox arrow.png");
    // Top and bottom are the same grey, so the face is flat and shows no gradient however the menu
    // is cut or stretched.
    out.Png(Frame(30, 3, Hex(0xE8E8E8), Hex(0x8A8A8A), Hex(0x8A8A8A), 0.0f), G + "menu.png");
    out.Png(Arrow(-90), G + "scrollup.png");
    out.Png(Arrow(90), G + "scrolldown.png");
    out.Png(Arrow(180), G + "scrollleft.png");
    out.Png(Arrow(0), G + "scrollright.png");
    out.Png(ScrollThumb(true), G + "vscrollbar.png");
    out.Png(ScrollThumb(false), G + "hscrollbar.png");
    out.Png(Scrollback(), G + "scrollback.png");
    out.Png(Checkbox(), G + "checkbox.png");
    out.Png(Frame(30, 5, Hex(0x8A8A8A), Hex(0xF2F2F2), Hex(0xE2E2E2), 0.6f), G + "progress.png");
    out.Png(ProgressDesign(), G + "progress_design.png");
    out.Png(NormalPointer(), G + "cursors/normal.png");
    out.Png(HandPointer(false), G + "cursors/mouseover.png");
    out.Png(HandPointer(true), G + "cursors/mousedown.png");
    out.Png(Caret(), G + "cursors/caret.png");

    const std::string B = G + "Buttons/";
    // The list is kept because it is used twice, for the full tiles and again for the small
    // buttons.
    auto glyphs = ButtonGlyphs();
    for (const auto &[name, glyph] : glyphs)
        out.Png(Button(32, 32, glyph), B + name + ".png");
    out.Png(PlayButton(0), B + "Play.png");
    out.Png(PlayButton(1), B + "Play_Qualify.png");
    out.Png(PlayButton(2), B + "Play_Race.png");
    // An unknown name yields the first entry, so a misspelt key draws the Home glyph without any
    // message.
    auto find = [&](const std::string &n) {
        for (const auto &g : glyphs)
            if (g.first == n)
                return g.second;
        return glyphs.front().second;
    };
    out.Png(SmallButton(find("Edit")), B + "EditSmall.png");
    out.Png(SmallButton(find("Cancel")), B + "QuitSmall.png");
    out.Png(SmallButton(find("Casino")), B + "CasinoSmall.png");
    out.Png(SmallButton(find("SkipLeft")), B + "SkipLeftSmall.png");
    out.Png(SmallButton(find("SkipRight")), B + "SkipRightSmall.png");
    out.Png(Logo(320, 84), B + "LogoKRVN_Small.png");
}

} // namespace art
