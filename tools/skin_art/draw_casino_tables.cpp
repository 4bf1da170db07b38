// The roulette table, wheel, ball and chips, and the slot machine's reel strips.
#include <cmath>
#include <string>
#include <vector>

#include "casino/casino_constants.h"
#include "casino_art.h"
#include "image_io.h"
#include "text.h"

namespace skinart {

using art::Canvas;
using art::Color;
using art::Hex;
using art::Path;

namespace {

constexpr float kPi = 3.14159265f;

uint32_t PocketColour(int n) {
    const int colour = casino::RouletteColour(n);
    return colour < 0 ? 0x1E8C4A : colour == 1 ? kRed : kInk;
}

// The betting table, cell by cell as the game reads clicks on it: 5 columns by 14 rows of 40 x 30.
// Column 1 holds the even-money bets (two rows each), column 2 the dozens (four rows each),
// columns 3 to 5 the numbers three to a row and, in the last row, the column bets; the two
// zeros share the first row, 0 over one and a half columns and "00" over the rest.
Canvas RouletteTable() {
    constexpr int kCellW = 40, kCellH = 30;
    return Supersampled(casino::kTableCols * kCellW, casino::kTableRows * kCellH, 2, [&](Canvas &c, float s) {
        const float cw = kCellW * s, ch = kCellH * s;
        c.Fill(Path().Rect(0, 0, 5 * cw, 14 * ch), Hex(kFelt));
        Path lines;
        // Column and row from 0 here; the game counts them from 1.
        auto box = [&](float col, float row, float cols, float rows) {
            lines.Stroke({{col * cw, row * ch},
                          {(col + cols) * cw, row * ch},
                          {(col + cols) * cw, (row + rows) * ch},
                          {col * cw, (row + rows) * ch}},
                         1.5f * s, true);
        };
        auto label = [&](const std::string &text, float col, float row, float cols, float rows, float size,
                         const Color &colour) {
            c.Fill(art::TextCentred(text, art::Face::Bold, size * s, (col + cols / 2) * cw, (row + rows / 2) * ch),
                   colour);
        };
        const Color white = Hex(0xF4F4F4);
        for (int row = 2; row <= 13; ++row) {
            for (int col = 3; col <= 5; ++col) {
                const int n = casino::CellBet(col, row);
                const float x = static_cast<float>(col - 1), y = static_cast<float>(row - 1);
                c.Fill(Path().Ellipse((x + 0.5f) * cw, (y + 0.5f) * ch, 15 * s, 12 * s), Hex(PocketColour(n)));
                label(std::to_string(n), x, y, 1, 1, 12, white);
                box(x, y, 1, 1);
            }
        }
        // The zeros: 0 from column 3 to the middle of column 4, "00" from there to the edge.
        c.Fill(Path().Rect(2 * cw, 0, 1.5f * cw, ch), Hex(0x1E8C4A));
        c.Fill(Path().Rect(3.5f * cw, 0, 1.5f * cw, ch), Hex(0x1E8C4A));
        label("0", 2, 0, 1.5f, 1, 14, white);
        label("00", 3.5f, 0, 1.5f, 1, 14, white);
        box(2, 0, 1.5f, 1);
        box(3.5f, 0, 1.5f, 1);
        for (int col = 3; col <= 5; ++col) {
            label("2:1", static_cast<float>(col - 1), 13, 1, 1, 11, white);
            box(static_cast<float>(col - 1), 13, 1, 1);
        }
        // The even-money bets in the order their cells give them (low, even, red, black, odd, high).
        const char *const outside[] = {"1-18", "EVEN", "RED", "BLACK", "ODD", "19-36"};
        for (int i = 0; i < 6; ++i) {
            const int row = 2 + 2 * i;
            const float y = static_cast<float>(row - 1);
            if (casino::CellBet(1, row) == 40 || casino::CellBet(1, row) == 41) {
                c.Fill(Path().Polygon({{0.5f * cw, (y + 0.45f) * ch},
                                       {0.85f * cw, (y + 1) * ch},
                                       {0.5f * cw, (y + 1.55f) * ch},
                                       {0.15f * cw, (y + 1) * ch}}),
                       Hex(casino::CellBet(1, row) == 40 ? kRed : kInk));
            } else {
                label(outside[casino::CellBet(1, row) - 38], 0, y, 1, 2, 9, white);
            }
            box(0, y, 1, 2);
        }
        const char *const dozens[] = {"1st", "2nd", "3rd"};
        for (int i = 0; i < 3; ++i) {
            const int row = 2 + 4 * i;
            const float y = static_cast<float>(row - 1);
            label(dozens[casino::CellBet(2, row) - 44], 1, y + 1.4f, 1, 0.6f, 11, white);
            label("12", 1, y + 2.0f, 1, 0.6f, 11, white);
            box(1, y, 1, 4);
        }
        c.Fill(lines, Color{1, 1, 1, 0.85f});
    });
}

// The fixed bowl: a wooden rim around the track the ball is launched on; the turning wheel with
// its pockets is drawn over the middle.
Canvas Wheel() {
    return Supersampled(280, 280, 2, [](Canvas &c, float s) {
        const float cx = 140 * s, cy = 140 * s;
        c.Fill(Path().Circle(cx, cy, 139 * s),
               art::Radial({cx, cy}, 139 * s, {{0.85f, Hex(0x6B3A1E)}, {1, Hex(0x3C1F0F)}}));
        c.Fill(Path().Circle(cx, cy, 128 * s),
               art::Radial({cx, cy}, 128 * s, {{0.85f, Hex(0xB08A4A)}, {1, Hex(0xD8B878)}}));
        c.Fill(Path().Circle(cx, cy, 118 * s), Hex(0x3A2010));
    });
}

// The turning wheel: pocket index i spans the picture's angles from kPocketZeroAngle + i x
// kPocketDegrees clockwise, coloured and numbered by the pocket table; the ball rests on the
// pockets' ring at half kWheelSize from the centre.
Canvas WheelInner() {
    return Supersampled(240, 240, 2, [](Canvas &c, float s) {
        const float cx = 120 * s, cy = 120 * s;
        const float ring = static_cast<float>(casino::kWheelSize) / 2.0f;
        for (int i = 0; i < 38; ++i) {
            const float a0 = casino::kPocketZeroAngle + casino::kPocketDegrees * static_cast<float>(i);
            const float a1 = i == 37 ? casino::kPocketZeroAngle + 360.0f : a0 + casino::kPocketDegrees;
            const int n = casino::kPocketNum[static_cast<size_t>(i)];
            const Color colour = Hex(PocketColour(n));
            c.Fill(Path().Arc(cx, cy, (ring - 13) * s, 117 * s, a0, a1), colour);
            c.Fill(Path().Arc(cx, cy, (ring - 13) * s, (ring + 17) * s, a0, a1), art::Darken(colour, 0.25f));
            const float mid = (a0 + a1) / 2.0f;
            const std::string text = n == 37 ? "00" : std::to_string(n);
            const Path label =
                art::TextCentred(text, art::Face::CondensedBold, 11 * s, 0, 0)
                    .Transformed(art::Affine::Rotate(mid + 90.0f)
                                     .Then(art::Affine::Translate(cx + std::cos(mid * kPi / 180.0f) * 105 * s,
                                                                  cy + std::sin(mid * kPi / 180.0f) * 105 * s)));
            c.Fill(label, Hex(0xF4F4F4));
        }
        Path frets;
        for (int i = 0; i < 38; ++i) {
            const float a = (casino::kPocketZeroAngle + casino::kPocketDegrees * static_cast<float>(i)) * kPi / 180.0f;
            frets.Line(cx + std::cos(a) * (ring - 13) * s, cy + std::sin(a) * (ring - 13) * s,
                       cx + std::cos(a) * 117 * s, cy + std::sin(a) * 117 * s, 1.2f * s);
        }
        c.Fill(frets, Hex(0xD8B878));
        c.Fill(Path().Circle(cx, cy, (ring - 13) * s),
               art::Radial({cx - 15 * s, cy - 15 * s}, 80 * s, {{0, Hex(0x9A6A3A)}, {1, Hex(0x4A2A14)}}));
        Path spokes;
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * kPi / 2.0f;
            spokes.Line(cx, cy, cx + std::cos(a) * 45 * s, cy + std::sin(a) * 45 * s, 6 * s);
            spokes.Circle(cx + std::cos(a) * 45 * s, cy + std::sin(a) * 45 * s, 6 * s);
        }
        c.Fill(spokes, art::Linear({0, 0}, {0, 240 * s}, {{0, Hex(0xF2E3B3)}, {1, Hex(0xB8954A)}}));
        c.Fill(Path().Circle(cx, cy, 14 * s), Hex(kGold));
    });
}

Canvas Ball() {
    return Supersampled(14, 14, 4, [](Canvas &c, float s) {
        c.Fill(Path().Circle(7 * s, 7 * s, 6.5f * s),
               art::Radial({5 * s, 5 * s}, 8 * s, {{0, Hex(0xFFFFFF)}, {0.7f, Hex(0xE4E4E4)}, {1, Hex(0x9A9A9A)}}));
    });
}

Canvas Chip(const std::string &text, uint32_t colour, uint32_t ink) {
    return Supersampled(44, 44, 3, [&](Canvas &c, float s) {
        const float cx = 22 * s, cy = 22 * s;
        c.Shadow(Path().Circle(cx, cy, 20 * s), 1 * s, 1.5f * s, 1.5f * s, Color{0, 0, 0, 0.5f});
        c.Fill(Path().Circle(cx, cy, 20.5f * s), Hex(colour));
        for (int i = 0; i < 8; ++i) {
            const float a0 = static_cast<float>(i) * 45.0f;
            c.Fill(Path().Arc(cx, cy, 15 * s, 20.5f * s, a0, a0 + 18.0f), Hex(0xF4F4F4));
        }
        c.Fill(Path().Circle(cx, cy, 14 * s), art::Darken(Hex(colour), 0.12f));
        c.Fill(art::TextCentred(text, art::Face::CondensedBold, (text.size() > 3 ? 10.0f : 12.0f) * s, cx, cy),
               Hex(ink));
    });
}

// One fruit centred on (cx, cy), at most 20 pixels from its centre; its body colour covers the
// centre itself.
void Fruit(Canvas &c, int fruit, float cx, float cy, float s) {
    const Color body = Hex(casino::kFruitColour[static_cast<size_t>(fruit)]);
    const Color leaf = Hex(0x3F8A2E);
    switch (fruit) {
    case 0: // orange
        c.Fill(Path().Circle(cx, cy + 1 * s, 17 * s), body);
        c.Fill(Path().Ellipse(cx + 6 * s, cy - 17 * s, 6 * s, 3 * s), leaf);
        break;
    case 1: // plum
        c.Fill(Path().Ellipse(cx, cy + 1 * s, 15 * s, 18 * s), body);
        c.Fill(Path().Line(cx, cy - 16 * s, cx + 3 * s, cy - 20 * s, 2 * s), Hex(0x5A3A1E));
        break;
    case 2: // banana
        c.Fill(Path()
                   .MoveTo(cx - 20 * s, cy - 10 * s)
                   .CubicTo(cx - 14 * s, cy + 20 * s, cx + 14 * s, cy + 20 * s, cx + 20 * s, cy - 10 * s)
                   .CubicTo(cx + 10 * s, cy + 4 * s, cx - 10 * s, cy + 4 * s, cx - 20 * s, cy - 10 * s)
                   .Close()
                   .Rect(cx - 6 * s, cy - 1 * s, 12 * s, 8 * s),
               body);
        break;
    case 3: // apple
        c.Fill(Path().Circle(cx - 6 * s, cy + 2 * s, 14 * s).Circle(cx + 6 * s, cy + 2 * s, 14 * s), body);
        c.Fill(Path().Line(cx, cy - 12 * s, cx + 2 * s, cy - 19 * s, 2.5f * s), Hex(0x5A3A1E));
        break;
    case 4: { // grapes
        Path bunch;
        const float pts[][2] = {{-10, -12}, {0, -12}, {10, -12}, {-5, -3}, {5, -3}, {-10, -3},
                                {10, -3},   {0, 0},   {-5, 6},   {5, 6},   {0, 14}};
        for (const auto &p : pts)
            bunch.Circle(cx + p[0] * s, cy + p[1] * s, 6 * s);
        c.Fill(bunch, body);
        break;
    }
    case 5: // cherries
        c.Fill(
            Path().Stroke({{cx - 8 * s, cy + 2 * s}, {cx + 2 * s, cy - 19 * s}, {cx + 10 * s, cy + 2 * s}}, 2.5f * s),
            leaf);
        c.Fill(
            Path().Circle(cx - 7 * s, cy + 8 * s, 10 * s).Circle(cx + 8 * s, cy + 7 * s, 10 * s).Circle(cx, cy, 5 * s),
            body);
        break;
    case 6: // pineapple
        c.Fill(Path().Polygon({{cx - 8 * s, cy - 8 * s}, {cx, cy - 20 * s}, {cx + 8 * s, cy - 8 * s}}), leaf);
        c.Fill(Path().Ellipse(cx, cy + 5 * s, 12 * s, 15 * s), body);
        break;
    default: // strawberry
        c.Fill(Path()
                   .MoveTo(cx - 16 * s, cy - 8 * s)
                   .CubicTo(cx - 16 * s, cy + 6 * s, cx - 4 * s, cy + 20 * s, cx, cy + 20 * s)
                   .CubicTo(cx + 4 * s, cy + 20 * s, cx + 16 * s, cy + 6 * s, cx + 16 * s, cy - 8 * s)
                   .CubicTo(cx + 8 * s, cy - 14 * s, cx - 8 * s, cy - 14 * s, cx - 16 * s, cy - 8 * s)
                   .Close(),
               body);
        c.Fill(Path().Ellipse(cx, cy - 12 * s, 10 * s, 4 * s), leaf);
        break;
    }
}

// The reel strip: eight fruit cells of 86 x 64 on a clear ground, so the cabinet's window and its
// pay line show between the fruits. A reel resting on fruit f shows the cell PayLineCell(f) on
// the pay line, the middle of its window, so each fruit is drawn in that cell, centred on the line.
Canvas Strip() {
    constexpr int kHeight = 512;
    constexpr int kCell = kHeight / casino::kFruitCount;
    // Where the pay line crosses a cell, from the cell's top.
    constexpr int kLine = (casino::kReelY + casino::kReelH / 2) % kCell;
    return Supersampled(casino::kReelW, kHeight, 2, [&](Canvas &c, float s) {
        for (int fruit = 0; fruit < casino::kFruitCount; ++fruit) {
            const int cell = casino::PayLineCell(fruit, kHeight);
            const float top = static_cast<float>(cell * kCell) * s;
            // A faint rule between fruits, half-way between two pay-line positions.
            c.Fill(Path().Rect(4 * s, top + (kLine - kCell / 2) * s, 78 * s, 1 * s), Color{0, 0, 0, 0.12f});
            Fruit(c, fruit, 43 * s, top + static_cast<float>(kLine) * s, s);
        }
    });
}

} // namespace

void MakeRoulette(const std::string &data) {
    const std::string dir = data + "Media/Casino/Roulette/";
    art::WritePng(RouletteTable(), dir + "Table.png");
    art::WritePng(Wheel(), dir + "Wheel.png");
    art::WritePng(WheelInner(), dir + "Wheel_Inner.png");
    art::WritePng(Ball(), dir + "Ball.png");
    struct ChipLook {
        const char *value, *text;
        uint32_t colour, ink;
    };
    const ChipLook chips[] = {
        {"50", "50", kSky, kInk},           {"100", "100", kPaper, kInk}, {"250", "250", kTeal, kPaper},
        {"500", "500", kLime, kInk},        {"750", "750", kAmber, kInk}, {"1000", "1K", kRed, kPaper},
        {"2500", "2.5K", 0x5B2A86, kPaper}, {"5000", "5K", kInk, kPaper}, {"10000", "10K", kGold, kInk},
    };
    for (const ChipLook &chip : chips) {
        art::WritePng(Chip(chip.text, chip.colour, chip.ink), dir + "Chip_" + chip.value + ".png");
    }
}

void MakeSlots(const std::string &data) {
    art::WritePng(Strip(), data + "Media/Casino/Slots/Strip.png");
}

} // namespace skinart
