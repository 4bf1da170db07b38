// Pixels on a real GL display: masks, transforms, blends, clipping and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/graphics.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

using kvtest::GlDisplayTest;

gfx::PixmapRef Filled(int w, int h, uint32_t argb) {
    return std::make_shared<gfx::Pixmap>(w, h, argb);
}

class GlDrawing : public GlDisplayTest {};

TEST_F(GlDrawing, MaskColourPixelsOfALoadedPngDrawNothingAndNearMissesDraw) {
    kvtest::TempFolder dir;
    // Pixel 1 is exactly the mask colour and pixel 2 misses it by one level of red; the outer two
    // are plain green.
    gfx::Pixmap picture(4, 1, gfx::ARGB(255, 0, 200, 0));
    picture.WritePixel(1, 0, gfx::ARGB(255, 255, 0, 255));
    picture.WritePixel(2, 0, gfx::ARGB(255, 254, 0, 255));
    const std::string path = dir.Path("masked.png");
    ASSERT_TRUE(gfx::SavePixmapPNG(picture, path));
    // The mask colour is set ahead of the load, so it is already in force when the picture is read
    // with MASKEDIMAGE.
    gfx::SetMaskColour(255, 0, 255);
    auto image = gfx::LoadImage(path, gfx::MASKEDIMAGE);
    ASSERT_TRUE(image);
    gfx::SetClsColour(0, 0, 90);
    gfx::Cls();
    gfx::SetScale(10, 10);
    gfx::DrawImage(image, 100, 100);
    // At scale 10 source pixel n covers x 100 + 10n to 109 + 10n, so each sample sits in the
    // middle of its pixel.
    ExpectPixel(105, 105, 0, 200, 0);
    ExpectPixel(115, 105, 0, 0, 90);
    ExpectPixel(125, 105, 254, 0, 255);
    ExpectPixel(135, 105, 0, 200, 0);
}

TEST_F(GlDrawing, MidHandledRotatedScaledPictureLandsAroundItsPoint) {
    // 20 wide, 10 high: left half red, right half green.
    auto pixmap = Filled(20, 10, gfx::ARGB(255, 255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            pixmap->WritePixel(x, y, gfx::ARGB(255, 0, 255, 0));
    auto image = gfx::LoadImage(pixmap, 0);
    // The handle moves to the middle of the picture, so the turn and the scaling below both work
    // around (400, 300) instead of the top left corner.
    gfx::MidHandleImage(image);
    gfx::SetRotation(90);
    gfx::SetScale(2, 2);
    gfx::DrawImage(image, 400, 300);
    // Turned clockwise: the left (red) half is above the point, the green one below; 20 wide, 40 high.
    ExpectPixel(400, 285, 255, 0, 0);
    ExpectPixel(400, 315, 0, 255, 0);
    ExpectPixel(391, 300 - 15, 255, 0, 0);
    // The turned picture spans x 390 to 410 and y 280 to 320. Without the turn it would span x 380
    // to 420, and the points at 388 and 412 would be lit.
    ExpectPixel(388, 300, 0, 0, 0);
    ExpectPixel(412, 300, 0, 0, 0);
    ExpectPixel(400, 258, 0, 0, 0);
    ExpectPixel(400, 342, 0, 0, 0);
}

TEST_F(GlDrawing, BlendModesCombineWithTheBackground) {
    struct Case {
        const char *name;
        int blend;
        float alpha;
        std::array<int, 3> background, colour, want;
    };
    // Expected values follow from the channels: alpha 0.5 over 200 with 100 gives 100 + 50 = 150,
    // light at 0.5 adds half of 50 to 20 for 45, and shade gives 200 * 128 / 255, about 100. The
    // two mask cases differ only in being drawn at alpha 1 or 0.4, so they show that the blend
    // decides between the whole pixel and none.
    const Case cases[] = {
        {"solid ignores alpha", gfx::SOLIDBLEND, 0.5f, {200, 100, 50}, {100, 200, 50}, {100, 200, 50}},
        {"alpha mixes", gfx::ALPHABLEND, 0.5f, {200, 100, 50}, {100, 200, 50}, {150, 150, 50}},
        {"alpha zero keeps the background", gfx::ALPHABLEND, 0.0f, {200, 100, 50}, {0, 0, 0}, {200, 100, 50}},
        {"light adds", gfx::LIGHTBLEND, 1.0f, {100, 50, 20}, {100, 100, 100}, {200, 150, 120}},
        {"light adds scaled by alpha", gfx::LIGHTBLEND, 0.5f, {100, 50, 20}, {100, 200, 50}, {150, 150, 45}},
        {"light saturates", gfx::LIGHTBLEND, 1.0f, {200, 200, 200}, {100, 100, 100}, {255, 255, 255}},
        {"shade multiplies", gfx::SHADEBLEND, 1.0f, {200, 100, 50}, {128, 255, 0}, {100, 100, 0}},
        {"mask draws opaque pixels whole", gfx::MASKBLEND, 1.0f, {200, 100, 50}, {10, 20, 30}, {10, 20, 30}},
        {"mask skips half-transparent drawing", gfx::MASKBLEND, 0.4f, {200, 100, 50}, {10, 20, 30}, {200, 100, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The background is laid solid at full alpha each time, because the case before has left
        // its own blend and alpha set.
        gfx::SetBlend(gfx::SOLIDBLEND);
        gfx::SetAlpha(1);
        gfx::SetColour(c.background[0], c.background[1], c.background[2]);
        gfx::DrawRect(0, 0, 50, 50);
        gfx::SetBlend(c.blend);
        gfx::SetAlpha(c.alpha);
        gfx::SetColour(c.colour[0], c.colour[1], c.colour[2]);
        gfx::DrawRect(10, 10, 20, 20);
        ExpectPixel(20, 20, c.want[0], c.want[1], c.want[2]);
        // This point lies outside the 20 x 20 rectangle but on the background, which must be
        // untouched by the blend.
        ExpectPixel(40, 40, c.background[0], c.background[1], c.background[2]);
    }
}

TEST_F(GlDrawing, TheViewportClipsEveryKindOfDrawing) {
    auto image = gfx::LoadImage(Filled(100, 100, gfx::ARGB(255, 0, 0, 255)), 0);
    gfx::SetViewport(100, 100, 50, 40);
    gfx::SetColour(255, 255, 255);
    gfx::DrawRect(0, 0, 800, 600);
    gfx::DrawImage(image, 300, 300);
    gfx::DrawImage(image, 120, 120);
    // The clip covers x 100 to 149 and y 100 to 139. The samples take its first and last pixel,
    // then the nearest ones beyond the left, right and bottom edges. The image at (300, 300) lies
    // wholly outside and must leave no trace.
    ExpectPixel(100, 100, 255, 255, 255);
    ExpectPixel(149, 139, 0, 0, 255);
    ExpectPixel(99, 120, 0, 0, 0);
    ExpectPixel(150, 120, 0, 0, 0);
    ExpectPixel(120, 140, 0, 0, 0);
    ExpectPixel(300, 300, 0, 0, 0);
    // Cls clears the viewport only.
    gfx::SetClsColour(9, 9, 9);
    gfx::Cls();
    ExpectPixel(120, 120, 9, 9, 9);
    ExpectPixel(90, 90, 0, 0, 0);
}

TEST_F(GlDrawing, ShapesFillTheirPixels) {
    gfx::SetColour(255, 255, 0);
    gfx::DrawLine(10, 20, 30, 20);
    // With the last argument false the line leaves out its end point: pixel 29 is lit and 30 is
    // not, while the line above it includes 30.
    gfx::DrawLine(10, 30, 30, 30, false);
    gfx::Plot(50, 50);
    gfx::DrawOval(100, 100, 40, 20);
    ExpectPixel(10, 20, 255, 255, 0);
    ExpectPixel(30, 20, 255, 255, 0);
    ExpectPixel(31, 20, 0, 0, 0);
    ExpectPixel(29, 30, 255, 255, 0);
    ExpectPixel(30, 30, 0, 0, 0);
    ExpectPixel(50, 50, 255, 255, 0);
    ExpectPixel(51, 50, 0, 0, 0);
    ExpectPixel(120, 110, 255, 255, 0);
    ExpectPixel(101, 101, 0, 0, 0); // outside the ellipse, inside its box
    // Close to the right end of the ellipse, which spans x 100 to 140 around y 110, so an oval
    // drawn too narrow fails here.
    ExpectPixel(138, 110, 255, 255, 0);
}

TEST_F(GlDrawing, AnimationStripFramesCarryTheirOwnPixels) {
    // 480 x 336 cut into 240 x 112: two columns, three rows; each cell a colour of its own.
    auto sheet = std::make_shared<gfx::Pixmap>(480, 336);
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 480; ++x) {
            // Cells are numbered row by row: x = 300, y = 230 lies in row 2, column 1, which is
            // cell 5 with red 220 and green 55.
            const int cell = (y / 112) * 2 + x / 240;
            // Blue marks only the first column of each cell, so a strip cut one pixel off is
            // noticed even though the rest of a cell has a single colour.
            sheet->WritePixel(x, y, gfx::ARGB(255, 40 * cell + 20, 255 - 40 * cell, x % 240 == 0 ? 255 : 0));
        }
    kvtest::TempFolder dir;
    ASSERT_TRUE(gfx::SavePixmapPNG(*sheet, dir.Path("strip.png")));
    auto strip = gfx::LoadAnimImage(dir.Path("strip.png"), 240, 112, 0, 6, 0);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->Frames(), 6);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        gfx::Cls();
        gfx::DrawImage(strip, 100, 100, frame);
        // A 240 x 112 frame drawn at (100, 100) ends at (339, 211). Its first and last pixels must
        // be its own, and the points just past the right and bottom edges must stay black, with
        // nothing from a neighbouring cell.
        ExpectPixel(100, 100, 40 * frame + 20, 255 - 40 * frame, 255);
        ExpectPixel(339, 211, 40 * frame + 20, 255 - 40 * frame, 0);
        ExpectPixel(340, 150, 0, 0, 0);
        ExpectPixel(200, 212, 0, 0, 0);
    }
}

TEST_F(GlDrawing, GrabbedAndSavedPicturesKeepTheirPixels) {
    gfx::SetColour(200, 10, 10);
    gfx::DrawRect(10, 10, 8, 8);
    gfx::SetColour(10, 200, 10);
    gfx::DrawRect(18, 10, 8, 8);
    auto grabbed = gfx::CreateImage(16, 8, 1, 0);
    // Both grabs have to come before the screen is cleared below. They take the two 8 x 8 squares
    // as one 16 x 8 picture, once as an image and once as a pixmap.
    gfx::GrabImage(grabbed, 10, 10);
    gfx::PixmapRef pixels = gfx::GrabPixmap(10, 10, 16, 8);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->ReadPixel(0, 0), gfx::ARGB(255, 200, 10, 10));
    EXPECT_EQ(pixels->ReadPixel(15, 7), gfx::ARGB(255, 10, 200, 10));
    kvtest::TempFolder dir;
    ASSERT_TRUE(gfx::SavePixmapPNG(*pixels, dir.Path("grab.png")));
    auto reloaded = gfx::LoadImage(dir.Path("grab.png"), 0);
    ASSERT_TRUE(reloaded);

    // Clearing first makes sure the colours checked below come from the three copies and not from
    // the original squares.
    gfx::Cls();
    gfx::SetColour(255, 255, 255);
    gfx::DrawImage(grabbed, 300, 300);
    gfx::DrawImage(reloaded, 400, 300);
    gfx::SetScale(3, 3); // pixmaps are drawn untransformed
    gfx::DrawPixmap(pixels, 500, 300);
    for (int x : {300, 400, 500}) {
        ExpectPixel(x, 300, 200, 10, 10);
        ExpectPixel(x + 15, 307, 10, 200, 10);
        ExpectPixel(x + 16, 307, 0, 0, 0);
    }
}

TEST_F(GlDrawing, TrueTypeTextDrawsInTheCurrentColour) {
    auto font = gfx::LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 32);
    if (!font)
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    gfx::SetImageFont(font);
    EXPECT_EQ(gfx::TextWidth(""), 0.0f);
    const float width = gfx::TextWidth("KORVANE");
    EXPECT_GT(width, 100.0f);
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetColour(255, 128, 0);
    gfx::DrawText("KORVANE", 100, 100);
    // The grabbed area starts 10 pixels left of and above the text, which gives a margin on each
    // side and puts the text at (10, 10) inside it.
    gfx::PixmapRef area = gfx::GrabPixmap(90, 90, static_cast<int>(width) + 20, 60);
    ASSERT_TRUE(area);
    int lit = 0, outside = 0;
    for (int y = 0; y < area->Height(); ++y)
        for (int x = 0; x < area->Width(); ++x) {
            const uint32_t p = area->ReadPixel(x, y);
            // Only fully covered pixels have exactly the text colour; the smoothed edges of the
            // letters mix with the black background and are not counted.
            if (p == gfx::ARGB(255, 255, 128, 0))
                ++lit;
            const bool inBox = x >= 10 && x < 10 + width && y >= 10 && y < 10 + gfx::TextHeight("K");
            // Any pixel that is not black beyond the measured width and height means the text is
            // larger than TextWidth and TextHeight report.
            if ((p & 0xFFFFFF) != 0 && !inBox)
                ++outside;
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(gfx::LoadImageFont("/nonexistent.ttf", 12), nullptr);
    EXPECT_EQ(gfx::LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0), nullptr);
}

class GlReopen : public GlDisplayTest {};

TEST_F(GlReopen, ResizingTheDisplayKeepsUploadedPicturesDrawable) {
    auto image = gfx::LoadImage(Filled(10, 10, gfx::ARGB(255, 30, 160, 220)), 0);
    gfx::DrawImage(image, 0, 0); // uploads it
    ASSERT_TRUE(gfx::OpenDisplay(600, 400));
    EXPECT_EQ(gfx::DisplayWidth(), 600);
    ASSERT_TRUE(gfx::OpenDisplay(800, 600)) << gfx::DisplayProblem();
    kvtest::ResetDrawState(800, 600);
    gfx::Cls();
    // The picture is drawn at (700, 500), outside the 600 x 400 area of the size between, so a
    // viewport or projection left at that size would lose it. It is not loaded again after its
    // first drawing.
    gfx::DrawImage(image, 700, 500);
    ExpectPixel(705, 505, 30, 160, 220);
    ExpectPixel(795, 595, 0, 0, 0);
}

TEST_F(GlReopen, VirtualResolutionScalesDrawingToTheDisplay) {
    gfx::SetVirtualResolution(400, 300);
    gfx::SetColour(255, 0, 0);
    gfx::DrawRect(100, 100, 10, 10);
    // A virtual 400 x 300 on the 800 x 600 display doubles everything, so the 10 pixel square at
    // 100 covers 200 to 219, and 220 is the first pixel past it.
    ExpectPixel(200, 200, 255, 0, 0);
    ExpectPixel(219, 219, 255, 0, 0);
    ExpectPixel(220, 220, 0, 0, 0);
    // The virtual size is a setting of the display and not of this test, so it is cleared before
    // the test ends.
    gfx::SetVirtualResolution(0, 0);
}

} // namespace

namespace {

class GlDisplay : public kvtest::GlDisplayTest {};

TEST_F(GlDisplay, DefaultPacingCapsTheFrameRateAndZeroDoesNotWait) {
    using Clock = std::chrono::steady_clock;
    gfx::Flip(-1); // starts the pacing clock
    auto start = Clock::now();
    for (int i = 0; i < 6; ++i)
        gfx::Flip(-1);
    const double paced = std::chrono::duration<double>(Clock::now() - start).count();
    // Six paced flips make six intervals, and asking for the time of five leaves one frame of
    // slack for the first one.
    EXPECT_GE(paced, 5.0 / 60.0);
    // A flip that waited for the pace would take most of a 60th of a second every time; on a
    // busy machine any one flip may take that long too, but not every one of twenty.
    double quickest = 1.0;
    for (int i = 0; i < 20; ++i) {
        start = Clock::now();
        gfx::Flip(0);
        quickest = std::min(quickest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Half a frame, about 8.3 ms, separates a flip that returns at once from one held back to the
    // pace.
    EXPECT_LT(quickest, 0.5 / 60.0);
}

TEST_F(GlDisplay, DisplayModesAreUniqueSizesInOrder) {
    const auto modes = gfx::DisplayModes();
    ASSERT_FALSE(modes.empty());
    for (size_t i = 1; i < modes.size(); ++i) {
        const auto &a = modes[i - 1];
        const auto &b = modes[i];
        // The comparison is strict, so it proves both order and uniqueness: a second 800 x 600
        // straight after the first would fail.
        EXPECT_TRUE(a.width < b.width || (a.width == b.width && a.height < b.height))
            << a.width << "x" << a.height << " before " << b.width << "x" << b.height;
    }
}

TEST_F(GlDisplay, FullScreenAndBackKeepsTheContext) {
    // The picture is drawn once before the switches and never loaded again, so the last check
    // passes only if it can still be drawn after both mode changes.
    auto image = gfx::LoadImage(Filled(8, 8, gfx::ARGB(255, 250, 20, 120)), 0);
    gfx::DrawImage(image, 0, 0);
    ASSERT_TRUE(gfx::OpenDisplay(800, 600, true));
    ASSERT_TRUE(gfx::OpenDisplay(800, 600, false));
    kvtest::ResetDrawState(800, 600);
    gfx::Cls();
    gfx::DrawImage(image, 50, 50);
    ExpectPixel(54, 54, 250, 20, 120);
}

} // namespace
