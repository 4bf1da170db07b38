// Aligned bitmap text on the recording backend, with the built-in small font.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// A HUD text is one picture the fast way: composed when it first shows, then only drawn while
// it stays the same, composed again when its words or look change; drawn layer by layer the
// plain way, when scaled, for a text that changes with every frame, and when more texts show in
// one frame than there are pictures.
TEST_F(FontText, AKeptTextIsOnePictureComposedOnlyWhenItChanges) {
    auto font = TFontText::Create("incbin::Inc/meiryo13b.vqx", 14);
    ASSERT_TRUE(font->fnt);
    const std::string text = "00:41:234";
    const size_t glyphs = text.size();
    const TextColour red{205, 0, 0}, light{235, 235, 235};
    const auto frame = [&](const std::function<void()> &draw) {
        Recorder().ClearCalls();
        const int uploads = Recorder().RegionUpdates();
        draw();
        gfx::Flip(0);
        size_t images = 0;
        for (const RecordedCall &c : Recorder().Calls())
            images += c.kind == RecordedCall::Kind::Image ? 1 : 0;
        return std::pair<size_t, int>{images, Recorder().RegionUpdates() - uploads};
    };
    const auto rimmed = [&](const std::string &words) {
        return [&, words] { font->DrawWithRim(words, 700, 40, 2, 1, red, light); };
    };
    struct Case {
        const char *name;
        std::function<void()> draw;
        size_t images;
        int uploads; // pictures sent to the display; -1: glyphs drawn too, not counted
    };
    const std::vector<Case> cases = {
        {"first shown", rimmed(text), 1, 1},
        {"the same again", rimmed(text), 1, 0},
        {"new words", rimmed("00:41:259"), 1, 1},
        {"another colour",
         [&] {
             font->DrawWithRim(text, 700, 40, 2, 1, TextColour{0, 150, 0}, light);
         },
         1, 1},
        {"without a rim",
         [&] {
             gfx::SetColour(255, 255, 0);
             font->DrawKept(text, 300, 40, 1, 1);
         },
         1, 1},
        {"without a rim, again",
         [&] {
             gfx::SetColour(255, 255, 0);
             font->DrawKept(text, 300, 40, 1, 1);
         },
         1, 0},
        {"scaled",
         [&] {
             gfx::SetScale(2, 2);
             font->DrawWithRim(text, 700, 40, 2, 1, red, light);
             gfx::SetScale(1, 1);
         },
         glyphs * 10, -1},
        // A running clock is composed for no frame: its layers go out as they are.
        {"a running clock", [&] { font->DrawWithRim("00:41:301", 700, 40, 2, 1, red, light, true); }, glyphs * 10, 0},
        {"the plain way",
         [&] {
             gfx::SetDrawBatching(false);
             font->DrawWithRim(text, 700, 40, 2, 1, red, light);
             gfx::SetDrawBatching(true);
         },
         glyphs * 10, -1},
        // Twelve pictures: the thirteenth text of a frame no longer finds one not drawn yet.
        {"twenty texts in one frame",
         [&] {
             for (int i = 0; i < 20; ++i)
                 font->DrawWithRim("00:00:0" + std::to_string(10 + i), 100, 20.0f + 25.0f * i, 0, 0, red, light);
         },
         12 + 8 * glyphs * 10, -1},
    };
    for (const Case &c : cases) {
        const auto [images, uploads] = frame(c.draw);
        EXPECT_EQ(images, c.images) << c.name;
        if (c.uploads >= 0) {
            EXPECT_EQ(uploads, c.uploads) << c.name;
        }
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
