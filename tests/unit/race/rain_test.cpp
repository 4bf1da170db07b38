// The rain drops: how many are made, a drop's fall from birth to rebirth, its projection with
// the camera push and the edges of the display, and the drawing state the field leaves.
#include <gtest/gtest.h>

#include <memory>

#include "config/display.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/recording_backend.h"
#include "race/rain.h"

namespace {

// Follows the rain from the number of drops to the images drawn for them. Move sinks a drop by
// raising its z, Translate projects it onto the display and restarts it when it lands outside, and
// Draw puts out one image per drop. Positions depend on the global display size and the random
// generator, so the fixture fixes the size at 800 by 600 and seeds the generator, then restores
// the size.
class Rain : public testing::Test {
protected:
    void SetUp() override {
        savedW = screenW;
        savedH = screenH;
        screenW = 800;
        screenH = 600;
        sys::SeedRnd(11);
    }
    void TearDown() override {
        screenW = savedW;
        screenH = savedH;
    }
    int savedW = 0, savedH = 0;
};

TEST_F(Rain, TheDropCountComesFromTheTuningWithinItsLimits) {
    struct Case {
        float tuned;
        bool lowDetail;
        int drops;
    };
    // At full detail the tuned value is cut to a whole number and held between 100 and 10000, so
    // 20 becomes 100 and 250.7 becomes 250. Both low-detail cases come to 50.
    const Case cases[] = {{500, false, 500}, {500, true, 50},       {20, false, 100},
                          {20, true, 50},    {20000, false, 10000}, {250.7f, false, 250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tuned);
        EXPECT_EQ(TStarfield::DropCount(c.tuned, c.lowDetail), c.drops);
    }
}

TEST_F(Rain, ANewDropStartsHighAndFallsToTheCentre) {
    const TStarfield field = TStarfield::Create(100.0f, false);
    ASSERT_EQ(field.stars.size(), 100u);
    for (const TStar &star : field.stars) {
        // A new field spreads its drops over z 1 to 255, whereas a drop born again starts at 600.
        EXPECT_GE(star.z, 1.0f);
        EXPECT_LE(star.z, 255.0f);
        EXPECT_GE(star.x, -800.0f);
        EXPECT_LE(star.x, 800.0f);
        EXPECT_GE(star.y, -600.0f);
        EXPECT_LE(star.y, 600.0f);
        EXPECT_EQ(star.CentreX, 400);
        EXPECT_EQ(star.CentreY, 300);
    }
}

TEST_F(Rain, ADropShrinksAsItSinksAndIsBornAgainOnItsFourteenthStep) {
    TStar star = TStar::Create(400, 300);
    star.ResetPosition();
    EXPECT_EQ(star.z, 600.0f);
    std::vector<float> sizes;
    int steps = 0;
    do {
        // Each step adds 12, so the thirteenth reaches 756, past 750, and the fourteenth restarts
        // the drop. The sizes fit (750 - z) / 150 with z taken before the step: 612 gives 0.92 and
        // 744 gives 0.04.
        star.Move(12.0f);
        sizes.push_back(star.size);
        ++steps;
    } while (star.z != 600.0f && steps < 100);
    EXPECT_EQ(steps, 14);
    EXPECT_FLOAT_EQ(sizes[0], 1.0f);
    EXPECT_FLOAT_EQ(sizes[1], 0.92f);
    EXPECT_NEAR(sizes[12], 0.04f, 1e-5f);
    EXPECT_EQ(sizes[13], 1.0f) << "a drop born again is full size";

    // A drop at exactly 750 sinks once more before it is born again.
    star.z = 750.0f;
    star.Move(12.0f);
    EXPECT_EQ(star.z, 762.0f);
    star.Move(12.0f);
    EXPECT_EQ(star.z, 600.0f);
}

TEST_F(Rain, ADropOnTheEdgeStaysAndOnePastItIsBornAgain) {
    struct Case {
        const char *what;
        float pushX, pushY;
        bool stays;
    };
    // A drop straight above the centre projects onto it; the push moves it to the edges.
    const Case cases[] = {
        {"no push", 0.0f, 0.0f, true},         {"left edge", -400.0f, 0.0f, true},
        {"past left", -400.001f, 0.0f, false}, {"right edge", 400.0f, 0.0f, true},
        {"past right", 400.01f, 0.0f, false},  {"top edge", 0.0f, -300.0f, true},
        {"past bottom", 0.0f, 300.01f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TStar star = TStar::Create(400, 300);
        star.x = 0.0f;
        star.y = 0.0f;
        star.z = 700.0f;
        star.Translate(c.pushX, c.pushY);
        // Rebirth is recognised by z going back to 600, which is why the drop is placed at 700.
        // The edges are inclusive: a push of 400 gives x = 800, the full width, and the drop
        // stays.
        EXPECT_EQ(star.z, c.stays ? 700.0f : 600.0f);
        if (c.stays) {
            EXPECT_EQ(star.sx, 400.0f + c.pushX);
            EXPECT_EQ(star.sy, 300.0f + c.pushY);
        }
    }
    // Pure perspective away from the centre: the display size is the focal factor.
    TStar star = TStar::Create(400, 300);
    // Worked through: 400 + 100 * 800 / 400 = 600 across, and 300 - 60 * 600 / 400 = 210 down.
    star.x = 100.0f;
    star.y = -60.0f;
    star.z = 400.0f;
    star.Translate(0.0f, 0.0f);
    EXPECT_NEAR(star.sx, 600.0f, 1e-3f);
    EXPECT_NEAR(star.sy, 210.0f, 1e-3f);
}

TEST_F(Rain, TheFieldDrawsEveryDropAtItsOpacityAndRestoresTheState) {
    auto backend = std::make_unique<gfx::RecordingBackend>();
    // Ownership moves to gfx on the next line, so this plain pointer is good only until the
    // backend is replaced at the end.
    gfx::RecordingBackend *recorder = backend.get();
    gfx::SetBackend(std::move(backend));
    ASSERT_TRUE(gfx::OpenDisplay(800, 600));
    TStar::imgRain = gfx::CreateImage(4, 8);
    TStarfield field = TStarfield::Create(100.0f, true);
    ASSERT_EQ(field.stars.size(), 50u);
    // Scale and colour start away from their defaults, so the checks after Draw show that it
    // resets them to 1 and white rather than to what it found.
    gfx::SetScale(2.0f, 2.0f);
    gfx::SetColour(10, 20, 30);
    recorder->ClearCalls();
    field.Draw(0.5f);
    ASSERT_EQ(recorder->Calls().size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        const gfx::RecordedCall &call = recorder->Calls()[i];
        EXPECT_EQ(call.state.alpha, 0.5f);
        EXPECT_EQ(call.state.r + call.state.g + call.state.b, 3 * 255);
        EXPECT_EQ(call.state.scaleX, field.stars[i].size);
        EXPECT_EQ(call.x, field.stars[i].sx);
    }
    EXPECT_EQ(gfx::GetAlpha(), 1.0f);
    float sx = 0, sy = 0;
    gfx::GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    int r = 0, g = 0, b = 0;
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    // The image is static and would outlive the test, so it is released while the display is still
    // open.
    TStar::imgRain.reset();
    gfx::CloseDisplay();
    gfx::SetBackend(nullptr);
}

} // namespace
