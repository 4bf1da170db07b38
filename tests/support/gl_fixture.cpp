/*
 * Drives the two display fixtures. The GL one shares a single window across a suite through a
 * file-level flag and resets drawing before each test; the recording one installs a new backend
 * for each test and removes it afterwards.
 */
#include "gl_fixture.h"

#include <cstdlib>
#include <memory>

#include "platform/graphics_backend.h"
#include "scenes.h"

namespace kvtest {

namespace {
bool gDisplayOpened = false;
} // namespace

void ResetDrawState(int width, int height) {
    scenes::ResetDrawState(width, height);
}

bool GlDisplayTest::DisplayAvailable() {
    const char *display = std::getenv("DISPLAY");
    return display && *display;
}

void GlDisplayTest::SetUpTestSuite() {
    if (!DisplayAvailable())
        return;
    gDisplayOpened = gfx::OpenDisplay(kWidth, kHeight, false, 0);
}

void GlDisplayTest::TearDownTestSuite() {
    // A suite that never opened a display leaves the backend alone.
    if (!gDisplayOpened)
        return;
    gfx::CloseDisplay();
    gfx::SetBackend(nullptr);
    gDisplayOpened = false;
}

void GlDisplayTest::SetUp() {
    if (!DisplayAvailable())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(gDisplayOpened) << "the GL display did not open";
    // An earlier test may have left the shared window at another size.
    if (gfx::DisplayWidth() != kWidth || gfx::DisplayHeight() != kHeight) {
        ASSERT_TRUE(gfx::OpenDisplay(kWidth, kHeight, false, 0));
    }
    ResetDrawState(kWidth, kHeight);
    gfx::Cls();
}

uint32_t GlDisplayTest::PixelAt(int x, int y) {
    gfx::PixmapRef pixel = gfx::GrabPixmap(x, y, 1, 1);
    return pixel ? pixel->ReadPixel(0, 0) : 0;
}

void GlDisplayTest::ExpectPixel(int x, int y, int r, int g, int b, int tolerance) {
    const uint32_t p = PixelAt(x, y);
    // Red is in bits 16 to 23, green in 8 to 15 and blue in the low byte, so 0xFF8000 gives 255,
    // 128, 0. The top byte is not compared.
    const int pr = (p >> 16) & 255, pg = (p >> 8) & 255, pb = p & 255;
    EXPECT_TRUE(std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
        << "pixel (" << x << ", " << y << ") is " << pr << "," << pg << "," << pb << ", expected " << r << "," << g
        << "," << b;
}

void RecordingDisplayTest::SetUp() {
    auto recorder = std::make_unique<gfx::RecordingBackend>();
    // The plain pointer is taken before ownership moves into SetBackend.
    recorder_ = recorder.get();
    gfx::SetBackend(std::move(recorder));
    ASSERT_TRUE(gfx::OpenDisplay(800, 600));
    ResetDrawState(800, 600);
    // Drops what opening and resetting recorded, so a test sees its own calls.
    recorder_->ClearCalls();
}

void RecordingDisplayTest::TearDown() {
    gfx::SetBackend(nullptr);
    ResetDrawState(0, 0);
    recorder_ = nullptr;
}

} // namespace kvtest
