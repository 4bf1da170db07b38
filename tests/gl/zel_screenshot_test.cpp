// The sample skin's panel of every gadget kind, drawn on a real display: at 800 x 600 and
// centred on 1024 x 768. Checked by sampled pixels and bounding boxes, not a golden picture.
#include <algorithm>
#include <optional>
#include <string>

#include "scenes.h"
#include "support/gl_fixture.h"

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The box of the pixels of a region whose red stands well above green and blue: the skin is
// grey, so only the red-tinted button qualifies.
Box RedBox(const gfx::Pixmap &shot, int x0, int y0, int x1, int y1) {
    Box box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = shot.ReadPixel(x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (r > g + 60 && r > b + 60) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

class ZelScreenshotTest : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        kvtest::GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        sheet_.emplace();
    }
    void TearDown() override {
        sheet_.reset();
        // Later display tests expect the suite's size, settled.
        if (gfx::DisplayOpen() && (gfx::DisplayWidth() != kWidth || gfx::DisplayHeight() != kHeight))
            scenes::OpenSettledDisplay(kWidth, kHeight);
    }
    static void ExpectNear(const gfx::Pixmap &shot, int x, int y, int r, int g, int b, int tolerance = 6) {
        const uint32_t p = shot.ReadPixel(x, y);
        const int pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255;
        EXPECT_TRUE(std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
            << "(" << x << ", " << y << ") is " << pr << "," << pg << "," << pb << ", expected " << r << "," << g << ","
            << b;
    }
    std::optional<scenes::GadgetSheet> sheet_;
};

TEST_F(ZelScreenshotTest, EveryGadgetKindAt800x600AndCentredAt1024x768) {
    gfx::PixmapRef small = scenes::GadgetSheet::Draw();
    ASSERT_NE(small, nullptr);
    // Outside the panel: the clear colour. The panel centre tile (224 grey) tinted 4060A0,
    // its corner tile (96 grey) likewise.
    ExpectNear(*small, 5, 5, 0, 0, 0);
    ExpectNear(*small, 400, 560, 56, 84, 140);
    ExpectNear(*small, 21, 578, 24, 36, 60);
    // The progress bar's fill (slot 1, 00C000) under its 35 % overlay of 200 grey.
    ExpectNear(*small, 46, 175, 70, 179, 70, 12);
    // The text button tinted C04040 sits at its place inside the panel.
    const Box button = RedBox(*small, 0, 0, 300, 120);
    EXPECT_EQ(button.left, 40);
    EXPECT_EQ(button.top, 40);
    EXPECT_EQ(button.right, 159);
    EXPECT_EQ(button.bottom, 69);

    ASSERT_TRUE(scenes::GadgetSheet::SetResolution(1024, 768));
    gfx::PixmapRef large = scenes::GadgetSheet::Draw();
    ASSERT_NE(large, nullptr);
    ExpectNear(*large, 112 + 5, 84 + 5, 0, 0, 0);
    ExpectNear(*large, 112 + 400, 84 + 560, 56, 84, 140);
    const Box centred = RedBox(*large, 0, 0, 500, 300);
    EXPECT_EQ(centred.left, 112 + 40);
    EXPECT_EQ(centred.top, 84 + 40);
    EXPECT_EQ(centred.right, 112 + 159);
    EXPECT_EQ(centred.bottom, 84 + 69);
}

} // namespace
