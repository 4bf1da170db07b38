// Drawing and measuring text: pen positions, kerning, line feeds, layers and blends.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "support/gl_fixture.h"

namespace {

using Kind = gfx::RecordedCall::Kind;

// Describes one made-up glyph for AddGlyph: charWidth is how far the pen moves on, drawWidth and
// drawHeight are the box of the face picture. SetUp gives the two widths different values, such as
// 5 and 7 for 'A', so a mix-up of advance and box shows in the expected numbers.
struct Glyph {
    unsigned code;
    int charWidth;
    int drawWidth;
    int drawHeight;
    bool border;
};

// A font made in memory: the face pictures are one pixel, so only positions matter.
void AddGlyph(TBitmapFont &font, const Glyph &g) {
    auto &p = font.PrivateData;
    auto make = [](int w, int h, int cw, int offset) {
        auto glyph = std::make_unique<TBitMapChar>();
        glyph->DrawOffsetX = glyph->DrawOffsetY = offset;
        glyph->DrawWidth = w;
        glyph->DrawHeight = h;
        glyph->Charwidth = cw;
        glyph->Image = gfx::CreateImage(1, 1, 1, gfx::FILTEREDIMAGE);
        // The handle carries the layer's offset: an offset of -1 becomes a handle of 1, while the
        // x recorded for the draw call stays the pen position. That is why border and face
        // positions can be compared directly.
        glyph->Image->SetHandle(static_cast<float>(-offset), static_cast<float>(-offset));
        return glyph;
    };
    p.Face[g.code] = make(g.drawWidth, g.drawHeight, g.charWidth, 0);
    // A border sticks out one pixel on every side, hence 2 more in width and height. Its advance
    // is 0, so a layer that moved the pen by its own glyph's width would pile up. Without a border
    // the entry still exists but has no picture.
    p.Border[g.code] = g.border ? make(g.drawWidth + 2, g.drawHeight + 2, 0, -1) : std::make_unique<TBitMapChar>();
    p.Shadow[g.code] = std::make_unique<TBitMapChar>();
}

class BitmapFontDraw : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        AddGlyph(font_, {'A', 5, 7, 26, true});
        AddGlyph(font_, {'B', 5, 8, 26, true});
        AddGlyph(font_, {' ', 5, 6, 26, true});
    }
    // Positions of the face pictures (the last layer drawn).
    std::vector<std::pair<float, float>> FacePositions() {
        std::vector<std::pair<float, float>> out;
        for (const auto &call : Recorder().Calls()) {
            // Pictures are told apart by pointer, since AddGlyph makes a separate image for each
            // glyph and layer. Border calls are image calls too and drop out here.
            if (call.kind == Kind::Image && call.image && call.image == font_.GetFaceImage('A').get()) {
                out.emplace_back(call.x, call.y);
            } else if (call.kind == Kind::Image && call.image == font_.GetFaceImage('B').get()) {
                out.emplace_back(call.x, call.y);
            }
        }
        return out;
    }
    TBitmapFont font_;
};

TEST_F(BitmapFontDraw, PenAdvancesByTheFaceWidthScaleAndKerning) {
    // Scale stretches advance and kerning together: 'B' lands at 10 + 5 = 15, at 10 + 5 + 1.5 =
    // 16.5, and at 10 + (5 + 1.5) x 2 = 23.
    struct Case {
        float hkf;
        float scale;
        float bx;
    } cases[] = {{0.0f, 1.0f, 15.0f}, {1.5f, 1.0f, 16.5f}, {1.5f, 2.0f, 23.0f}};
    for (const Case &c : cases) {
        Recorder().ClearCalls();
        font_.Kerning.SetHKerning(c.hkf);
        gfx::SetScale(c.scale, c.scale);
        font_.DrawText("AB", 10, 20, 1);
        const auto faces = FacePositions();
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_FLOAT_EQ(faces[0].first, 10.0f);
        EXPECT_FLOAT_EQ(faces[1].first, c.bx) << "kerning " << c.hkf << " scale " << c.scale;
        EXPECT_FLOAT_EQ(faces[1].second, 20.0f);
    }
}

TEST_F(BitmapFontDraw, ALineFeedStartsTheNextLineBelowAtTheTextsX) {
    // The step down is the font height plus the vertical kerning: 20 + 26 = 46, or 50 with a
    // kerning of 4. A rotation of 30 degrees still leaves it straight down.
    struct Case {
        float vkf;
        float rotation;
        float by;
    } cases[] = {{0.0f, 0.0f, 46.0f}, {4.0f, 0.0f, 50.0f}, {0.0f, 30.0f, 46.0f}};
    for (const Case &c : cases) {
        Recorder().ClearCalls();
        font_.Kerning.SetVKerning(c.vkf);
        gfx::SetRotation(c.rotation);
        font_.DrawText("A\nB", 10, 20, 1);
        const auto faces = FacePositions();
        ASSERT_EQ(faces.size(), 2u);
        // The second line turns about its own start, so its first glyph stays there.
        EXPECT_FLOAT_EQ(faces[1].first, 10.0f);
        EXPECT_FLOAT_EQ(faces[1].second, c.by);
    }
}

TEST_F(BitmapFontDraw, GlyphlessCharactersAreSkippedAndLayersStayAligned) {
    AddGlyph(font_, {'C', 5, 7, 26, false}); // face without a border picture
    font_.DrawText("xCB", 0, 0, 1);          // 'x' has no glyph at all
    std::vector<float> borderX, faceX;
    for (const auto &call : Recorder().Calls()) {
        if (call.image == font_.GetBorderImage('B').get()) {
            borderX.push_back(call.x);
        }
        if (call.image == font_.GetFaceImage('B').get() || call.image == font_.GetFaceImage('C').get()) {
            faceX.push_back(call.x);
        }
    }
    // 'x' takes no room, so 'C' starts at 0 and 'B' at 5. In the border layer 'C' draws nothing
    // but must still move the pen by its face width, or the border of 'B' would sit at 0, away
    // from its face.
    EXPECT_EQ(faceX, (std::vector<float>{0.0f, 5.0f}));
    EXPECT_EQ(borderX, (std::vector<float>{5.0f}));
}

TEST_F(BitmapFontDraw, LayersDrawInOrderWithTheirBlendsWhenAsked) {
    font_.SetBorderBlend(gfx::LIGHTBLEND);
    font_.SetFaceBlend(gfx::SHADEBLEND);
    gfx::SetBlend(gfx::SOLIDBLEND);
    font_.DrawText("AB", 0, 0, 1);
    std::vector<int> blends;
    for (const auto &call : Recorder().Calls()) {
        blends.push_back(call.state.blend);
    }
    // Both borders come before the first face, so a border cannot cover the neighbouring letter's
    // face. The shadow entries have no picture and add no calls.
    EXPECT_EQ(blends, (std::vector<int>{gfx::LIGHTBLEND, gfx::LIGHTBLEND, gfx::SHADEBLEND, gfx::SHADEBLEND}));
    // DrawText has to put back the blend it found, or later drawing would inherit the face's.
    EXPECT_EQ(gfx::GetBlend(), gfx::SOLIDBLEND);

    Recorder().ClearCalls();
    font_.SetDrawBorder(0);
    // With 0 as the last argument the blends set for the layers are ignored and the current one
    // holds.
    font_.DrawText("AB", 0, 0, 0);
    ASSERT_EQ(Recorder().Calls().size(), 2u);
    for (const auto &call : Recorder().Calls()) {
        EXPECT_EQ(call.state.blend, gfx::SOLIDBLEND);
    }
}

TEST_F(BitmapFontDraw, WidthCountsAdvancesAndTheLastGlyphsBox) {
    // The last glyph counts with its box, the one before it with its advance: "AB" is 5 + 8 = 13.
    // A kerning of 1 is added for both letters, the last included, which makes 15, while 0.5 adds
    // nothing.
    struct Case {
        const char *text;
        float hkf;
        int width;
    } cases[] = {{"", 0, 0}, {"A", 0, 7}, {"AB", 0, 13}, {"AB", 0.5f, 13}, {"AB", 1.0f, 15}, {"xyz", 0, 0}};
    for (const Case &c : cases) {
        font_.Kerning.SetHKerning(c.hkf);
        EXPECT_EQ(font_.GetTxtWidth(c.text), c.width) << c.text << " " << c.hkf;
    }
    // The face boxes set the height; the borders are 28 tall and do not count.
    EXPECT_EQ(font_.GetFontHeight(), 26);
    // The widest glyph a font may hold, repeated past the int range, stops at its top.
    AddGlyph(font_, {'W', 4096, 4096, 26, false});
    font_.Kerning.SetHKerning(0);
    // 600000 x 4096 is 2457600000, more than an int holds, so the sum must be clamped rather than
    // wrap to a negative width.
    EXPECT_EQ(font_.GetTxtWidth(std::string(600000, 'W')), INT_MAX);
    TBitmapFont empty;
    EXPECT_EQ(empty.GetFontHeight(), 0);
}

TEST_F(BitmapFontDraw, WrappingBreaksBetweenCharactersAndStopsBelowTheDisplay) {
    struct Case {
        const char *text;
        double maxWidth;
        std::vector<std::pair<float, float>> faces;
    } cases[] = {
        {"AAAA", 20, {{0, 0}, {5, 0}, {10, 0}, {0, 26}}},
        {"AAA", 5, {{0, 0}, {0, 26}, {0, 52}}}, // narrower than one glyph: one per line
        {"A\nA", 100, {{0, 0}, {0, 26}}},
    };
    for (const Case &c : cases) {
        Recorder().ClearCalls();
        font_.DrawTextMaxWidth(c.text, 0, 0, c.maxWidth, 1);
        EXPECT_EQ(FacePositions(), c.faces) << c.text << " in " << c.maxWidth;
    }
    Recorder().ClearCalls();
    // The 24th line starts at 23 x 26 = 598, the next would start at 624.
    font_.DrawTextMaxWidth(std::string(30, 'A'), 0, 0, 5, 1);
    EXPECT_EQ(FacePositions().size(), 24u); // the 25th line would start below 600
}

TEST(BitmapFontGeometry, RoundingAndRotatedPenPoints) {
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.4), 2);
    // Converting a NaN or a double outside the int range to int is undefined in C++, so these
    // inputs need results of their own.
    EXPECT_EQ(RoundHalfAway(1e20), INT_MAX);
    EXPECT_EQ(RoundHalfAway(-1e20), INT_MIN);
    EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
    const TDrawingPoint same = GetRotationCords(0.005f, {15, 20}, {10, 20});
    EXPECT_FLOAT_EQ(same.X, 15.0f);
    // The point lies 5 to the right of the centre; a quarter turn puts it 5 below, at (10, 25),
    // because y grows downwards.
    const TDrawingPoint turned = GetRotationCords(90.0f, {15, 20}, {10, 20});
    EXPECT_NEAR(turned.X, 10.0f, 1e-4);
    EXPECT_NEAR(turned.Y, 25.0f, 1e-4);
}

} // namespace
