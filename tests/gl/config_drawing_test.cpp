// Race panels, gadget set-up, splash and loading screens, on the recording backend.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/splash_screen.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "zel/event.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/slider.h"

namespace {

using gfx::RecordedCall;

// A clock that moves on by a fixed step at every reading and can act at one reading, which
// is how a test presses keys while a screen runs its own loop.
class SteppingClock {
public:
    // The source keeps a pointer to this object, so it must outlive every reading. The first
    // reading returns step, and the action runs before the time of its own reading moves on. With
    // actAt left at 0 nothing is run, as the count is already 1 at the first comparison.
    explicit SteppingClock(int step, int actAt = 0, std::function<void()> action = {}) {
        sys::SetClockSource([this, step, actAt, action] {
            if (++readings_ == actAt && action) {
                action();
            }
            return now_ += step;
        });
    }
    // This removes whichever source is installed, so two of these clocks must not overlap.
    // SplashEndsEarly closes the scope of its first clock before it makes the second.
    ~SteppingClock() { sys::SetClockSource(nullptr); }

private:
    int now_ = 0;
    int readings_ = 0;
};

// Gives each test an empty temporary folder as the application folder, a 1024 by 768 screen size
// and input from a feed. These are globals, so TearDown puts them back for the tests that follow.
class ConfigDrawing : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        input::UseFeed(true);
        savedApp_ = gAppLoc;
        gAppLoc = dir_.Root() + "/";
        screenW = 1024;
        screenH = 768;
    }
    void TearDown() override {
        gAppLoc = savedApp_;
        screenW = 800;
        screenH = 600;
        input::UseFeed(false);
        RecordingDisplayTest::TearDown();
    }
    // Returns copies in the order of drawing, so a test can index them as first, second and so on,
    // and keep them after the recorder is cleared.
    std::vector<RecordedCall> Calls(RecordedCall::Kind kind) {
        std::vector<RecordedCall> found;
        for (const RecordedCall &c : Recorder().Calls()) {
            if (c.kind == kind) {
                found.push_back(c);
            }
        }
        return found;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at its own
    // checks.
    void SavePicture(const std::string &relative, const gfx::Pixmap &pixmap) {
        dir_.MakeDir(io::ExtractDir(relative));
        ASSERT_TRUE(gfx::SavePixmapPNG(pixmap, dir_.Path(relative)));
    }

    kvtest::TempFolder dir_;

private:
    std::string savedApp_;
};

TEST_F(ConfigDrawing, RacePanelSlicesComeFromTheSkinPicture) {
    // Each 10x10 block of the 40x40 picture has its own colour; only the top-left 30x30 is used.
    gfx::Pixmap panel(40, 40, gfx::ARGB(255, 1, 2, 3));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Slots count row by row: x 25, y 12 gives 1 * 3 + 2 = 5, a pixel of alpha 105 and red
            // 100. Alpha differs too, so a slice that lost its transparency would be noticed.
            const int slot = (y / 10) * 3 + x / 10;
            panel.WritePixel(x, y, gfx::ARGB(100 + slot, slot * 20, 7, 9));
        }
    }
    SavePicture("Skin/graphics/panel.png", panel);
    SetUpRacePanels();
    for (int slot = 0; slot < 9; ++slot) {
        const gfx::ImageRef &slice = imgRacePanel[static_cast<size_t>(slot)];
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->Width(), 10);
        // Opposite corners are read because a slice cut one pixel off would pick up a neighbour's
        // colour at one of them.
        EXPECT_EQ(slice->FramePixmap(0).ReadPixel(0, 0), gfx::ARGB(100 + slot, slot * 20, 7, 9)) << slot;
        EXPECT_EQ(slice->FramePixmap(0).ReadPixel(9, 9), gfx::ARGB(100 + slot, slot * 20, 7, 9)) << slot;
    }
}

TEST_F(ConfigDrawing, MissingPanelPictureStillGivesDrawableSlices) {
    // No picture was saved in this test's folder, so the slices have to come from the fallback,
    // which is opaque white.
    SetUpRacePanels();
    for (const gfx::ImageRef &slice : imgRacePanel) {
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->FramePixmap(0).ReadPixel(5, 5), gfx::ARGB(255, 255, 255, 255));
    }
}

TEST_F(ConfigDrawing, RacePanelDrawsNineSlices) {
    SetUpRacePanels();
    Recorder().ClearCalls();
    // With 10 pixel corners, the right column starts at 100 + 200 - 10 = 290 and the bottom row at
    // 50 + 80 - 10 = 120, which leaves 180 by 60 for the middle. The table below is in drawing
    // order: corners, top and bottom, sides, centre.
    DrawRacePanel(100, 50, 200, 80, 164, 164, 164, 0.8f);
    const auto images = Calls(RecordedCall::Kind::Image);
    ASSERT_EQ(images.size(), 9u);
    struct Expected {
        int slot;
        float x, y, w, h;
    } expected[] = {
        {0, 100, 50, 10, 10},  {2, 290, 50, 10, 10},  {6, 100, 120, 10, 10},
        {8, 290, 120, 10, 10}, {1, 110, 50, 180, 10}, {7, 110, 120, 180, 10},
        {3, 100, 60, 10, 60},  {5, 290, 60, 10, 60},  {4, 110, 60, 180, 60},
    };
    for (size_t i = 0; i < 9; ++i) {
        const RecordedCall &c = images[i];
        EXPECT_EQ(c.image, imgRacePanel[static_cast<size_t>(expected[i].slot)].get()) << i;
        EXPECT_FLOAT_EQ(c.quad[0].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(c.quad[0].y, expected[i].y) << i;
        // Corner 0 of a quad is its top left and corner 2 its bottom right, so their difference is
        // the drawn size.
        EXPECT_FLOAT_EQ(c.quad[2].x - c.quad[0].x, expected[i].w) << i;
        EXPECT_FLOAT_EQ(c.quad[2].y - c.quad[0].y, expected[i].h) << i;
        EXPECT_EQ(c.state.r, 164);
        EXPECT_FLOAT_EQ(c.state.alpha, 0.8f);
        EXPECT_EQ(c.state.blend, gfx::ALPHABLEND);
    }
    // The colour is back to white after the panel, but the alpha stays at the panel's 0.8, so
    // later drawing inherits it.
    int r = 0, g = 0, b = 0;
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(gfx::GetAlpha(), 0.8f);

    // At 20 by 20 only the corners have a size.
    Recorder().ClearCalls();
    DrawRacePanel(0, 0, 20, 20, 255, 255, 255, 1.0f);
    int sized = 0;
    for (const RecordedCall &c : Calls(RecordedCall::Kind::Image)) {
        // 20 - 2 * 10 leaves 0 for the middle row and column. Slices are counted by area, so it
        // does not matter whether the empty ones are recorded.
        sized += (c.quad[2].x - c.quad[0].x) > 0 && (c.quad[2].y - c.quad[0].y) > 0;
    }
    EXPECT_EQ(sized, 4);
}

TEST_F(ConfigDrawing, GadgetSetUp) {
    auto *slider = zel_CreateSlider("sld_test", 0, 0, 100, 1, 0, 10, 1, nullptr);
    ASSERT_TRUE(slider);
    // An event is queued first, since otherwise the empty queue checked below would prove nothing.
    zel_CreateEvent(EVENT_GADGETACTION, slider, 0, 0, 0);
    SetUpSlider(slider, 5, 2, 9, 1);
    EXPECT_EQ(slider->GetValue(), 5); // the range became 5..5
    EXPECT_EQ(zel_PollEvent(), 0);    // every waiting event was discarded

    auto *bar = zel_CreateProgressBar("prg_test", "", 0, 0, 100, 20, nullptr);
    ASSERT_TRUE(bar);
    struct Case {
        int value, r, g, b;
    } cases[] = {{0, 255, 0, 0}, {20, 255, 50, 0}, {40, 255, 101, 0}, {90, 255, 229, 0}, {91, 0, 255, 0}};
    // Up to 90 red stays full while green grows with the value; 90 and 91 stand on either side of
    // the jump to plain green.
    for (const Case &c : cases) {
        bar->SetValue(c.value);
        SetProgressColour(bar);
        EXPECT_EQ(bar->gColour[1][0], c.r) << c.value;
        EXPECT_EQ(bar->gColour[1][1], c.g) << c.value;
        EXPECT_EQ(bar->gColour[1][2], c.b) << c.value;
    }
    // Empties the queue so that no event of these gadgets reaches a later test.
    while (zel_PollEvent() != 0) {
    }
}

TEST_F(ConfigDrawing, SplashFadesInOver51FramesThenHolds) {
    SteppingClock clock(10);
    auto picture = gfx::CreateImage(8, 6); // the screen's shape: it fills the screen
    EXPECT_EQ(DoSplashScreen(picture, 250), 1);
    const auto images = Calls(RecordedCall::Kind::Image);
    ASSERT_GT(images.size(), 51u);
    for (size_t i = 0; i < 51; ++i) {
        // The fade climbs by 5 a frame: 5 on the first, 255 on the 51st.
        const int expected = 5 * static_cast<int>(i + 1);
        EXPECT_EQ(images[i].state.r, expected) << i;
        EXPECT_EQ(images[i].state.b, expected) << i;
        EXPECT_FLOAT_EQ(images[i].quad[2].x, 1024);
        EXPECT_FLOAT_EQ(images[i].quad[2].y, 768);
    }
    // Held at full brightness until the clock, read once per frame, is more than 250 ms past
    // the last fade step: 25 more frames at 10 ms a reading.
    EXPECT_EQ(images.size(), 51u + 25u);
    EXPECT_EQ(images.back().state.r, 255);
    EXPECT_EQ(Calls(RecordedCall::Kind::Flip).size(), images.size());
}

TEST_F(ConfigDrawing, SplashEndsEarly) {
    auto picture = gfx::CreateImage(8, 8);
    {
        // A hold shorter than one frame ends after the first frame.
        SteppingClock clock(20);
        DoSplashScreen(picture, 5);
        EXPECT_EQ(Calls(RecordedCall::Kind::Flip).size(), 1u);
    }
    // Input given before the splash is flushed; Escape pressed during the second frame (at the
    // clock's fourth reading) ends it after that frame.
    SteppingClock clock(1, 4, [] { input::TestFeed().KeyPress(VKEY_ESCAPE); });
    input::TestFeed().MousePress(1);
    input::TestFeed().KeyPress(VKEY_ESCAPE);
    // Drops the calls of the first splash, so that the flips counted next belong to this one
    // alone.
    Recorder().ClearCalls();
    DoSplashScreen(picture, 100000);
    // A key or click left over from before would have ended the splash sooner, so a count of two
    // shows both the flush and the effect of the later Escape.
    EXPECT_EQ(Calls(RecordedCall::Kind::Flip).size(), 2u);
    int r = 0, g = 0, b = 0;
    gfx::GetColour(r, g, b);
    // The splash was cut off on its second fade step, where red is only 10, so 255 means the
    // colour was put back on the way out.
    EXPECT_EQ(r, 255);
}

TEST_F(ConfigDrawing, LoadingScreenMovesTheCarAndSaysSoInThePlayersLanguage) {
    // The test does not depend on which of the ten cars is drawn: all are 3 pixels wide, which
    // also tells them from the 16 pixel background.
    for (int n = 1; n <= 10; ++n) {
        SavePicture("Media/Cars/Car_" + std::to_string(n) + "a.png", gfx::Pixmap(3, 5, gfx::ARGB(255, n, 0, 0)));
    }
    const std::string savedLocale = GetCurrentLocale();
    AddLocaleText("Loading", "Wczytywanie", "pl", 0);
    SetCurrentLocale("pl");
    img_Loading = gfx::CreateImage(16, 16);
    struct Case {
        int percent;
        float x;
    } cases[] = {{0, 0}, {10, 100}, {100, 1000}, {110, 1100}};
    // The car moves 10 pixels for each percent, and the position is not held to the screen: 110
    // percent gives 1100, beyond the 1024 pixel width.
    for (const Case &c : cases) {
        Recorder().ClearCalls();
        DoLoading(c.percent);
        const auto images = Calls(RecordedCall::Kind::Image);
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].image, img_Loading.get());
        EXPECT_FLOAT_EQ(images[0].quad[0].x, 0) << "a square picture covers the width";
        EXPECT_FLOAT_EQ(images[0].quad[2].x, 1024);
        EXPECT_FLOAT_EQ(images[1].quad[0].x, c.x) << c.percent;
        EXPECT_FLOAT_EQ(images[1].quad[0].y, 768 - 36);
        EXPECT_EQ(images[1].image->Width(), 3);
        const auto texts = Calls(RecordedCall::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Wczytywanie");
        EXPECT_LT(texts[0].y, 768 - 40) << "above the road";
        EXPECT_EQ(Calls(RecordedCall::Kind::Flip).size(), 1u);
    }
    // The locale and the loading picture are globals, so they are put back for the tests that
    // follow.
    SetCurrentLocale(savedLocale);
    img_Loading.reset();
}

TEST_F(ConfigDrawing, FullScreenPicturesCoverTheScreenAndKeepTheirMiddle) {
    const gfx::ImageRef picture = gfx::CreateImage(800, 600);
    struct Case {
        int w, h;
        float left, top, right, bottom;
    } cases[] = {
        {800, 600, 0, 0, 800, 600},                 // the shape it was drawn for
        {1920, 1080, 0, -180, 1920, 1260},          // wide: top and bottom cut evenly
        {1280, 1024, -42.666f, 0, 1322.666f, 1024}, // tall: the sides cut evenly
    };
    // The larger of the two scales wins and the excess is split evenly. For 1920 by 1080 the
    // scales are 2.4 and 1.8, so the picture becomes 1920 by 1440 and 180 is lost at top and
    // bottom. For 1280 by 1024 the height decides: the width becomes 1365.33, and 42.67 is lost on
    // each side.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        Recorder().ClearCalls();
        DrawCovering(picture, c.w, c.h);
        const auto images = Calls(RecordedCall::Kind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_NEAR(images[0].quad[0].x, c.left, 0.01);
        EXPECT_NEAR(images[0].quad[0].y, c.top, 0.01);
        EXPECT_NEAR(images[0].quad[2].x, c.right, 0.01);
        EXPECT_NEAR(images[0].quad[2].y, c.bottom, 0.01);
    }
    Recorder().ClearCalls();
    // A missing picture is allowed and draws nothing.
    DrawCovering(nullptr, 800, 600);
    EXPECT_TRUE(Calls(RecordedCall::Kind::Image).empty());
}

TEST_F(ConfigDrawing, GameDisplayOpensAsWindowOrFullScreen) {
    SetUpGraphicsWindow(0);
    EXPECT_EQ(Recorder().Width(), 1024);
    EXPECT_EQ(Recorder().Height(), 768);
    EXPECT_FALSE(Recorder().Fullscreen());
    SetUpGraphicsWindow(1);
    EXPECT_TRUE(Recorder().Fullscreen());
    // The width is changed first so that a reopened display would show 1280; finding 1024 proves
    // that mode 2 did not touch it.
    screenW = 1280;
    SetUpGraphicsWindow(2); // any other mode leaves the display as it is
    EXPECT_EQ(Recorder().Width(), 1024);
    EXPECT_TRUE(Recorder().Fullscreen());
}

} // namespace
