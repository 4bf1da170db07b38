// A screenshot is the frame just drawn, read back before the swap: the file holds every pixel
// of the display at its full size, rows top first, whatever the display showed before.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/folders.h"
#include "frontend/screenshot.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

class ScreenshotTest : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        kvtest::GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        savedSaveloc_ = gSaveloc;
        gSaveloc = folder_.Root() + "/";
        folder_.MakeDir("Screenshots");
        clock_ = std::make_unique<sys::ManualClock>(4242);
    }
    void TearDown() override {
        clock_.reset();
        if (!savedSaveloc_.empty())
            gSaveloc = savedSaveloc_;
    }

    kvtest::TempFolder folder_;
    std::string savedSaveloc_;
    std::unique_ptr<sys::ManualClock> clock_;
};

struct Block {
    int x, y, w, h;
    uint32_t colour;
};

TEST_F(ScreenshotTest, TheFileHoldsTheFrameDrawnBeforeItsSwap) {
    // What the display shows until the swap: the saved frame must not be this one.
    gfx::SetClsColour(200, 0, 0);
    gfx::Cls();
    gfx::Flip(0);

    // A block in each corner catches rows turned upside down or shifted; a one-pixel line in the
    // middle catches a picture scaled or cut.
    const uint32_t field = gfx::ARGB(255, 10, 20, 30);
    const std::vector<Block> blocks = {
        {0, 0, 40, 30, gfx::ARGB(255, 255, 0, 0)},         {760, 0, 40, 30, gfx::ARGB(255, 0, 255, 0)},
        {0, 570, 40, 30, gfx::ARGB(255, 0, 0, 255)},       {760, 570, 40, 30, gfx::ARGB(255, 255, 255, 0)},
        {400, 100, 1, 400, gfx::ARGB(255, 255, 255, 255)},
    };
    gfx::SetClsColour(10, 20, 30);
    gfx::Cls();
    for (const Block &b : blocks) {
        gfx::SetColour((b.colour >> 16) & 255, (b.colour >> 8) & 255, b.colour & 255);
        gfx::DrawRect(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                      static_cast<float>(b.h));
    }
    EXPECT_EQ(PrintScreen(), 0);
    gfx::Flip(0);

    const gfx::PixmapRef shot = gfx::LoadPixmap(folder_.Path("Screenshots/Img_4242.png"));
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), kWidth);
    ASSERT_EQ(shot->Height(), kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint32_t want = field;
            for (const Block &b : blocks)
                if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
                    want = b.colour;
            if (shot->ReadPixel(x, y) != want && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): " << std::hex << shot->ReadPixel(x, y)
                              << " for " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The picture went through a temporary file that is gone.
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder_.Path("Screenshots")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Img_4242.png"});
}

} // namespace
