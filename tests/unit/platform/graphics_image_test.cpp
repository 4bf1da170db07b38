// Pictures without a display: cutting strips, masks, handles and lazy textures.
#include <gtest/gtest.h>

#include "platform/decode_ahead.h"
#include "platform/graphics.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

using kvtest::RecordingDisplayTest;

// A sheet of cols x rows cells, each filled with a colour that encodes its index.
gfx::PixmapRef Sheet(int cols, int rows, int cellW, int cellH) {
    auto sheet = std::make_shared<gfx::Pixmap>(cols * cellW, rows * cellH);
    // Integer division maps a pixel to its cell. In a 3 x 2 sheet of 4 x 2 cells, pixel (5, 3)
    // gets red 10 + 1 * 3 + 1 = 14, so red minus 10 is the cell index counted along the rows. Red
    // is one byte, so the colours stay distinct up to 246 cells.
    for (int y = 0; y < sheet->Height(); ++y)
        for (int x = 0; x < sheet->Width(); ++x)
            sheet->WritePixel(x, y, gfx::ARGB(255, 10 + (y / cellH) * cols + x / cellW, 0, 0));
    return sheet;
}

class GraphicsImage : public RecordingDisplayTest {};

TEST_F(GraphicsImage, AnimStripsAreCutLeftToRightThenTopToBottom) {
    const auto sheet = Sheet(3, 2, 4, 2);
    // Four frames starting at cell 1 take cells 1 to 4, which crosses from the end of the first
    // row (cell 2) into the second (cell 3). Frame n is therefore cell n + 1, with red 11 + n.
    auto image = gfx::LoadAnimImage(sheet, 4, 2, 1, 4, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Frames(), 4);
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 2);
    for (int frame = 0; frame < 4; ++frame) {
        const gfx::Pixmap &p = image->FramePixmap(frame);
        // Opposite corners of the 4 x 2 frame are read, so a cut shifted by even one pixel would
        // pick up a neighbouring cell's colour.
        EXPECT_EQ(p.ReadPixel(0, 0), gfx::ARGB(255, 11 + frame, 0, 0)) << frame;
        EXPECT_EQ(p.ReadPixel(3, 1), gfx::ARGB(255, 11 + frame, 0, 0)) << frame;
    }
}

TEST_F(GraphicsImage, ImpossibleCutsGiveNull) {
    const auto sheet = Sheet(3, 2, 4, 2);
    struct Cut {
        int w, h, first, count;
    };
    // The sheet is 12 x 4 pixels with cells 0 to 5. In order: no width, negative height, negative
    // first cell, no frames, seven frames out of six cells, cells 5 and 6 where 6 does not exist,
    // and a cell one pixel wider than the sheet.
    const Cut bad[] = {{0, 2, 0, 1}, {4, -1, 0, 1}, {4, 2, -1, 1}, {4, 2, 0, 0},
                       {4, 2, 0, 7}, {4, 2, 5, 2},  {13, 2, 0, 1}};
    for (const Cut &c : bad)
        EXPECT_EQ(gfx::LoadAnimImage(sheet, c.w, c.h, c.first, c.count), nullptr)
            << c.w << "x" << c.h << " from " << c.first << " count " << c.count;
    // An empty source and a file that cannot be opened give the same null as a bad cut, so callers
    // have one failure to test for.
    EXPECT_EQ(gfx::LoadAnimImage(gfx::PixmapRef(), 4, 2, 0, 1), nullptr);
    EXPECT_EQ(gfx::LoadImage("/nonexistent/picture.png"), nullptr);
}

TEST_F(GraphicsImage, MaskingIsAnExactMatchOfTheMaskColourAtLoadTime) {
    auto pixmap = std::make_shared<gfx::Pixmap>(3, 1);
    // The three pixels are the mask colour itself, one that differs by a single step of red, and
    // opaque black, which is the mask colour of a fresh display.
    pixmap->WritePixel(0, 0, gfx::ARGB(255, 255, 0, 255));
    pixmap->WritePixel(1, 0, gfx::ARGB(255, 254, 0, 255));
    pixmap->WritePixel(2, 0, gfx::ARGB(255, 0, 0, 0));
    // The mask colour has to be set before loading, because the transparency is worked out while
    // the picture is made.
    gfx::SetMaskColour(255, 0, 255);
    auto masked = gfx::LoadImage(pixmap, gfx::MASKEDIMAGE);
    auto plain = gfx::LoadImage(pixmap, gfx::FILTEREDIMAGE);
    ASSERT_TRUE(masked && plain);
    // Shifting right by 24 leaves just the alpha byte: 0 is see-through, 255 is opaque.
    EXPECT_EQ(masked->FramePixmap(0).ReadPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(masked->FramePixmap(0).ReadPixel(1, 0) >> 24, 255u);
    EXPECT_EQ(masked->FramePixmap(0).ReadPixel(2, 0) >> 24, 255u);
    EXPECT_EQ(plain->FramePixmap(0).ReadPixel(0, 0) >> 24, 255u);
    // The source stays as it was.
    EXPECT_EQ(pixmap->ReadPixel(0, 0) >> 24, 255u);
}

TEST_F(GraphicsImage, DefaultFlagsAndMidHandleApplyToNewPictures) {
    // Both defaults are read when a picture is created, so they must be set before CreateImage.
    gfx::AutoImageFlags(gfx::FILTEREDIMAGE);
    gfx::AutoMidHandle(true);
    auto image = gfx::CreateImage(20, 10, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Flags(), gfx::FILTEREDIMAGE);
    EXPECT_EQ(image->Frames(), 3);
    // The middle is that of one frame, 20 / 2 and 10 / 2; the number of frames does not widen it.
    EXPECT_FLOAT_EQ(image->HandleX(), 10.0f);
    EXPECT_FLOAT_EQ(image->HandleY(), 5.0f);
    // Flags given in the call replace the default. The result is MASKEDIMAGE alone, not combined
    // with FILTEREDIMAGE.
    EXPECT_EQ(gfx::CreateImage(4, 4, 1, gfx::MASKEDIMAGE)->Flags(), gfx::MASKEDIMAGE);
}

TEST_F(GraphicsImage, TexturesAreMadeOnFirstDrawAndSentAgainAfterUnlock) {
    auto image = gfx::CreateImage(4, 4, 2);
    EXPECT_EQ(Recorder().TexturesCreated(), 0);
    // Textures belong to frames: two draws of frame 1 make one texture, and frame 0, which is not
    // drawn, gets none.
    gfx::DrawImage(image, 0, 0, 1);
    gfx::DrawImage(image, 5, 0, 1);
    EXPECT_EQ(Recorder().TexturesCreated(), 1);
    // Changed pixels go out with the next draw after the unlock, as an update of the texture that
    // already exists.
    gfx::LockImage(image, 1).WritePixel(0, 0, 0xFFFFFFFFu);
    gfx::UnlockImage(image, 1);
    gfx::DrawImage(image, 0, 0, 1);
    EXPECT_EQ(Recorder().TextureUpdates(), 1);
    // Dropping the last reference to the picture must release its texture too.
    image.reset();
    EXPECT_EQ(Recorder().LiveTextures(), 0);
}

TEST_F(GraphicsImage, PicturesLoadedBeforeABackendChangeUploadAgain) {
    auto image = gfx::CreateImage(4, 4);
    gfx::DrawImage(image, 0, 0);
    auto fresh = std::make_unique<gfx::RecordingBackend>();
    // The pointer is taken before the move, since SetBackend takes over ownership and leaves the
    // unique_ptr empty.
    auto *second = fresh.get();
    gfx::SetBackend(std::move(fresh));
    gfx::DrawImage(image, 0, 0);
    // The texture made for the first backend means nothing to the second, so the same picture has
    // to be uploaded again. The single call shows that the earlier draw stayed with the old
    // backend.
    EXPECT_EQ(second->TexturesCreated(), 1);
    EXPECT_EQ(second->Calls().size(), 1u);
}

TEST_F(GraphicsImage, ImagesLoadFromFilesByContent) {
    kvtest::TempFolder dir;
    // The extension says JPEG while the contents are PNG, so a loader that went by the name would
    // fail here.
    const std::string path = dir.Path("really_a_png.jpg");
    ASSERT_TRUE(gfx::SavePixmapPNG(*Sheet(2, 1, 3, 3), path));
    auto image = gfx::LoadAnimImage(path, 3, 3, 0, 2, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FramePixmap(1).ReadPixel(2, 2), gfx::ARGB(255, 11, 0, 0));
}

TEST_F(GraphicsImage, APictureOnDemandAnswersLikeOneLoadedWholeButHoldsNoPixelsUntilAsked) {
    kvtest::TempFolder dir;
    gfx::Pixmap picture(5, 3, gfx::ARGB(255, 20, 40, 60));
    picture.WritePixel(4, 2, gfx::ARGB(255, 255, 0, 255));
    const std::string good = dir.Path("good.png");
    ASSERT_TRUE(gfx::SavePixmapPNG(picture, good));
    // The explicit length keeps exactly the eight bytes of the PNG signature. The file passes a
    // look at its start but cannot be decoded, so the check must go further than the signature.
    dir.Write("damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture at all");
    dir.Write("empty.png", "");
    struct Case {
        std::string path;
        bool reads;
    };
    const Case cases[] = {{good, true},
                          {dir.Path("damaged.png"), false},
                          {dir.Path("empty.png"), false},
                          {dir.Path("missing.png"), false}};
    // Each file is tried with and without a check made in advance; the answers have to be the
    // same.
    for (const bool checkedAhead : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.path + (checkedAhead ? " checked ahead" : " checked here"));
            // Set again in each round, because the end of a successful round leaves another mask
            // colour behind.
            gfx::SetMaskColour(255, 0, 255);
            const gfx::ImageRef whole = gfx::LoadPicture(c.path);
            if (checkedAhead)
                sys::DecodeAhead({gfx::PixmapCheckAhead(c.path)});
            const gfx::ImageRef later = gfx::LoadPictureOnDemand(c.path);
            // Loading must use up the result prepared ahead, for files that fail as well, or it
            // would stay in the waiting list.
            EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
            // An unreadable file is refused at load time, not at the first read of its pixels.
            ASSERT_EQ(later != nullptr, c.reads);
            ASSERT_EQ(whole != nullptr, c.reads);
            if (!c.reads)
                continue;
            EXPECT_FALSE(later->HoldsPixels());
            EXPECT_EQ(later->Width(), 5);
            EXPECT_EQ(later->Height(), 3);
            EXPECT_EQ(later->Flags(), whole->Flags());
            // The mask colour is the one in force at loading, not at the first read.
            gfx::SetMaskColour(20, 40, 60);
            // This read brings in the pixels. The mask colour is now the picture's fill colour, so
            // using it by mistake would clear the fill and leave the corner pixel opaque.
            const gfx::Pixmap &got = later->FramePixmap(0);
            const gfx::Pixmap &want = whole->FramePixmap(0);
            EXPECT_EQ(got.ReadPixel(4, 2) >> 24, 0u) << "the mask-colour pixel is see-through";
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(got.ReadPixel(x, y), want.ReadPixel(x, y)) << x << "," << y;
        }
    }
    // Results decoded ahead are not tied to this fixture, so leftovers are dropped before other
    // tests run.
    sys::DropDecodedAhead();
}

} // namespace
