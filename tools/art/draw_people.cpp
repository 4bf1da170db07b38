// Friendly flat portraits of the people around the driver, and the mood smileys.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_sets.h"

namespace art {

namespace {

// Draws four head-and-shoulders portraits and three mood faces from vector shapes and hands them
// to the output object as PNG pictures. The portrait functions give Portrait two backdrop colours
// and a callback; Portrait calls it with a scratch canvas and a unit-to-pixel transform, and the
// callback places figures with DrawPerson. Shapes are painted from back to front, so the order of
// the fills decides what covers what. Pictures are painted three or four times too large and
// reduced at the end, which smooths their edges. No state passes from one picture to the next.
enum class Hair { Short, Grey, Bob, Cap, Long, Curly, Bald };

// The portraits fill this by position, so the order of the fields is part of its use: a field
// added or moved in the middle shifts the values of the calls below.
struct Person {
    float x, y, s; // head centre and size (1 = head radius 15)
    // With Hair::Cap the hair colour paints the cap itself; the peak and the eyebrows are darker
    // shades of it.
    Color skin, hair, shirt;
    Hair style;
    // Boss ends with true, false, true, false, which gives him a tie and glasses but no headset
    // and no grin.
    bool tie = false, headset = false, glasses = false, grin = false;
};

// Shapes are given in units around the head centre at (0, 0), with y growing downwards. P scales
// them by s, moves them to (x, y) and then applies m; any other order would scale the position as
// well.
void DrawPerson(Canvas &c, const Affine &m, const Person &p) {
    auto P = [&](const Path &path) {
        return path.Transformed(Affine::Scale(p.s, p.s).Then(Affine::Translate(p.x, p.y)).Then(m));
    };
    // Pixels per head unit, needed for the gradient radius, which does not go through P. It reads
    // just one matrix entry, so m has to scale evenly without rotation. With m = 3 and s = 1.35 it
    // is 4.05.
    const float k = m.a * p.s;
    // Shoulders first, the head overlaps them.
    Path body;
    body.MoveTo(-30, 60)
        .LineTo(-30, 38)
        .CubicTo(-30, 24, -18, 19, 0, 19)
        .CubicTo(18, 19, 30, 24, 30, 38)
        .LineTo(30, 60);
    body.Close();
    // Gradient ends are in canvas pixels, so the head offset is worked out by hand here. For y =
    // 44 and s = 1.35 the top is 44 + 19 * 1.35 = 69.65 units, or about 209 pixels at 3 pixels per
    // unit.
    c.Fill(P(body), Linear(m.Apply({0, p.y + 19 * p.s}), m.Apply({0, p.y + 60 * p.s}),
                           {{0, Lighten(p.shirt, 0.12f)}, {1, Darken(p.shirt, 0.15f)}}));
    Path neck;
    neck.RoundRect(-5.5f, 8, 11, 14, 4);
    c.Fill(P(neck), Darken(p.skin, 0.12f));
    Path collar;
    collar.Polygon({{-8, 19}, {0, 27}, {8, 19}, {5, 18}, {0, 22}, {-5, 18}});
    c.Fill(P(collar), p.tie ? Hex(0xF4F6F8) : Darken(p.shirt, 0.25f));
    if (p.tie) {
        Path tie;
        tie.Polygon({{-2.4f, 22}, {2.4f, 22}, {3.6f, 40}, {0, 45}, {-3.6f, 40}});
        c.Fill(P(tie), pal::kRed);
        Path lapels;
        lapels.Polygon({{-9, 19}, {-3, 40}, {-13, 26}}).Polygon({{9, 19}, {3, 40}, {13, 26}});
        c.Fill(P(lapels), Darken(p.shirt, 0.3f));
    }

    // Hair behind the head.
    if (p.style == Hair::Long || p.style == Hair::Bob) {
        // Painted over the shoulders but under the ears and head, so just the part outside the
        // face shows. The height of 14 + len puts the lower end at y = len: 22 for long hair, 12
        // for a bob.
        Path back;
        float len = p.style == Hair::Long ? 22 : 12;
        back.RoundRect(-17, -14, 34, 14 + len, 12);
        c.Fill(P(back), Darken(p.hair, 0.1f));
    }
    Path ears;
    ears.Circle(-14.5f, 1, 3.6f).Circle(14.5f, 1, 3.6f);
    c.Fill(P(ears), Darken(p.skin, 0.06f));
    Path head;
    head.Ellipse(0, 0, 14.5f, 16);
    c.Fill(P(head), Radial(m.Apply({p.x - 4 * p.s, p.y - 5 * p.s}), 22 * k, {{0, Lighten(p.skin, 0.1f)}, {1, p.skin}}));

    // Hair on top.
    Path hair;
    // The path is filled once after the switch, so a case has to do no more than add outlines.
    // Short and Grey share one shape and differ by the colour passed in; Bob and Long share the
    // fringe and differ by the back hair above.
    switch (p.style) {
    case Hair::Short:
    case Hair::Grey:
        hair.MoveTo(-14.8f, 0).CubicTo(-16, -14, -8, -18, 1, -17.5f).CubicTo(10, -17, 16, -12, 14.8f, -1);
        hair.CubicTo(12, -8, 6, -9, -2, -10).CubicTo(-8, -10, -12, -6, -14.8f, 0).Close();
        break;
    case Hair::Bob:
    case Hair::Long:
        hair.MoveTo(-15.5f, 4).CubicTo(-17, -14, -8, -18.5f, 0, -18.5f).CubicTo(8, -18.5f, 17, -14, 15.5f, 4);
        hair.CubicTo(13, -6, 6, -10, 0, -10).CubicTo(-4, -6, -10, -4, -15.5f, 4).Close();
        break;
    case Hair::Curly:
        for (int i = 0; i < 9; ++i) {
            // Angles run from 200 to 340 degrees, which is the upper arc because y grows
            // downwards. The middle curl, i = 4, is at 270 degrees and so lies at (0, -15).
            float a = (200 + i * 17.5f) * 3.14159265f / 180.0f;
            hair.Circle(13 * std::cos(a), -2 + 13 * std::sin(a), 5.5f);
        }
        break;
    case Hair::Cap:
        hair.MoveTo(-15.5f, -3).CubicTo(-15.5f, -15, -8, -19, 0, -19).CubicTo(8, -19, 15.5f, -15, 15.5f, -3).Close();
        break;
    case Hair::Bald:
        hair.Ellipse(-14, -2, 2.5f, 6).Ellipse(14, -2, 2.5f, 6);
        break;
    }
    c.Fill(P(hair), p.hair);
    if (p.style == Hair::Cap) {
        Path peak;
        // The peak reaches x = 23 on one side only, so the cap points to the right. It comes after
        // the crown to overlap it.
        peak.MoveTo(-4, -4).QuadTo(12, -8, 23, -3).QuadTo(12, -1, -4, -4).Close();
        c.Fill(P(peak), Darken(p.hair, 0.2f));
        Path badge;
        badge.Circle(2, -12, 3.2f);
        c.Fill(P(badge), Hex(0xF4F6F8));
    }

    // Face.
    const Color ink = Hex(0x2A2220);
    Path eyes;
    eyes.Ellipse(-5.5f, 1, 1.9f, 2.3f).Ellipse(5.5f, 1, 1.9f, 2.3f);
    c.Fill(P(eyes), ink);
    Path brows;
    brows.Line(-8, -4.5f, -3.5f, -5.2f, 1.3f).Line(3.5f, -5.2f, 8, -4.5f, 1.3f);
    c.Fill(P(brows), Darken(p.hair, 0.2f));
    Path cheeks;
    cheeks.Circle(-8.5f, 6.5f, 2.8f).Circle(8.5f, 6.5f, 2.8f);
    c.Fill(P(cheeks), Hex(0xF07A6A, 0.3f));
    if (p.grin) {
        Path mouth;
        mouth.MoveTo(-6, 7).QuadTo(0, 15, 6, 7).QuadTo(0, 9, -6, 7).Close();
        c.Fill(P(mouth), Hex(0x7A2A25));
        Path teeth;
        teeth.MoveTo(-4.8f, 7.8f).QuadTo(0, 9.6f, 4.8f, 7.8f).LineTo(4.2f, 9.2f).QuadTo(0, 10.5f, -4.2f, 9.2f).Close();
        c.Fill(P(teeth), Hex(0xFFFFFF));
    } else {
        Path smile;
        smile.Stroke({{-5, 8}, {-2.5f, 10}, {0, 10.6f}, {2.5f, 10}, {5, 8}}, 1.5f);
        c.Fill(P(smile), Hex(0x7A2A25));
    }
    if (p.glasses) {
        Path g;
        // Each lens is a circle of 4.2 with one of 3.3 inside; the even-odd rule leaves a ring 0.9
        // wide, and the eyes painted earlier stay visible through it.
        g.Circle(-5.5f, 1, 4.2f).Circle(-5.5f, 1, 3.3f).Circle(5.5f, 1, 4.2f).Circle(5.5f, 1, 3.3f);
        c.Fill(P(g), Hex(0x22262B), FillRule::EvenOdd);
        Path bridge;
        // A path of its own, because it overlaps the rings slightly (their inner sides are at x =
        // -1.3 and 1.3) and the even-odd rule would cut the overlap out.
        bridge.Line(-1.5f, 0.5f, 1.5f, 0.5f, 1.0f);
        c.Fill(P(bridge), Hex(0x22262B));
    }
    if (p.headset) {
        Path band;
        // From 180 to 360 degrees is the upper half in this y-down space, so the band passes over
        // the head and ends near the cups.
        band.Arc(0, -1, 16.5f, 19, 180, 360);
        c.Fill(P(band), Hex(0x2A2F36));
        Path cups;
        cups.RoundRect(-20, -5, 7, 12, 3).RoundRect(13, -5, 7, 12, 3);
        c.Fill(P(cups), Hex(0x2A2F36));
        Path mic;
        mic.Stroke({{-17, 5}, {-14, 12}, {-7, 13.5f}}, 1.4f);
        mic.Circle(-6.5f, 13.5f, 1.8f);
        c.Fill(P(mic), Hex(0x2A2F36));
    }
}

// A rounded badge with a soft backdrop; the people are clipped to it.
template <typename Fn> Canvas Portrait(Color back0, Color back1, Fn &&draw) {
    // S is the finished size and k the enlargement while painting: 288 x 288 pixels are reduced to
    // 96 x 96.
    const int S = 96, k = 3;
    Canvas big(S * k, S * k);
    Affine m = Affine::Scale(k, k);
    Path badge;
    // The badge covers y 2 to 93 of 96, which leaves room below for the shadow that falls
    // downwards. The clip and the rim repeat these numbers and must change with them.
    badge.RoundRect(2, 2, S - 4, S - 5, 18);
    big.Shadow(badge.Transformed(m), 0, 1.5f * k, 2 * k, Color{0, 0, 0, 0.45f});
    big.Fill(badge.Transformed(m), Radial(m.Apply({S * 0.35f, S * 0.3f}), S * 0.9f * k, {{0, back0}, {1, back1}}));
    // The figures get a canvas of their own so that the clip below cuts them alone; clipping big
    // would also remove the shadow outside the badge.
    Canvas fig(S * k, S * k);
    Path rays;
    // Stepping by 2 gives six rays, starting at 0, 60, 120, 180, 240 and 300 degrees, each 15
    // degrees wide. They are painted before the callback and so stay behind the people.
    for (int i = 0; i < 12; i += 2)
        rays.Arc(S / 2.0f, S * 0.45f, 0, S * 0.9f, i * 30.0f, i * 30.0f + 15);
    fig.Fill(rays.Transformed(m), Color{1, 1, 1, 0.06f});
    draw(fig, m);
    fig.ClipTo(Rasterize(Path().RoundRect(2, 2, S - 4, S - 5, 18).Transformed(m), fig.W(), fig.H()));
    big.Draw(fig, 0, 0);
    Path rim;
    // The inner outline is inset by 1.5 units and its radius is smaller by the same amount, 18 -
    // 1.5 = 16.5, so the even-odd ring keeps an even width round the corners.
    rim.RoundRect(2, 2, S - 4, S - 5, 18).RoundRect(3.5f, 3.5f, S - 7, S - 8, 16.5f);
    big.Fill(rim.Transformed(m), Color{1, 1, 1, 0.35f}, FillRule::EvenOdd);
    return big.Resized(S, S);
}

const Color kSkin1 = Hex(0xF2C9A5), kSkin2 = Hex(0xC98E62), kSkin3 = Hex(0x8D5A3B), kSkin4 = Hex(0xE8B48C);

Canvas Boss() {
    return Portrait(Hex(0x5FC4B8), Hex(0x1E6F75), [](Canvas &c, const Affine &m) {
        DrawPerson(c, m, {48, 44, 1.35f, kSkin1, Hex(0xC9CED4), Hex(0x2B3644), Hair::Grey, true, false, true, false});
    });
}

Canvas PitCrew() {
    return Portrait(Hex(0xFFB25A), Hex(0xC4501C), [](Canvas &c, const Affine &m) {
        // At this scale the shoulders reach y = 44 + 60 * 1.35 = 125, well past the badge; the
        // clip in Portrait trims them.
        DrawPerson(c, m, {48, 44, 1.35f, kSkin2, Hex(0xD7261E), Hex(0xD7261E), Hair::Cap, false, true, false, true});
        Path wrench;
        wrench.Stroke({{70, 92}, {82, 70}}, 4).Circle(83, 67, 5);
        Path jaw;
        jaw.Circle(84.5f, 64.5f, 2.4f);
        // The jaw is cut out by subtracting one mask from another, and both need the size of the
        // canvas. The small circle reaches just beyond the edge of the wrench head (2.9 + 2.4
        // against a radius of 5), so the jaw is open.
        Mask w = Subtract(Rasterize(wrench.Transformed(m), c.W(), c.H()), Rasterize(jaw.Transformed(m), c.W(), c.H()));
        c.FillMask(w, Hex(0xD9DEE3));
    });
}

Canvas Fans() {
    return Portrait(Hex(0x7FB8FF), Hex(0x27509E), [](Canvas &c, const Affine &m) {
        // A flag waving above the crowd.
        Path pole;
        // Pole and flag come first, so the head of the right-hand fan hides the lower end of the
        // pole.
        pole.Line(72, 8, 66, 60, 2.2f);
        c.Fill(pole.Transformed(m), Hex(0xE8ECF0));
        Path flag;
        flag.MoveTo(72, 9).QuadTo(80, 4, 90, 10).LineTo(88, 26).QuadTo(79, 20, 70.5f, 25).Close();
        c.Fill(flag.Transformed(m), pal::kAmber);
        DrawPerson(c, m, {22, 58, 0.95f, kSkin4, Hex(0x6B3E22), Hex(0x2F8FE8), Hair::Curly, false, false, false, true});
        DrawPerson(c, m, {74, 58, 0.95f, kSkin3, Hex(0x1F1A17), Hex(0x7AC943), Hair::Short, false, false, false, true});
        // The larger fan in the middle is painted after the two at the sides to stand in front of
        // them.
        DrawPerson(c, m, {48, 52, 1.1f, kSkin1, Hex(0xE0A030), Hex(0xE0342B), Hair::Bob, false, false, false, true});
        Path scarf;
        scarf.RoundRect(30, 72, 36, 6, 3);
        c.Fill(scarf.Transformed(m), Hex(0xF4F6F8));
        Path stripes;
        // Stripes 4 wide with gaps of 4, from x = 33 to 61, inside the scarf's 30 to 66.
        for (int i = 0; i < 4; ++i)
            stripes.Rect(33.0f + 8 * i, 72, 4, 6);
        c.Fill(stripes.Transformed(m), pal::kRed);
    });
}

Canvas Friends() {
    return Portrait(Hex(0xC9A3FF), Hex(0x5B2A86), [](Canvas &c, const Affine &m) {
        DrawPerson(c, m, {32, 50, 1.15f, kSkin2, Hex(0x2A1A12), Hex(0xF5B31B), Hair::Long, false, false, false, false});
        DrawPerson(c, m, {64, 48, 1.15f, kSkin1, Hex(0x8A5A2B), Hex(0x17A398), Hair::Short, false, false, false, true});
    });
}

// The mood must be 1, 2 or 3, because mood - 1 indexes the ring colours: 1 is a grin with a green
// ring, 2 a flat mouth with grey, 3 a frown with red.
Canvas Smiley(int mood) {
    const int S = 48, k = 4;
    Canvas big(S * k, S * k);
    Affine m = Affine::Scale(k, k);
    auto P = [&](const Path &p) { return p.Transformed(m); };
    const Color ring[3] = {Hex(0x5DBB46), Hex(0xB7BEC6), Hex(0xE0483B)};
    Path face;
    face.Circle(24, 24, 21);
    big.Shadow(P(face), 0, 1.5f * k, 2 * k, Color{0, 0, 0, 0.45f});
    Path border;
    // One unit larger than the face, which is painted over it; what remains is a coloured rim one
    // pixel wide in the finished picture.
    border.Circle(24, 24, 22);
    big.Fill(P(border), ring[mood - 1]);
    big.Fill(P(face),
             Radial(m.Apply({18, 16}), 28 * k, {{0, Hex(0xFFF08A)}, {0.7f, Hex(0xFFD23F)}, {1, Hex(0xF2A91C)}}));
    const Color ink = Hex(0x4A2A12);
    Path eyes;
    eyes.Ellipse(17, 19, 2.6f, 3.6f).Ellipse(31, 19, 2.6f, 3.6f);
    big.Fill(P(eyes), ink);
    Path mouth;
    if (mood == 1) {
        mouth.MoveTo(13, 27).QuadTo(24, 41, 35, 27).QuadTo(24, 31, 13, 27).Close();
        big.Fill(P(mouth), Hex(0x8A3A1E));
        Path tongue;
        tongue.Ellipse(24, 34.5f, 4.5f, 2.2f);
        big.Fill(P(tongue), Hex(0xF07A6A));
    } else if (mood == 2) {
        mouth.RoundRect(15.5f, 30, 17, 3, 1.5f);
        big.Fill(P(mouth), ink);
    } else {
        // The middle is at y = 30 and the corners at 35, so the mouth bends downwards at its ends.
        mouth.Stroke({{15, 35}, {19, 31.2f}, {24, 30}, {29, 31.2f}, {33, 35}}, 2.8f);
        big.Fill(P(mouth), ink);
        Path brows;
        brows.Line(13, 13, 20, 14.5f, 2).Line(28, 14.5f, 35, 13, 2);
        big.Fill(P(brows), ink);
    }
    Path shine;
    shine.Ellipse(16, 11, 6, 3.2f);
    big.Fill(P(shine), Color{1, 1, 1, 0.45f});
    return big.Resized(S, S);
}

} // namespace

void MakePeople(const Out &out) {
    std::printf("people\n");
    out.Png(Boss(), "Media/Relations/Rel_Boss.png");
    out.Png(PitCrew(), "Media/Relations/Rel_PitCrew.png");
    out.Png(Fans(), "Media/Relations/Rel_Fans.png");
    out.Png(Friends(), "Media/Relations/Rel_Friends.png");
    // The number in the file name is the mood itself, so it starts at 1.
    for (int i = 1; i <= 3; ++i)
        out.Png(Smiley(i), "Media/Interface/Smiley_" + std::to_string(i) + ".png");
}

} // namespace art
