// Shop pictures of the cars, "Media/Spend/Cars/<name>.jpg": each car seen from the side on a
// road, 150 x 100, as the finances screen shows them.
#include <cstdio>

#include "career_data.h"
#include "image_io.h"

namespace career_data {

namespace {

using art::Color;
using art::Hex;
using art::Path;
using art::Vec2;

// Canvas y of the line the tyres touch; heights in car units are subtracted from it.
constexpr float kGround = 84.0f;

// A profile in car units: x from the tail (0) to the nose, y up from the ground.
struct CarShape {
    const char *name;
    // Runs from the tail over the roof to the nose; SmoothClosed joins the last point back to the
    // first along the underside.
    std::vector<Vec2> body;
    std::vector<Vec2> glass;
    // Wheel positions are the axles' x in car units. The radius also sets the axle height, so the
    // tyres rest on the ground.
    float rearWheel, frontWheel, wheelRadius;
    unsigned paint, rim;
    unsigned skyTop, skyBottom;
    bool rearWing;
};

const std::vector<CarShape> &Shapes() {
    static const std::vector<CarShape> shapes = {
        {"Shop_Hatchback",
         {{2, 8}, {2, 30}, {8, 44}, {40, 48}, {58, 46}, {72, 32}, {98, 26}, {100, 14}, {97, 7}},
         {{10, 34}, {14, 42}, {40, 45}, {55, 43}, {66, 33}},
         20,
         80,
         10,
         0x2E86C1,
         0xC8CCD0,
         0x6FB3E8,
         0xD8ECF8,
         false},
        {"Shop_Roadster",
         {{2, 10}, {3, 26}, {30, 30}, {58, 30}, {76, 28}, {104, 22}, {110, 12}, {106, 7}},
         {{56, 30}, {66, 41}, {69, 41}, {62, 30}},
         22,
         88,
         10,
         0xC0392B,
         0xD8D8D8,
         0x4A90D0,
         0xF4E3C0,
         false},
        {"Shop_Saloon",
         {{2, 10}, {3, 30}, {20, 32}, {34, 46}, {70, 48}, {86, 34}, {116, 28}, {120, 16}, {116, 8}},
         {{22, 33}, {36, 44}, {68, 46}, {82, 34}},
         24,
         96,
         11,
         0x1F2A38,
         0xB8BCC2,
         0x7C9CB8,
         0xE0E6EC,
         false},
        {"Shop_MuscleCar",
         {{2, 10}, {3, 30}, {16, 32}, {40, 44}, {64, 44}, {76, 34}, {116, 30}, {120, 16}, {116, 8}},
         {{20, 33}, {42, 42}, {62, 42}, {72, 34}},
         24,
         96,
         12,
         0xE67E22,
         0x3A3A3A,
         0xE9784A,
         0xF8D890,
         false},
        {"Shop_GrandTourer",
         {{2, 12}, {4, 28}, {30, 38}, {56, 44}, {70, 42}, {82, 32}, {120, 24}, {125, 14}, {120, 8}},
         {{34, 37}, {56, 42}, {68, 41}, {78, 33}},
         25,
         100,
         11,
         0x1E6B4A,
         0xD0D4D8,
         0x5F8FC0,
         0xDCEAF2,
         false},
        {"Shop_SportsCoupe",
         {{2, 12}, {3, 28}, {30, 36}, {52, 42}, {66, 40}, {78, 30}, {110, 22}, {115, 12}, {110, 8}},
         {{32, 35}, {52, 40}, {64, 39}, {74, 31}},
         22,
         92,
         11,
         0xF1C40F,
         0x2C2C2C,
         0x3D7CC9,
         0xBFDDF3,
         false},
        {"Shop_Supercar",
         {{2, 12}, {3, 26}, {28, 30}, {50, 38}, {66, 38}, {84, 28}, {116, 18}, {120, 10}, {114, 7}},
         {{44, 32}, {52, 37}, {66, 37}, {80, 29}},
         24,
         96,
         11,
         0xD35400,
         0x202020,
         0x26304A,
         0xE88A5A,
         false},
        {"Shop_Hypercar",
         {{2, 12}, {2, 24}, {24, 28}, {52, 36}, {68, 36}, {88, 24}, {120, 14}, {125, 8}, {116, 6}},
         {{48, 31}, {55, 35}, {68, 35}, {82, 25}},
         24,
         100,
         11,
         0x8E44AD,
         0x1A1A1A,
         0x141C38,
         0x5A3C78,
         true},
    };
    return shapes;
}

// Paints back to front: backdrop, road, shadow, body, glass, trim, wing, then arches and wheels.
// Later fills cover earlier ones, so the order matters.
void DrawCar(const CarShape &car, const std::string &path) {
    art::Canvas c(kShopWidth, kShopHeight, Hex(0x000000));
    DrawBackdrop(c, car.skyTop, car.skyBottom, 0x5A5E62, 0.62f);
    // Kerb and road markings.
    c.Fill(Path().Rect(0, kGround + 6, kShopWidth, 2), Hex(0xE8E8E8, 0.8f));
    // Dashes start every 28 pixels; the sixth runs from 146 to 160 and is cut by the right edge,
    // so the road seems to go on.
    for (int k = 0; k < 6; ++k) {
        c.Fill(Path().Rect(6 + k * 28.0f, 94, 14, 2), Hex(0xF0F0F0, 0.7f));
    }
    float length = 0;
    for (const Vec2 &p : car.body) {
        length = std::max(length, p.x);
    }
    // All cars share one scale, set so that the longest body in the table, 125 units, spans 132
    // pixels. The 100 unit hatchback is then 105.6 wide and starts at x0 = 22.2, so relative sizes
    // stay true.
    const float s = 132.0f / 125.0f;
    const float x0 = (kShopWidth - length * s) * 0.5f;
    const auto map = [&](const std::vector<Vec2> &pts) {
        std::vector<Vec2> out;
        for (const Vec2 &p : pts) {
            out.push_back({x0 + p.x * s, kGround - p.y * s});
        }
        return out;
    };
    const Color paint = Hex(car.paint);
    c.Shadow(Path().Ellipse(x0 + length * s * 0.5f, kGround + 1, length * s * 0.5f, 3.5f), 0, 0, 3, Hex(0, 0.6f));
    const Path body = SmoothClosed(map(car.body), 0.45f);
    // Canvas y of the highest body point, where the paint and glass gradients begin. A 48 unit
    // roof gives 84 - 50.7, about 33.3.
    float top = kGround;
    for (const Vec2 &p : map(car.body)) {
        top = std::min(top, p.y);
    }
    c.Fill(body, art::Linear({0, top}, {0, kGround},
                             {{0.0f, art::Lighten(paint, 0.35f)}, {0.45f, paint}, {1.0f, art::Darken(paint, 0.45f)}}));
    // Shoulder highlight and the glasshouse.
    const art::Mask bodyMask = art::Rasterize(body, kShopWidth, kShopHeight);
    const Path glass = SmoothClosed(map(car.glass), 0.25f);
    c.Fill(glass, art::Linear({0, top}, {0, top + 20}, {{0.0f, Hex(0x9FC4DA)}, {1.0f, Hex(0x1C2A36)}}));
    c.Fill(Path().Line(x0 + 8 * s, kGround - 24 * s, x0 + (length - 12) * s, kGround - 20 * s, 1.2f),
           Hex(0xFFFFFF, 0.35f));
    // Door line, lamps.
    const float midX = x0 + (car.rearWheel + car.frontWheel) * 0.5f * s;
    c.Fill(Path().Line(midX, kGround - 10 * s, midX + 2, kGround - 28 * s, 0.8f), art::Darken(paint, 0.5f));
    // Both lamps are placed from the ends of the car, 3 units in from the nose and 3 from the zero
    // line at the tail, so they follow any length.
    c.Fill(Path().Ellipse(x0 + (length - 3) * s, kGround - 17 * s, 3, 1.8f), Hex(0xFFF6D0));
    c.Fill(Path().Ellipse(x0 + 3 * s, kGround - 20 * s, 2, 2.2f), Hex(0xD01818));
    if (car.rearWing) {
        c.Fill(Path().Polygon({{x0 + 2 * s, kGround - 34 * s},
                               {x0 + 24 * s, kGround - 33 * s},
                               {x0 + 24 * s, kGround - 30 * s},
                               {x0 + 2 * s, kGround - 31 * s}}),
               Hex(0x1A1A1A));
        // The strut hangs from the wing down to 24 units. The one car with a wing has its body at
        // about 26 there, so no gap shows.
        c.Fill(Path().Rect(x0 + 12 * s, kGround - 31 * s, 2.5f, 7 * s), Hex(0x1A1A1A));
    }
    // Wheel arches cut into the body, then the wheels.
    for (float wx : {car.rearWheel, car.frontWheel}) {
        const float cx = x0 + wx * s;
        const float cy = kGround - car.wheelRadius * s;
        // The arch is 2 units larger in radius than the wheel. Once the wheel is painted over it,
        // a dark ring is left, and the intersection keeps that ring on the bodywork instead of
        // letting it show against the road.
        const art::Mask arch =
            art::Rasterize(Path().Circle(cx, cy, (car.wheelRadius + 2) * s), kShopWidth, kShopHeight);
        c.FillMask(art::Intersect(arch, bodyMask), Hex(0x101010));
        DrawWheel(c, cx, cy, car.wheelRadius * s, Hex(car.rim));
    }
    art::WriteJpeg(c, path);
}

} // namespace

// Each car gets a fresh canvas, so nothing carries over between pictures. The table's name becomes
// the file name, so renaming a car there renames its picture.
bool DrawShopCars(const std::string &dataRoot) {
    for (const CarShape &car : Shapes()) {
        const std::string path = dataRoot + "Media/Spend/Cars/" + car.name + ".jpg";
        DrawCar(car, path);
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

} // namespace career_data
