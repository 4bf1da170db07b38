// Playing cards, the card back and the blackjack result banners.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "casino_art.h"
#include "image_io.h"
#include "text.h"

namespace skinart {

using art::Canvas;
using art::Color;
using art::Hex;
using art::Path;

// The callback must multiply its own coordinates by the float it receives, as the canvas is really
// that much larger. A 100 x 150 card at scale 3 is drawn on 300 x 450 and then reduced.
Canvas Supersampled(int w, int h, int scale, const std::function<void(Canvas &, float)> &draw) {
    Canvas big(w * scale, h * scale);
    draw(big, static_cast<float>(scale));
    return big.Resized(w, h);
}

Path SuitPath(int suit, float cx, float cy, float size) {
    Path p;
    // Shapes are given as fractions of the size, from about -0.5 to 0.5 around the centre. At size
    // 20 centred on x 50, the diamond's right corner at 0.38 falls on 57.6.
    auto at = [&](float x, float y) { return art::Vec2{cx + x * size, cy + y * size}; };
    auto circle = [&](float x, float y, float r) { p.Circle(cx + x * size, cy + y * size, r * size); };
    switch (suit) {
    case 0: // club
        circle(0, -0.25f, 0.22f);
        circle(-0.25f, 0.08f, 0.22f);
        circle(0.25f, 0.08f, 0.22f);
        // The small middle circle fills the gap between the three leaves.
        circle(0, 0.0f, 0.12f);
        p.Polygon({at(0, -0.05f), at(-0.17f, 0.5f), at(0.17f, 0.5f)});
        break;
    case 1: // diamond
        p.Polygon({at(0, -0.5f), at(0.38f, 0), at(0, 0.5f), at(-0.38f, 0)});
        break;
    case 2: // heart
        // Each lobe reaches 0.235 + 0.26 = 0.495 from the middle, so the heart nearly fills the
        // box's width.
        circle(-0.235f, -0.2f, 0.26f);
        circle(0.235f, -0.2f, 0.26f);
        p.Polygon({at(-0.485f, -0.12f), at(0.485f, -0.12f), at(0, 0.48f)});
        break;
    // Any suit number other than 0 to 2 ends here. The shape is a heart turned upside down, with
    // the club's kind of stem added.
    default: // spade
        circle(-0.23f, 0.1f, 0.24f);
        circle(0.23f, 0.1f, 0.24f);
        p.Polygon({at(-0.46f, 0.04f), at(0.46f, 0.04f), at(0, -0.5f)});
        p.Polygon({at(0, 0.05f), at(-0.17f, 0.5f), at(0.17f, 0.5f)});
        break;
    }
    return p;
}

namespace {

// Indexed by suit number, so the order must match the cases of SuitPath; the names also become
// part of the file names.
const char *const kSuitNames[] = {"club", "diamond", "heart", "spade"};

Color SuitColour(int suit) {
    return Hex(suit == 1 || suit == 2 ? kRed : kInk);
}

// The ace ranks high, as 14. Of the values 2 to 14, just 10 gives two characters, for which
// CardFace picks a smaller type size.
std::string RankText(int value) {
    switch (value) {
    case 11:
        return "J";
    case 12:
        return "Q";
    case 13:
        return "K";
    case 14:
        return "A";
    default:
        return std::to_string(value);
    }
}

// Pip places of the number cards on the 100 x 150 face: a column each side of x 36 and 64,
// so the corner indices (x 5..21 and 79..95) keep clear of every pip.
std::vector<art::Vec2> Pips(int value) {
    const std::vector<art::Vec2> corners = {{36, 36}, {64, 36}, {36, 114}, {64, 114}};
    std::vector<art::Vec2> pips;
    switch (value) {
    case 2:
        return {{50, 36}, {50, 114}};
    case 3:
        return {{50, 36}, {50, 75}, {50, 114}};
    case 4:
        return corners;
    case 5:
        pips = corners;
        pips.push_back({50, 75});
        return pips;
    // These three build on one another: four corners and two in the middle row make 6, an upper
    // centre pip makes 7, and a lower one makes 8.
    case 6:
    case 7:
    case 8:
        pips = corners;
        pips.push_back({36, 75});
        pips.push_back({64, 75});
        if (value >= 7) {
            pips.push_back({50, 55});
        }
        if (value == 8) {
            pips.push_back({50, 95});
        }
        return pips;
    // Reached by 9 and 10. Two columns of four, 26 apart, hold eight pips; 9 adds one in the
    // centre, while 10 adds two midway between rows, as 49 lies between 36 and 62.
    default:
        pips = {{36, 36}, {64, 36}, {36, 62}, {64, 62}, {36, 88}, {64, 88}, {36, 114}, {64, 114}};
        if (value == 9) {
            pips.push_back({50, 75});
        } else {
            pips.push_back({50, 49});
            pips.push_back({50, 101});
        }
        return pips;
    }
}

// A court card's figure, double-headed: a bust in the suit's colour with the headgear of its
// rank (a crown for the king, a tiara and long hair for the queen, a feathered cap for the
// jack), drawn in the top half and again turned round in the bottom half.
void CourtFigure(Canvas &c, float s, int suit, int value) {
    const Color ink = SuitColour(suit);
    const Color gold = Hex(0xF2C230);
    const Color skin = Hex(0xF1D2B0);
    const Color paper = Hex(0xFFFFFF);
    const Path frame = Path().RoundRect(26 * s, 24 * s, 48 * s, 102 * s, 5 * s);
    c.Fill(frame, art::Mix(ink, paper, 0.88f));
    auto at = [s](float x, float y) { return art::Vec2{x * s, y * s}; };
    const art::Affine upright = art::Affine::Translate(0, 0);
    // A half turn about the card's middle: move (50, 75) to the origin, rotate, move back. Point
    // (32, 62) ends up at (68, 88).
    const art::Affine turned = art::Affine::Translate(-50 * s, -75 * s)
                                   .Then(art::Affine::Rotate(180))
                                   .Then(art::Affine::Translate(50 * s, 75 * s));
    // Collects the shapes of one half in painting order, so both halves come from the same list.
    // Later entries cover earlier ones, which makes the order of the fill calls below matter.
    std::vector<std::pair<Path, Color>> half;
    auto fill = [&half](const Path &p, const Color &col) { half.emplace_back(p, col); };
    // Robe: shoulders running into the middle line, with a white collar and the suit on the chest.
    fill(Path().Polygon({at(32, 75), at(34, 62), at(42, 57), at(58, 57), at(66, 62), at(68, 75)}), ink);
    fill(Path().Polygon({at(43, 57), at(57, 57), at(50, 66)}), paper);
    fill(SuitPath(suit, 50 * s, 70 * s, 7 * s), paper);
    if (value == 12) {
        // Long hair falling behind the shoulders.
        fill(Path().RoundRect(39 * s, 40 * s, 22 * s, 22 * s, 8 * s), art::Darken(ink, 0.35f));
    }
    // Comes after the queen's hair so the face covers the middle of it, and before the headgear,
    // which overlaps the top of the head.
    fill(Path().Circle(50 * s, 47 * s, 8.5f * s), skin);
    fill(Path().Circle(47 * s, 46 * s, 1.1f * s).Circle(53 * s, 46 * s, 1.1f * s), Hex(kInk));
    fill(Path().Line(47.5f * s, 51 * s, 52.5f * s, 51 * s, 0.9f * s), art::Darken(skin, 0.35f));
    if (value == 13) {
        fill(Path().Polygon({at(41, 40), at(41, 30), at(45.5f, 35), at(50, 28), at(54.5f, 35), at(59, 30), at(59, 40)}),
             gold);
        fill(Path().Rect(41 * s, 38 * s, 18 * s, 2.5f * s), art::Darken(gold, 0.25f));
        // A beard under the king's chin.
        fill(Path().Polygon({at(43.5f, 51), at(56.5f, 51), at(50, 58)}), Hex(0xC9C4BC));
    } else if (value == 12) {
        fill(Path().Polygon({at(43, 40), at(45, 34), at(47.5f, 38), at(50, 32), at(52.5f, 38), at(55, 34), at(57, 40)}),
             gold);
        fill(Path().Circle(50 * s, 34 * s, 1.6f * s), paper);
    } else {
        // The jack is whatever is neither king nor queen; CardFace calls this for 11 to 13.
        fill(Path().Ellipse(50 * s, 39.5f * s, 11 * s, 4 * s), ink);
        fill(Path().Stroke({at(58, 38), at(63, 31), at(66, 29)}, 2.2f * s), gold);
    }
    // The robe ends at y 75, the line the figure is turned about, so the two halves meet without
    // overlapping.
    for (const art::Affine &m : {upright, turned}) {
        for (const auto &[path, colour] : half) {
            c.Fill(path.Transformed(m), colour);
        }
    }
    // A thin bar from y 74.5 to 75.5 hides the seam between the halves.
    c.Fill(Path().Rect(27 * s, 74.5f * s, 46 * s, 1 * s), art::Mix(ink, paper, 0.4f));
    // With the even-odd rule the area inside both rectangles stays unpainted, leaving a border one
    // pixel wide. Drawing it last keeps the figure from covering it.
    c.Fill(Path().RoundRect(26 * s, 24 * s, 48 * s, 102 * s, 5 * s).RoundRect(27 * s, 25 * s, 46 * s, 100 * s, 4 * s),
           ink, art::FillRule::EvenOdd);
}

Canvas CardFace(int suit, int value) {
    return Supersampled(100, 150, 3, [&](Canvas &c, float s) {
        // The grey shape lies under a lighter one inset by a pixel, so what still shows is the
        // card's outline.
        const Path body = Path().RoundRect(1 * s, 1 * s, 98 * s, 148 * s, 8 * s);
        c.Fill(body, Hex(0x8A8A8A));
        c.Fill(Path().RoundRect(2 * s, 2 * s, 96 * s, 146 * s, 7 * s),
               art::Linear({0, 0}, {0, 150 * s}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE9ECEF)}}));
        const Color ink = SuitColour(suit);
        const std::string rank = RankText(value);
        // The index: rank over suit in a column 5..21 px from the left edge, and the same
        // turned round in the bottom-right corner, as on a real card.
        const float rankSize = (rank.size() > 1 ? 14.0f : 17.0f) * s;
        const art::Affine turned = art::Affine::Translate(-50 * s, -75 * s)
                                       .Then(art::Affine::Rotate(180))
                                       .Then(art::Affine::Translate(50 * s, 75 * s));
        // The first transform changes nothing and the second gives the opposite corner: the small
        // suit at (13, 32) appears again at (87, 118).
        for (const art::Affine &m : {art::Affine::Translate(0, 0), turned}) {
            c.Fill(art::TextCentred(rank, art::Face::Bold, rankSize, 13 * s, 16 * s).Transformed(m), ink);
            c.Fill(SuitPath(suit, 13 * s, 32 * s, 10 * s).Transformed(m), ink);
        }
        // Number cards take their pips, the ace one large suit symbol, and 11 to 13 a court
        // figure. Pips in the lower half stay upright; they are not turned.
        if (value <= 10) {
            for (const art::Vec2 &pip : Pips(value)) {
                c.Fill(SuitPath(suit, pip.x * s, pip.y * s, 20 * s), ink);
            }
        } else if (value == 14) {
            c.Fill(SuitPath(suit, 50 * s, 75 * s, 44 * s), ink);
        } else {
            CourtFigure(c, s, suit, value);
        }
    });
}

Canvas CardBack() {
    return Supersampled(100, 150, 3, [](Canvas &c, float s) {
        c.Fill(Path().RoundRect(1 * s, 1 * s, 98 * s, 148 * s, 8 * s), Hex(0x8A8A8A));
        c.Fill(Path().RoundRect(2 * s, 2 * s, 96 * s, 146 * s, 7 * s), Hex(kPaper));
        const Path inner = Path().RoundRect(8 * s, 8 * s, 84 * s, 134 * s, 5 * s);
        c.Fill(inner, art::Linear({0, 0}, {100 * s, 150 * s}, {{0, Hex(kRed)}, {1, art::Darken(Hex(kRed), 0.3f)}}));
        Path lattice;
        // Lines lean 134 across over 134 down, so they must begin well left of the card to cover
        // its lower corners: i = -10 starts at x -120 and ends at x 14.
        for (int i = -10; i <= 20; ++i) {
            const float x = static_cast<float>(i) * 12 * s;
            lattice.Line(x, 8 * s, x + 134 * s, 142 * s, 1.2f * s);
            lattice.Line(x + 134 * s, 8 * s, x, 142 * s, 1.2f * s);
        }
        // The lattice gets a canvas of its own because clipping it on the card's canvas would also
        // cut away the border already painted there.
        Canvas pattern(c.W(), c.H());
        pattern.Fill(lattice, Color{1, 1, 1, 0.18f});
        pattern.ClipTo(art::Rasterize(inner, c.W(), c.H()));
        c.Draw(pattern, 0, 0);
        const Path emblem = Path().Circle(50 * s, 75 * s, 20 * s);
        // The shadow goes down before the emblem, which then hides all but its offset edge.
        c.Shadow(emblem, 1.5f * s, 2 * s, 3 * s, Color{0, 0, 0, 0.45f});
        c.Fill(emblem, Hex(kSlate));
        c.Fill(Path().Circle(50 * s, 75 * s, 17 * s), Hex(kAmber));
        c.Fill(art::TextCentred("K", art::Face::Bold, 24 * s, 50 * s, 75 * s), Hex(kSlate));
    });
}

// The width is in final pixels and the height is fixed at 80. At width 200 the dark plate spans x
// 6 to 194 and the coloured face 9 to 191, leaving a 3-pixel rim. The text sits at y 38, the
// middle of both.
Canvas Banner(const std::string &word, uint32_t colour, uint32_t textColour, int width) {
    return Supersampled(width, 80, 3, [&](Canvas &c, float s) {
        const float w = static_cast<float>(width);
        const Path plate = Path().RoundRect(6 * s, 8 * s, (w - 12) * s, 60 * s, 14 * s);
        c.Shadow(plate, 2 * s, 3 * s, 4 * s, Color{0, 0, 0, 0.5f});
        c.Fill(plate, Hex(kInk));
        const Path face = Path().RoundRect(9 * s, 11 * s, (w - 18) * s, 54 * s, 11 * s);
        c.Fill(face, art::Linear({0, 11 * s}, {0, 65 * s},
                                 {{0, art::Lighten(Hex(colour), 0.25f)}, {1, art::Darken(Hex(colour), 0.2f)}}));
        const Path text = art::TextCentred(word, art::Face::Bold, 34 * s, w / 2 * s, 38 * s, 1.5f * s);
        c.Shadow(text, 1 * s, 1.5f * s, 1.5f * s, Color{0, 0, 0, 0.35f});
        c.Fill(text, Hex(textColour));
    });
}

} // namespace

// The data folder must end with a slash, since the rest of the path is appended as it stands. One
// back and 4 x 13 faces are written; the ace of spades becomes "14_spade.png".
void MakeCards(const std::string &data) {
    const std::string dir = data + "Media/Casino/BlackJack/";
    art::WritePng(CardBack(), dir + "back.png");
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 2; value <= 14; ++value) {
            art::WritePng(CardFace(suit, value), dir + std::to_string(value) + "_" + kSuitNames[suit] + ".png");
        }
    }
}

void MakeBanners(const std::string &data) {
    const std::string dir = data + "Media/Casino/BlackJack/";
    art::WritePng(Banner("BUST", kRed, 0xFFFFFF, 200), dir + "bust.png");
    // The longest word gets a wider banner, and dark lettering on its gold ground where the others
    // use white.
    art::WritePng(Banner("BLACKJACK", kGold, kInk, 300), dir + "blackjack.png");
    art::WritePng(Banner("WIN", kLime, 0xFFFFFF, 200), dir + "win.png");
    art::WritePng(Banner("LOSE", kSteel, 0xFFFFFF, 200), dir + "lose.png");
    art::WritePng(Banner("TIE", kSky, 0xFFFFFF, 200), dir + "tie.png");
}

} // namespace skinart
