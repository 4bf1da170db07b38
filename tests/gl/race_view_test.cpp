// The race view drawn on a real display through the game's frame routine, a built-in track with
// 24 cars, at every view scale, with the info panels up, and in the editor. The pictures are kept
// under the build folder (race_view/) for people to look at; the checks find holes in the tile
// levels at the screen's edges, a missing minimap or player mark, and editor markers not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "car/car.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "race/draw/track_draw.h"
#include "scenes.h"
#include "support/gl_fixture.h"

namespace {

using scenes::RaceView;

// Kept beside the test executable's working folder, which is under the build folder.
void Keep(const gfx::Pixmap &picture, const std::string &name) {
    std::filesystem::create_directories("race_view");
    EXPECT_TRUE(gfx::SavePixmapPNG(picture, "race_view/" + name + ".png"));
}

// The share of the area's pixels that are pure black (nothing drawn there).
double BlackShare(const gfx::Pixmap &p, int x0, int y0, int w, int h) {
    int black = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            black += (p.ReadPixel(x, y) & 0xFFFFFFu) == 0 ? 1 : 0;
    return static_cast<double>(black) / (w * h);
}

int CountColour(const gfx::Pixmap &p, int x0, int y0, int w, int h, bool (*match)(int r, int g, int b)) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t c = p.ReadPixel(x, y);
            count += match((c >> 16) & 255, (c >> 8) & 255, c & 255) ? 1 : 0;
        }
    return count;
}

class RaceViewPictures : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        view_.emplace();
        if (!view_->Ready())
            GTEST_SKIP() << "the built-in track did not load";
    }
    void TearDown() override { view_.reset(); }
    std::optional<RaceView> view_;
};

TEST_F(RaceViewPictures, EveryViewScaleCoversTheScreenWithTheTrackAndShowsTheMinimap) {
    for (int option = 1; option <= 6; ++option) {
        SCOPED_TRACE(option);
        const gfx::PixmapRef frame = view_->DrawRace(option);
        ASSERT_TRUE(frame);
        Keep(*frame, "race_view_" + std::to_string(option));
        EXPECT_LT(BlackShare(*frame, 0, 0, kWidth, kHeight), 0.01) << "a hole in the tile levels";
        // The player's yellow mark sits somewhere on the minimap in the top-left corner.
        EXPECT_GT(CountColour(*frame, 0, 0, 500, 400, [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; }),
                  0);
    }
}

TEST_F(RaceViewPictures, TheInfoPanelsAndTheDriverOrderPanelAreDrawn) {
    const gfx::PixmapRef frame = view_->DrawInfoPanels();
    ASSERT_TRUE(frame);
    Keep(*frame, "race_view_info_panels");
    // The driver order panel's grey background at the lower left.
    EXPECT_GT(CountColour(*frame, 20, kHeight - 400, 230, 380,
                          [](int r, int g, int b) { return std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 110; }),
              20000);
}

// The ways a frame is made cheaper (calls gathered, pictures on shared textures, the background
// left out under an opaque base level, HUD texts kept as pictures) change no pixel beyond
// rounding: each frame drawn the plain way and the fast way at two sizes, three places along the
// track, with the info panels, with the HUD and in the editor.
TEST_F(RaceViewPictures, TheFastWayDrawsEveryPixelAsThePlainWay) {
    constexpr int kRounding = 3;
    const auto compare = [](const std::function<gfx::PixmapRef()> &draw, const std::string &name) {
        gfx::SetDrawBatching(false);
        SetHiddenBackgroundSkipped(false);
        const gfx::PixmapRef plain = draw();
        gfx::SetDrawBatching(true);
        SetHiddenBackgroundSkipped(true);
        const gfx::PixmapRef fast = draw();
        ASSERT_TRUE(plain && fast);
        ASSERT_EQ(plain->Width(), fast->Width());
        ASSERT_EQ(plain->Height(), fast->Height());
        // A picture on a shared texture is sampled through coordinates the rasteriser rounds a
        // little differently, so at a sharp edge of a scaled or turned picture the filter may
        // weigh its two texels one step apart: a few levels of one channel, never more.
        long differ = 0;
        int largest = 0;
        for (int y = 0; y < plain->Height(); ++y)
            for (int x = 0; x < plain->Width(); ++x) {
                const uint32_t p = plain->ReadPixel(x, y), q = fast->ReadPixel(x, y);
                int most = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    most = std::max(
                        most, std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
                differ += most > kRounding ? 1 : 0;
                largest = std::max(largest, most);
            }
        EXPECT_EQ(differ, 0) << name << ": largest difference " << largest;
        if (differ != 0) {
            Keep(*plain, name + "_plain");
            Keep(*fast, name + "_fast");
        }
    };
    const int sizes[][2] = {{800, 600}, {1024, 768}};
    for (const auto &size : sizes) {
        const std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        SCOPED_TRACE(at);
        view_.reset();
        ASSERT_TRUE(scenes::OpenSettledDisplay(size[0], size[1]));
        view_.emplace();
        ASSERT_TRUE(view_->Ready());
        view_->DrawRace(2);
        for (int place = 0; place < 3; ++place) {
            compare(
                [&] {
                    view_->Frame(0.5f);
                    return scenes::GrabScreen();
                },
                "race_" + at + "_" + std::to_string(place));
            for (int step = 0; step < 60; ++step)
                view_->Step();
        }
        compare(
            [&] {
                for (const TCarRef &car : *TCar::list)
                    car->infoalpha = 2.0f;
                view_->Frame(0.5f);
                for (const TCarRef &car : *TCar::list)
                    car->infoalpha = 0.0f;
                return scenes::GrabScreen();
            },
            "info_" + at);
        // The player's HUD, whose texts the fast way draws as one kept picture each.
        view_->DrawRaceHud();
        compare(
            [&] {
                view_->Frame(0.5f);
                return scenes::GrabScreen();
            },
            "hud_" + at);
        // The editor's frame stands where its racing line starts.
        compare([&] { return view_->DrawEditor(); }, "editor_" + at);
    }
    view_.reset();
    ASSERT_TRUE(scenes::OpenSettledDisplay(kWidth, kHeight));
    view_.emplace();
}

TEST_F(RaceViewPictures, TheEditorShowsTheRacingLinesPointsOverTheTrack) {
    const gfx::PixmapRef frame = view_->DrawEditor();
    ASSERT_TRUE(frame);
    Keep(*frame, "editor");
    EXPECT_GT(
        CountColour(*frame, 0, 0, kWidth, kHeight, [](int r, int g, int b) { return r < 40 && g < 40 && b > 220; }), 16)
        << "the racing line's blue markers";
}

} // namespace
