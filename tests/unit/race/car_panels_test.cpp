// The panels drawn for cars in screen pixels: the speedometer and the driver order panel against
// the bottom of the whole display, the info panel above a car with its bars and its text line,
// each in the colours of the car's status.
#include <gtest/gtest.h>

#include "config/tuning.h"
#include "race/draw/car_panels.h"
#include "unit/race/draw_fixture.h"

namespace {

using gfx::RecordedCall;

// The tests give a car known values, draw one panel and compare the recorded pictures and filled
// rectangles with positions worked out by hand. Bars and boxes are recorded as rectangles, icons
// and dials as images, so each kind is picked out separately and checked in drawing order. The
// speedometer and the order panel are measured from the bottom of the screen, the info panel from
// the car's own screen position. Some results carry over between frames: the speed blocks' alphas
// in speedalpha and the text line in the car's look.
struct Rgb {
    int r, g, b;
};

class CarPanels : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        img_Speedo = drawtest::Picture(300, 394);
        img_Needle = drawtest::Picture(30, 40);
        // Nine frames, numbered 0 to 8; the last block of the dial uses frame 8.
        img_SpeedBlocks = drawtest::Picture(38, 38, 9);
        img_TyreSmall_Hard = drawtest::Picture(16, 16);
        img_TyreSoft = drawtest::Picture(14, 14);
        img_TyreHard = drawtest::Picture(14, 14);
        img_Damage = drawtest::Picture(14, 14);
        img_Fuel = drawtest::Picture(14, 14);
    }

    // The filled rectangles drawn, in order.
    std::vector<RecordedCall> Rects() const {
        std::vector<RecordedCall> rects;
        for (const RecordedCall &call : Calls()) {
            if (call.kind == RecordedCall::Kind::Rect) {
                rects.push_back(call);
            }
        }
        return rects;
    }
    static void ExpectColour(const RecordedCall &call, Rgb want) {
        EXPECT_EQ(call.state.r, want.r);
        EXPECT_EQ(call.state.g, want.g);
        EXPECT_EQ(call.state.b, want.b);
    }
};

TEST_F(CarPanels, TheSpeedometerStandsAgainstTheBottomOfTheDisplay) {
    // Two display heights show that the panel keeps its distance from the bottom edge and not from
    // the top.
    for (int height : {600, 768}) {
        SCOPED_TRACE(height);
        screenW = height == 600 ? 800 : 1024;
        screenH = height;
        TCar::list.reset();
        TCar &car = Car(1, 0, 0, 0, 0);
        car.gear = 3;
        car.revs = 0.6f;
        car.gassing = 1;
        car.kers = 100.0f;
        car.damage = 100.0f;
        car.fuel = 50.0f;
        car.tyrewear = 80.0f;
        // Calls of the first height would otherwise be counted again and break the checks for
        // exactly one draw.
        ClearCalls();
        DrawSpeedo(car);

        // The 394 pixel picture at two thirds is 262.67 tall, so its top stands on the whole pixel
        // 263 above the bottom: 600 - 263 = 337.
        const float top = static_cast<float>(height - 263);
        const std::vector<RecordedCall> dial = DrawsOf(img_Speedo);
        ASSERT_EQ(dial.size(), 1u);
        EXPECT_FLOAT_EQ(dial[0].x, 10);
        EXPECT_FLOAT_EQ(dial[0].y, top);
        EXPECT_NEAR(dial[0].state.scaleX, 2.0f / 3.0f, 1e-6);
        const std::vector<RecordedCall> needle = DrawsOf(img_Needle);
        ASSERT_EQ(needle.size(), 1u);
        EXPECT_NEAR(needle[0].x, 159.33f, 0.01f);
        EXPECT_NEAR(needle[0].y, top + 85.33f, 0.01f);
        EXPECT_NEAR(needle[0].state.rotation, 183.6f, 1e-3);

        // Throttle, KERS, then the damage, fuel and tyre bars at 0.62 units per point.
        const std::vector<RecordedCall> rects = Rects();
        ASSERT_EQ(rects.size(), 5u) << "no brake box while accelerating";
        const Rgb colours[] = {{0, 255, 0}, {70, 115, 255}, {255, 0, 0}, {150, 250, 80}, {100, 100, 100}};
        // Widths are recorded before the scale is applied: damage 100 * 0.62 = 62, fuel 50 * 0.62
        // = 31, tyres 80 * 0.62 = 49.6. The y offsets below are in the same unscaled units, but
        // reach the recorder already multiplied by the scale.
        const float widths[] = {92, 85, 62, 31, 49.6f};
        const float ys[] = {163, 228, 215, 247, 279};
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectColour(rects[i], colours[i]);
            EXPECT_NEAR(rects[i].w, widths[i], 1e-3);
            EXPECT_NEAR(rects[i].y, top + ys[i] * kSpeedoScale, 1e-3);
        }
        EXPECT_EQ(DrawsOf(img_TyreSmall_Hard).size(), 1u);
        // A scale left at two thirds would shrink whatever is drawn next.
        EXPECT_FLOAT_EQ(gfx::State().scaleX, 1.0f) << "the scale is handed back at 1";
    }
}

TEST_F(CarPanels, SpeedBlocksFadeByOneHundredthPerFrameAgainstTheStandardTopSpeed) {
    TCar &car = Car(1, 0, 0, 0, 0);
    const float step = CTOPSPEED_STANDARD / 16.0f;
    // Three sixteenths of the top speed lies above the thresholds of blocks 0 and 1 and exactly on
    // that of block 2, so only the first two start to brighten.
    car.speed = -step * 3.0f; // reversing counts by its size; a speed at a threshold is not above it
    // One frame takes 0.01 away from a block above the speed: 0.005 has to stop at 0, while 1.0
    // goes to 0.99.
    speedalpha[5] = 0.005f;
    speedalpha[6] = 1.0f;
    DrawSpeedo(car);
    EXPECT_FLOAT_EQ(speedalpha[0], 0.01f);
    EXPECT_FLOAT_EQ(speedalpha[1], 0.01f);
    EXPECT_FLOAT_EQ(speedalpha[2], 0.0f) << "exactly at its threshold";
    EXPECT_FLOAT_EQ(speedalpha[5], 0.0f) << "never below 0";
    EXPECT_FLOAT_EQ(speedalpha[6], 0.99f);
    // With the first frame this makes 151 steps of 0.01, well past the 1 at which the alpha has to
    // stop.
    for (int frame = 0; frame < 150; ++frame) {
        DrawSpeedo(car);
    }
    EXPECT_FLOAT_EQ(speedalpha[0], 1.0f) << "never above 1";

    const std::vector<RecordedCall> blocks = DrawsOf(img_SpeedBlocks);
    // Each frame draws 18 blocks, so the last 18 calls are the latest frame, from its first green
    // block to its last red one.
    ASSERT_EQ(blocks.size() % 18, 0u);
    const RecordedCall &first = blocks[blocks.size() - 18];
    const RecordedCall &last = blocks.back();
    ExpectColour(first, {0, 255, 0});
    EXPECT_EQ(first.frame, 1);
    ExpectColour(last, {255, 0, 0});
    EXPECT_EQ(last.frame, 8);

    // The name alone marks a sports car, and then nothing at all is drawn, not even the dial.
    car.sportsname = "GT";
    ClearCalls();
    DrawSpeedo(car);
    EXPECT_TRUE(Calls().empty()) << "a sports car has no dashboard";
}

TEST_F(CarPanels, TheDriverOrderPanelListsEveryCarWithThePlayersRowYellow) {
    for (int height : {600, 768}) {
        SCOPED_TRACE(height);
        screenH = height;
        TCar::list.reset();
        Car(0, 0, 0, 0, 0).tyretype = 0;
        TCar &player = Car(1, 0, 0, 0, 0);
        player.tyretype = 1;
        player.infoalpha = 2.0f;
        // A tyre type that is neither 0 nor 1 must leave out its picture without stopping the
        // panel.
        Car(2, 0, 0, 0, 0).tyretype = 7;
        ClearCalls();
        DrawDriverOrderPanel(player);

        const std::vector<RecordedCall> soft = DrawsOf(img_TyreSoft);
        const std::vector<RecordedCall> hard = DrawsOf(img_TyreHard);
        ASSERT_EQ(soft.size(), 1u);
        ASSERT_EQ(hard.size(), 1u) << "an unknown tyre type draws no picture";
        EXPECT_FLOAT_EQ(soft[0].x, 22);
        EXPECT_FLOAT_EQ(soft[0].y, static_cast<float>(height - 404));
        // The second car's row is 16 pixels below the first: 600 - 404 = 196, then 600 - 388 =
        // 212.
        EXPECT_FLOAT_EQ(hard[0].y, static_cast<float>(height - 388));
        EXPECT_FLOAT_EQ(hard[0].state.alpha, 2.0f) << "the rows at the info alpha of the player's car";
        int r = 0, g = 0, b = 0;
        // The colour left after the panel is that of its last row. Full blue means white, so the
        // player's yellow was not carried over to the row after it.
        gfx::GetColour(r, g, b);
        EXPECT_EQ(b, 255) << "the last row is a computer's, in white";
    }
}

TEST_F(CarPanels, TheInfoPanelFloatsAboveTheCarWithItsBarsInTheStatusColours) {
    TCar &car = Car(0, 0, 0, 0, 0);
    car.infoalpha = 0.5f;
    car.damage = 100.0f;
    car.fuel = 0.0f;
    car.tyrewear = 60.0f;
    car.tyretype = 1;
    // The first pair is the origin and the second the car's place relative to it, here 400.4 and
    // 250.7 together. The fractions are there to show the cut to whole pixels.
    DrawMiniInfo(car, 100.0f, 50.0f, 300.4f, 200.7f);

    // Anchor: (405, 160), cut to whole pixels.
    const std::vector<RecordedCall> rects = Rects();
    // Three black boxes come first, then the three bars on top of them. An empty fuel bar is still
    // a rectangle, of width 0, so the count stays at six.
    ASSERT_EQ(rects.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        ExpectColour(rects[static_cast<size_t>(i)], {0, 0, 0});
        EXPECT_FLOAT_EQ(rects[static_cast<size_t>(i)].x, 386);
        EXPECT_FLOAT_EQ(rects[static_cast<size_t>(i)].w, 52);
    }
    const Rgb colours[] = {{255, 0, 0}, {150, 250, 80}, {100, 100, 100}};
    // A full bar is 50 wide, half a pixel per point, which gives 30 for tyre wear 60. It sits one
    // pixel inside its box of 52.
    const float ys[] = {185, 199, 213}, widths[] = {50, 0, 30};
    for (int i = 0; i < 3; ++i) {
        const RecordedCall &bar = rects[static_cast<size_t>(i + 3)];
        ExpectColour(bar, colours[i]);
        EXPECT_FLOAT_EQ(bar.x, 387);
        EXPECT_FLOAT_EQ(bar.y, ys[i]);
        EXPECT_FLOAT_EQ(bar.w, widths[i]);
        EXPECT_FLOAT_EQ(bar.state.alpha, 0.5f);
    }
    const std::vector<RecordedCall> damage = DrawsOf(img_Damage);
    ASSERT_EQ(damage.size(), 1u);
    ExpectColour(damage[0], {255, 0, 0});
    EXPECT_FLOAT_EQ(damage[0].x, 370);
    EXPECT_FLOAT_EQ(damage[0].y, 180);
    const std::vector<RecordedCall> tyre = DrawsOf(img_TyreSmall_Hard);
    ASSERT_EQ(tyre.size(), 1u);
    ExpectColour(tyre[0], {255, 255, 255});
    EXPECT_FLOAT_EQ(tyre[0].x, 371);
}

TEST_F(CarPanels, TheTextLineShowsThePositionOrThePitTimeForThreeAndAHalfSecondsAfter) {
    TCar &car = Car(0, 0, 0, 0, 0);
    car.infoalpha = 1.0f;
    car.position = 2;
    // Draws one frame at the given time and returns the line kept in the car's look. The frames
    // build on each other, so their order matters.
    auto frame = [&](int now) {
        clock = now;
        DrawMiniInfo(car, 0, 0, 400, 300);
        return LookOf(car).infoText;
    };
    EXPECT_EQ(frame(100000), "2nd");
    car.pitstop = 100001; // stopped at 100000
    // The time since the pit stop began is shown as seconds and hundredths: 12340 ms reads 12:34.
    EXPECT_EQ(frame(100001 + 12340), "12:34");
    // Zero means the car is no longer stopped. The hold is counted from the last frame drawn
    // during the stop, includes 3500 ms and ends at 3501.
    car.pitstop = 0;
    EXPECT_EQ(frame(100001 + 12340 + 3500), "12:34") << "held through the last 3500 ms";
    EXPECT_EQ(frame(100001 + 12340 + 3501), "2nd");

    car.pitstop = 200001;
    track->mode = CMODE_PAUSED;
    // The car counts as stopped again, yet the line from the last driving frame stays as it was.
    EXPECT_EQ(frame(205000), "2nd") << "only driving frames change the line";
}

} // namespace
