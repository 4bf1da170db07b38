// Changing the size of an open display: the very first frame after the change must land on
// the new drawable. X applies a resize in its own time and the GL buffers follow it only later,
// so a frame drawn too early is cut to the old size (the launcher's 600 x 400 inside the game's
// 800 x 600 window).
#include "platform/graphics.h"
#include "support/gl_fixture.h"

namespace {

struct Mode {
    int width, height;
    bool fullscreen;
};

struct Change {
    const char *name;
    Mode from, to;
};

const Change kChanges[] = {
    {"launcher to game window", {600, 400, false}, {800, 600, false}},
    {"larger window", {800, 600, false}, {1024, 768, false}},
    {"smaller window", {1024, 768, false}, {640, 480, false}},
    {"out of full screen", {800, 600, true}, {800, 600, false}},
    {"full screen to a larger window", {640, 480, true}, {1024, 768, false}},
};

class DisplayResize : public kvtest::GlDisplayTest {
protected:
    void TearDown() override {
        // The suite's other tests expect their own size back.
        if (gfx::DisplayOpen())
            gfx::OpenDisplay(kWidth, kHeight, false, 0);
        kvtest::ResetDrawState(kWidth, kHeight);
    }

    // A frame drawn at once after the change: a cleared screen with a marker in each corner.
    static void DrawCornerFrame(int width, int height) {
        kvtest::ResetDrawState(width, height);
        gfx::SetClsColour(0, 0, 90);
        gfx::Cls();
        gfx::SetColour(250, 120, 10);
        gfx::DrawRect(0, 0, 4, 4);
        gfx::DrawRect(static_cast<float>(width - 4), 0, 4, 4);
        gfx::DrawRect(0, static_cast<float>(height - 4), 4, 4);
        gfx::DrawRect(static_cast<float>(width - 4), static_cast<float>(height - 4), 4, 4);
    }
};

TEST_F(DisplayResize, TheFirstFrameAfterAChangeFillsTheNewSize) {
    for (const Change &change : kChanges) {
        SCOPED_TRACE(change.name);
        ASSERT_TRUE(gfx::OpenDisplay(change.from.width, change.from.height, change.from.fullscreen, 0));
        // A frame shown at the old size and the next one begun, so the GL buffers really have
        // the old size when the change comes.
        DrawCornerFrame(change.from.width, change.from.height);
        gfx::Flip(0);
        DrawCornerFrame(change.from.width, change.from.height);

        const Mode &to = change.to;
        ASSERT_TRUE(gfx::OpenDisplay(to.width, to.height, to.fullscreen, 0));
        EXPECT_EQ(gfx::DisplayWidth(), to.width);
        EXPECT_EQ(gfx::DisplayHeight(), to.height);
        int x, y, w, h;
        gfx::GetViewport(x, y, w, h);
        EXPECT_EQ(w, to.width);
        EXPECT_EQ(h, to.height);

        DrawCornerFrame(to.width, to.height);
        const int right = to.width - 1, bottom = to.height - 1;
        ExpectPixel(right, bottom, 250, 120, 10);
        ExpectPixel(0, 0, 250, 120, 10);
        ExpectPixel(right, 0, 250, 120, 10);
        ExpectPixel(0, bottom, 250, 120, 10);
        ExpectPixel(right - 6, bottom - 6, 0, 0, 90);
        ExpectPixel(to.width / 2, to.height / 2, 0, 0, 90);
    }
}

} // namespace
