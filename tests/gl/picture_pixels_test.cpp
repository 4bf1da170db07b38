// Pictures loaded from files let go of their CPU pixels once the GL display holds them; they
// must still draw, hand back the right pixels when asked and survive a new GL context.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

using kvtest::GlDisplayTest;

// Follows a picture's CPU pixels through loading, drawing, locking and reopening the display, with
// HoldsPixels() telling whether they are in memory at each point. Most tests save the same small
// strip to a temporary folder, load it, draw it enlarged and probe a few screen pixels. The folder
// has to outlive any step that decodes the file again, and the mask colour has to be set before
// loading.
const uint32_t kMagenta = gfx::ARGB(255, 255, 0, 255);

// Two 4x4 cells side by side: the left one green, the right one blue; the top-left pixel of
// each is the mask colour.
std::string SaveStrip(kvtest::TempFolder &dir) {
    gfx::Pixmap sheet(8, 4, gfx::ARGB(255, 0, 200, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            sheet.WritePixel(x, y, gfx::ARGB(255, 0, 0, 200));
    sheet.WritePixel(0, 0, kMagenta);
    sheet.WritePixel(4, 0, kMagenta);
    const std::string path = dir.Path("strip.png");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a string.
    EXPECT_TRUE(gfx::SavePixmapPNG(sheet, path));
    return path;
}

class GlPicturePixels : public GlDisplayTest {
protected:
    // At scale 10 each 4x4 cell covers 40x40 pixels: cell 0 spans 100 to 139 across, cell 1 spans
    // 200 to 239, both 100 to 139 down. Clearing first keeps an earlier frame from passing for
    // this one, and the scale is put back because it stays in force for later draws.
    void DrawBothCells(const gfx::ImageRef &strip) {
        gfx::SetClsColour(0, 0, 0);
        gfx::Cls();
        gfx::SetScale(10, 10);
        gfx::DrawImage(strip, 100, 100, 0);
        gfx::DrawImage(strip, 200, 100, 1);
        gfx::SetScale(1, 1);
    }
    // A probe maps back to its cell by the scale: 125 is (125 - 100) / 10, so column and row 2,
    // well inside the colour, while 105 falls in column and row 0, the masked corner.
    void ExpectBothCellsDrawn() {
        ExpectPixel(125, 125, 0, 200, 0);
        ExpectPixel(225, 125, 0, 0, 200);
        // The masked corners show the background.
        ExpectPixel(105, 105, 0, 0, 0);
        ExpectPixel(205, 105, 0, 0, 0);
    }
};

TEST_F(GlPicturePixels, ALoadedStripLetsGoOfItsPixelsAndKeepsDrawing) {
    kvtest::TempFolder dir;
    gfx::SetMaskColour(255, 0, 255);
    auto strip = gfx::LoadAnimImage(SaveStrip(dir), 4, 4, 0, 2, gfx::MASKEDIMAGE);
    ASSERT_TRUE(strip);
    // Loading alone keeps the pixels; it is the first draw that lets them go.
    EXPECT_TRUE(strip->HoldsPixels());
    DrawBothCells(strip);
    EXPECT_FALSE(strip->HoldsPixels());
    ExpectBothCellsDrawn();
    // This draw has no CPU pixels to fall back on, so it shows that what the display holds is
    // enough.
    DrawBothCells(strip);
    ExpectBothCellsDrawn();
}

TEST_F(GlPicturePixels, PixelsAskedForAfterUploadAreDecodedAgainWithTheLoadTimeMask) {
    kvtest::TempFolder dir;
    gfx::SetMaskColour(255, 0, 255);
    auto strip = gfx::LoadAnimImage(SaveStrip(dir), 4, 4, 0, 2, gfx::MASKEDIMAGE);
    ASSERT_TRUE(strip);
    DrawBothCells(strip);
    ASSERT_FALSE(strip->HoldsPixels());
    gfx::SetMaskColour(0, 0, 0); // a later mask colour must not change what was loaded
    // The pixels are gone by now, so this lock has to read the file again, while the folder still
    // exists.
    const gfx::Pixmap &blue = gfx::LockImage(strip, 1);
    EXPECT_EQ(blue.ReadPixel(2, 2), gfx::ARGB(255, 0, 0, 200));
    // The top byte of an ARGB pixel is its alpha.
    EXPECT_EQ(blue.ReadPixel(0, 0) >> 24, 0u) << "the masked corner is see-through";
    gfx::UnlockImage(strip, 1);
    // Once read, the pixels stay, so changes made through them are not lost on the next draw.
    gfx::Pixmap &green = gfx::LockImage(strip, 0);
    // Pixel (3, 3) of cell 0 lands on 130 to 139 both ways on screen, which is why (135, 135) is
    // probed after the next draw.
    green.WritePixel(3, 3, gfx::ARGB(255, 250, 250, 0));
    gfx::UnlockImage(strip, 0);
    DrawBothCells(strip);
    EXPECT_TRUE(strip->HoldsPixels());
    ExpectBothCellsDrawn();
    ExpectPixel(135, 135, 250, 250, 0);
    EXPECT_EQ(gfx::LockImage(strip, 0).ReadPixel(3, 3), gfx::ARGB(255, 250, 250, 0));
}

TEST_F(GlPicturePixels, APictureOnDemandIsDecodedToDrawAndLetGoOfAgain) {
    kvtest::TempFolder dir;
    gfx::SetMaskColour(255, 0, 255);
    // Loaded as one 8x4 picture rather than as cells, and without pixels from the start.
    auto strip = gfx::LoadPictureOnDemand(SaveStrip(dir));
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->HoldsPixels());
    // Decoding happens at the draw, after this change, yet the corner must still be masked by the
    // magenta in force at load time.
    gfx::SetMaskColour(0, 0, 0);
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    gfx::SetScale(10, 10);
    gfx::DrawImage(strip, 100, 100);
    gfx::SetScale(1, 1);
    EXPECT_FALSE(strip->HoldsPixels());
    ExpectPixel(125, 125, 0, 200, 0);
    // The whole strip spans 100 to 179 across, so 165 is column 6, in the blue half.
    ExpectPixel(165, 125, 0, 0, 200);
    ExpectPixel(105, 105, 0, 0, 0);
}

TEST_F(GlPicturePixels, PicturesMadeInMemoryKeepTheirPixelsAfterDrawing) {
    // Neither picture here comes from a file, so pixels dropped after the upload could not be
    // decoded again. Both are drawn before the checks because drawing is what would let them go.
    auto made = gfx::CreateImage(4, 4, 1, 0);
    ASSERT_TRUE(made);
    gfx::DrawImage(made, 10, 10);
    auto fromPixmap = gfx::LoadImage(std::make_shared<gfx::Pixmap>(4, 4, gfx::ARGB(255, 9, 8, 7)), 0);
    ASSERT_TRUE(fromPixmap);
    gfx::DrawImage(fromPixmap, 20, 20);
    EXPECT_TRUE(made->HoldsPixels());
    EXPECT_TRUE(fromPixmap->HoldsPixels());
    EXPECT_EQ(gfx::LockImage(fromPixmap).ReadPixel(1, 1), gfx::ARGB(255, 9, 8, 7));
}

TEST_F(GlPicturePixels, AFileGoneAfterUploadGivesBlankPixelsRatherThanACrash) {
    // Declared outside the block so that the picture outlives the folder holding its file.
    gfx::ImageRef strip;
    {
        kvtest::TempFolder dir;
        strip = gfx::LoadAnimImage(SaveStrip(dir), 4, 4, 0, 2, 0);
        ASSERT_TRUE(strip);
        DrawBothCells(strip);
        ASSERT_FALSE(strip->HoldsPixels());
    }
    // With no file to decode, the lock still gives a cell of the right width, its pixels 0, which
    // is fully transparent black.
    const gfx::Pixmap &pixels = gfx::LockImage(strip, 1);
    EXPECT_EQ(pixels.Width(), 4);
    EXPECT_EQ(pixels.ReadPixel(2, 2), 0u);
}

TEST_F(GlPicturePixels, ADroppedPictureIsDecodedAgainForANewContext) {
    kvtest::TempFolder dir;
    gfx::SetMaskColour(255, 0, 255);
    auto strip = gfx::LoadAnimImage(SaveStrip(dir), 4, 4, 0, 2, gfx::MASKEDIMAGE);
    ASSERT_TRUE(strip);
    DrawBothCells(strip);
    ASSERT_FALSE(strip->HoldsPixels());
    // Closing the display takes its textures along, and the CPU pixels went at the first draw, so
    // the next draw can only get the picture from the file.
    gfx::CloseDisplay();
    ASSERT_TRUE(gfx::OpenDisplay(800, 600)) << gfx::DisplayProblem();
    kvtest::ResetDrawState(800, 600);
    DrawBothCells(strip);
    ExpectBothCellsDrawn();
}

} // namespace
