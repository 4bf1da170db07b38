// The team cars and the effects drawn around them on the track.
#include <cmath>
#include <string>

#include <cstdio>

#include "art_sets.h"

namespace art {

Livery TeamLivery(int team) {
    static const Livery kTeams[12] = {
        {Hex(0xD7261E), Hex(0xF2F2F2), Hex(0x1C1C1C)}, // 1 scarlet
        {Hex(0xB8BEC6), Hex(0x00A19B), Hex(0x1A1A1A)}, // 2 silver and teal
        {Hex(0xFF8000), Hex(0x1E5BC6), Hex(0x151515)}, // 3 papaya
        {Hex(0x1B2A56), Hex(0xE03A3E), Hex(0xF2C200)}, // 4 navy
        {Hex(0x0F5A3A), Hex(0xD4A017), Hex(0xEEEEEE)}, // 5 racing green
        {Hex(0x1F4FD1), Hex(0xFFFFFF), Hex(0xE8C400)}, // 6 royal blue
        {Hex(0x1E1E1E), Hex(0xCFA548), Hex(0xE5E5E5)}, // 7 black and gold
        {Hex(0xF2C500), Hex(0x1A1A1A), Hex(0xE23B2E)}, // 8 yellow
        {Hex(0x4FA8E0), Hex(0xFFFFFF), Hex(0x0E2E5C)}, // 9 sky
        {Hex(0x5B2A86), Hex(0xA6D11F), Hex(0xEEEEEE)}, // 10 violet and lime
        {Hex(0xF4F4F4), Hex(0xC8102E), Hex(0x0033A0)}, // 11 white, red and blue
        {Hex(0x0B4F5C), Hex(0xFF6A13), Hex(0xEEEEEE)}, // 12 petrol and orange
    };
    return kTeams[(team - 1 + 12) % 12];
}

namespace {

std::vector<Vec2> Mirror(const std::vector<Vec2> &half) {
    std::vector<Vec2> out = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it)
        out.push_back({it->x, -it->y});
    return out;
}

float ScaleOf(const Affine &m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

} // namespace

void DrawCar(Canvas &c, const Affine &m, int team, bool second, float shadowAlpha) {
    const Livery L = TeamLivery(team);
    const float s = ScaleOf(m);
    auto P = [&](const Path &p) { return p.Transformed(m); };
    const Color tyre = Hex(0x1B1B1D), carbon = Hex(0x26282C);

    // Body outline (one side; mirrored): rear, sidepods, cockpit, nose.
    std::vector<Vec2> bodyHalf = {{-19, 4.0f}, {-14, 5.0f}, {-10.5f, 7.6f}, {1.5f, 7.6f}, {5.5f, 5.0f},
                                  {10, 3.2f},  {18, 2.3f},  {21, 1.6f},     {22.6f, 0}};
    Path body;
    body.Polygon(Mirror(bodyHalf));
    Path wheels;
    wheels.RoundRect(-19.5f, -13.5f, 11, 6.2f, 1.6f).RoundRect(-19.5f, 7.3f, 11, 6.2f, 1.6f);
    wheels.RoundRect(9, -12.8f, 9, 5.2f, 1.5f).RoundRect(9, 7.6f, 9, 5.2f, 1.5f);
    Path rearWing;
    rearWing.RoundRect(-23, -10.5f, 4.8f, 21, 0.8f);
    Path frontWing;
    frontWing.Polygon({{18.2f, -11.5f}, {20.6f, -11.5f}, {23, -4}, {23, 4}, {20.6f, 11.5f}, {18.2f, 11.5f}});

    // Soft shadow of the whole car, falling down-right as in every picture of the game.
    if (shadowAlpha > 0) {
        Path sil;
        sil.Add(body).Add(wheels).Add(rearWing).Add(frontWing);
        c.Shadow(P(sil), 1.2f * s, 1.8f * s, 1.6f * s, Color{0, 0, 0, shadowAlpha});
    }

    // Suspension arms under the body.
    Path arms;
    arms.Line(-14, 0, -14, 11, 1.1f)
        .Line(-14, 0, -14, -11, 1.1f)
        .Line(-10, 4, -15, 10, 0.9f)
        .Line(-10, -4, -15, -10, 0.9f);
    arms.Line(8, 2, 13.5f, 10.2f, 1.0f).Line(8, -2, 13.5f, -10.2f, 1.0f).Line(15, 1.5f, 13.5f, 10.2f, 0.9f);
    arms.Line(15, -1.5f, 13.5f, -10.2f, 0.9f);
    c.Fill(P(arms), carbon);

    // Tyres with a lit shoulder and a coloured sidewall mark.
    c.Fill(P(wheels), tyre);
    Path tread;
    tread.Rect(-18.5f, -12.6f, 9, 1.0f).Rect(-18.5f, 11.6f, 9, 1.0f).Rect(10, -12, 7, 0.9f).Rect(10, 11.1f, 7, 0.9f);
    c.Fill(P(tread), Hex(0x4A4D52));

    // Floor edge, then the painted body with light falling from the upper left.
    Path floor;
    floor.Polygon(Mirror({{-19, 5.0f}, {-12, 6.2f}, {-10.5f, 8.6f}, {2.5f, 8.6f}, {7, 5.5f}, {10, 3.8f}}));
    c.Fill(P(floor), carbon);
    Vec2 lt = m.Apply({0, -8}), lb = m.Apply({0, 8});
    c.Fill(P(body), Linear(lt, lb, {{0, Lighten(L.body, 0.22f)}, {0.5f, L.body}, {1, Darken(L.body, 0.25f)}}));

    // Livery: a centre stripe from nose to engine cover and flashes on the sidepods.
    Path stripe;
    stripe.Polygon({{-17, -1.3f}, {20.5f, -0.9f}, {20.5f, 0.9f}, {-17, 1.3f}});
    c.Fill(P(stripe), second ? L.accent : L.stripe);
    Path flash;
    flash.Polygon({{-9, -7.6f}, {-1, -7.6f}, {-5, -5.2f}, {-10, -5.4f}});
    flash.Polygon({{-9, 7.6f}, {-1, 7.6f}, {-5, 5.2f}, {-10, 5.4f}});
    c.Fill(P(flash), L.stripe);

    // Engine cover and air box.
    Path cover;
    cover.MoveTo(-17, 0).CubicTo(-15, -3.6f, -6, -3.4f, 0, -2.4f).LineTo(0, 2.4f).CubicTo(-6, 3.4f, -15, 3.6f, -17, 0);
    c.Fill(P(cover), Color{0, 0, 0, 0.18f});
    Path airbox;
    airbox.Ellipse(-1.5f, 0, 2.2f, 1.6f);
    c.Fill(P(airbox), carbon);

    // Cockpit, driver's helmet and the camera pod that tells the two cars apart.
    Path cockpit;
    cockpit.RoundRect(1.5f, -2.7f, 7.5f, 5.4f, 2.4f);
    c.Fill(P(cockpit), Hex(0x0E0F11));
    Path helmet;
    helmet.Circle(4.3f, 0, 2.2f);
    Color helmetCol = second ? L.accent : L.stripe;
    c.Fill(P(helmet), Radial(m.Apply({3.6f, -0.8f}), 2.6f * s, {{0, Lighten(helmetCol, 0.5f)}, {1, helmetCol}}));
    Path visor;
    visor.Rect(5.4f, -1.2f, 0.8f, 2.4f);
    c.Fill(P(visor), Hex(0x202633));
    Path camera;
    camera.RoundRect(-3.4f, -2.6f, 1.2f, 5.2f, 0.5f);
    c.Fill(P(camera), second ? Hex(0xF6D21E) : Hex(0x151515));

    // Wings: flat planes with the stripe colour on the flaps.
    c.Fill(P(rearWing), Darken(L.body, 0.2f));
    Path rearFlap;
    rearFlap.Rect(-22.2f, -10.5f, 1.6f, 21);
    c.Fill(P(rearFlap), second ? L.accent : L.stripe);
    Path plates;
    plates.Rect(-23, -10.9f, 4.8f, 1.2f).Rect(-23, 9.7f, 4.8f, 1.2f);
    c.Fill(P(plates), L.accent);
    c.Fill(P(frontWing), Darken(L.body, 0.1f));
    Path frontFlap;
    frontFlap.Polygon({{18.2f, -11.5f}, {19.6f, -11.5f}, {19.6f, 11.5f}, {18.2f, 11.5f}});
    frontFlap.Polygon({{18.2f, -11.5f}, {19.6f, -11.5f}, {19.6f, 11.5f}, {18.2f, 11.5f}});
    c.Fill(P(frontFlap), second ? L.stripe : L.accent);
    Path nose;
    nose.Polygon({{19.5f, -1.8f}, {22.6f, 0}, {19.5f, 1.8f}});
    c.Fill(P(nose), second ? L.accent : L.stripe);

    // A thin sheen along the light side of the body.
    Path sheen;
    sheen.Stroke({{-12, -6.4f}, {1.5f, -6.4f}, {5, -4.3f}, {11, -2.6f}, {19, -1.8f}}, 0.9f);
    c.Fill(P(sheen), Color{1, 1, 1, 0.28f});
}

namespace {

Canvas CarSprite(int team, bool second) {
    // Drawn four times larger and reduced, so the thin parts keep their weight.
    const int k = 4;
    Canvas big(48 * k, 34 * k);
    DrawCar(big, Affine::Translate(24, 17).Then(Affine::Scale(k, k)), team, second);
    return big.Resized(48, 34);
}

// A road sports car seen from above, 52 x 24 units, nose towards +x, centred on the origin.
void DrawSportsCar(Canvas &c, const Affine &m, const Color &paint) {
    const float s = ScaleOf(m);
    auto P = [&](const Path &p) { return p.Transformed(m); };
    Path body;
    body.MoveTo(-25, -9).CubicTo(-26, -11.5f, -22, -12, -16, -12).LineTo(14, -12).CubicTo(22, -12, 26, -9, 26, -5);
    body.LineTo(26, 5).CubicTo(26, 9, 22, 12, 14, 12).LineTo(-16, 12).CubicTo(-22, 12, -26, 11.5f, -25, 9).Close();
    c.Shadow(P(body), 1.2f * s, 1.8f * s, 1.8f * s, Color{0, 0, 0, 0.45f});
    // The tyres stand out beyond the body far enough to show at the sprite's size, also on a
    // dark body.
    Path wheels;
    wheels.RoundRect(-19.5f, -14.6f, 10, 4.2f, 1.2f).RoundRect(-19.5f, 10.4f, 10, 4.2f, 1.2f);
    wheels.RoundRect(10.5f, -14.6f, 10, 4.2f, 1.2f).RoundRect(10.5f, 10.4f, 10, 4.2f, 1.2f);
    c.Fill(P(wheels), Hex(0x18191B));
    Path treads;
    treads.Rect(-18.5f, -14.4f, 8, 0.8f).Rect(-18.5f, 13.6f, 8, 0.8f).Rect(11.5f, -14.4f, 8, 0.8f);
    treads.Rect(11.5f, 13.6f, 8, 0.8f);
    c.Fill(P(treads), Hex(0x55585C));
    Vec2 lt = m.Apply({0, -12}), lb = m.Apply({0, 12});
    c.Fill(P(body), Linear(lt, lb, {{0, Lighten(paint, 0.25f)}, {0.5f, paint}, {1, Darken(paint, 0.3f)}}));
    Path glass;
    glass.MoveTo(4.5f, -9.5f).LineTo(11, -8).QuadTo(13.5f, 0, 11, 8).LineTo(4.5f, 9.5f).Close();
    glass.MoveTo(-15, -7.5f).LineTo(-8, -8.8f).LineTo(-8, 8.8f).LineTo(-15, 7.5f).QuadTo(-16, 0, -15, -7.5f).Close();
    c.Fill(P(glass), Linear(m.Apply({-15, 0}), m.Apply({13, 0}), {{0, Hex(0x222A33)}, {1, Hex(0x5E7486)}}));
    Path roof;
    roof.RoundRect(-8.5f, -8.8f, 13.5f, 17.6f, 3);
    c.Fill(P(roof), Linear(lt, lb, {{0, Lighten(paint, 0.15f)}, {1, Darken(paint, 0.2f)}}));
    Path lights;
    lights.RoundRect(22, -9.5f, 3, 4, 1).RoundRect(22, 5.5f, 3, 4, 1);
    c.Fill(P(lights), Hex(0xF4F0D8));
    Path tail;
    tail.RoundRect(-25.4f, -9.5f, 2, 5, 1).RoundRect(-25.4f, 4.5f, 2, 5, 1);
    c.Fill(P(tail), Hex(0xC81A1A));
    Path stripes;
    stripes.Rect(9, -2.2f, 16, 1.3f).Rect(9, 0.9f, 16, 1.3f).Rect(-24, -2.2f, 11, 1.3f).Rect(-24, 0.9f, 11, 1.3f);
    c.Fill(P(stripes), Color{1, 1, 1, 0.85f});
    Path sheen;
    sheen.Stroke({{-16, -10.5f}, {14, -10.5f}, {20, -9}}, 1.0f);
    c.Fill(P(sheen), Color{1, 1, 1, 0.3f});
}

Canvas SportsCarSprite(Color body = Hex(0xC8D0D8)) {
    // Drawn at the racing cars' scale: 45 px long, 21 px wide.
    const int k = 4;
    Canvas big(48 * k, 26 * k);
    DrawSportsCar(big, Affine::Scale(0.86f, 0.86f).Then(Affine::Translate(24, 13)).Then(Affine::Scale(k, k)), body);
    return big.Resized(48, 26);
}

// The sports cars of the shop in the colours of the colour list (tools/cars/make_car_lists.sh).
struct ShopCar {
    const char *name;
    unsigned colour;
};
constexpr ShopCar kShopCars[] = {
    {"Shop_Hatchback", 0x3C78C8}, {"Shop_Roadster", 0xC8322D},    {"Shop_Saloon", 0x6E7682},
    {"Shop_MuscleCar", 0xE6A01E}, {"Shop_GrandTourer", 0x1E5A46}, {"Shop_SportsCoupe", 0xF0F0F0},
    {"Shop_Supercar", 0xF5C814},  {"Shop_Hypercar", 0x282832},
};

Canvas HiLite() {
    const int k = 2;
    Canvas big(72 * k, 44 * k);
    Path ring;
    ring.Ellipse(36 * k, 22 * k, 31 * k, 17 * k).Ellipse(36 * k, 22 * k, 27 * k, 13.5f * k);
    Mask m = Blur(Rasterize(ring, big.W(), big.H(), FillRule::EvenOdd, 12), 3.0f * k);
    big.FillMask(m, Color{1, 1, 1, 0.9f});
    Path inner;
    inner.Ellipse(36 * k, 22 * k, 29 * k, 15 * k);
    big.Fill(inner, RadialXY({36.0f * k, 22.0f * k}, 29.0f * k, 15.0f * k,
                             {{0, {1, 1, 1, 0}}, {0.7f, {1, 1, 1, 0.08f}}, {1, {1, 1, 1, 0.3f}}}));
    big.Fill(ring, Color{1, 1, 1, 0.85f}, FillRule::EvenOdd);
    return big.Resized(72, 44);
}

Canvas Spark() {
    Canvas c(64, 64);
    c.FillAll([](float x, float y) {
        float d = std::hypot(x - 32, y - 32) / 32.0f;
        float a = std::exp(-d * d * 5.0f) * 0.85f + std::exp(-d * d * 40.0f) * 0.15f;
        if (d >= 1)
            a = 0;
        return Color{1, 1, 1, std::min(1.0f, a)};
    });
    return c;
}

Canvas Smoke() {
    Canvas c(32, 32);
    c.FillAll([](float x, float y) {
        float d = std::hypot(x - 16, y - 16) / 15.0f;
        float n = Fbm(x / 7.0f, y / 7.0f, 3, 77);
        float a = (1 - std::min(1.0f, d * (0.8f + 0.5f * n))) * (0.55f + 0.45f * n);
        a = std::max(0.0f, a);
        return Color{0.92f + 0.08f * n, 0.92f + 0.08f * n, 0.92f + 0.08f * n, a * 0.9f};
    });
    return c;
}

Canvas Bits() {
    const int k = 4;
    Canvas big(16 * k, 4 * k);
    Path p;
    p.Polygon({{0.3f, 3.6f}, {2.2f, 0.3f}, {3.7f, 3.0f}});
    p.Polygon({{4.6f, 0.8f}, {7.4f, 0.4f}, {7.0f, 3.2f}, {5.0f, 3.6f}});
    p.Polygon({{8.3f, 3.4f}, {11.6f, 0.5f}, {11.8f, 1.4f}, {8.8f, 3.8f}});
    p.Circle(14, 2, 1.5f);
    big.Fill(p.Transformed(Affine::Scale(k, k)), Hex(0xE8E8E8));
    return big.Resized(16, 4);
}

} // namespace

void MakeCars(const Out &out) {
    std::printf("cars\n");
    for (int team = 1; team <= 12; ++team)
        for (int v = 0; v < 2; ++v)
            out.Png(CarSprite(team, v == 1), "Media/Cars/Car_" + std::to_string(team) + (v ? "b" : "a") + ".png");
    out.Png(SportsCarSprite(), "Media/Cars/sportscar_1.png");
    for (const ShopCar &car : kShopCars)
        out.Png(SportsCarSprite(Hex(car.colour)), std::string("Media/Cars/") + car.name + ".png");
    out.Png(HiLite(), "Media/Cars/HiLite.png");
    out.Png(Spark(), "Media/Cars/Spark.png");
    out.Png(Smoke(), "Media/Cars/Smoke.png");
    out.Png(Bits(), "Media/Cars/Bits.png");
}

} // namespace art
