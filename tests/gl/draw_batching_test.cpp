// Frames drawn with shared textures and gathered draw calls against the same frames drawn the
// plain way (every picture its own texture, calls in order): the pixels must not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "scenes.h"
#include "support/gl_fixture.h"

namespace {

// The largest difference of one channel over every pixel; 256 when the sizes differ.
int LargestDifference(const gfx::Pixmap &a, const gfx::Pixmap &b) {
    // A size mismatch must fail whatever tolerance the caller allows, and 256 lies above any real
    // channel difference (0 to 255). Returning here also keeps the loop from reading past the end
    // of the smaller buffer.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return 256;
    int largest = 0;
    const size_t count = static_cast<size_t>(a.Width()) * a.Height();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = a.Pixels()[i], q = b.Pixels()[i];
        // Shifts 0, 8 and 16 reach the three colour channels. Alpha, in the top byte, is left out,
        // so two pixels that differ only there count as equal.
        for (int shift = 0; shift <= 16; shift += 8)
            largest = std::max(largest,
                               std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
    }
    return largest;
}

// A skin-like piece: a bright frame, a shaded inside, transparent corners and a half
// transparent band, so both filtering and blending have edges to work on.
gfx::ImageRef Piece(int w, int h, int flags, int hue) {
    gfx::ImageRef image = gfx::CreateImage(w, h, 1, flags);
    gfx::Pixmap &pixels = gfx::LockImage(image);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The corner test comes first, so a corner stays clear whatever its row. In a 12 x 12
            // piece row 6 is the half transparent band, and it runs through the bright side edges
            // too.
            const int alpha = corner ? 0 : (y == h / 2 ? 128 : 255);
            // The masks wrap the shading round within a channel: with hue 40, x = 6 gives 6 * 37 +
            // 40 = 262, stored as 6. Neighbouring pixels therefore differ strongly, and a sample
            // taken one pixel off is easy to see.
            pixels.WritePixel(x, y,
                              edge ? gfx::ARGB(alpha, 250, 240, hue)
                                   : gfx::ARGB(alpha, (x * 37 + hue) & 255, (y * 53) & 255, hue));
        }
    }
    gfx::UnlockImage(image);
    return image;
}

// A sprite in wide transparent margins (as glyphs, road tiles and cars are drawn): a band of
// colours, half of it half transparent, in the middle of an otherwise clear picture.
gfx::ImageRef Margined(int w, int h, int flags) {
    gfx::ImageRef image = gfx::CreateImage(w, h, 1, flags);
    gfx::Pixmap &pixels = gfx::LockImage(image);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division sets the band: a 40 x 36 picture has it at x 10 to 29 and y 12 to
            // 17, a 33 x 27 one at x 8 to 23 and y 9 to 12.
            const bool inside = x >= w / 4 && x < 3 * w / 4 && y >= h / 3 && y < h / 2;
            // The margins keep a strong colour beneath their zero alpha, so if the two ways of
            // drawing treat clear pixels differently there is something to show it.
            pixels.WritePixel(x, y,
                              inside ? gfx::ARGB(x % 2 ? 255 : 128, (x * 41) & 255, (y * 23) & 255, 90)
                                     : gfx::ARGB(0, 200, 10, 250));
        }
    gfx::UnlockImage(image);
    return image;
}

// A gradient with full alpha everywhere, made without ATLASIMAGE, unlike the pieces it is drawn
// with. Channels wrap past 255: at x = 260 red is 4.
gfx::ImageRef Opaque(int w, int h) {
    gfx::ImageRef image = gfx::CreateImage(w, h, 1, gfx::FILTEREDIMAGE);
    gfx::Pixmap &pixels = gfx::LockImage(image);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.WritePixel(x, y, gfx::ARGB(255, x & 255, y & 255, (x ^ y) & 255));
    gfx::UnlockImage(image);
    return image;
}

class DrawBatchingPixels : public kvtest::GlDisplayTest {
protected:
    // The batching switch is global and several tests end with it off, so it is turned on again
    // here, also when a test has stopped early.
    void TearDown() override { gfx::SetDrawBatching(true); }

    // The scene drawn over a grey screen, gathered and then plain.
    void ExpectSamePixels(const std::function<void()> &scene) {
        gfx::PixmapRef drawn[2];
        for (const bool batching : {true, false}) {
            gfx::SetDrawBatching(batching);
            // Each round starts from a fresh draw state, because scenes leave blends, alphas and
            // transforms behind that would otherwise leak from the gathered round into the plain
            // one.
            kvtest::ResetDrawState(kWidth, kHeight);
            gfx::SetClsColour(40, 50, 60);
            gfx::Cls();
            scene();
            drawn[batching ? 0 : 1] = scenes::GrabScreen();
            // A failed assertion returns from this helper only, before the null picture could be
            // dereferenced below; the calling test goes on with its next scene.
            ASSERT_TRUE(drawn[batching ? 0 : 1]);
        }
        // One level of difference per channel is allowed for rounding; anything more counts as a
        // changed pixel.
        EXPECT_LE(LargestDifference(*drawn[0], *drawn[1]), 1);
    }
};

TEST_F(DrawBatchingPixels, EveryScreenOfTheShippedSkinDrawsTheSameGatheredAsPlain) {
    scenes::ShippedSkin skin;
    // Some screens fill in their texts while they draw: one round first, so both compared
    // rounds show the same texts.
    gfx::SetDrawBatching(false);
    skin.DrawEveryScreen([](const std::string &, const gfx::Pixmap &) {});
    // The pictures move to shared textures as they are drawn.
    gfx::SetDrawBatching(true);
    std::map<std::string, gfx::PixmapRef> gathered;
    skin.DrawEveryScreen([&](const std::string &name, const gfx::Pixmap &picture) {
        // The callback gets its picture by reference, so a copy is kept to compare with the plain
        // round later.
        gathered[name] = std::make_shared<gfx::Pixmap>(picture);
    });
    // Skin pictures loaded from files have let go of their pixels by now: drawing them the
    // plain way decodes them again.
    gfx::SetDrawBatching(false);
    size_t compared = 0;
    skin.DrawEveryScreen([&](const std::string &name, const gfx::Pixmap &picture) {
        auto found = gathered.find(name);
        // This assertion leaves the lambda, not the test. A screen without a gathered partner is
        // reported and skips the count, so the totals below disagree as well.
        ASSERT_NE(found, gathered.end()) << name;
        EXPECT_LE(LargestDifference(*found->second, picture), 1) << name;
        ++compared;
    });
    // Equal totals catch a screen that was drawn gathered but not plain. They also catch two
    // screens sharing a name, since the map keeps one entry for both while the counter counts
    // each.
    EXPECT_EQ(compared, gathered.size());
    // Without a floor, a run that drew no screens at all would pass with 0 equal to 0.
    EXPECT_GE(compared, 20u);
}

TEST_F(DrawBatchingPixels, PiecesTransformedClippedTintedAndInterleavedDrawTheSame) {
    const int skin = gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    gfx::ImageRef a = Piece(12, 12, skin, 40), b = Piece(30, 9, skin, 200);
    gfx::ImageRef sharp = Piece(9, 9, gfx::ATLASIMAGE, 120);
    gfx::ImageRef background = Opaque(300, 200);
    gfx::ImageRef margined = Margined(40, 36, skin), sharpMargined = Margined(33, 27, gfx::ATLASIMAGE);
    struct Case {
        const char *name;
        std::function<void()> scene;
    };
    const std::vector<Case> cases = {
        {"rotated and scaled about their handles",
         [&] {
             gfx::MidHandleImage(a);
             for (int i = 0; i < 6; ++i) {
                 // Over the six steps the turn goes from 17 to 162 degrees, the horizontal scale
                 // from 1.5 to 6 and the vertical one from 2.7 to 1.2, so no two pieces in a row
                 // share a transform.
                 gfx::SetTransform(17.0f + 29.0f * i, 1.5f + 0.9f * i, 2.7f - 0.3f * i);
                 gfx::DrawImage(i % 2 ? a : b, 80.0f + 110.0f * i, 120.0f + 13.0f * i);
                 gfx::DrawImage(sharp, 90.0f + 110.0f * i, 300.0f);
             }
             // The handle is kept in the image, which later cases draw again, so resetting the
             // draw state would not undo it.
             gfx::SetImageHandle(a, 0, 0);
         }},
        {"stretched edges and sub-rectangles",
         [&] {
             gfx::DrawImageRect(b, 10.5f, 20.25f, 333.0f, 47.0f);
             gfx::DrawSubImageRect(a, 400, 30, 150, 90, 2, 3, 7, 6);
             gfx::DrawImageRect(sharp, 600, 200, -120, 64); // mirrored
         }},
        {"clips that cut some pieces and hold others whole",
         [&] {
             for (int i = 0; i < 8; ++i) {
                 // At i = 0 the clip spans x 40 to 100 and cuts the piece (30 to 120) on both
                 // sides. At i = 7 it spans 530 to 653, and the piece (520 to 610) loses only its
                 // left part and its bottom rows. The second piece of each step is drawn with the
                 // whole screen open.
                 gfx::SetViewport(40 + 70 * i, 50, 60 + 9 * i, 70);
                 gfx::DrawImageRect(i % 2 ? a : b, 30.0f + 70 * i, 40.0f + 4 * i, 90, 60);
                 gfx::SetViewport(0, 0, kWidth, kHeight);
                 gfx::DrawImageRect(a, 45.0f + 70 * i, 100, 40, 40);
             }
         }},
        {"tints and alphas per piece over each other",
         [&] {
             for (int i = 0; i < 10; ++i) {
                 gfx::SetColour(255 - 20 * i, 30 * i, 128);
                 gfx::SetAlpha(0.15f + 0.085f * i);
                 // Each piece is 140 x 120 but moves on by just 23 and 11, so many pixels are
                 // blended several times over and a changed drawing order would alter them.
                 gfx::DrawImageRect(i % 3 ? a : b, 100.0f + 23 * i, 100.0f + 11 * i, 140, 120);
             }
         }},
        {"light, alpha and mask blends taking turns where they overlap and where they do not",
         [&] {
             const int blends[] = {gfx::ALPHABLEND, gfx::LIGHTBLEND, gfx::MASKBLEND, gfx::SHADEBLEND, gfx::SOLIDBLEND};
             for (int i = 0; i < 15; ++i) {
                 gfx::SetBlend(blends[i % 5]);
                 gfx::SetAlpha(i % 4 ? 0.7f : 1.0f);
                 // The first ten pieces are 70 wide and step by 17, so they lie in a heap. The
                 // last five sit in a row at y 450 and step by 60, so neighbours share only a
                 // strip of 10 pixels.
                 const float x = i < 10 ? 200.0f + 17 * i : 60.0f * (i - 10);
                 const float y = i < 10 ? 150.0f : 450.0f;
                 gfx::DrawImageRect(i % 2 ? a : b, x, y, 70, 70);
                 // Untextured shapes come between the textured pieces, so the gathered way must
                 // keep their order where they overlap. White is set again afterwards, or the next
                 // piece would be tinted.
                 gfx::SetColour(90, 200, 30);
                 gfx::DrawRect(x + 5, y + 60, 40, 4);
                 gfx::DrawOval(x + 20, y - 30, 30, 20);
                 gfx::SetColour(255, 255, 255);
             }
         }},
        {"an opaque background under alpha blending, whole and half transparent",
         [&] {
             gfx::SetBlend(gfx::ALPHABLEND);
             gfx::DrawImageRect(background, -20, -10, 840, 620);
             gfx::DrawImageRect(a, 100, 100, 64, 64);
             gfx::SetAlpha(0.5f);
             gfx::DrawImageRect(background, 300, 250, 300, 200);
             gfx::SetAlpha(1.0f);
             gfx::SetBlend(gfx::MASKBLEND);
             gfx::DrawImage(background, 450, 380);
             gfx::DrawImageRect(b, 460, 390, 64, 64);
         }},
        {"sprites in transparent margins, turned, scaled and faded, in every blend",
         [&] {
             gfx::DrawImageRect(background, 0, 0, 800, 600);
             const int blends[] = {gfx::ALPHABLEND, gfx::LIGHTBLEND, gfx::MASKBLEND, gfx::SHADEBLEND, gfx::SOLIDBLEND};
             for (int i = 0; i < 20; ++i) {
                 gfx::SetBlend(blends[i % 5]);
                 // Alpha takes the values 1.0, 0.8 and 0 in turn. At i = 14 the zero meets
                 // SOLIDBLEND, which ignores alpha, so a piece may not be dropped for its zero
                 // alpha alone.
                 gfx::SetAlpha(i % 3 == 2 ? 0.0f : 1.0f - 0.2f * (i % 3));
                 gfx::SetTransform(11.0f + 37.0f * i, 0.6f + 0.35f * (i % 4), 0.7f + 0.3f * (i % 5));
                 gfx::DrawImage(i % 2 ? margined : sharpMargined, 40.3f + 37.7f * i, 90.6f + 21.1f * (i % 7));
                 gfx::DrawImageRect(margined, 30.25f + 38.0f * i, 400.5f, 55.0f, 31.0f);
             }
         }},
        {"text over the pieces it is written on",
         [&] {
             gfx::SetBlend(gfx::ALPHABLEND);
             for (int i = 0; i < 5; ++i) {
                 gfx::DrawImageRect(b, 50, 60.0f + 50 * i, 400, 40);
                 gfx::SetViewport(60, 60 + 50 * i, 380, 30);
                 gfx::SetColour(20, 20, 20 + 40 * i);
                 gfx::DrawText("Quick race " + std::to_string(i), 70, 65.0f + 50 * i);
                 gfx::SetColour(255, 255, 255);
                 // The next piece needs the whole screen again: the first clip ends at y 90 while
                 // the second piece starts at y 110, so it would not appear at all.
                 gfx::SetViewport(0, 0, kWidth, kHeight);
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSamePixels(c.scene);
    }
}

TEST_F(DrawBatchingPixels, SharedPiecesComeBackOnTheContextOfAReopenedDisplay) {
    gfx::ImageRef a = Piece(12, 12, gfx::FILTEREDIMAGE | gfx::ATLASIMAGE, 90);
    gfx::ImageRef b = Piece(20, 16, gfx::ATLASIMAGE, 10);
    auto scene = [&] {
        gfx::DrawImageRect(a, 100, 100, 200, 100);
        gfx::DrawImage(b, 400, 300);
    };
    kvtest::ResetDrawState(kWidth, kHeight);
    gfx::Cls();
    scene();
    gfx::PixmapRef before = scenes::GrabScreen();
    // Both images stay alive across the close and are not rebuilt, so the second scene has to draw
    // from what they still hold.
    gfx::CloseDisplay();
    ASSERT_TRUE(gfx::OpenDisplay(kWidth, kHeight)) << gfx::DisplayProblem();
    kvtest::ResetDrawState(kWidth, kHeight);
    gfx::Cls();
    scene();
    gfx::PixmapRef after = scenes::GrabScreen();
    ASSERT_TRUE(before && after);
    // No rounding is allowed for here, because both frames are drawn in the same way by the same
    // calls.
    EXPECT_EQ(LargestDifference(*before, *after), 0);
}

TEST_F(DrawBatchingPixels, PiecesSentWhileAFrameIsGatheredShowTheirPixelsOfTheMomentTheyWereDrawn) {
    const int skin = gfx::ATLASIMAGE;
    auto solid = [&](uint32_t argb) {
        gfx::ImageRef image = gfx::CreateImage(16, 16, 1, skin);
        std::fill_n(gfx::LockImage(image).Pixels(), 16 * 16, argb);
        gfx::UnlockImage(image);
        return image;
    };
    kvtest::ResetDrawState(kWidth, kHeight);
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    gfx::ImageRef changed = solid(0xFFC00000u);
    gfx::DrawImage(changed, 0, 0);
    // New pieces beside a gathered one, then the drawn piece itself repainted and drawn again.
    gfx::DrawImage(solid(0xFF00C000u), 40, 0);
    // The red version has been drawn but the frame is not yet read back. Repainting the same image
    // must leave red at x 0 and show blue only in the next draw at x 80.
    std::fill_n(gfx::LockImage(changed).Pixels(), 16 * 16, 0xFF0000C0u);
    gfx::UnlockImage(changed);
    gfx::DrawImage(changed, 80, 0);
    // The caller's only reference to this image ends with the statement, before the screen is
    // grabbed, so the gathered call cannot count on the caller to keep it alive.
    gfx::DrawImage(solid(0xFFC0C000u), 120, 0);
    gfx::PixmapRef frame = scenes::GrabScreen();
    ASSERT_TRUE(frame);
    const uint32_t expected[] = {0xC00000u, 0x00C000u, 0x0000C0u, 0xC0C000u};
    // The samples at x 8, 48, 88 and 128 lie in the middle of the 16 pixel pieces.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->ReadPixel(40 * i + 8, 8) & 0xFFFFFFu, expected[i]) << "piece " << i;
}

// A shared page's texture starts short and grows as pieces need rows below, in the middle of a
// frame: pieces placed before a growth, drawn before and after it, look as they did.
class GrowingPage : public DrawBatchingPixels {};

TEST_F(GrowingPage, PiecesPlacedBeforeTheirPageGrewDrawTheSame) {
    const int skin = gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    gfx::ImageRef small = Piece(20, 16, skin, 40);
    std::vector<gfx::ImageRef> tall;
    // The heights run from 300 to 400 in steps of 20, which makes 2100 rows in all at a width of
    // 500.
    for (int i = 0; i < 6; ++i)
        tall.push_back(Piece(500, 300 + 20 * i, skin, 30 * i));
    // The gathered round runs first, so the tall pieces are new to the shared texture when it
    // draws them. The small piece is drawn before them and again after each one, on ground the
    // tall ones leave free.
    ExpectSamePixels([&] {
        gfx::DrawImage(small, 10, 10);
        for (size_t i = 0; i < tall.size(); ++i) {
            const float x = 40.0f + 120.0f * static_cast<float>(i);
            gfx::DrawImageRect(tall[i], x, 40, 110, 500);
            gfx::DrawImage(small, x + 10, 560);
        }
    });
}

} // namespace
