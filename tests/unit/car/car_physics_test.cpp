// The common physics of one car's step against worked values, in 32-bit floats: slipstream,
// speed by throttle and surface, fuel and tyre wear, the speed cap, heading, drift and impulse.
#include <gtest/gtest.h>

#include <cmath>

#include "car/car_options.h"
#include "car_fixture.h"
#include "platform/keys.h"

namespace {

using cartest::CarTest;
using CarPhysics = CarTest;

// Turns a speed into the distance of one step: speed 5 moves a car 8. The float is widened rather
// than written as a double 1.6, so that worked values carry the same rounding as the 32-bit
// figures.
constexpr double kPhysicsGs = static_cast<double>(1.6f);

// The car under test stands at the origin; ox and oy place the other car, and heading is the way
// that one points. The meter moves by 0.016 a step, up in a tow and down otherwise: 0.3 becomes
// 0.284, and 0.49 would become 0.506 but is held to 0.5.
struct TowCase {
    const char *what;
    int controller;
    int road;
    float dir2wp;
    float start;
    // The other car; none when speed is 0.
    float ox, oy, heading, speed;
    float expected;
};

// A tow needs another car near enough, fast enough and heading away from us. The place (60, 40) is
// 72.1 away at 33.7 degrees: heading 0 leaves it 33.7 degrees off the wake, heading 20 only 13.7.
// The other car must be faster than 9 x 0.85 = 7.65, and exactly that is not enough. A computer
// driver also needs a free road and its target within 5 degrees.
TEST_F(CarPhysics, SlipstreamFillsOnlyInAFastCarsWake) {
    const TowCase cases[] = {
        {"alone, meter 0.3", 1, 3, 0, 0.3f, 0, 0, 0, 0, 0.284f},
        {"alone, floored at 0", 1, 3, 0, 0.01f, 0, 0, 0, 0, 0.0f},
        {"ahead along +x at 70", 1, 3, 0, 0.0f, 70, 0, 0, 8, 0.016f},
        {"ahead at 80: too far", 1, 3, 0, 0.0f, 80, 0, 0, 8, 0.0f},
        {"coming towards us", 1, 3, 0, 0.0f, 70, 0, 180, 8, 0.0f},
        {"below, heading down", 1, 3, 0, 0.0f, 0, 70, 90, 8, 0.016f},
        {"33.7 degrees off the wake", 1, 3, 0, 0.0f, 60, 40, 0, 8, 0.0f},
        {"13.7 degrees off the wake", 1, 3, 0, 0.0f, 60, 40, 20, 8, 0.016f},
        {"at exactly the speed threshold", 1, 3, 0, 0.0f, 70, 0, 0, 9.0f * 0.85f, 0.0f},
        {"topped at 0.5", 1, 3, 0, 0.49f, 70, 0, 0, 8, 0.5f},
        {"remote cars never gain", 2, 3, 0, 0.0f, 70, 0, 0, 8, 0.0f},
        {"computer, road blocked", 0, 0, 0, 0.0f, 70, 0, 0, 8, 0.0f},
        {"computer, target 5 degrees off", 0, 3, -5, 0.0f, 70, 0, 0, 8, 0.016f},
        {"computer, target 5.01 degrees off", 0, 3, 5.01f, 0.0f, 70, 0, 0, 8, 0.0f},
    };
    for (const TowCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Cars of an earlier case would otherwise still be there to give a tow.
        TCar::list.reset();
        TCar &car = AddCar(c.controller);
        car.slipstream = c.start;
        car.dir2wp = c.dir2wp;
        if (c.speed > 0) {
            // The list holds shared pointers, so adding a second car leaves the reference to the
            // first one good.
            TCar &other = AddCar(0, c.ox, c.oy);
            other.direction = c.heading;
            other.speed = c.speed;
        }
        car.Physics(c.road);
        EXPECT_NEAR(car.slipstream, c.expected, 1e-6);
    }
    // Two cars giving a tow fill the meter once.
    TCar::list.reset();
    TCar &car = AddCar(1);
    for (float y : {0.0f, 1.0f}) {
        TCar &other = AddCar(0, 70, y);
        other.speed = 8;
    }
    car.Physics(3);
    // One step's gain of 0.016, not 0.032.
    EXPECT_NEAR(car.slipstream, 0.016f, 1e-6);
    // Online with the collisions box clear, no car gets a tow.
    netstatus = 5;
    GetCarHooks().onlineCollisions = [] { return 0; };
    // Both cars are still ahead, yet the meter falls by its usual 0.016 and is empty again.
    car.Physics(3);
    EXPECT_EQ(car.slipstream, 0.0f);
}

struct SpeedCase {
    const char *what;
    int terrain;
    int gassing;
    int tyretype;
    int fuelOption;
    float slipstream;
    bool kersHeld;
    float expected;
};

// On tarmac a full tank lowers the acceleration from 0.110 to 0.100. The step adds 0.100 x 1.6 =
// 0.16, then multiplies by 0.986 to the power 1.5, which is 0.979074: 5.16 x 0.979074 = 5.05202.
// With fuel use off the load counts as 50, so 0.105 x 1.6 = 0.168 is added and the result is
// 5.059853. Blank ground uses 0.05 in place of 0.986 and takes nearly all the speed.
TEST_F(CarPhysics, OneStepOfSpeedBySurfaceThrottleFuelAndBoost) {
    // From speed 5 with a full tank, the built-in tuning.
    const SpeedCase cases[] = {
        {"tarmac", 1, 1, 1, 1, 0, false, 5.052020f},
        {"rumble", 2, 1, 1, 1, 0, false, 5.028981f},
        {"grass", 3, 1, 1, 1, 0, false, 4.590524f},
        {"gravel", 4, 1, 1, 1, 0, false, 4.516285f},
        {"pit lane", 5, 1, 1, 1, 0, false, 4.967714f},
        {"blank ground", 0, 1, 1, 1, 0, false, 0.0576906f},
        {"fuel use off weighs 50", 1, 1, 1, 0, 0, false, 5.059853f},
        {"soft tyres bite a little more", 1, 1, 0, 1, 0, false, 5.053587f},
        {"braking", 1, -1, 1, 1, 0, false, 4.801377f},
        {"coasting", 1, 0, 1, 1, 0, false, 4.970030f},
        {"slipstream", 1, 1, 1, 1, 0.3f, false, 5.174710f},
        {"KERS", 1, 1, 1, 1, 0.3f, true, 5.169196f},
    };
    for (const SpeedCase &c : cases) {
        SCOPED_TRACE(c.what);
        TCar::list.reset();
        TCar &car = AddCar(1);
        car.speed = 5.0f;
        car.terrain = c.terrain;
        car.gassing = c.gassing;
        car.tyretype = c.tyretype;
        car.slipstream = c.slipstream;
        // Fitted in every case, so that the held key alone decides whether the car boosts. It also
        // lowers the speed cap to 9 x 0.95 = 8.55, still well above the speeds here.
        car.mydriver->kersfitted = 1;
        car.kers = 50.0f;
        OpFuel = c.fuelOption;
        car.controls.kers = c.kersHeld;
        car.Physics(3);
        // The KERS row starts with the same 0.3 on the meter as the slipstream row and ends a
        // little slower, so the two gains are not added together.
        EXPECT_NEAR(car.speed, c.expected, 2e-6);
        EXPECT_EQ(car.boost, c.kersHeld ? 1 : 0);
    }
    // A tuning file's grippy tarmac never lets a coasting car gain speed.
    CFRIC_TARMAC = 0.995f;
    TCar::list.reset();
    TCar &coasting = AddCar(1);
    coasting.speed = 5.0f;
    // Coasting eases the friction factor by 0.01: the built-in 0.986 acts as 0.996, and 0.996 to
    // the power 1.5 times 5 is the 4.970030 above. Here 0.995 would become 1.005 and speed the car
    // up, so the factor has to be held to 1.
    coasting.Physics(3);
    // The tuning value is a global, so it is put back for the tests that follow.
    CFRIC_TARMAC = 0.986f;
    EXPECT_EQ(coasting.speed, 5.0f);
}

// At an even drain, 157 steps mean that each one takes between 100 / 157 = 0.637 and 100 / 156 =
// 0.641 of the charge. The last step still boosts on whatever is left, and the charge then stops
// at exactly 0.
TEST_F(CarPhysics, AFullChargeLastsOneHundredAndFiftySevenBoostedSteps) {
    TCar &car = AddCar(1);
    car.mydriver->kersfitted = 1;
    car.kers = 100.0f;
    car.controls.kers = true;
    int boosted = 0;
    for (int i = 0; i < 200; ++i) {
        // Put back before each step, so that the count depends on the charge and not on the speed
        // built up.
        car.speed = 0.0f;
        car.Physics(3);
        // The flag is 0 or 1, so the sum counts the boosted steps.
        boosted += car.boost;
    }
    EXPECT_EQ(boosted, 157);
    EXPECT_EQ(car.kers, 0.0f);
}

// The common step is 9 x 0.0006 x 1.6 = 0.00864, halved for 20 laps against the base of ten:
// 0.00432, which is the fuel burnt. Tyre wear is that times 1.75 for soft tyres and 1.5 for
// braking, 0.01134.
TEST_F(CarPhysics, FuelAndTyreWearOfTheWorkedExample) {
    // Tarmac, speed 9, a 20-lap race, soft tyres, braking with the wheel at 2.
    OpLaps = 20;
    TCar &car = AddCar(0);
    car.speed = 9.0f;
    car.tyretype = 0;
    car.gassing = -1;
    car.steer = 2.0f;
    car.BurnFuelAndTyres(CurrentCarOptions(), car.fuel, 0.0f);
    // Near 100 a float moves in steps of about 0.0000076, so the small amounts taken off cannot
    // come out exact.
    EXPECT_NEAR(100.0f - car.fuel, 0.00432f, 2e-6);
    EXPECT_NEAR(100.0f - car.tyrewear, 0.01134f, 1e-5) << "a step of 100 in float";
    EXPECT_EQ(car.damage, 0.0f);

    // Braking multiplies the wear by 1.5 up to a steer of 3 and by 2 beyond it, and wet tyres wear
    // 1.1 times as fast as hard ones. Below 10 the tyres also damage the car by half a step's
    // wear. That is half of the full 0.0048 even when only 0.001 of tyre was left.
    struct WearCase {
        const char *what;
        int controller, tyretype, gassing, laps;
        float steer, wear, wetness;
        float wearAfter, damageAfter;
    } cases[] = {
        // wearstep = 5 x 0.0006 x 1.6 = 0.0048 on hard tyres.
        {"hard, accelerating", 0, 1, 1, 10, 0, 50, 0, 50 - 0.0048f, 0},
        {"braking on full lock", 0, 1, -1, 10, 3.5f, 50, 0, 50 - 0.0096f, 0},
        {"braking at exactly 3", 0, 1, -1, 10, 3, 50, 0, 50 - 0.0072f, 0},
        {"short race counts as ten laps", 0, 1, 1, 3, 0, 50, 0, 50 - 0.0048f, 0},
        {"worn to exactly 10: no damage", 0, 1, 1, 10, 0, 10.0048f, 0, 10, 0},
        {"worn below 10: half the wear in damage", 0, 1, 1, 10, 0, 10.0f, 0, 10 - 0.0048f, 0.0024f},
        {"wet tyres on a dry track wear twice", 0, 2, 1, 10, 0, 50, 0.1f, 50 - 2 * 0.00528f, 0},
        {"wet tyres at exactly 0.2 wear once", 0, 2, 1, 10, 0, 50, 0.2f, 50 - 0.00528f, 0},
        {"dry tyres in the wet wear twice", 0, 1, 1, 10, 0, 50, 0.81f, 50 - 2 * 0.0048f, 0},
        {"never below 0", 0, 1, 1, 10, 0, 0.001f, 0, 0, 0.0024f},
        {"remote cars wear only over the network", 2, 1, 1, 10, 0, 50, 0, 50, 0},
    };
    for (const WearCase &c : cases) {
        SCOPED_TRACE(c.what);
        TCar::list.reset();
        // Set before the call below, which gets the race length through CurrentCarOptions.
        OpLaps = c.laps;
        TCar &wearing = AddCar(c.controller);
        wearing.speed = 5.0f;
        wearing.tyretype = c.tyretype;
        wearing.gassing = c.gassing;
        wearing.steer = c.steer;
        wearing.tyrewear = c.wear;
        wearing.BurnFuelAndTyres(CurrentCarOptions(), wearing.fuel, c.wetness);
        EXPECT_NEAR(wearing.tyrewear, c.wearAfter, 2e-5);
        EXPECT_NEAR(wearing.damage, c.damageAfter, 1e-6);
    }
}

// The first step already drains the tank and counts as an empty one, so three steps give three
// lots of 0.016 damage. The message belongs to the moment the tank runs dry and is not repeated
// while it stays empty.
TEST_F(CarPhysics, AnEmptyTankDamagesTheCarAndTellsThePlayerOnce) {
    int messages = 0;
    GetCarHooks().fuelEmptyMessage = [&](const std::string &) { ++messages; };
    TCar &car = AddCar(1);
    car.fuel = 0.001f;
    car.speed = 5.0f;
    car.gassing = 1;
    for (int i = 0; i < 3; ++i)
        car.BurnFuelAndTyres(CurrentCarOptions(), car.fuel, 0.0f);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(car.fuel, 0.0f);
    EXPECT_NEAR(car.damage, 3 * 0.016f, 1e-6);
    // Neither standing still nor being in the pits stops the damage.
    car.speed = 0.0f;
    car.pitting = 1;
    car.BurnFuelAndTyres(CurrentCarOptions(), car.fuel, 0.0f);
    EXPECT_NEAR(car.damage, 4 * 0.016f, 1e-6) << "an empty tank hurts in the pit lane too";
}

// At damage 100 the speed cap is 0, so the online player's limit of 99 leaves that car able to
// crawl on. Offline the player may go past 99, and a value below 0 is left alone.
TEST_F(CarPhysics, DamageIsCappedForEveryCarAndAt99ForTheOnlinePlayer) {
    const struct {
        int controller, netstatus;
        float damage, expected;
    } cases[] = {
        {0, 0, 100.5f, 100}, {1, 0, 99.5f, 99.5f}, {1, 3, 99.5f, 99}, {0, 3, 100.2f, 100}, {1, 3, -5, -5},
    };
    for (const auto &c : cases) {
        TCar car;
        car.controller = c.controller;
        netstatus = c.netstatus;
        car.damage = c.damage;
        car.ValidateDamage();
        EXPECT_EQ(car.damage, c.expected) << c.controller << " " << c.netstatus << " " << c.damage;
    }
}

// A speed of 100 lies far above any cap, so what comes out is the cap itself. The negative speeds
// test the limits for going backwards.
struct CapCase {
    const char *what;
    float damage;
    int boost;
    float slipstream;
    int kersfitted;
    int tyretype;
    float wetness;
    int gassing;
    float speed;
    float fuel;
    float topspeed;
    float expected;
};

// Damage scales the cap by 1.33333 less a hundredth for each point, and by no more than 1: damage
// 40 gives 0.93333 and 99 gives 0.34333, but 100 drops straight to 0. Braking in reverse is held
// to 0.4 of the top speed, while coasting backwards at -5 is not. An empty tank halves the cap
// forwards only; backwards the full top speed still holds, so -100 becomes -9.
TEST_F(CarPhysics, TheSpeedCapByDamageBoostTyresRainReverseAndFuel) {
    const CapCase cases[] = {
        {"intact", 0, 0, 0, 0, 0, 0, 1, 100, 50, 9, 9},
        {"boosting", 0, 1, 0, 0, 0, 0, 1, 100, 50, 9, 9 * 1.04f},
        {"any slipstream", 0, 0, 0.01f, 0, 0, 0, 1, 100, 50, 9, 9 * 1.04f},
        {"KERS fitted", 0, 0, 0, 1, 0, 0, 1, 100, 50, 9, 9 * 0.95f},
        {"damage 40", 40, 0, 0, 0, 0, 0, 1, 100, 50, 9, 9 * 0.93333333f},
        {"damage 99", 99, 0, 0, 0, 0, 0, 1, 100, 50, 9, 9 * 0.34333333f},
        {"damage 100 stops the car", 100, 0, 0, 0, 0, 0, 1, 100, 50, 9, 0},
        {"wrecked going backwards", 100, 0, 0, 0, 0, 0, 1, -3, 50, 9, 0},
        {"soft at wetness 0.75", 0, 0, 0, 0, 0, 0.75f, 1, 100, 50, 9, 9 * 0.85f},
        {"soft at wetness 0.5", 0, 0, 0, 0, 0, 0.5f, 1, 100, 50, 9, 9 * 0.9f},
        {"soft at wetness 0.25", 0, 0, 0, 0, 0, 0.25f, 1, 100, 50, 9, 9},
        {"hard at wetness 0.8", 0, 0, 0, 0, 1, 0.8f, 1, 100, 50, 9, 9 * 0.78f},
        {"wet tyres on a dry track", 0, 0, 0, 0, 2, 0, 1, 100, 50, 9, 9 * 0.8f},
        {"reversing on the brake", 0, 0, 0, 0, 0, 0, -1, -5, 50, 10, -4},
        {"coasting backwards", 0, 0, 0, 0, 0, 0, 0, -5, 50, 10, -5},
        {"empty tank forwards", 0, 0, 0, 0, 0, 0, 1, 100, 0, 9, 4.5f},
        {"empty tank backwards", 0, 0, 0, 0, 0, 0, 0, -100, 0, 9, -9},
    };
    for (const CapCase &c : cases) {
        SCOPED_TRACE(c.what);
        TCar &car = AddCar(1);
        car.damage = c.damage;
        car.boost = c.boost;
        car.slipstream = c.slipstream;
        car.mydriver->kersfitted = c.kersfitted;
        car.tyretype = c.tyretype;
        car.gassing = c.gassing;
        car.speed = c.speed;
        car.fuel = c.fuel;
        car.topspeed = c.topspeed;
        car.CapSpeedAndTurn(c.wetness, 1.5);
        EXPECT_NEAR(car.speed, c.expected, 2e-5);
    }
    TCar &limited = AddCar(0);
    // This is a factor on the speed and not a cap: 10 x 0.5 to the power 1.5 = 3.5355, far below
    // the top speed of 20.
    limited.limitspeed = 0.5f;
    limited.speed = 10.0f;
    limited.topspeed = 20.0f;
    limited.CapSpeedAndTurn(0.0f, 1.5);
    EXPECT_NEAR(limited.speed, 3.5355339f, 1e-6);
}

// The steer is added in degrees. A result above 359 loses 360, so 359.5 becomes -0.5, while 359
// itself stays. Slightly negative headings are allowed: -0.5 is kept, but -2 becomes 358. Code
// that reads the heading must not count on 0 to 360.
TEST_F(CarPhysics, TheHeadingWrapsOnceEachWay) {
    const struct {
        float direction, steer, expected;
    } cases[] = {{359, 1, 0},  {358, 1, 359},     {358.5f, 1, -0.5f},
                 {0, -2, 358}, {-0.5f, 0, -0.5f}, {10, -10.5f, 359.5f - 360}};
    for (const auto &c : cases) {
        TCar car;
        car.direction = c.direction;
        car.steer = c.steer;
        // The second argument is the power that per-step factors are raised to; the turn is not
        // scaled by it.
        car.CapSpeedAndTurn(0.0f, 1.5);
        EXPECT_FLOAT_EQ(car.direction, c.expected) << c.direction << " + " << c.steer;
    }
}

TEST_F(CarPhysics, MotionDriftAndImpulse) {
    const double power = 1.5;
    {
        TCar car;
        car.x = car.y = 0;
        car.tyrewear = 100;
        car.speed = 5;
        car.Motion(0.0f, power);
        EXPECT_FLOAT_EQ(car.x, 8.0f);
        EXPECT_FLOAT_EQ(car.y, 0.0f);
        car.direction = 90;
        car.Motion(0.0f, power);
        EXPECT_NEAR(car.y, 8.0f, 1e-5) << "90 degrees is down the screen";
    }
    {
        // Steering right at speed slides the car out to its left.
        TCar car;
        car.x = car.y = 0;
        car.tyrewear = 100;
        car.steer = 2;
        car.speed = 5;
        car.Motion(0.0f, power);
        EXPECT_NEAR(car.drift, -0.093327f, 1e-6);
        EXPECT_NEAR(car.y, -0.14932f, 1e-5);
        EXPECT_NEAR(car.x, 8.0f, 1e-5);
    }
    {
        TCar car;
        car.x = car.y = 0;
        car.tyrewear = 100;
        car.xvel = 10;
        car.Motion(0.0f, power);
        EXPECT_NEAR(car.xvel, 9.25945f, 1e-5);
        EXPECT_NEAR(car.x, 14.8151f, 1e-4);
    }
    // The slide lasts longer on worn tyres and in the wet, half as much for a computer driver,
    // never on wet tyres; it always dies away whatever the tuning file says.
    const struct {
        int controller, tyretype;
        float wear, wetness, drift;
        float factor;
    } cases[] = {
        {1, 0, 100, 1, 0.955f, 0.975f}, {1, 1, 100, 1, 0.955f, 0.975f}, {0, 0, 100, 1, 0.955f, 0.965f},
        {1, 2, 100, 1, 0.955f, 0.955f}, {1, 0, 0, 0, 0.955f, 0.965f},   {1, 0, 0, 1, 1.0f, 0.999f},
    };
    // A fully wet track adds 0.02 to the factor and fully worn tyres 0.01, so 0.955 becomes 0.975
    // or 0.965; a computer driver gets 0.01 in the wet. With a tuning value of 1.0 the sum would
    // keep the slide going for good, so it is held to 0.999.
    for (const auto &c : cases) {
        CDRIFT = c.drift;
        TCar car;
        car.controller = c.controller;
        car.tyretype = c.tyretype;
        car.tyrewear = c.wear;
        car.drift = 1.0f;
        car.Motion(c.wetness, power);
        EXPECT_NEAR(car.drift, std::pow(c.factor, 1.5), 1e-6) << c.controller << " " << c.tyretype << " " << c.wear;
    }
    // Restores the global that the loop changed.
    CDRIFT = 0.955f;
}

TEST_F(CarPhysics, ACarMovesAlongItsHeadingAsItTurnsAndSlidesEitherWay) {
    // One car driven through turns and slides, against a car made afresh for each step: what the
    // first keeps of its heading from step to step must never show.
    const struct {
        float direction, drift;
    } steps[] = {{0, 0.5f},     {0, 0.5f},      {0, -0.5f},   {37.5f, -0.5f}, {37.5f, 0.5f}, {37.5f, 0},
                 {-0.5f, 0.5f}, {-0.5f, -0.5f}, {200, -0.5f}, {200, -0.5f},   {0, 0.5f}};
    // This one car lives through all the steps. They repeat a heading, flip the drift on an
    // unchanged heading, drop it to 0 and come back to heading 0, which is where a value kept too
    // long would show.
    TCar kept;
    kept.tyrewear = 100;
    kept.speed = 5;
    for (const auto &s : steps) {
        kept.direction = s.direction;
        // Set afresh each time, because Motion makes the drift die away.
        kept.drift = s.drift;
        TCar fresh;
        fresh.tyrewear = 100;
        fresh.speed = 5;
        // Starting both cars from the same point gives their sums the same rounding, so the
        // positions can be compared exactly.
        fresh.x = kept.x;
        fresh.y = kept.y;
        fresh.direction = s.direction;
        fresh.drift = s.drift;
        kept.Motion(0.0f, 1.5);
        fresh.Motion(0.0f, 1.5);
        EXPECT_EQ(kept.x, fresh.x) << s.direction << " " << s.drift;
        EXPECT_EQ(kept.y, fresh.y) << s.direction << " " << s.drift;
    }
}

TEST_F(CarPhysics, StateIsSentOnlineOnItsOwnClock) {
    int data = 0;
    int info = 0;
    // The hooks count what either car sends, so the totals also show that the remote car sent
    // nothing.
    GetCarHooks().sendCarData = [&](TCar &) { ++data; };
    GetCarHooks().sendCarInfo = [&](TCar &) { ++info; };
    TCar &car = AddCar(1);
    TCar &remote = AddCar(2);
    netstatus = 5;
    for (int now : {100, 101, 2500, 2501, 2601, 2602}) {
        clock = now;
        car.SendState();
        remote.SendState();
    }
    // Data at 101, 2501 (more than 100 after 101? yes), 2602; info at 2501.
    EXPECT_EQ(data, 3);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(remote.lastsendcar, 0);
    netstatus = 4;
    clock = 10000;
    // The clock is thousands past the last sending, so the status alone holds this one back.
    car.SendState();
    EXPECT_EQ(data, 3) << "only while racing";
}

// Speed settles where a step changes nothing, v = (v + a x gs) x d. With a = 0.105 that is about
// 7.86, below the top speed of 9, so friction and not the cap sets it.
TEST_F(CarPhysics, FullThrottleReachesThePredictedSpeed) {
    // Terminal speed on tarmac with hard tyres: a x gs x d / (1 - d), a = 0.110 - fuel / 10000.
    track->racestatus = CRACE_RUNNING;
    TCar &car = AddCar(1, 0, 0);
    OpFuel = 0; // a steady fuel load of 50
    // Update runs the whole step, so the throttle is given as a held control and not as gassing.
    car.controls.accelerate = true;
    const double d = std::pow(static_cast<double>(0.986f), 1.5);
    const double terminal = (0.110f - 50.0 / 10000.0) * kPhysicsGs * d / (1 - d);
    double travelled = 0;
    // The gap to the final speed shrinks by 0.979 a step. After 600 steps about three millionths
    // of it are left, well inside the tolerance.
    for (int i = 0; i < 600; ++i) {
        const float x = car.x;
        car.Update();
        travelled += car.x - x;
    }
    EXPECT_NEAR(car.speed, terminal, 1e-3);
    EXPECT_EQ(car.direction, 0.0f);
    // The bound comes to about 4791, which leaves room for the distance lost while the car gathers
    // speed.
    EXPECT_GT(travelled, 0.9 * terminal * kPhysicsGs * 600 - 2000);
}

} // namespace
