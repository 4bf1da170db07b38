// HUD texts kept as one composed picture each (the fast way) against the same texts drawn copy
// by copy and layer by layer (the plain way), on the real display: the same pixels up to the
// rounding of the blends over a background of many colours, wherever the anchor falls between
// pixels, faded, with and without a rim, and from frame to frame as the words change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/font_text.h"
#include "platform/graphics.h"
#include "support/gl_fixture.h"

namespace {

class KeptText : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        medium_ = TFontText::Create("incbin::Inc/meiryo13b.vqx", 14);
        small_ = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
        if (!medium_->fnt || !small_->fnt)
            GTEST_FAIL() << "the built-in fonts did not load";
    }
    void TearDown() override { gfx::SetDrawBatching(true); }

    // Stripes of colours and greys under the texts, so a wrong blend shows whatever is under it.
    static void Background() {
        gfx::SetClsColour(20, 30, 40);
        gfx::Cls();
        gfx::SetAlpha(1.0f);
        for (int i = 0; i < 40; ++i) {
            gfx::SetColour((i * 53) % 256, (i * 97 + 40) % 256, (i * 31 + 200) % 256);
            gfx::DrawRect(static_cast<float>(i * 20), 0, 20, static_cast<float>(kHeight));
        }
        gfx::SetColour(255, 255, 255);
    }

    // The largest difference in any channel and how many pixels differ by more than `rounding`.
    static std::pair<int, long> Compare(const gfx::Pixmap &a, const gfx::Pixmap &b, int rounding) {
        int largest = 0;
        long over = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                const uint32_t p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
                int most = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    most = std::max(
                        most, std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
                largest = std::max(largest, most);
                over += most > rounding ? 1 : 0;
            }
        return {largest, over};
    }

    std::unique_ptr<TFontText> medium_, small_;
};

struct Line {
    bool small;
    std::string words;
    float x, y;
    int hAlign;
    float alpha;
    TextColour face;
    bool rim;
    TextColour rimColour;
};

TEST_F(KeptText, OnePictureDrawsTheLayersPixelsAtAnyAnchorAlphaAndColour) {
    const TextColour red{205, 0, 0}, green{0, 150, 0}, white{255, 255, 255}, yellow{255, 255, 0};
    const TextColour light{235, 235, 235}, dark{24, 24, 24};
    const std::vector<Line> lines = {
        {false, "00:41:234", 120, 40, 0, 1.0f, red, true, light},          // whole pixels
        {true, "Best Lap:", 300, 80, 2, 1.0f, green, true, light},         // right-aligned
        {false, "Lap: 4/10", 400, 120, 1, 1.0f, red, true, light},         // centred: odd widths fall between pixels
        {false, "01:23:120", 120.5f, 160.5f, 0, 1.0f, yellow, true, dark}, // half a pixel both ways
        {true, "Record:", 300.25f, 200.75f, 0, 1.0f, yellow, true, dark},  // a quarter and three quarters
        {false, "Position: 3/24", 500, 240, 1, 0.6f, white, true, dark},   // faded
        {false, "Position: 3/24", 500, 290, 1, 1.0f, white, false, white}, // no rim
        {true, "Pozycja: ŁÓdź", 200, 330, 0, 0.8f, yellow, false, white},  // letters the font lacks
    };
    const auto draw = [&](bool fast) {
        gfx::SetDrawBatching(fast);
        Background();
        for (const Line &line : lines) {
            TFontText &font = line.small ? *small_ : *medium_;
            gfx::SetAlpha(line.alpha);
            if (line.rim) {
                font.DrawWithRim(line.words, line.x, line.y, line.hAlign, 1, line.face, line.rimColour);
            } else {
                gfx::SetColour(line.face.r, line.face.g, line.face.b);
                font.DrawKept(line.words, line.x, line.y, line.hAlign, 1);
            }
            gfx::SetAlpha(1.0f);
            gfx::SetColour(255, 255, 255);
        }
        return gfx::GrabPixmap(0, 0, kWidth, kHeight);
    };
    const gfx::PixmapRef plain = draw(false);
    const gfx::PixmapRef fast = draw(true);
    ASSERT_TRUE(plain && fast);
    // Each blend of the layers rounds to a level on the display; the picture rounds once.
    const auto [largest, over] = Compare(*plain, *fast, 2);
    EXPECT_EQ(over, 0) << "largest difference " << largest;
    // Something was drawn: the texts stand out from the stripes.
    Background();
    const gfx::PixmapRef bare = gfx::GrabPixmap(0, 0, kWidth, kHeight);
    EXPECT_GT(Compare(*bare, *fast, 2).second, 5000);
}

// The words change every frame, as the running lap time does, and a frame draws more texts than
// there are pictures: each frame shows its own words.
TEST_F(KeptText, WordsChangedFromFrameToFrameShowAsTheyAreNow) {
    const TextColour red{205, 0, 0}, light{235, 235, 235};
    const auto draw = [&](bool fast, int frame) {
        gfx::SetDrawBatching(fast);
        Background();
        for (int i = 0; i < 20; ++i) {
            const std::string words = "00:" + std::to_string(10 + frame) + ":" + std::to_string(100 + i * 7 + frame);
            medium_->DrawWithRim(words, 40.0f + 380.0f * (i % 2), 20.0f + 28.0f * static_cast<float>(i / 2), 0, 1, red,
                                 light);
        }
        return gfx::GrabPixmap(0, 0, kWidth, kHeight);
    };
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const gfx::PixmapRef plain = draw(false, frame);
        gfx::Flip(0);
        const gfx::PixmapRef fast = draw(true, frame);
        gfx::Flip(0);
        ASSERT_TRUE(plain && fast);
        const auto [largest, over] = Compare(*plain, *fast, 2);
        EXPECT_EQ(over, 0) << "largest difference " << largest;
    }
}

} // namespace
