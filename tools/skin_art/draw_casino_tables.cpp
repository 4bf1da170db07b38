// The roulette table, wheel, ball and chips, and the slot machine's reel strips.
#include <cmath>
#include <string>
#include <vector>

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

bool IsRed(int n) {
    const int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int r : reds) {
        if (r == n) {
            return true;
        }
    }
    return false;
}

// The betting table: 5 columns by 14 rows of 40 x 30. Row 0 holds 0 and 00, rows 1..12 the
// numbers three to a row in columns 1..3, row 13 the column bets; column 0 the even-money bets,
// column 4 the dozens.
Canvas RouletteTable() {
    constexpr int kCellW = 40, kCellH = 30;
    return Supersampled(5 * kCellW, 14 * kCellH, 2, [&](Canvas &c, float s) {
        const float cw = kCellW * s, ch = kCellH * s;
        c.Fill(Path().Rect(0, 0, 5 * cw, 14 * ch), Hex(kFelt));
        Path lines;
        auto cell = [&](float col, float row, float cols, float rows) {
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
        for (int row = 1; row <= 12; ++row) {
            for (int col = 1; col <= 3; ++col) {
                const int n = 3 * (row - 1) + col;
                const Path disc = Path().Ellipse((col + 0.5f) * cw, (row + 0.5f) * ch, 15 * s, 12 * s);
                c.Fill(disc, Hex(IsRed(n) ? kRed : kInk));
                label(std::to_string(n), static_cast<float>(col), static_cast<float>(row), 1, 1, 12, white);
                cell(static_cast<float>(col), static_cast<float>(row), 1, 1);
            }
        }
        label("0", 1, 0, 1.5f, 1, 14, white);
        label("00", 2.5f, 0, 1.5f, 1, 14, white);
        cell(1, 0, 1.5f, 1);
        cell(2.5f, 0, 1.5f, 1);
        for (int col = 1; col <= 3; ++col) {
            label("2:1", static_cast<float>(col), 13, 1, 1, 11, white);
            cell(static_cast<float>(col), 13, 1, 1);
        }
        const char *const outside[] = {"1-18", "EVEN", "RED", "BLACK", "ODD", "19-36"};
        for (int i = 0; i < 6; ++i) {
            const float row = 1.0f + 2.0f * static_cast<float>(i);
            if (i == 2 || i == 3) {
                c.Fill(Path().Polygon({{0.5f * cw, (row + 0.45f) * ch},
                                       {0.85f * cw, (row + 1) * ch},
                                       {0.5f * cw, (row + 1.55f) * ch},
                                       {0.15f * cw, (row + 1) * ch}}),
                       Hex(i == 2 ? kRed : kInk));
            } else {
                label(outside[i], 0, row, 1, 2, 9, white);
            }
            cell(0, row, 1, 2);
        }
        const char *const dozens[] = {"1st", "2nd", "3rd"};
        for (int i = 0; i < 3; ++i) {
            const float row = 1.0f + 4.0f * static_cast<float>(i);
            label(dozens[i], 4, row + 1.4f, 1, 0.6f, 11, white);
            label("12", 4, row + 2.0f, 1, 0.6f, 11, white);
            cell(4, row, 1, 4);
        }
        c.Fill(lines, Color{1, 1, 1, 0.85f});
    });
}

// The American wheel's pockets clockwise from the top; 37 is the double zero.
const int kWheelOrder[38] = {0,  28, 9,  26, 30, 11, 7, 20, 32, 17, 5, 22, 34, 15, 3, 24, 36, 13, 1,
                             37, 27, 10, 25, 29, 12, 8, 19, 31, 18, 6, 21, 33, 16, 4, 23, 35, 14, 2};

Canvas Wheel() {
    return Supersampled(280, 280, 2, [](Canvas &c, float s) {
        const float cx = 140 * s, cy = 140 * s;
        const Path rim = Path().Circle(cx, cy, 139 * s);
        c.Fill(rim, art::Radial({cx, cy}, 139 * s, {{0.8f, Hex(0x6B3A1E)}, {1, Hex(0x3C1F0F)}}));
        c.Fill(Path().Circle(cx, cy, 124 * s), Hex(0xC9A45C));
        for (int i = 0; i < 38; ++i) {
            const float a0 = (static_cast<float>(i) - 0.5f) * 360.0f / 38.0f - 90.0f;
            const float a1 = a0 + 360.0f / 38.0f;
            const int n = kWheelOrder[i];
            const uint32_t colour = (n == 0 || n == 37) ? 0x1E8C4A : (IsRed(n) ? kRed : kInk);
            c.Fill(Path().Arc(cx, cy, 92 * s, 121 * s, a0, a1), Hex(colour));
            const float mid = (a0 + a1) / 2.0f;
            const std::string text = n == 37 ? "00" : std::to_string(n);
            const Path label =
                art::TextCentred(text, art::Face::CondensedBold, 10 * s, 0, 0)
                    .Transformed(art::Affine::Rotate(mid + 90.0f)
                                     .Then(art::Affine::Translate(cx + std::cos(mid * kPi / 180.0f) * 111 * s,
                                                                  cy + std::sin(mid * kPi / 180.0f) * 111 * s)));
            c.Fill(label, Hex(0xF4F4F4));
        }
        c.Fill(Path().Circle(cx, cy, 92 * s), Hex(0x4A2A14));
    });
}

Canvas WheelInner() {
    return Supersampled(184, 184, 2, [](Canvas &c, float s) {
        const float cx = 92 * s, cy = 92 * s;
        c.Fill(Path().Circle(cx, cy, 90 * s),
               art::Radial({cx - 20 * s, cy - 20 * s}, 120 * s, {{0, Hex(0x9A6A3A)}, {1, Hex(0x4A2A14)}}));
        Path spokes;
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * kPi / 2.0f;
            spokes.Line(cx, cy, cx + std::cos(a) * 70 * s, cy + std::sin(a) * 70 * s, 7 * s);
            spokes.Circle(cx + std::cos(a) * 70 * s, cy + std::sin(a) * 70 * s, 7 * s);
        }
        c.Shadow(spokes, 2 * s, 3 * s, 3 * s, Color{0, 0, 0, 0.4f});
        c.Fill(spokes, art::Linear({0, 0}, {0, 184 * s}, {{0, Hex(0xF2E3B3)}, {1, Hex(0xB8954A)}}));
        c.Fill(Path().Circle(cx, cy, 16 * s), Hex(kGold));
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

// One reel symbol in a 86 x 64 cell centred on (cx, cy).
void Symbol(Canvas &c, int kind, float cx, float cy, float s) {
    switch (kind) {
    case 0: { // cherries
        Path stems;
        stems.Stroke({{cx - 10 * s, cy + 8 * s}, {cx + 2 * s, cy - 18 * s}, {cx + 12 * s, cy + 6 * s}}, 2.5f * s);
        c.Fill(stems, Hex(0x3F7A2E));
        c.Fill(Path().Circle(cx - 11 * s, cy + 12 * s, 10 * s).Circle(cx + 12 * s, cy + 10 * s, 10 * s), Hex(kRed));
        break;
    }
    case 1:
        c.Fill(Path().Ellipse(cx, cy, 20 * s, 14 * s), Hex(0xF5D51B));
        break;
    case 2:
        c.Fill(Path().Circle(cx, cy, 17 * s), Hex(0xF28A1B));
        break;
    case 3:
        c.Fill(Path().Ellipse(cx, cy + 2 * s, 15 * s, 18 * s), Hex(0x6B3FA0));
        break;
    case 4:
        c.Fill(Path()
                   .MoveTo(cx - 18 * s, cy + 14 * s)
                   .CubicTo(cx - 14 * s, cy - 22 * s, cx + 14 * s, cy - 22 * s, cx + 18 * s, cy + 14 * s)
                   .Close()
                   .Circle(cx, cy + 17 * s, 5 * s),
               Hex(kGold));
        break;
    case 5:
        c.Fill(Path().RoundRect(cx - 28 * s, cy - 12 * s, 56 * s, 24 * s, 4 * s), Hex(kInk));
        c.Fill(art::TextCentred("BAR", art::Face::Bold, 15 * s, cx, cy), Hex(kPaper));
        break;
    case 6:
        c.Fill(art::TextCentred("7", art::Face::Bold, 44 * s, cx, cy), Hex(kRed));
        break;
    default: {
        std::vector<art::Vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float r = (i % 2 == 0 ? 21.0f : 9.0f) * s;
            const float a = static_cast<float>(i) * kPi / 5.0f - kPi / 2.0f;
            star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        c.Fill(Path().Polygon(star), Hex(kGold));
        break;
    }
    }
}

// Eight symbols of 86 x 64 from top to bottom; a mini strip swaps one of them for its own badge.
Canvas Strip(int theme) {
    return Supersampled(86, 512, 2, [&](Canvas &c, float s) {
        const uint32_t grounds[] = {0xF4F4F4, 0xDDE9F6, 0xE3F3DC, 0xF8EBD6, 0xEDE0F6, 0xF9DDE3, 0xFFF3C9};
        c.Fill(Path().Rect(0, 0, 86 * s, 512 * s), Hex(grounds[theme]));
        for (int i = 0; i < 8; ++i) {
            const float cy = (32 + 64 * static_cast<float>(i)) * s;
            c.Fill(Path().Rect(4 * s, cy + 31 * s, 78 * s, 1 * s), Color{0, 0, 0, 0.12f});
            if (theme > 0 && i == 7) {
                const char *const badges[] = {"", "TEAM", "FANS", "HOME", "PALS", "LOVE", "KIDS"};
                c.Fill(Path().RoundRect(10 * s, cy - 16 * s, 66 * s, 32 * s, 6 * s), Hex(kTeal));
                c.Fill(art::TextCentred(badges[theme], art::Face::Bold, 14 * s, 43 * s, cy), Hex(kPaper));
            } else {
                Symbol(c, i, 43 * s, cy, s);
            }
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
    const std::string dir = data + "Media/Casino/Slots/";
    const char *const names[] = {
        "Strip",         "MiniStripTeam",    "MiniStripFans", "MiniStripFamily", "MiniStripFriends",
        "MiniStripGirl", "MiniStripChildren"};
    for (int i = 0; i < 7; ++i) {
        art::WritePng(Strip(i), dir + names[i] + ".png");
    }
}

} // namespace skinart
