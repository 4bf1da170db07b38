// Shop pictures of the property, "Media/Spend/Property/<name>.jpg", 150 x 100.
#include <cstdio>
#include <functional>

#include "career_data.h"
#include "image_io.h"

namespace career_data {

namespace {

using art::Color;
using art::Hex;
using art::Path;

// Shades from lighter on the left to darker on the right, between the wall's own edges, so walls
// of any width seem lit from the same side.
void Wall(art::Canvas &c, float x, float y, float w, float h, unsigned colour) {
    const Color base = Hex(colour);
    c.Fill(Path().Rect(x, y, w, h),
           art::Linear({x, 0}, {x + w, 0}, {{0.0f, art::Lighten(base, 0.12f)}, {1.0f, art::Darken(base, 0.18f)}}));
}

// Here y is the eaves line and h rises from it. The roof overhangs the wall by 3 pixels on each
// side: the cottage's 68 wide wall from 38 gets eaves from 35 to 109 and a ridge at x 72.
void Gable(art::Canvas &c, float x, float y, float w, float h, unsigned colour) {
    c.Shadow(Path().Polygon({{x, y}, {x + w * 0.5f, y - h}, {x + w, y}}), 0, 2, 2, Hex(0, 0.35f));
    c.Fill(Path().Polygon({{x - 3, y}, {x + w * 0.5f, y - h}, {x + w + 3, y}}),
           art::Linear({0, y - h}, {0, y},
                       {{0.0f, art::Lighten(Hex(colour), 0.15f)}, {1.0f, art::Darken(Hex(colour), 0.3f)}}));
}

// A window with frame and a sky reflection; lit windows glow warm.
void Window(art::Canvas &c, float x, float y, float w, float h, bool lit = false) {
    // The frame is a larger rectangle under the pane, so it adds 1 pixel outside the given size on
    // each side.
    c.Fill(Path().Rect(x - 1, y - 1, w + 2, h + 2), Hex(0xF4F1EA));
    if (lit) {
        c.Fill(Path().Rect(x, y, w, h),
               art::Linear({0, y}, {0, y + h}, {{0.0f, Hex(0xFFE9A8)}, {1.0f, Hex(0xE8A040)}}));
    } else {
        c.Fill(Path().Rect(x, y, w, h),
               art::Linear({x, y}, {x + w, y + h}, {{0.0f, Hex(0xA8CDE4)}, {1.0f, Hex(0x2E4A60)}}));
    }
    c.Fill(Path().Rect(x + w * 0.5f - 0.4f, y, 0.8f, h), Hex(0xF4F1EA, 0.9f));
}

// gx and gy are the steps from one window to the next, not the gaps between them, so they must
// exceed the window size. A negative litSeed leaves every window unlit.
void Windows(art::Canvas &c, float x, float y, int cols, int rows, float w, float h, float gx, float gy,
             int litSeed = -1) {
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            // Column, row and seed are the hash's only inputs, so each block can have its own
            // pattern of lit windows without any stored state.
            const bool lit = litSeed >= 0 && art::Hash01(k, r, litSeed) > 0.35f;
            Window(c, x + k * gx, y + r * gy, w, h, lit);
        }
    }
}

void Door(art::Canvas &c, float x, float y, float w, float h, unsigned colour) {
    // The 2 extra pixels push the rounded bottom corners below y + h, so the door still looks
    // square at its foot.
    c.Fill(Path().RoundRect(x, y, w, h + 2, 1.5f), Hex(colour));
    c.Fill(Path().Circle(x + w - 2, y + h * 0.55f, 0.7f), Hex(0xE0C060));
}

// size is a unit of proportion, not the height: at size 20 the trunk is 18 tall and the crown tops
// out about 32 above the ground.
void Tree(art::Canvas &c, float x, float ground, float size, unsigned colour = 0x3E7D32) {
    c.Fill(Path().Rect(x - size * 0.08f, ground - size * 0.9f, size * 0.16f, size * 0.9f), Hex(0x5B3A1E));
    const Color leaf = Hex(colour);
    // Four leaf circles spread evenly about the trunk, the odd ones raised. Each gradient is
    // centred up and to the left of its circle, which puts the highlight there.
    for (int i = 0; i < 4; ++i) {
        const float ox = (i - 1.5f) * size * 0.22f;
        const float oy = (i % 2) * size * 0.18f;
        c.Fill(Path().Circle(x + ox, ground - size * 1.05f - oy, size * 0.38f),
               art::Radial({x + ox - size * 0.1f, ground - size * 1.2f - oy}, size * 0.45f,
                           {{0.0f, art::Lighten(leaf, 0.25f)}, {1.0f, art::Darken(leaf, 0.3f)}}));
    }
}

void Pine(art::Canvas &c, float x, float ground, float h, unsigned colour = 0x1E5A3A) {
    c.Fill(Path().Rect(x - 1, ground - h * 0.15f, 2, h * 0.15f), Hex(0x4A2E18));
    // Tiers go from the top down, each wider and darker. A tier is 0.42 h tall but starts only
    // 0.25 h below the last, so they overlap; the lowest ends 0.08 h above the ground and leaves
    // some trunk in view.
    for (int i = 0; i < 3; ++i) {
        const float top = ground - h + i * h * 0.25f;
        const float half = h * (0.18f + i * 0.08f);
        c.Fill(Path().Polygon({{x, top}, {x + half, top + h * 0.42f}, {x - half, top + h * 0.42f}}),
               art::Darken(Hex(colour), i * 0.08f));
    }
}

void Palm(art::Canvas &c, float x, float ground, float h) {
    c.Fill(Path().Stroke({{x, ground}, {x + h * 0.1f, ground - h * 0.5f}, {x + h * 0.05f, ground - h}}, 2.2f),
           Hex(0x7A5A30));
    const float tx = x + h * 0.05f;
    const float ty = ground - h;
    for (int i = 0; i < 6; ++i) {
        const float a = -150.0f + i * 24.0f;
        // The frond is drawn lying along x from about the origin, so it has to be turned before it
        // is moved to the top of the trunk. The other order would swing it about the canvas
        // corner. Angles run from -150 to -30.
        const art::Affine m = art::Affine::Rotate(a).Then(art::Affine::Translate(tx, ty));
        c.Fill(Path().Ellipse(h * 0.22f, 0, h * 0.24f, h * 0.05f).Transformed(m), Hex(0x2E8B3A));
    }
}

// Fills the full width from y to the bottom edge, so shores, jetties and houses must be painted
// after it.
void Water(art::Canvas &c, float y, unsigned top, unsigned bottom) {
    c.Fill(Path().Rect(0, y, kShopWidth, kShopHeight - y),
           art::Linear({0, y}, {0, kShopHeight}, {{0.0f, Hex(top)}, {1.0f, Hex(bottom)}}));
    // Ripples widen from 14 to 30 pixels towards the viewer. The last lies 23.8 below y: with the
    // lake at 74 that is 97.8, just inside the picture.
    for (int i = 0; i < 9; ++i) {
        const float yy = y + 3 + i * 2.6f;
        const float xx = art::Hash01(i, 3, 11) * 120.0f;
        c.Fill(Path().Rect(xx, yy, 14 + i * 2.0f, 0.7f), Hex(0xFFFFFF, 0.35f));
    }
}

// Like the other scenes, this one uses fixed pixel positions for a 150 x 100 canvas, so a change
// of picture size means reworking its numbers.
void Apartment(art::Canvas &c) {
    DrawBackdrop(c, 0x6FA8DC, 0xD9EAF7, 0x7A7A7A, 0.86f);
    Wall(c, 4, 30, 30, 56, 0x9AA6B2);
    Wall(c, 116, 24, 30, 62, 0xA7A199);
    Windows(c, 8, 36, 3, 6, 5, 5, 9, 8);
    Windows(c, 120, 30, 3, 7, 5, 5, 9, 8);
    Wall(c, 40, 12, 70, 74, 0xE8DCC8);
    c.Fill(Path().Rect(38, 10, 74, 4), Hex(0x6D6D6D));
    for (int r = 0; r < 6; ++r) {
        for (int k = 0; k < 4; ++k) {
            Window(c, 46 + k * 16.0f, 18 + r * 11.0f, 9, 7);
        }
        c.Fill(Path().Rect(42, 26.5f + r * 11.0f, 66, 1.2f), Hex(0x8A8070, 0.6f));
    }
    // Painted after the windows because it overlaps the bottom row, which spans 73 to 80.
    Door(c, 70, 78, 10, 8, 0x5A3A2A);
    Tree(c, 30, 86, 14);
}

void Cottage(art::Canvas &c) {
    DrawBackdrop(c, 0x7CB9E8, 0xE6F2FA, 0x5E9E3A, 0.7f);
    c.Fill(Path().Ellipse(40, 72, 90, 16), Hex(0x7DB85A));
    Wall(c, 38, 50, 68, 32, 0xF2E6CC);
    Gable(c, 38, 52, 68, 26, 0xB8863B);
    // The chimney comes after the roof and ends at 42, below the slope at that point, so it meets
    // the tiles without a gap.
    c.Fill(Path().Rect(86, 28, 7, 14), Hex(0x8B4A32));
    Window(c, 46, 58, 12, 10);
    Window(c, 86, 58, 12, 10);
    Door(c, 66, 64, 11, 18, 0x2E5E8C);
    Tree(c, 18, 84, 22);
    Tree(c, 128, 84, 18, 0x4E8D3A);
    for (int i = 0; i < 14; ++i) {
        // The remainder is zero for every third flower, which is yellow; the two after it are
        // pink.
        c.Fill(Path().Circle(34 + i * 6.0f, 86, 1.3f), i % 3 ? Hex(0xE84C6A) : Hex(0xF4D03F));
    }
}

void LakeCabin(art::Canvas &c) {
    DrawBackdrop(c, 0x5D8FC2, 0xCFE3F2, 0x3F6E3A, 0.55f);
    c.Fill(Path().Polygon({{0, 56}, {30, 30}, {62, 56}}), Hex(0x6C7F96));
    c.Fill(Path().Polygon({{40, 56}, {90, 24}, {140, 56}}), Hex(0x7D90A8));
    for (int i = 0; i < 7; ++i) {
        Pine(c, 6 + i * 22.0f, 60, 22 + (i % 3) * 5.0f);
    }
    // The water goes over the far shore but under the cabin, whose walls end at this same line,
    // and under the jetty that starts there.
    Water(c, 74, 0x3F7FB0, 0x1D4468);
    Wall(c, 46, 50, 52, 24, 0x8B5A2B);
    for (int i = 0; i < 6; ++i) {
        c.Fill(Path().Rect(46, 52 + i * 4.0f, 52, 0.8f), Hex(0x5A3414));
    }
    Gable(c, 46, 52, 52, 22, 0x3A3F45);
    Window(c, 54, 58, 10, 8);
    Door(c, 78, 58, 9, 15, 0x4A2A12);
    c.Fill(Path().Rect(60, 74, 40, 2.5f), Hex(0x6B4A2A));
    c.Fill(Path().Rect(60, 68, 40, 2), Hex(0, 0.0f));
}

void TownHouse(art::Canvas &c) {
    DrawBackdrop(c, 0x8DB6D9, 0xEAF2F8, 0x8E8E8E, 0.9f);
    const unsigned colours[] = {0xC96B4A, 0xE3C27A, 0x7FA7C9, 0xB2C9A0};
    for (int h = 0; h < 4; ++h) {
        // Four houses of 42 pixels run from -8 to 160, so the outer two are cropped and the street
        // seems to continue.
        const float x = -8 + h * 42.0f;
        // The tops come out at 22, 12, 22 and 28. Wall height is 90 - top, so all the houses stand
        // on the horizon line at 90.
        const float top = h == 1 ? 12.0f : 22.0f + (h % 2) * 6.0f;
        Wall(c, x, top, 42, 90 - top, colours[h]);
        c.Fill(Path().Polygon({{x, top}, {x + 21, top - 10}, {x + 42, top}}), art::Darken(Hex(colours[h]), 0.35f));
        Windows(c, x + 7, top + 8, 3, 3, 6, 9, 11, 16);
        c.Fill(Path().Rect(x, top + 3, 42, 1.5f), Hex(0xFFFFFF, 0.5f));
    }
    // Belongs to the second house, which spans 34 to 76; its windows end at 61, clear of the door.
    Door(c, 48, 74, 10, 16, 0x1B3A5C);
    c.Fill(Path().Rect(44, 72, 18, 2), Hex(0xF4F1EA));
}

void Villa(art::Canvas &c) {
    DrawBackdrop(c, 0x3E8ED8, 0xBFE0F5, 0x8AA65A, 0.6f);
    c.Fill(Path().Polygon({{0, 62}, {50, 40}, {110, 50}, {150, 44}, {150, 64}, {0, 64}}), Hex(0x9DB46A));
    Wall(c, 28, 48, 94, 30, 0xF7F3EA);
    c.Fill(Path().Polygon({{24, 49}, {40, 38}, {110, 38}, {126, 49}}), Hex(0xC0573A));
    // The upper storey must follow the lower roof, since it hides the middle of it.
    Wall(c, 70, 34, 36, 14, 0xF7F3EA);
    c.Fill(Path().Polygon({{67, 35}, {74, 28}, {102, 28}, {109, 35}}), Hex(0xB04A30));
    for (int k = 0; k < 5; ++k) {
        c.Fill(Path().RoundRect(36 + k * 17.0f, 54, 9, 14, 4), Hex(0x2C4A6A));
    }
    // The terrace begins at 78, exactly where the villa's wall ends, and the pool is then painted
    // on it.
    c.Fill(Path().Rect(0, 78, kShopWidth, 22), Hex(0xE8DFC8));
    c.Fill(Path().RoundRect(30, 82, 90, 12, 2),
           art::Linear({0, 82}, {0, 94}, {{0.0f, Hex(0x5FD3F0)}, {1.0f, Hex(0x1F8FC0)}}));
    for (float x : {10.0f, 136.0f}) {
        c.Fill(Path().Ellipse(x, 52, 4, 22), Hex(0x2F5A2A));
    }
}

void BeachHouse(art::Canvas &c) {
    DrawBackdrop(c, 0x2E9BE0, 0xBCE6FA, 0xE9D8A6, 0.5f);
    c.Fill(Path().Circle(122, 18, 8), Hex(0xFFF3B0));
    Water(c, 50, 0x2AA7C9, 0x1C7CA8);
    // Sand covers the lower part of the water, which leaves a shoreline sloping from 64 on the
    // left to 58 on the right.
    c.Fill(Path().Polygon({{0, 64}, {150, 58}, {150, 100}, {0, 100}}), Hex(0xEEDDAE));
    for (float x : {40.0f, 62.0f, 84.0f, 106.0f}) {
        c.Fill(Path().Rect(x, 68, 3, 16), Hex(0x8A6A44));
    }
    Wall(c, 36, 42, 76, 26, 0xFFFFFF);
    c.Fill(Path().Polygon({{32, 43}, {74, 30}, {116, 43}}), Hex(0x3A7CA5));
    Windows(c, 44, 48, 4, 1, 11, 12, 17, 0);
    // This floor beam covers the joint at 68 between the wall and the stilts.
    c.Fill(Path().Rect(36, 66, 76, 3), Hex(0xC9B48A));
    Palm(c, 18, 86, 46);
    Palm(c, 132, 90, 40);
}

void Penthouse(art::Canvas &c) {
    // With the horizon at 98 the night sky reaches almost to the bottom, behind all the buildings.
    DrawBackdrop(c, 0x0B1430, 0x3A2E5C, 0x222233, 0.98f);
    for (int i = 0; i < 30; ++i) {
        // The second hash argument separates a star's x from its y; with the same value both would
        // rise together and the stars would fall on a line.
        c.Fill(Path().Circle(art::Hash01(i, 1, 5) * 150, art::Hash01(i, 2, 5) * 40, 0.5f), Hex(0xFFFFFF, 0.8f));
    }
    Wall(c, 0, 60, 26, 40, 0x2A3040);
    Wall(c, 122, 52, 28, 48, 0x30364A);
    Windows(c, 4, 64, 2, 4, 6, 4, 10, 8, 3);
    Windows(c, 126, 56, 2, 5, 6, 4, 11, 8, 4);
    Wall(c, 30, 44, 90, 56, 0x3A4258);
    Windows(c, 36, 64, 6, 4, 8, 5, 14, 9, 7);
    // The glass penthouse on the roof, with its terrace.
    c.Fill(Path().Rect(28, 42, 94, 3), Hex(0xCFD6E0));
    c.Fill(Path().Rect(44, 24, 62, 18), art::Linear({0, 24}, {0, 42}, {{0.0f, Hex(0xFFE6A0)}, {1.0f, Hex(0xE09040)}}));
    // Bars every 10 pixels from 44 to 104; the last ends at 105.2, inside the glass edge at 106.
    for (int k = 0; k < 7; ++k) {
        c.Fill(Path().Rect(44 + k * 10.0f, 24, 1.2f, 18), Hex(0x2A3040));
    }
    c.Fill(Path().Rect(40, 21, 70, 3), Hex(0xDDE3EA));
    c.Fill(Path().Rect(30, 37, 94, 1), Hex(0xDDE3EA, 0.8f));
}

void Castle(art::Canvas &c) {
    DrawBackdrop(c, 0x7FA8D0, 0xE8EEF4, 0x4F7A3A, 0.72f);
    c.Fill(Path().Polygon({{0, 74}, {40, 62}, {110, 60}, {150, 72}, {150, 100}, {0, 100}}), Hex(0x5E8A44));
    const unsigned stone = 0xB9B2A5;
    Wall(c, 34, 44, 82, 34, stone);
    // The battlements reach down to 45, one pixel into the wall, so no sky shows between them.
    for (int k = 0; k < 10; ++k) {
        c.Fill(Path().Rect(34 + k * 8.6f, 40, 5, 5), Hex(stone));
    }
    // The towers are painted over the ends of the wall, which runs from 34 to 116. Each flagpole
    // ends at 13, just below the roof tip at 12, so the two join.
    for (float x : {22.0f, 114.0f}) {
        Wall(c, x, 30, 16, 48, 0xAFA89A);
        c.Fill(Path().Polygon({{x - 2, 31}, {x + 8, 12}, {x + 18, 31}}), Hex(0x4A5A78));
        c.Fill(Path().RoundRect(x + 5, 42, 6, 10, 3), Hex(0x2A2A33));
        c.Fill(Path().Rect(x + 7.5f, 4, 1, 9), Hex(0x333333));
        c.Fill(Path().Polygon({{x + 8.5f, 4}, {x + 16, 6.5f}, {x + 8.5f, 9}}), Hex(0xC0392B));
    }
    Wall(c, 64, 24, 22, 54, 0xC4BDB0);
    for (int k = 0; k < 3; ++k) {
        c.Fill(Path().Rect(64 + k * 8.0f, 20, 5, 5), Hex(0xC4BDB0));
    }
    c.Fill(Path().RoundRect(69, 60, 12, 18, 6), Hex(0x3A2A1E));
    for (float x : {44.0f, 98.0f}) {
        c.Fill(Path().RoundRect(x, 52, 6, 10, 3), Hex(0x2A2A33));
    }
    Tree(c, 8, 90, 20);
    Tree(c, 142, 92, 18);
}

// Pairs a file name, without its extension, with the scene that paints onto a canvas the caller
// has prepared.
struct PropertyPicture {
    const char *name;
    std::function<void(art::Canvas &)> draw;
};

} // namespace

bool DrawShopProperty(const std::string &dataRoot) {
    const PropertyPicture pictures[] = {
        {"Shop_Apartment", Apartment}, {"Shop_Cottage", Cottage}, {"Shop_LakeCabin", LakeCabin},
        {"Shop_TownHouse", TownHouse}, {"Shop_Villa", Villa},     {"Shop_BeachHouse", BeachHouse},
        {"Shop_Penthouse", Penthouse}, {"Shop_Castle", Castle},
    };
    for (const PropertyPicture &p : pictures) {
        art::Canvas c(kShopWidth, kShopHeight, Hex(0x000000));
        p.draw(c);
        const std::string path = dataRoot + "Media/Spend/Property/" + p.name + ".jpg";
        art::WriteJpeg(c, path);
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

} // namespace career_data
