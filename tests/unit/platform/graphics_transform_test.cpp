// Where pictures, shapes and lines land under handle, scale, rotation and origin.
#include <gtest/gtest.h>

#include "platform/graphics_backend.h"
#include "support/gl_fixture.h"

namespace {

using kvtest::RecordingDisplayTest;

// Compares corner by corner with a small tolerance, since the sine and cosine of 90 degrees are
// not exact in floating point. A failed corner does not stop the others from being reported.
void ExpectCorners(const gfx::Quad &got, const gfx::Quad &want, const std::string &label) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << label << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << label << " corner " << i;
    }
}

// One placement and the quad it must give. The handle is the point of the picture that lands on x,
// y and stays fixed under scale and rotation; rotation is in degrees.
struct CornerCase {
    const char *label;
    float handleX, handleY, width, height;
    float scaleX, scaleY, rotation;
    float x, y, originX, originY;
    // Corners follow the picture, not the screen: top left, top right, bottom right, bottom left
    // before turning. A mirrored picture therefore starts at its right edge on screen.
    gfx::Quad want;
};

// Worked through for the mid handle case: the first corner lies at (-5, -10) from the handle,
// scale 2 makes it (-10, -20), and the turn by 90 degrees maps (x, y) to (-y, x), giving (20,
// -10). Adding the position 100, 100 gives (120, 90). The y axis points down, so a positive angle
// turns clockwise.
const CornerCase kCornerCases[] = {
    {"plain", 0, 0, 10, 20, 1, 1, 0, 5, 7, 0, 0, {{{5, 7}, {15, 7}, {15, 27}, {5, 27}}}},
    {"handle", 5, 10, 10, 20, 1, 1, 0, 100, 100, 0, 0, {{{95, 90}, {105, 90}, {105, 110}, {95, 110}}}},
    {"scale about the handle", 5, 10, 10, 20, 2, 3, 0, 0, 0, 0, 0, {{{-10, -30}, {10, -30}, {10, 30}, {-10, 30}}}},
    {"mirrored", 0, 0, 10, 10, -1, 1, 0, 50, 0, 0, 0, {{{50, 0}, {40, 0}, {40, 10}, {50, 10}}}},
    {"rotation 90 turns clockwise", 0, 0, 10, 20, 1, 1, 90, 50, 50, 0, 0, {{{50, 50}, {50, 60}, {30, 60}, {30, 50}}}},
    {"rotation 180", 0, 0, 10, 10, 1, 1, 180, 0, 0, 0, 0, {{{0, 0}, {-10, 0}, {-10, -10}, {0, -10}}}},
    {"origin adds to the position",
     0,
     0,
     4,
     4,
     1,
     1,
     0,
     1,
     2,
     100,
     200,
     {{{101, 202}, {105, 202}, {105, 206}, {101, 206}}}},
    {"mid handle, rotation 90, scale 2",
     5,
     10,
     10,
     20,
     2,
     2,
     90,
     100,
     100,
     0,
     0,
     {{{120, 90}, {120, 110}, {80, 110}, {80, 90}}}},
    {"rotation applies after scale, origin last",
     0,
     0,
     10,
     10,
     2,
     1,
     -90,
     0,
     0,
     30,
     40,
     {{{30, 40}, {30, 20}, {40, 20}, {40, 40}}}},
};

TEST(GraphicsTransform, QuadCornersFollowHandleScaleRotationAndOrigin) {
    for (const CornerCase &c : kCornerCases) {
        // QuadCorners takes the offset of the top left corner from the position, which is the
        // handle with its sign turned.
        ExpectCorners(gfx::QuadCorners(-c.handleX, -c.handleY, c.width, c.height, c.scaleX, c.scaleY, c.rotation, c.x,
                                       c.y, c.originX, c.originY),
                      c.want, c.label);
    }
}

class GraphicsDrawPlacement : public RecordingDisplayTest {};

TEST_F(GraphicsDrawPlacement, DrawImageUsesTheImageHandlePlusTheGlobalHandle) {
    for (const CornerCase &c : kCornerCases) {
        // The table's sizes are whole numbers, so the casts lose nothing.
        auto image = gfx::CreateImage(static_cast<int>(c.width), static_cast<int>(c.height));
        ASSERT_TRUE(image);
        // Split the handle between the picture and the draw state: both count.
        gfx::SetImageHandle(image, c.handleX * 0.5f, c.handleY);
        // A handle of 5 across is split into 2.5 + 2.5, while the vertical part comes from the
        // picture alone. The draw state outlives each round, so every value the table varies is
        // set again.
        gfx::SetHandle(c.handleX * 0.5f, 0);
        gfx::SetScale(c.scaleX, c.scaleY);
        gfx::SetRotation(c.rotation);
        gfx::SetOrigin(c.originX, c.originY);
        // Calls pile up over the rounds; clearing them makes call 0 the draw of this case.
        Recorder().ClearCalls();
        gfx::DrawImage(image, c.x, c.y);
        ASSERT_EQ(Recorder().Calls().size(), 1u) << c.label;
        const auto &call = Recorder().Calls()[0];
        EXPECT_EQ(call.image, image.get());
        ExpectCorners(call.quad, c.want, c.label);
    }
}

TEST_F(GraphicsDrawPlacement, RectanglesAndOvalsUseTheGlobalHandle) {
    // The same numbers as the mid handle case in the table, so shapes are held to the same corners
    // as pictures.
    gfx::SetHandle(5, 10);
    gfx::SetScale(2, 2);
    gfx::SetRotation(90);
    gfx::DrawRect(100, 100, 10, 20);
    gfx::DrawOval(100, 100, 10, 20);
    const gfx::Quad want{{{120, 90}, {120, 110}, {80, 110}, {80, 90}}};
    ASSERT_EQ(Recorder().Calls().size(), 2u);
    ExpectCorners(Recorder().Calls()[0].quad, want, "rect");
    ExpectCorners(Recorder().Calls()[1].quad, want, "oval");
}

TEST_F(GraphicsDrawPlacement, StretchedAndSubRectanglePictures) {
    auto image = gfx::CreateImage(16, 8);
    // The handle of a 16 x 8 picture becomes (8, 4).
    gfx::MidHandleImage(image);
    // Stretching to 32 x 32 scales by 2 across and 4 down, so the handle moves to (16, 16) and the
    // quad starts at 100 - 16 = 84 and 50 - 16 = 34.
    gfx::DrawImageRect(image, 100, 50, 32, 32);
    // The last two arguments are a handle for this call, used in place of the picture's own: 10 -
    // 15 = -5 and 20 - 20 = 0.
    gfx::DrawSubImageRect(image, 10, 20, 30, 40, 4, 2, 8, 4, 15, 20);
    const auto &calls = Recorder().Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The handle stretches with the picture: still its middle.
    ExpectCorners(calls[0].quad, {{{84, 34}, {116, 34}, {116, 66}, {84, 66}}}, "stretched");
    EXPECT_EQ((std::array{calls[0].u0, calls[0].v0, calls[0].u1, calls[0].v1}), (std::array{0.0f, 0.0f, 16.0f, 8.0f}));
    ExpectCorners(calls[1].quad, {{{-5, 0}, {25, 0}, {25, 40}, {-5, 40}}}, "sub-rectangle");
    // Source coordinates are in picture pixels, not fractions. The rectangle at (4, 2) of size 8 x
    // 4 ends at (12, 6).
    EXPECT_EQ((std::array{calls[1].u0, calls[1].v0, calls[1].u1, calls[1].v1}), (std::array{4.0f, 2.0f, 12.0f, 6.0f}));
}

TEST_F(GraphicsDrawPlacement, LinesCoverTheirEndPixelsOnlyWhenAsked) {
    // A line is recorded as a quad one pixel thick. With its last pixel, the one from 10 to 30
    // covers 21 pixels and so ends at 31.
    gfx::DrawLine(10, 20, 30, 20, true);
    gfx::DrawLine(10, 20, 30, 20, false);
    gfx::DrawLine(10, 20, 10, 20, false); // no pixels at all
    gfx::DrawLine(7, 7, 7, 7, true);      // the one pixel
    const auto &calls = Recorder().Calls();
    // Four lines give three calls: the one with no pixels is dropped before it reaches the
    // backend. The point is therefore call 2.
    ASSERT_EQ(calls.size(), 3u);
    ExpectCorners(calls[0].quad, {{{10, 20}, {31, 20}, {31, 21}, {10, 21}}}, "with last pixel");
    ExpectCorners(calls[1].quad, {{{10, 20}, {30, 20}, {30, 21}, {10, 21}}}, "without last pixel");
    ExpectCorners(calls[2].quad, {{{7, 7}, {8, 7}, {8, 8}, {7, 8}}}, "a point");
}

TEST_F(GraphicsDrawPlacement, TileImageCoversTheViewportFromTheAlignedCorner) {
    auto image = gfx::CreateImage(30, 20);
    // The viewport spans 100 to 200 across and 50 to 100 down. Tiles must start at or before its
    // top left corner while keeping the grid that passes through (5, 7).
    gfx::SetViewport(100, 50, 100, 50);
    gfx::TileImage(image, 5, 7);
    const auto &calls = Recorder().Calls();
    // Columns start at 95 (5 + 3 * 30) up to 185, rows at 47 (7 + 2 * 20) up to 87.
    ASSERT_EQ(calls.size(), 4u * 3u);
    // Tiles go from the top left to the bottom right. The last one starts at (185, 87) and ends at
    // (215, 107), past both viewport edges, so no further tile is needed.
    EXPECT_FLOAT_EQ(calls.front().quad[0].x, 95);
    EXPECT_FLOAT_EQ(calls.front().quad[0].y, 47);
    EXPECT_FLOAT_EQ(calls.back().quad[2].x, 215);
    EXPECT_FLOAT_EQ(calls.back().quad[2].y, 107);
}

TEST_F(GraphicsDrawPlacement, BadFramesAndNullPicturesDrawNothing) {
    auto image = gfx::CreateImage(8, 8, 2);
    // Two frames are numbered 0 and 1, so 2 is the first number out of range.
    gfx::DrawImage(image, 0, 0, 2);
    gfx::DrawImage(image, 0, 0, -1);
    gfx::DrawImage(nullptr, 0, 0);
    gfx::DrawImageRect(nullptr, 0, 0, 1, 1);
    gfx::TileImage(nullptr);
    gfx::DrawPixmap(nullptr, 0, 0);
    EXPECT_TRUE(Recorder().Calls().empty());
    EXPECT_EQ(gfx::CreateImage(0, 5), nullptr);
    // Locking a frame that does not exist gives an empty pixmap, so the result can still be asked
    // for its size.
    EXPECT_EQ(gfx::LockImage(image, 5).Width(), 0);
}

} // namespace
