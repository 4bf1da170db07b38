// The speed blur: which steps leave a copy, how copies fade and shrink, and when they go.
#include <gtest/gtest.h>

#include "car/surroundings/blur.h"
#include "config/tuning.h"
#include "unit/car/car_fixture.h"

namespace {

using cartest::CarTest;

// The tests call UpdateCarBlur by hand with a clock value of their choice and read the copies back
// through BlurOf. One call may add a copy and then ages the whole trail, the new copy included.
class SpeedBlur : public CarTest {};

TEST_F(SpeedBlur, FastCarsLeaveACopyWhoseAlphaFollowsTheirSpeedAndHelp) {
    const float standard = CTOPSPEED_STANDARD;
    // Speed must exceed half the standard, and it counts with its sign, so reversing leaves
    // nothing. Boost or slipstream raises the base from 0.125 to 0.225.
    const struct {
        const char *what;
        float speed;
        int boost;
        float slipstream;
        bool made;
        float base;
    } cases[] = {
        {"at half the standard top speed", 0.5f * standard, 0, 0.0f, false, 0.0f},
        {"just above it", 0.5f * standard + 0.01f, 0, 0.0f, true, 0.125f},
        {"at the standard top speed", standard, 0, 0.0f, true, 0.125f},
        {"boosting", standard, 1, 0.0f, true, 0.225f},
        {"in a slipstream", standard, 0, 0.001f, true, 0.225f},
        {"reversing fast", -2.0f * standard, 1, 0.5f, false, 0.0f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = AddCar(0, 100.9f, 50.2f);
        car.direction = 33.0f;
        car.speed = c.speed;
        car.boost = c.boost;
        car.slipstream = c.slipstream;
        UpdateCarBlur(car, clock);
        SCOPED_TRACE(c.what);
        const BlurTrail &trail = BlurOf(car);
        ASSERT_EQ(trail.size(), c.made ? 1u : 0u);
        if (!c.made) {
            EXPECT_EQ(car.lastblur, 0);
            continue;
        }
        EXPECT_EQ(car.lastblur, clock);
        // Aged once in the step that made it.
        EXPECT_FLOAT_EQ(trail[0].a, c.base * c.speed / standard * 0.85f);
        EXPECT_FLOAT_EQ(trail[0].s, 0.9f);
        // The position is cut to whole pixels, not rounded: 100.9 becomes 100.
        EXPECT_EQ(trail[0].x, 100.0f);
        EXPECT_EQ(trail[0].y, 50.0f);
        EXPECT_EQ(trail[0].r, 33.0f);
    }
}

TEST_F(SpeedBlur, ACopyLastsUntilItsAlphaFallsBelowAFiftieth) {
    const struct {
        const char *what;
        float speedShare;
        int boost;
        // With 0.85 a step, a copy begun at 0.125 stands at 0.0555 after four further steps and at
        // 0.0471 after five, when it goes. Begun at 0.225 it stands at 0.0521 after eight and
        // 0.0443 after nine.
        int lastStep; // the step after the one that made it in which it is removed
    } cases[] = {
        {"just above half speed", 0.5f + 1e-4f, 0, 1},
        {"standard top speed", 1.0f, 0, 5},
        {"standard top speed boosting", 1.0f, 1, 9},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = AddCar(0, 100.0f, 100.0f);
        car.speed = c.speedShare * CTOPSPEED_STANDARD;
        car.boost = c.boost;
        car.direction = 10.0f;
        UpdateCarBlur(car, clock);
        // Slowed down: no more copies, the one made fades on.
        car.speed = 0.0f;
        car.direction = 200.0f;
        int step = 0;
        // The bound of 50 ends the test with a wrong count, instead of hanging, if a copy never
        // fades.
        while (!BlurOf(car).empty() && step < 50) {
            EXPECT_EQ(BlurOf(car)[0].r, 10.0f) << "a copy keeps the turn it was made with";
            UpdateCarBlur(car, clock + 25 * (step + 1));
            ++step;
        }
        EXPECT_EQ(step, c.lastStep) << c.what;
    }
}

TEST_F(SpeedBlur, AtMostOneCopyPerChangeOfTheClockButEveryStepAges) {
    TCar &car = AddCar(0, 100.0f, 100.0f);
    car.speed = CTOPSPEED_STANDARD;
    UpdateCarBlur(car, clock);
    UpdateCarBlur(car, clock);
    ASSERT_EQ(BlurOf(car).size(), 1u);
    // Two ageings, 0.9 x 0.9, although the unchanged clock allowed no second copy.
    EXPECT_FLOAT_EQ(BlurOf(car)[0].s, 0.81f);
    // Held at top speed the trail settles at five copies, oldest first.
    for (int step = 1; step < 40; ++step)
        UpdateCarBlur(car, clock + step);
    // A copy goes in the fifth step after its own, so the newest and the four before it remain.
    ASSERT_EQ(BlurOf(car).size(), 5u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_LT(BlurOf(car)[i - 1].a, BlurOf(car)[i].a);
}

TEST_F(SpeedBlur, AFarTooFastCarStillKeepsItsTrailInItsRing) {
    TCar &car = AddCar(0, 100.0f, 100.0f);
    car.speed = 100.0f * CTOPSPEED_STANDARD;
    car.boost = 1;
    for (int step = 1; step < 100; ++step) {
        // Moving the car gives each copy its own x, which is how the newest is recognised at the
        // end. If the ring is full, an older copy has to make room for it.
        car.x += 10.0f;
        UpdateCarBlur(car, clock + step);
        ASSERT_LE(BlurOf(car).size(), BlurTrail::capacity);
    }
    // The newest copy is always there.
    EXPECT_EQ(BlurOf(car)[BlurOf(car).size() - 1].x, car.x);
}

} // namespace
