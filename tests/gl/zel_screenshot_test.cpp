// The sample skin's panel of every gadget kind, drawn on a real display: at 800 x 600 and
// centred on 1024 x 768. Checked by sampled pixels and bounding boxes, not a golden picture.
#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/input.h"
#include "support/gl_fixture.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"
#include "zel/xml_loader.h"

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
        input::UseFeed(true);
        input::TestFeed().MouseMove(799, 599);
        zel_ResetToolkit();
        zel_Initialise_XML();
        zel_LoadSkin(KV_FIXTURES_DIR "/skin");
        zel_ParseGUI();
        zel_SetScreen(std::string("screen_home"));
    }
    void TearDown() override {
        zel_ResetToolkit();
        input::UseFeed(false);
        // Later display tests expect the suite's size, settled.
        if (gfx::DisplayOpen() && (gfx::DisplayWidth() != kWidth || gfx::DisplayHeight() != kHeight)) {
            gfx::OpenDisplay(kWidth, kHeight, false, 0);
            SettleDrawable();
        }
    }
    // The X server resizes the window's drawable in its own time.
    static void SettleDrawable() {
        for (int i = 0; i < 20; ++i) {
            gfx::Flip(0);
            input::PollSystem();
            sys::Delay(20);
        }
    }
    static gfx::PixmapRef Shoot(int width, int height, const std::string &file) {
        gfx::SetClsColour(0, 0, 0);
        gfx::Cls();
        zel_Refresh();
        gfx::PixmapRef shot = gfx::GrabPixmap(0, 0, width, height);
        if (shot)
            gfx::SavePixmapPNG(*shot, file);
        return shot;
    }
    static void ExpectNear(const gfx::Pixmap &shot, int x, int y, int r, int g, int b, int tolerance = 6) {
        const uint32_t p = shot.ReadPixel(x, y);
        const int pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255;
        EXPECT_TRUE(std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
            << "(" << x << ", " << y << ") is " << pr << "," << pg << "," << pb << ", expected " << r << "," << g << ","
            << b;
    }
};

TEST_F(ZelScreenshotTest, EveryGadgetKindAt800x600AndCentredAt1024x768) {
    gfx::PixmapRef small = Shoot(800, 600, "/tmp/zel_panel_800x600.png");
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

    ASSERT_TRUE(gfx::OpenDisplay(1024, 768, false, 0));
    SettleDrawable();
    kvtest::ResetDrawState(1024, 768);
    zel_SetGuiResolution(1024, 768);
    gfx::PixmapRef large = Shoot(1024, 768, "/tmp/zel_panel_1024x768.png");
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
