/*
 * Writes small grey pictures to a temporary folder, loads them as cell sheets and checks frame
 * counts, texture coordinates and refused loads, then checks frame stepping on an animation built
 * by hand.
 */
#include "zel/anim_image.h"

#include "platform/pixmap.h"
#include "support/temp_folder.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

class AnimImageTest : public ZelTest {};

TEST_F(AnimImageTest, CellsAreFractionsOfThePaddedPicture) {
    kvtest::TempFolder folder;
    ASSERT_TRUE(gfx::SavePixmapPNG(gfx::Pixmap(256, 128, 0xFF808080u), folder.Path("sheet.png")));
    ASSERT_TRUE(gfx::SavePixmapPNG(gfx::Pixmap(100, 50, 0xFF808080u), folder.Path("odd.png")));
    struct Case {
        const char *file;
        float cell;
        int frames, index;
        float u0, u1, v0, v1;
    };
    // Frame 9 of the 8-column sheet is column 1, row 1, so u0 is 32/256 and v0 is 32/128. The
    // 100x50 picture is padded to 128x64, so its second cell runs from 50/128 to 100/128 across
    // and ends at 50/64 down.
    for (const Case c : {Case{"sheet.png", 32, 32, 9, 0.125f, 0.25f, 0.25f, 0.5f},
                         Case{"odd.png", 50, 2, 1, 0.390625f, 0.78125f, 0.0f, 0.78125f}}) {
        auto anim = zel_TAnimImage::Load(folder.Path(c.file), c.cell, c.cell, 0, 0, gfx::FILTEREDIMAGE);
        ASSERT_NE(anim, nullptr) << c.file;
        ASSERT_EQ(anim->Frames(), c.frames) << c.file;
        const auto i = static_cast<size_t>(c.index);
        EXPECT_FLOAT_EQ(anim->u0[i], c.u0);
        EXPECT_FLOAT_EQ(anim->u1[i], c.u1);
        EXPECT_FLOAT_EQ(anim->v0[i], c.v0);
        EXPECT_FLOAT_EQ(anim->v1[i], c.v1);
    }
    // Relies on odd.png, with its 2 frames, being the last case loaded.
    EXPECT_EQ(zel_TraceLines().back(), "Loaded in image with 2 frames.");
    // A zero cell size gives null even though the file exists, as does a missing file.
    EXPECT_EQ(zel_TAnimImage::Load(folder.Path("odd.png"), 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(zel_TAnimImage::Load(folder.Path("none.png"), 8, 8, 0, 0, 0), nullptr);

    // Stepping past the last frame wraps to 0, while asking the time of a frame out of range gives
    // 0.
    auto animation = zel_TAnimation::Create();
    animation->AddFrame(4, 0.5f);
    animation->AddFrame(7, 0.25f);
    EXPECT_EQ(animation->GetFrame(1), 7);
    EXPECT_EQ(animation->NextFrame(0), 1);
    EXPECT_EQ(animation->NextFrame(1), 0);
    EXPECT_FLOAT_EQ(animation->FrameTime(5), 0);
}

} // namespace
