// A car's effects: smoke, dust and spray placed with the frame's origin and cut to whole pixels
// before the screen test, blur copies left where the step put them, the blinking rain light of a
// race car on a wet track, and the collision debris under the cars.
#include <gtest/gtest.h>

#include <algorithm>

#include "car/surroundings/blur.h"
#include "car/surroundings/particle.h"
#include "platform/graphics.h"
#include "race/draw/car_draw.h"
#include "race/draw/render.h"
#include "unit/race/draw_fixture.h"

namespace {

using gfx::RecordedCall;

// Each test places a car, fills the particle or blur lists or sets the weather and clock, then
// draws and reads back the recorded calls by picture. Smoke, the rain light and debris have a
// picture each, so their draws can be counted apart. Most expectations are screen positions: the
// origin used plus the scaled world position, where the origin is either the frame's blend or the
// one of the latest step. The recorder keeps adding calls, so a second frame in the same test is
// counted only after ClearCalls.
class CarEffects : public drawtest::DrawTest {
protected:
    void SetUp() override {
        // The base comes first: it installs the recording display on which the pictures are made.
        DrawTest::SetUp();
        TParticle::imgSmoke = drawtest::Picture(16, 16);
        TParticle::imgSpark = drawtest::Picture(16, 16);
        TParticle::imgBits = drawtest::Picture(4, 4, 4);
        TParticle::list.clear();
    }
    void TearDown() override {
        // The list and the pictures are static and would outlive the test, so they are let go
        // before the base takes the display away.
        TParticle::list.clear();
        TParticle::imgSmoke.reset();
        TParticle::imgSpark.reset();
        TParticle::imgBits.reset();
        DrawTest::TearDown();
    }
    // Scale, colour and rotation all differ from the neutral drawing state, so a value that was
    // not passed on shows up in the recorded call.
    static TParticle Puff(float x, float y) {
        TParticle p;
        p.x = x;
        p.y = y;
        p.a = 0.6f;
        p.scale = 0.5f;
        p.r = 200;
        p.g = 180;
        p.b = 120;
        p.rot = 30.0f;
        return p;
    }
};

TEST_F(CarEffects, ParticlesAreCutToWholePixelsBeforeTheScreenTest) {
    // The frame's origin is (0, 0): a particle's world x is its screen x.
    struct Case {
        float x, y;
        bool drawn;
    };
    // A whole x is drawn when it lies strictly between -32 and 832 on the 800 wide screen. Cutting
    // goes towards zero, so -31.8 becomes -31 and is drawn, while -32.4 becomes -32 and is not.
    // Downwards 631.5 becomes 631, just inside 632.
    const Case cases[] = {
        {-31.8f, 100.0f, true}, {-32.4f, 100.0f, false}, {-32.0f, 100.0f, false},
        {831.0f, 100.0f, true}, {832.0f, 100.0f, false}, {100.0f, 631.5f, true},
    };
    TCar &car = Car(0, 400, 300, 400, 300);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ParticlesOf(car).clear();
        ParticlesOf(car).push_back(Puff(c.x, c.y));
        ClearCalls();
        DrawCarParticles(car, 1.0f);
        const std::vector<RecordedCall> draws = DrawsOf(TParticle::imgSmoke);
        ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_FLOAT_EQ(draws[0].x, static_cast<float>(static_cast<int>(c.x)));
            EXPECT_FLOAT_EQ(draws[0].state.scaleX, 0.5f);
            EXPECT_FLOAT_EQ(draws[0].state.rotation, 30.0f);
            EXPECT_EQ(draws[0].state.g, 180);
        }
        // The rotation must be back at 0 whether the particle was drawn or skipped, or the next
        // picture would turn with it.
        EXPECT_FLOAT_EQ(gfx::GetRotation(), 0.0f);
    }
}

TEST_F(CarEffects, ParticlesMoveWithTheFramesOriginAndBlurStaysWithTheSteps) {
    track->scale = 0.5f;
    originx = -100;
    oldoriginx = -200;
    TCar &car = Car(0, 400, 300, 400, 300);
    ParticlesOf(car).push_back(Puff(1000, 400));
    TBlur copy = TBlur::CreateBlur(1000, 400, 0.3f, 45.0f);
    copy.s = 0.8f;
    BlurOf(car).push_back(copy);

    DrawAllCars(0.5f);

    const std::vector<RecordedCall> puffs = DrawsOf(TParticle::imgSmoke);
    ASSERT_EQ(puffs.size(), 1u);
    // Halfway between -200 and -100 the frame's origin is -150, and world x 1000 at scale 0.5 adds
    // 500.
    EXPECT_FLOAT_EQ(puffs[0].x, -150 + 500);
    const std::vector<RecordedCall> pictures = DrawsOf(LookOf(car).picture);
    ASSERT_EQ(pictures.size(), 2u) << "the sprite, then the blur copy";
    // The copy uses the latest step's origin of -100 and lands at 400, where the blended origin
    // would give 350.
    EXPECT_FLOAT_EQ(pictures[1].x, -100 + 500);
    EXPECT_FLOAT_EQ(pictures[1].state.alpha, 0.3f);
    EXPECT_FLOAT_EQ(pictures[1].state.rotation, 45.0f);
    // The copy's own scale of 0.8 is multiplied by the track's 0.5.
    EXPECT_FLOAT_EQ(pictures[1].state.scaleX, 0.4f);

    track->mode = CMODE_REPLAY;
    ClearCalls();
    DrawAllCars(0.5f);
    EXPECT_EQ(DrawsOf(LookOf(car).picture).size(), 1u) << "replays show no blur";
    EXPECT_TRUE(DrawsOf(TParticle::imgSmoke).empty()) << "nor particles";
}

TEST_F(CarEffects, TheRainLightBlinksBehindARaceCarOnAWetTrack) {
    GetDrawHooks().rainLight = [] { return 1; };
    TCar &car = Car(0, 400, 300, 400, 300);
    car.direction = 90.0f;
    struct Case {
        const char *label;
        float wetness;
        int clock;
        const char *sportsname;
        bool lit;
    };
    // The first two rows are one clock tick apart, on either side of a switch from lit to dark.
    // The wetness limit is exclusive, so 0.2 itself gives no light.
    const Case cases[] = {
        {"wet, in the lit half", 0.5f, 100199, "", true},
        {"wet, in the dark half", 0.5f, 100200, "", false},
        {"exactly 0.2 is not wet", 0.2f, 100000, "", false},
        {"a sports car has none", 0.9f, 100000, "GT", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        wetness = c.wetness;
        clock = c.clock;
        car.sportsname = c.sportsname;
        ClearCalls();
        DrawCarParticles(car, 1.0f);
        const std::vector<RecordedCall> light = DrawsOf(TParticle::imgSpark);
        // A lit light is two draws of the spark picture: a faint one at alpha 0.2, then a small
        // red one at scale 0.15.
        ASSERT_EQ(light.size(), c.lit ? 2u : 0u);
        if (c.lit) {
            EXPECT_NEAR(light[0].x, 400.0f, 1e-3);
            // At a heading of 90 degrees the car points down the screen, so behind it is a smaller
            // y: 300 - 24 = 276.
            EXPECT_NEAR(light[0].y, 300.0f - 24.0f, 1e-3) << "24 pixels behind along the heading";
            EXPECT_FLOAT_EQ(light[0].state.alpha, 0.2f);
            EXPECT_FLOAT_EQ(light[1].state.scaleX, 0.15f);
            EXPECT_EQ(light[1].state.r, 255);
            EXPECT_EQ(light[1].state.g, 0);
        }
    }
    GetDrawHooks().rainLight = [] { return 0; };
    // The track is wet and the car is no sports car, which leaves the hook as the reason for the
    // missing light.
    wetness = 0.9f;
    clock = 100000;
    car.sportsname.clear();
    ClearCalls();
    DrawCarParticles(car, 1.0f);
    EXPECT_TRUE(DrawsOf(TParticle::imgSpark).empty()) << "switched off in the tuning file";
}

TEST_F(CarEffects, DebrisLiesUnderTheCarsAtTheStepsOriginWhileDriving) {
    originx = -100;
    oldoriginx = -300;
    TParticle bit = Puff(600, 200);
    bit.im = 2;
    // The list takes a copy, so the same particle can be changed and added again.
    TParticle::list.push_back(bit);
    bit.im = 9; // a frame the bits picture does not have
    TParticle::list.push_back(bit);
    TCar &car = Car(0, 600, 300, 600, 300);

    Render(0.5f);

    const std::vector<RecordedCall> bits = DrawsOf(TParticle::imgBits);
    ASSERT_EQ(bits.size(), 1u);
    // The latest step's origin gives 500; the blended origin of -200 would give 400.
    EXPECT_FLOAT_EQ(bits[0].x, -100 + 600);
    EXPECT_EQ(bits[0].frame, 2);
    const std::vector<RecordedCall> sprite = DrawsOf(LookOf(car).picture);
    ASSERT_FALSE(sprite.empty());
    // Finds the index of the first recorded call with the same picture and x. A lower index means
    // drawn earlier, and so underneath.
    const auto at = [this](const RecordedCall &c) {
        return std::find_if(Calls().begin(), Calls().end(),
                            [&c](const RecordedCall &d) { return d.image == c.image && d.x == c.x; }) -
               Calls().begin();
    };
    EXPECT_LT(at(bits[0]), at(sprite[0]));

    track->mode = CMODE_PAUSED;
    ClearCalls();
    Render(0.5f);
    EXPECT_TRUE(DrawsOf(TParticle::imgBits).empty()) << "only while driving";
}

} // namespace
