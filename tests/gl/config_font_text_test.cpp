// Aligned bitmap text on the recording backend, with the built-in small font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/font_text.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

using gfx::RecordedCall;

class FontText : public kvtest::RecordingDisplayTest {
protected:
    // Top-left corner of the first picture that Draw puts on screen.
    gfx::Vec2 FirstCorner(TFontText &font, float x, float y, int h, int v, float scale) {
        Recorder().ClearCalls();
        font.Draw("Korvane", x, y, h, v, scale);
        for (const RecordedCall &c : Recorder().Calls()) {
            if (c.kind == RecordedCall::Kind::Image) {
                return c.quad[0];
            }
        }
        ADD_FAILURE() << "nothing drawn";
        return {};
    }
};

TEST_F(FontText, AlignsTheAnchorByWidthAndHeightTimesScale) {
    auto font = TFontText::Create("incbin::Inc/meiryo12b.vqx", 14);
    ASSERT_TRUE(font->fnt);
    const float w = static_cast<float>(font->fnt->GetTxtWidth("Korvane"));
    const float h = static_cast<float>(font->fnt->GetFontHeight());
    ASSERT_GT(w, 0);
    const gfx::Vec2 base = FirstCorner(*font, 200, 100, 0, 0, 1);
    struct Case {
        int h, v;
        float scale, dx, dy;
    } cases[] = {
        {1, 1, 2.0f, -w, -h},    {2, 2, 1.0f, -w, -h}, {1, 0, 1.0f, -w / 2, 0},
        {0, 2, 0.5f, 0, -h / 2}, {3, -1, 2.0f, 0, 0},  {-1, 3, 1.0f, 0, 0},
    };
    for (const Case &c : cases) {
        const gfx::Vec2 p = FirstCorner(*font, 200, 100, c.h, c.v, c.scale);
        EXPECT_NEAR(p.x - base.x, c.dx, 1e-3) << c.h << "," << c.v << " x" << c.scale;
        EXPECT_NEAR(p.y - base.y, c.dy, 1e-3) << c.h << "," << c.v << " x" << c.scale;
    }
}

TEST_F(FontText, UnreadableFontsLeaveTheTextWithoutAFont) {
    kvtest::TempFolder dir;
    const std::string damaged = dir.Write("broken.vqx", std::string("\x41\0\0\0FACE\nrubbish", 17));
    sys::SetLogPath(dir.Path("log.txt"));
    sys::SetLogging(true);
    for (const std::string &path : {damaged, std::string("incbin::Inc/nothing.vqx")}) {
        auto font = TFontText::Create(path, 22);
        ASSERT_TRUE(font);
        EXPECT_FALSE(font->fnt) << path;
        Recorder().ClearCalls();
        EXPECT_EQ(font->Draw("text", 10, 10, 1, 1, 1.0f), 0);
        EXPECT_TRUE(Recorder().Calls().empty());
    }
    EXPECT_NE(sys::LogCapture().find("broken.vqx"), std::string::npos);
    sys::SetLogging(false);
    sys::SetLogPath("");
}

} // namespace
