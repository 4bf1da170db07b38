// The race interface: dashboard, gauges, tyre marks, start lights, forecast and small icons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_sets.h"
#include "text.h"

namespace art {

// Draws the pictures of the race interface as vector shapes on small canvases and writes them out
// as PNGs, ending in MakeInterface, which calls one drawing function per picture. Shapes are laid
// out in the units of the finished picture or of a fixed grid, then carried to an enlarged canvas
// by an affine; lengths that bypass it, such as shadow offsets and gradient radii, are multiplied
// by the same scale by hand. The dial constants and the speed block table are shared by the
// dashboard and the block strip, so both have to change together.
Path StarPath(float cx, float cy, float r0, float r1, int n, float rot) {
    std::vector<Vec2> pts;
    // Outer and inner corners alternate, 180/n degrees apart. With n = 5 the step is 36 degrees,
    // and a start of -90 puts the first outer tip straight up, because y grows downwards.
    for (int i = 0; i < 2 * n; ++i) {
        float a = (rot + 180.0f * i / n) * 3.14159265f / 180.0f;
        float r = (i % 2) ? r1 : r0;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Path p;
    p.Polygon(pts);
    return p;
}

namespace {

// ---- Gauge icons: white glyphs, tinted by the game --------------------------------

Path WrenchPath() {
    Path p;
    p.Stroke({{3.5f, 10.5f}, {9.0f, 5.0f}}, 2.6f);
    p.Circle(10.0f, 4.0f, 3.2f);
    return p;
}

Canvas DamageIcon() {
    return Supersampled(14, 14, 4, [](Canvas &c, const Affine &m, float k) {
        // The jaw is a round bite joined to a slot that runs out past the head's upper right, so
        // that subtracting it leaves an open spanner end and not just a hole.
        Path jaw;
        jaw.Circle(10.6f, 3.4f, 1.5f).Rect(10.6f, 0, 4, 3.4f);
        Path w = WrenchPath();
        c.Shadow(w.Transformed(m), 0.5f * k, 0.7f * k, 1.2f * k, Color{0, 0, 0, 0.6f});
        // Subtracting masks leaves the jaw transparent, where painting over it would need to know
        // the background. The shadow above is cast by the uncut wrench.
        c.FillMask(Subtract(Rasterize(w.Transformed(m), c.W(), c.H()), Rasterize(jaw.Transformed(m), c.W(), c.H())),
                   Color{1, 1, 1, 1});
    });
}

Canvas FuelIcon(int size) {
    return Supersampled(size, size, 4, [size](Canvas &c, const Affine &base, float k) {
        // The icon is designed on a 14-unit grid. The scale to the wanted size comes first and the
        // enlargement of the canvas second, so the shapes below keep the same numbers at any size.
        Affine m = Affine::Scale(size / 14.0f, size / 14.0f).Then(base);
        Path can;
        can.RoundRect(2.0f, 3.2f, 8.0f, 9.8f, 1.4f);
        Path hose;
        hose.Stroke({{10.0f, 5.0f}, {12.2f, 6.2f}, {12.2f, 10.5f}, {11.0f, 11.6f}}, 1.2f);
        hose.Rect(3.0f, 1.0f, 5.0f, 2.2f);
        // The window of the can is taken out of the mask further down, so whatever lies behind the
        // icon shows through it.
        Path glass;
        glass.RoundRect(3.6f, 4.6f, 4.8f, 3.0f, 0.6f);
        Path all;
        all.Add(can).Add(hose);
        // Shadow offsets and blur are in canvas pixels and do not pass through m, so they need
        // both scales multiplied in; at size 14 this is simply k.
        float s = k * size / 14.0f;
        c.Shadow(all.Transformed(m), 0.5f * s, 0.7f * s, 1.2f * s, Color{0, 0, 0, 0.6f});
        c.FillMask(Subtract(Rasterize(all.Transformed(m), c.W(), c.H()), Rasterize(glass.Transformed(m), c.W(), c.H())),
                   Color{1, 1, 1, 1});
    });
}

// Side view of a tyre: black rubber, a coloured compound band, a silver rim.
void TyreDrawing(Canvas &c, const Affine &m, float k, const Color &band, bool wetGrooves) {
    auto P = [&](Path p) { return p.Transformed(m); };
    Path outer;
    outer.Circle(7, 7, 6.8f);
    c.Shadow(P(outer), 0.4f * k, 0.6f * k, 1.0f * k, Color{0, 0, 0, 0.5f});
    c.Fill(P(outer), Radial(m.Apply({5.5f, 5}), 8 * k, {{0, Hex(0x3A3C40)}, {1, Hex(0x141517)}}));
    Path ring;
    // Two circles under the even-odd rule leave only the ring between them, 5.1 - 3.9 = 1.2 units
    // wide, so the rubber stays visible inside and outside the band.
    ring.Circle(7, 7, 5.1f).Circle(7, 7, 3.9f);
    c.Fill(P(ring), band, FillRule::EvenOdd);
    Path rim;
    rim.Circle(7, 7, 3.1f);
    c.Fill(P(rim), Radial(m.Apply({6, 6}), 4 * k, {{0, Hex(0xE6E9EC)}, {1, Hex(0x8D949C)}}));
    Path hub;
    hub.Circle(7, 7, 1.1f);
    c.Fill(P(hub), Hex(0x30343A));
    if (wetGrooves) {
        Path g;
        // Six short cuts, 60 degrees apart, run from radius 5.4 to 6.6. They start outside the
        // compound band at 5.1 and end inside the tyre's edge at 6.8; the extra 0.25 radians at
        // the outer end slants them.
        for (int i = 0; i < 6; ++i) {
            float a = (i * 60 + 15) * kDeg;
            g.Line(7 + 5.4f * std::cos(a), 7 + 5.4f * std::sin(a), 7 + 6.6f * std::cos(a + 0.25f),
                   7 + 6.6f * std::sin(a + 0.25f), 0.6f);
        }
        c.Fill(P(g), Hex(0x0B0C0D));
    }
}

Canvas Tyre(int size, const Color &band, bool wet) {
    return Supersampled(size, size, 4, [&](Canvas &c, const Affine &base, float k) {
        // The scale handed over is the product of both steps: a 12-pixel tyre on a canvas enlarged
        // four times gets 12 / 14 * 4, about 3.43.
        TyreDrawing(c, Affine::Scale(size / 14.0f, size / 14.0f).Then(base), k * size / 14.0f, band, wet);
    });
}

Canvas TyreTread() {
    return Supersampled(78, 14, 4, [](Canvas &c, const Affine &m, float) {
        Path strip;
        strip.Rect(0, 0, 78, 14);
        c.Fill(strip.Transformed(m), Linear(m.Apply({0, 0}), m.Apply({0, 14}),
                                            {{0, Hex(0x9AA0A6)}, {0.5f, Hex(0xD9DDE1)}, {1, Hex(0x9AA0A6)}}));
        Path grooves;
        // The chevrons repeat every 6.5 units and the strip is 78 wide, exactly 12 repeats, so the
        // pattern meets itself when strips are laid end to end. Starting left of the strip and
        // running past its right end leaves the canvas edges to do the trimming.
        for (float x = -4; x < 82; x += 6.5f) {
            grooves.Stroke({{x, 1.5f}, {x + 3, 7}, {x, 12.5f}}, 1.4f);
        }
        grooves.Rect(0, 6.5f, 78, 1.0f);
        c.Fill(grooves.Transformed(m), Hex(0x5E646B));
    });
}

// ---- Speedometer ---------------------------------------------------------------
// The dashboard is laid out by the race code in "layout units" (drawn at two thirds):
// needle pivot (224,128); throttle, brake and boost boxes from x 259; gauges at x 27,
// rows 215/247/279; eighteen speed blocks along the bottom bending up at the right.

constexpr float kPivotX = 224, kPivotY = 128;
// The needle points down at rest and turns clockwise; 27 degrees per thousand revs.
constexpr float kDialStart = 90, kDialSweep = 270;

// One place on the speed bar: the top left corner of a 38 x 38 cell in layout units, and which of
// the nine frames of the block strip is shown there.
struct BlockSlot {
    float x, y;
    int frame;
};
// Frames 0 and 1 serve several straight blocks, which works because those slots share y 320 and so
// need the same shape at the same height in the cell. Frames 2 to 8 are used once each. The
// straight slots are spaced by block width plus a gap of 3: 24 to 46 is 19 + 3, and 6 to 24 is 15
// + 3.
const BlockSlot kBlocks[18] = {{6, 320, 1},   {24, 320, 0},  {46, 320, 0},  {68, 320, 0},  {90, 320, 0},
                               {112, 320, 0}, {134, 320, 0}, {156, 320, 0}, {178, 320, 0}, {200, 320, 1},
                               {218, 320, 1}, {236, 320, 2}, {247, 315, 3}, {258, 308, 4}, {266, 300, 5},
                               {270, 290, 6}, {272, 276, 7}, {272, 258, 8}};

// The bar's centre line: along y 343, a quarter turn about (259,303), then up x 299.
constexpr float kBandY = 343, kArcCx = 259, kArcCy = 303, kArcR = 40, kBandX = 299, kBandThick = 15;

// One block shape in the coordinates of its 38 x 38 cell, for the block that first uses the frame.
Path BlockShape(int frame) {
    int block = 0;
    while (kBlocks[block].frame != frame)
        ++block;
    const BlockSlot &b = kBlocks[block];
    const float widths[3] = {19, 15, 15};
    // A straight block starts at the cell's left edge and is centred on the bar: 343 - 320 - 7.5
    // puts its top at 15.5 in the cell.
    if (frame <= 2) {
        Path p;
        p.RoundRect(0, kBandY - b.y - kBandThick / 2, widths[frame], kBandThick, 2.5f);
        return p;
    }
    // Curved blocks: a short pill laid on the centre line nearest the cell's middle.
    float cx = b.x + 19, cy = b.y + 19;
    float px, py, ang;
    // Above the arc's centre the bar is vertical, so the pill keeps the cell's height and is
    // turned upright; below it, the nearest point lies on the arc.
    if (cy < kArcCy) {
        px = kBandX;
        py = cy;
        ang = 90;
    } else {
        // Worked for frame 4 at (258, 308): the cell's middle (277, 327) is 18 right of and 24
        // below the arc's centre, so the sine is 0.6 and the cosine 0.8. The point on the line is
        // (283, 335), which is (25, 27) within the cell, with the pill turned by about 37 degrees.
        float a = std::atan2(cx - kArcCx, cy - kArcCy); // 0 straight down, growing towards the right
        px = kArcCx + kArcR * std::sin(a);
        py = kArcCy + kArcR * std::cos(a);
        ang = a / kDeg;
    }
    Path pill;
    pill.RoundRect(-6.5f, -kBandThick / 2, 13, kBandThick, 2.5f);
    // The pill is built around the origin so that it turns about its own middle, then moved into
    // the cell. The angle is negated because the bar rises towards the right while y grows
    // downwards.
    return pill.Transformed(Affine::Rotate(-ang).Then(Affine::Translate(px - b.x, py - b.y)));
}

// The nine cells lie side by side without clipping, so a shape from BlockShape has to stay inside
// its 38 units or it would show up in the neighbouring frame.
Canvas SpeedBlocks() {
    return Supersampled(38 * 9, 38, 4, [](Canvas &c, const Affine &m, float) {
        for (int f = 0; f < 9; ++f) {
            Path p = BlockShape(f).Transformed(Affine::Translate(38.0f * f, 0).Then(m));
            c.Fill(p, Color{1, 1, 1, 1});
        }
    });
}

// The given rectangle is the usable inside. The dark well reaches half a unit beyond it and the
// frame two units, so a 62 x 18 gauge takes up 66 x 22 on the plate; leave that much room when
// moving a box.
void InsetBox(Canvas &c, const Affine &m, float x, float y, float w, float h, float r) {
    Path frame;
    frame.RoundRect(x - 2, y - 2, w + 4, h + 4, r + 1);
    c.Fill(frame.Transformed(m), Hex(0x4C5663));
    Path well;
    well.RoundRect(x - 0.5f, y - 0.5f, w + 1, h + 1, r);
    c.Fill(well.Transformed(m), Linear(m.Apply({x, y}), m.Apply({x, y + h}), {{0, Hex(0x07090B)}, {1, Hex(0x161B21)}}));
}

Canvas Speedo() {
    // The sizes are layout units, drawn at twice the size and reduced at the end. Positions here
    // have to match the ones the race code uses for its read-outs, lights and needle.
    const int W = 360, H = 394, k = 2;
    Canvas c(W * k, H * k);
    Affine m = Affine::Scale(k, k);
    auto P = [&](const Path &p) { return p.Transformed(m); };

    // Base plate: the round dial merged with the instrument strip below and the boxes at the right.
    Path plate;
    // The three parts share one path so that the translucent fill and the shadow are laid down
    // once. Filled one by one, their overlaps would come out darker.
    plate.Circle(kPivotX, kPivotY, 116);
    plate.RoundRect(0, 196, 358, 196, 22);
    plate.RoundRect(246, 136, 112, 130, 16);
    c.Shadow(P(plate), 0, 3 * k, 6 * k, Color{0, 0, 0, 0.55f});
    c.Fill(P(plate), Linear(m.Apply({0, 0}), m.Apply({0, H}), {{0, Hex(0x2A323D, 0.94f)}, {1, Hex(0x151A20, 0.94f)}}));
    Path rim;
    rim.Circle(kPivotX, kPivotY, 116).Circle(kPivotX, kPivotY, 112);
    c.Fill(P(rim), Color{1, 1, 1, 0.10f}, FillRule::EvenOdd);

    // Dial face.
    Path bezel;
    bezel.Circle(kPivotX, kPivotY, 106);
    c.Fill(P(bezel), Linear(m.Apply({0, 22}), m.Apply({0, 234}), {{0, Hex(0xC9D0D8)}, {1, Hex(0x59636F)}}));
    Path face;
    face.Circle(kPivotX, kPivotY, 100);
    c.Fill(P(face), Radial(m.Apply({kPivotX - 30, kPivotY - 40}), 150 * k, {{0, Hex(0x252D37)}, {1, Hex(0x0B0E12)}}));

    // Red line zone, ticks and numbers.
    auto dialAngle = [](float v) { return kDialStart + kDialSweep * v / 10.0f; };
    Path red;
    red.Arc(kPivotX, kPivotY, 80, 96, dialAngle(8), dialAngle(10));
    c.Fill(P(red), Hex(0xD8322A, 0.9f));
    Path ticks;
    // Forty steps of 250 revs, 6.75 degrees apart. Ticks share the outer radius 96 and differ in
    // how far they reach inwards: 18 units at whole thousands, 11 at halves and 7 at quarters.
    // Whole thousands also count as halves, so major is tested first.
    for (int i = 0; i <= 40; ++i) {
        float a = dialAngle(i / 4.0f) * kDeg;
        bool major = i % 4 == 0, half = i % 2 == 0;
        float r0 = major ? 78 : (half ? 85 : 89), r1 = 96;
        ticks.Line(kPivotX + r0 * std::cos(a), kPivotY + r0 * std::sin(a), kPivotX + r1 * std::cos(a),
                   kPivotY + r1 * std::sin(a), major ? 3.2f : 1.6f);
    }
    c.Fill(P(ticks), Hex(0xF2F4F6));
    // The numbers sit at radius 62, inside the longest ticks, and stay upright. From 8 on they
    // turn reddish, matching the start of the red zone; move both limits together.
    for (int v = 0; v <= 10; ++v) {
        float a = dialAngle(float(v)) * kDeg;
        Path num = TextCentred(std::to_string(v), Face::CondensedBold, 19, kPivotX + 62 * std::cos(a),
                               kPivotY + 62 * std::sin(a));
        c.Fill(P(num), v >= 8 ? Hex(0xFF6B5E) : Hex(0xE8ECEF));
    }
    Path unit = TextCentred("x1000 rpm", Face::Regular, 10, kPivotX, kPivotY + 26);
    c.Fill(P(unit), Hex(0x8C97A3));
    Path brand = TextCentred("KORVANE", Face::Bold, 11, kPivotX, kPivotY - 34, 1.5f);
    c.Fill(P(brand), Hex(0x6F7A86));

    // Windows for the gear read-out and the three lights that the race code fills.
    InsetBox(c, m, 262, 140, 88, 18, 4);
    InsetBox(c, m, 259, 163, 92, 26, 4);
    InsetBox(c, m, 259, 195, 93, 26, 4);
    InsetBox(c, m, 260, 228, 85, 24, 4);

    // Gauges with their icons; the tyre row's icon is drawn by the race code.
    for (float y : {215.0f, 247.0f, 279.0f})
        InsetBox(c, m, 27, y, 62, 18, 3);
    // The wrench is enlarged before it is moved, so the offset (5, 213) stays in layout units. It
    // ends near x 21.5, clear of the gauge frame that starts at x 25.
    Path wr = WrenchPath().Transformed(Affine::Scale(1.25f, 1.25f).Then(Affine::Translate(5, 213)));
    c.Fill(P(wr), Hex(0xE05A4E));
    Path can;
    can.RoundRect(8, 250, 10, 13, 2).Rect(9.5f, 247, 6, 3).Stroke({{18, 253}, {21, 255}, {21, 261}}, 1.6f);
    c.Fill(P(can), Hex(0x96D45A));

    // Unlit speed blocks, so the bar reads as a bar at a standstill.
    for (const auto &b : kBlocks) {
        // The same shapes as in the block strip, at the same slots, so a lit block drawn at its
        // slot covers the unlit one exactly.
        Path s = BlockShape(b.frame).Transformed(Affine::Translate(b.x, b.y));
        c.Fill(P(s), Hex(0x3A434E));
    }
    return c.Resized(W, H);
}

Canvas Needle() {
    // 30 x 113, pivot at (15, 33): a counterweight above, the pointer below.
    return Supersampled(30, 113, 4, [](Canvas &c, const Affine &m, float k) {
        auto P = [&](const Path &p) { return p.Transformed(m); };
        Path pointer;
        // The tip is 110 - 33 = 77 units from the pivot, just short of the long ticks that begin
        // at 78 on the dial. Unturned, the needle points straight down, which is the dial's zero.
        pointer.Polygon({{12.6f, 22}, {17.4f, 22}, {16.2f, 106}, {15, 110}, {13.8f, 106}});
        Path weight;
        weight.RoundRect(11.5f, 8, 7, 22, 3);
        Path all;
        all.Add(pointer).Add(weight);
        c.Shadow(P(all), 1.5f * k, 2.0f * k, 2.0f * k, Color{0, 0, 0, 0.55f});
        c.Fill(P(weight), Hex(0x2A2F36));
        c.Fill(P(pointer), Linear(m.Apply({12, 0}), m.Apply({18, 0}), {{0, Hex(0xFF6A2B)}, {1, Hex(0xD8381A)}}));
        Path core;
        core.Polygon({{14.6f, 40}, {15.4f, 40}, {15.2f, 104}, {14.8f, 104}});
        c.Fill(P(core), Color{1, 1, 1, 0.65f});
        Path hub;
        hub.Circle(15, 33, 10);
        // The hub is painted last but for its cap, to hide where the pointer, its bright core and
        // the counterweight meet.
        c.Fill(P(hub), Radial(m.Apply({12, 29}), 13 * k, {{0, Hex(0x6A747F)}, {1, Hex(0x1A1E23)}}));
        Path cap;
        cap.Circle(15, 33, 4.5f);
        c.Fill(P(cap), Radial(m.Apply({13.5f, 31.5f}), 6 * k, {{0, Hex(0xF0F2F4)}, {1, Hex(0x9AA3AD)}}));
    });
}

Canvas Kers() {
    return Supersampled(64, 44, 4, [](Canvas &c, const Affine &m, float k) {
        auto P = [&](const Path &p) { return p.Transformed(m); };
        Path body;
        body.RoundRect(4, 7, 52, 32, 6);
        Path term;
        term.RoundRect(56, 17, 5, 12, 1.5f).RoundRect(14, 3, 10, 5, 1.5f).RoundRect(36, 3, 10, 5, 1.5f);
        Path all;
        all.Add(body).Add(term);
        c.Shadow(P(all), 1 * k, 2 * k, 2.5f * k, Color{0, 0, 0, 0.5f});
        // The terminals go down before the body, so the body covers the lower edge of the two on
        // top, which reach one unit into it.
        c.Fill(P(term), Hex(0xAEB6BF));
        c.Fill(P(body), Linear(m.Apply({0, 7}), m.Apply({0, 39}), {{0, Hex(0x5B86FF)}, {1, Hex(0x2444B8)}}));
        Path band;
        band.RoundRect(8, 11, 44, 24, 4);
        c.Fill(P(band), Hex(0x0F1A3C, 0.55f));
        Path bolt;
        bolt.Polygon({{33, 12}, {22, 25}, {29, 25}, {26, 34}, {38, 20}, {31, 20}});
        // The glow has to come before the bolt, which then stays crisp on top of it.
        c.Glow(P(bolt), 3 * k, Hex(0x9FD4FF, 0.9f));
        c.Fill(P(bolt), Linear(m.Apply({0, 12}), m.Apply({0, 34}), {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFE36A)}}));
        Path sheen;
        sheen.RoundRect(7, 9, 46, 5, 2.5f);
        c.Fill(P(sheen), Color{1, 1, 1, 0.22f});
    });
}

Canvas FuelLarge() {
    return Supersampled(64, 64, 3, [](Canvas &c, const Affine &m, float k) {
        auto P = [&](const Path &p) { return p.Transformed(m); };
        Path can;
        can.MoveTo(14, 12).LineTo(40, 12).LineTo(52, 24).LineTo(52, 56).QuadTo(52, 60, 48, 60).LineTo(14, 60);
        can.QuadTo(10, 60, 10, 56).LineTo(10, 16).QuadTo(10, 12, 14, 12);
        Path spout;
        spout.Stroke({{44, 16}, {52, 6}}, 6).Stroke({{49, 5}, {56, 9}}, 3);
        Path handle;
        // The smaller rectangle becomes the grip opening through the even-odd fill below. The can
        // is painted later and hides the handle's lower edge.
        handle.RoundRect(14, 4, 20, 10, 4).RoundRect(18, 7, 12, 4, 2);
        // Path(can) makes a copy for the joint shadow; adding the spout to can itself would also
        // paint it in the can's red further down.
        c.Shadow(P(Path(can).Add(spout)), 1.5f * k, 2.5f * k, 3 * k, Color{0, 0, 0, 0.5f});
        c.Fill(P(spout), Hex(0x8E969F));
        c.Fill(P(handle), Hex(0xB61F17), FillRule::EvenOdd);
        c.Fill(P(can), Linear(m.Apply({10, 0}), m.Apply({52, 0}), {{0, Hex(0xF04B3A)}, {1, Hex(0xB3231A)}}));
        Path cross;
        cross.Stroke({{18, 24}, {44, 52}}, 3.5f).Stroke({{44, 24}, {18, 52}}, 3.5f);
        c.Fill(P(cross), Hex(0x8F1A13));
        Path sheen;
        sheen.RoundRect(13, 15, 4, 40, 2);
        c.Fill(P(sheen), Color{1, 1, 1, 0.3f});
    });
}

// ---- Start lights ------------------------------------------------------------------
// Six frames of 240 x 112. Frame 0 is the gantry with every lamp dark; frame n holds the
// pods of lights 1..n, lit and opaque, so laying the due frames over frame 0 always gives
// the same picture whether the reader draws one frame or all of them.

constexpr float kPodW = 40, kPodTop = 14, kPodH = 94;
float PodX(int i) {
    // Pods are 40 wide with gaps of 8. Five of them run from x 4 to 196 + 40 = 236, leaving an
    // equal margin of 4 at both ends of the 240-unit frame.
    return 4 + 48.0f * i;
}

// Draws light i, counted from 0, as one pod with two lamps. Lit and dark pods have the same
// outline, so a lit one covers the dark one beneath it. The affine must be an even scale without
// rotation, since m.a alone serves as the scale for blur and gradients.
void DrawPod(Canvas &c, const Affine &m, int i, bool lit) {
    auto P = [&](const Path &p) { return p.Transformed(m); };
    float x = PodX(i);
    Path pod;
    pod.RoundRect(x, kPodTop, kPodW, kPodH, 8);
    c.Fill(P(pod), Linear(m.Apply({x, 0}), m.Apply({x + kPodW, 0}), {{0, Hex(0x2B3038)}, {1, Hex(0x15181D)}}));
    Path edge;
    edge.RoundRect(x, kPodTop, kPodW, kPodH, 8).RoundRect(x + 1.5f, kPodTop + 1.5f, kPodW - 3, kPodH - 3, 6.5f);
    c.Fill(P(edge), Hex(0x4A525D), FillRule::EvenOdd);
    for (int j = 0; j < 2; ++j) {
        float cx = x + kPodW / 2, cy = kPodTop + 26 + 44.0f * j;
        Path hood;
        hood.Circle(cx, cy, 16);
        c.Fill(P(hood), Hex(0x0A0B0D));
        Path lamp;
        lamp.Circle(cx, cy, 13);
        if (lit) {
            // The glow is cut to the hood's circle, so it brightens the dark ring around the lamp
            // without colouring the pod's housing.
            Mask inside = Rasterize(P(Path().Circle(cx, cy, 16)), c.W(), c.H());
            Path core;
            core.Circle(cx, cy, 11);
            c.FillMask(Intersect(Blur(Rasterize(P(core), c.W(), c.H(), FillRule::Union, 30), 10 * m.a), inside),
                       Hex(0xFF4A2A, 1.0f));
            c.Fill(P(lamp),
                   Radial(m.Apply({cx - 3, cy - 3}), 14 * m.a,
                          {{0, Hex(0xFFF1D8)}, {0.25f, Hex(0xFF7A52)}, {0.7f, Hex(0xF0281A)}, {1, Hex(0xB0140C)}}));
        } else {
            c.Fill(P(lamp), Radial(m.Apply({cx - 3, cy - 3}), 14 * m.a, {{0, Hex(0x5A1A16)}, {1, Hex(0x260807)}}));
        }
        Path glint;
        glint.Ellipse(cx - 4.5f, cy - 5, 4, 2.6f);
        c.Fill(P(glint), Color{1, 1, 1, lit ? 0.55f : 0.18f});
    }
}

Canvas Lights() {
    const int k = 2;
    Canvas strip(240 * 6, 112);
    // Frame 0 alone carries the beam, truss and shadow. Repeating the shadow in the later frames
    // would darken it with each frame laid on top.
    for (int f = 0; f <= 5; ++f) {
        // Each frame on a canvas of its own, so no shadow or glow spills into its neighbour.
        Canvas cell(240 * k, 112 * k);
        Affine m = Affine::Scale(k, k);
        auto P = [&](const Path &p) { return p.Transformed(m); };
        if (f == 0) {
            Path beam;
            // The beam ends at y 18 and the pods start at 14, so it is painted first and the pods
            // overlap it by 4 units.
            beam.RoundRect(2, 2, 236, 16, 4);
            Path pods;
            for (int i = 0; i < 5; ++i)
                pods.RoundRect(PodX(i), kPodTop, kPodW, kPodH, 8);
            cell.Shadow(P(Path(beam).Add(pods)), 0, 2.0f * k, 3.0f * k, Color{0, 0, 0, 0.5f});
            cell.Fill(P(beam), Linear(m.Apply({0, 2}), m.Apply({0, 18}), {{0, Hex(0x6B7480)}, {1, Hex(0x2E343C)}}));
            Path truss;
            for (float x = 8; x < 232; x += 12)
                truss.Line(x, 5, x + 8, 15, 1.3f).Line(x + 8, 5, x, 15, 1.3f);
            cell.Fill(P(truss), Hex(0x252A31, 0.8f));
            for (int i = 0; i < 5; ++i)
                DrawPod(cell, m, i, false);
        } else {
            // Frame f lights pods 0 to f - 1: frame 3 holds the first three and leaves the rest
            // transparent, so the dark pods of frame 0 show through there.
            for (int i = 0; i < f; ++i)
                DrawPod(cell, m, i, true);
        }
        strip.Draw(cell.Resized(240, 112), 240 * f, 0);
    }
    return strip;
}

// ---- Forecast strip: fair, cloudy, showers, rain ------------------------------------

void Sun(Canvas &c, const Affine &m, float cx, float cy, float r) {
    Path rays;
    for (int i = 0; i < 8; ++i) {
        float a = i * 45 * kDeg;
        rays.Line(cx + (r + 2.5f) * std::cos(a), cy + (r + 2.5f) * std::sin(a), cx + (r + 6) * std::cos(a),
                  cy + (r + 6) * std::sin(a), 2.0f);
    }
    c.Fill(rays.Transformed(m), Hex(0xFFC93C));
    Path disc;
    disc.Circle(cx, cy, r);
    c.Fill(disc.Transformed(m),
           Radial(m.Apply({cx - 2, cy - 2}), r * 1.3f * m.a, {{0, Hex(0xFFF0A0)}, {1, Hex(0xFFB020)}}));
}

void Cloud(Canvas &c, const Affine &m, float x, float y, float s, const Color &top, const Color &bottom) {
    Path cl;
    cl.Circle(x + 9 * s, y + 9 * s, 6 * s)
        .Circle(x + 17 * s, y + 6 * s, 8 * s)
        .Circle(x + 25 * s, y + 10 * s, 5.5f * s);
    // The flat base fills the dips between the three puffs. The middle puff rises 2 * s above y,
    // so y is not quite the top of the cloud.
    cl.RoundRect(x + 3 * s, y + 9 * s, 28 * s, 7 * s, 3.5f * s);
    c.Shadow(cl.Transformed(m), 0.5f * m.a, 1 * m.a, 1.5f * m.a, Color{0, 0, 0, 0.35f});
    c.Fill(cl.Transformed(m), Linear(m.Apply({0, y}), m.Apply({0, y + 16 * s}), {{0, top}, {1, bottom}}));
}

void Drops(Canvas &c, const Affine &m, float x, float y, int n) {
    Path d;
    for (int i = 0; i < n; ++i) {
        // Odd drops hang 3 units lower, so the row does not look ruled. Each falls towards the
        // lower left.
        float dx = x + 5.5f * i, dy = y + (i % 2) * 3;
        d.Line(dx + 1.5f, dy, dx, dy + 4.5f, 1.6f);
    }
    c.Fill(d.Transformed(m), Hex(0x5BB8FF));
}

Canvas Forecast() {
    return Supersampled(160, 32, 4, [](Canvas &c, const Affine &base, float) {
        Sun(c, base, 20, 16, 7.5f);
        // Four cells of 40 units share one canvas, each with its own shift applied before the
        // enlargement. Nothing clips them, so a drawing must keep within its cell. Within a cell
        // the order gives the depth: the cloud is laid over the sun, and the bolt over cloud and
        // drops.
        Affine m1 = Affine::Translate(40, 0).Then(base);
        Sun(c, m1, 25, 11, 6);
        Cloud(c, m1, 3, 9, 1.0f, Hex(0xFFFFFF), Hex(0xC9D2DC));
        Affine m2 = Affine::Translate(80, 0).Then(base);
        Cloud(c, m2, 3, 3, 1.0f, Hex(0xD5DCE4), Hex(0x97A3B0));
        Drops(c, m2, 12, 22, 3);
        Affine m3 = Affine::Translate(120, 0).Then(base);
        Cloud(c, m3, 3, 2, 1.0f, Hex(0x8E99A6), Hex(0x56616E));
        Drops(c, m3, 7, 20, 5);
        Path bolt;
        bolt.Polygon({{22, 17}, {18, 24}, {21, 24}, {19, 30}, {25, 21}, {22, 21}, {24, 17}});
        c.Fill(bolt.Transformed(m3), Hex(0xFFD84A));
    });
}

Canvas RainDrop() {
    Canvas c(4, 16);
    c.FillAll([](float x, float y) {
        float d = std::fabs(x - 2) / 2.0f;
        // Opacity fades to nothing at both sides and towards the top, leaving a streak that is
        // strongest at the bottom middle. At x 3, y 8 it is 0.5 * 0.5 * 0.9 = 0.225; the clamp
        // below keeps it from going negative.
        float a = (1 - d) * (y / 16.0f) * 0.9f;
        return Color{0.85f, 0.92f, 1.0f, std::max(0.0f, a)};
    });
    return c;
}

// ---- Rewards ---------------------------------------------------------------------

Canvas Star(int size) {
    return Supersampled(size, size, 4, [size](Canvas &c, const Affine &base, float k) {
        Affine m = Affine::Scale(size / 26.0f, size / 26.0f).Then(base);
        float s = k * size / 26.0f;
        Path star = StarPath(13, 13.8f, 12.4f, 5.4f);
        c.Shadow(star.Transformed(m), 0.4f * s, 0.9f * s, 1.2f * s, Color{0, 0, 0, 0.45f});
        c.Fill(star.Transformed(m),
               Linear(m.Apply({0, 2}), m.Apply({0, 25}), {{0, Hex(0xFFE680)}, {1, Hex(0xF0A712)}}));
        Path facet;
        // The facets reuse corners of the star above: its top tip is at 13.8 - 12.4 = 1.4 and its
        // lower inner corner at 13.8 + 5.4 = 19.2. If the star's centre or radii change, these
        // points have to be worked out again.
        facet.Polygon({{13, 1.4f}, {13, 13.8f}, {1.2f, 10.0f}});
        facet.Polygon({{13, 13.8f}, {20.3f, 23.8f}, {13, 19.2f}});
        c.Fill(facet.Transformed(m), Color{1, 1, 1, 0.22f});
    });
}

Canvas Cash() {
    return Supersampled(64, 48, 3, [](Canvas &c, const Affine &m, float k) {
        auto P = [&](const Path &p) { return p.Transformed(m); };
        // Counting down paints the rearmost note first. The angles are 4, -2 and -8 degrees and
        // each nearer note sits 2 units higher, which fans the stack.
        for (int i = 2; i >= 0; --i) {
            // A note is drawn around the origin so that it turns about its own middle. Its
            // gradient ends pass through n too, so the shading turns with the paper.
            Affine n = Affine::Rotate(-8.0f + 6 * i).Then(Affine::Translate(30, 22.0f + i * 2)).Then(m);
            Path note;
            note.RoundRect(-24, -12, 48, 24, 2.5f);
            c.Shadow(note.Transformed(n), 0.8f * k, 1.5f * k, 2 * k, Color{0, 0, 0, 0.35f});
            c.Fill(note.Transformed(n),
                   Linear(n.Apply({0, -12}), n.Apply({0, 12}), {{0, Hex(0x8FD694)}, {1, Hex(0x4E9E5A)}}));
            Path border;
            border.RoundRect(-21, -9, 42, 18, 2).RoundRect(-20, -8, 40, 16, 1.5f);
            c.Fill(border.Transformed(n), Hex(0x2F6B3A, 0.8f), FillRule::EvenOdd);
            Path seal;
            seal.Circle(0, 0, 6);
            c.Fill(seal.Transformed(n), Hex(0xD8F0DA));
            Path mark = TextCentred("K", Face::Bold, 9, 0, 0);
            c.Fill(mark.Transformed(n), Hex(0x2F6B3A));
        }
        Path coin;
        coin.Circle(50, 36, 9.5f);
        c.Shadow(P(coin), 0.8f * k, 1.5f * k, 2 * k, Color{0, 0, 0, 0.4f});
        c.Fill(P(coin), Radial(m.Apply({47, 33}), 12 * k, {{0, Hex(0xFFEA8A)}, {1, Hex(0xD8960E)}}));
        Path inner;
        inner.Circle(50, 36, 7);
        c.Fill(P(inner), Hex(0xB57A08, 0.35f));
        // The star's centre is half a unit below the coin's because a five-pointed star reaches
        // 4.6 up but only about 3.7 down; this brings its visible extent back to the middle.
        c.Fill(P(StarPath(50, 36.5f, 4.6f, 2.0f)), Hex(0xFFF6C8));
    });
}

} // namespace

void MakeInterface(const Out &out) {
    std::printf("interface\n");
    const std::string I = "Media/Interface/";
    out.Png(FuelIcon(14), I + "Fuel.png");
    out.Png(FuelLarge(), I + "Fuel_Large.png");
    out.Png(DamageIcon(), I + "Damage.png");
    // The colours tell the compounds apart and appear in both tyre sizes, so they are named once.
    // Only the wet tyre also gets grooves.
    const Color soft = Hex(0xE5352B), hard = Hex(0xF2F2F2), wet = Hex(0x2F8FE8);
    out.Png(Tyre(12, soft, false), I + "TyreSmall_Dry.png");
    out.Png(Tyre(12, hard, false), I + "TyreSmall_Hard.png");
    out.Png(Tyre(12, wet, true), I + "TyreSmall_Wet.png");
    out.Png(Tyre(14, soft, false), I + "Tyre_Dry.png");
    out.Png(Tyre(14, hard, false), I + "Tyre_Hard.png");
    out.Png(Tyre(14, wet, true), I + "Tyre_Wet.png");
    out.Png(TyreTread(), I + "Tyre_Tread.png");
    out.Png(Speedo(), I + "Speedo.png");
    out.Png(Kers(), I + "KERS.png");
    out.Png(Needle(), I + "Needle.png");
    out.Png(SpeedBlocks(), I + "SpeedBlocks.png");
    out.Png(Lights(), I + "Lights2.png");
    out.Png(Cash(), I + "Cash.png");
    out.Png(Star(16), I + "Star.png");
    out.Png(Star(26), I + "Star_Large.png");
    out.Png(Forecast(), "Media/Weather/Forecast.png");
    out.Png(RainDrop(), "Media/Weather/RainDrop.png");
}

} // namespace art
