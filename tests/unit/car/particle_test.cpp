// Debris bursts from hits, and each car's smoke, dust and spray: where they start, how they
// move, fade and leave.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "car/surroundings/particle.h"
#include "unit/car/car_fixture.h"

namespace {

using cartest::CarTest;

// Debris from every burst shares TParticle::list, while smoke, dust and spray sit in a pool per
// car, reached through ParticlesOf. The shared list is emptied before and after each test so that
// bits left by one are not counted by the next. Tests make time pass by moving clock or by handing
// UpdateCarParticles another value.
class Particles : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        TParticle::ClearAll();
    }
    void TearDown() override {
        TParticle::ClearAll();
        CarTest::TearDown();
    }
    // Ages the car's particles until none is left; the step that removes the last one.
    static int StepsUntilGone(TCar &car) {
        for (int step = 1; step < 1000; ++step) {
            // The car must make nothing of its own here: wetness is 0, and it needs to be
            // undamaged and standing, or new particles would keep the pool from emptying.
            UpdateCarParticles(car, 0, 0.0f);
            if (ParticlesOf(car).empty())
                return step;
        }
        // No case expects -1, so particles that outlive 999 updates fail the caller's check
        // instead of hanging it.
        return -1;
    }
};

TEST_F(Particles, ABurstThrowsTwoToFiveBitsFromOnePointAlongItsAngle) {
    std::set<size_t> counts;
    std::set<int> frames;
    int red = 0;
    int grey = 0;
    for (int burst = 0; burst < 60; ++burst) {
        TParticle::ClearAll();
        // A wall hit by a car heading 0 at speed 8 throws back along 180 degrees.
        TParticle::Collision(300, 400, 180.0f, 8.0f, "FF0000");
        counts.insert(TParticle::list.size());
        for (const TParticle &p : TParticle::list) {
            EXPECT_EQ(p.x, 300.0f);
            EXPECT_EQ(p.y, 400.0f);
            EXPECT_EQ(p.a, 1.0f);
            EXPECT_EQ(p.life, clock);
            // Speed 8 along 180 degrees is a velocity of (-8, 0), and each axis may stray by up to
            // 2. That puts x from -10 to just below -6 and y from -2 to just below 2.
            EXPECT_GE(p.xvel, -10.0f);
            EXPECT_LT(p.xvel, -6.0f);
            EXPECT_GE(p.yvel, -2.0f);
            EXPECT_LT(p.yvel, 2.0f);
            EXPECT_GE(p.rot, 1.0f);
            EXPECT_LE(p.rot, 360.0f);
            frames.insert(p.im);
            const bool isRed = p.r == 255 && p.g == 0 && p.b == 0;
            const bool isGrey = p.r == 205 && p.g == 205 && p.b == 205;
            EXPECT_TRUE(isRed || isGrey);
            (isRed ? red : grey) += 1;
        }
    }
    // Sixty bursts of two to five bits give 120 to 300 bits, enough for every count, every frame
    // and both colours to turn up.
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4, 5}));
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(red, 40);
    EXPECT_GT(grey, 40);

    // A colour text of another length leaves every bit grey.
    TParticle::ClearAll();
    for (int burst = 0; burst < 10; ++burst)
        TParticle::Collision(0, 0, 0.0f, 0.0f, "");
    for (const TParticle &p : TParticle::list)
        EXPECT_EQ(p.r + p.g + p.b, 3 * 205);
}

TEST_F(Particles, DebrisKeepsFullAlphaForASecondThenFadesOutTogether) {
    TParticle::Collision(0, 0, 0.0f, 4.0f, "");
    const size_t bits = TParticle::list.size();
    // Copied, not referenced, because the update changes the list's own entry and the checks below
    // need the values from before it.
    const TParticle first = TParticle::list[0];
    clock += 1000;
    TParticle::UpdateParticlesAll();
    ASSERT_EQ(TParticle::list.size(), bits);
    EXPECT_EQ(TParticle::list[0].a, 1.0f) << "not yet faded at exactly a second";
    EXPECT_EQ(TParticle::list[0].x, first.x + first.xvel) << "moved before being slowed";
    EXPECT_EQ(TParticle::list[0].xvel, first.xvel * 0.97f);
    // The spin also uses the velocity from before the slowing: an xvel of 4 turns the bit by 40
    // degrees and only then drops to 3.88.
    EXPECT_EQ(TParticle::list[0].rot, first.rot + 10.0f * first.xvel);
    // At 1001 ms the bits are past their full second, so from here each update fades them.
    clock += 1;
    int fades = 0;
    // The cap of 100 ends the loop if the bits never leave; the count below then fails.
    while (!TParticle::list.empty() && fades < 100) {
        TParticle::UpdateParticlesAll();
        ++fades;
        if (!TParticle::list.empty()) {
            EXPECT_EQ(TParticle::list.size(), bits) << "a burst leaves all at once";
        }
    }
    EXPECT_EQ(fades, 45);
}

TEST_F(Particles, RemovingFadedBitsTreatsEveryOtherBitExactlyOnce) {
    // Slots 0 and 1 fade out in this step, slots 2 and 3 are new.
    for (int i = 0; i < 4; ++i) {
        // An alpha of 0.104 is low enough for a single fade to remove the bit, and a life 5000 ms
        // back puts it well past the second at full alpha.
        TParticle p = TParticle::CreateParticle(i * 100, 0, 1.0f, 0.0f, i < 2 ? 0.104f : 1.0f, 1.0f, 0, 0, 0, 0);
        p.life = i < 2 ? clock - 5000 : clock;
        TParticle::list.push_back(p);
    }
    TParticle::UpdateParticlesAll();
    ASSERT_EQ(TParticle::list.size(), 2u);
    // Compared as a set, since removal may reorder the debris. Each bit moves 1 px per update, so
    // slot 2 must end at 201: 200 would mean it was skipped, 202 that it was moved twice.
    std::set<float> xs;
    for (const TParticle &p : TParticle::list)
        xs.insert(p.x);
    EXPECT_EQ(xs, (std::set<float>{201.0f, 301.0f}));
}

TEST_F(Particles, ATrackLoadEmptiesTheDebris) {
    TParticle::Collision(0, 0, 0.0f, 4.0f, "");
    TParticle::ClearAll();
    EXPECT_TRUE(TParticle::list.empty());
}

TEST_F(Particles, DustAndSprayComeFromBehindTheWheelsByTerrainSpeedAndWeather) {
    const struct {
        const char *what;
        int terrain;
        float speed, wetness;
        int pitstop;
        size_t count;
        float distance, alpha, scale;
    } cases[] = {
        {"grass", 3, 1.0f, 0.0f, 0, 2, 32.0f, 0.3f, 1.0f},
        {"gravel reversing", 4, -0.5f, 0.0f, 0, 2, 32.0f, 0.3f, 1.0f},
        {"grass in heavy rain makes dust only", 3, 1.0f, 1.0f, 0, 2, 32.0f, 0.3f, 1.0f},
        {"grass at exactly 0.4", 3, 0.4f, 0.0f, 0, 0, 0, 0, 0},
        {"wet tarmac", 1, 1.0f, 0.5f, 0, 2, 22.0f, 0.1f, 2.5f},
        {"wet tarmac at exactly -0.4", 1, -0.4f, 0.5f, 0, 0, 0, 0, 0},
        {"wetness exactly 0.01", 1, 1.0f, 0.01f, 0, 0, 0, 0, 0},
        {"spray too faint to see is gone at once", 1, 1.0f, 0.2f, 0, 0, 0, 0, 0},
        {"no spray in the pit bay", 5, 1.0f, 1.0f, 7, 0, 0, 0, 0},
        {"dry tarmac", 1, 5.0f, 0.0f, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // All rows use the same clock, so each needs a fresh car; the time of an earlier row's
        // particles would hold back the next pair.
        ResetCarState();
        TCar &car = AddCar(0, 1000.0f, 500.0f);
        car.terrain = c.terrain;
        car.speed = c.speed;
        car.pitstop = c.pitstop;
        UpdateCarParticles(car, clock, c.wetness);
        SCOPED_TRACE(c.what);
        const CarParticles &pool = ParticlesOf(car);
        ASSERT_EQ(pool.size(), c.count);
        if (c.count == 0) {
            continue;
        }
        EXPECT_EQ(car.lastparticle, clock);
        // Made 12 degrees either side of straight behind, cut to whole pixels, then drifted once.
        const float sides[] = {192.0f, 168.0f};
        for (size_t i = 0; i < 2; ++i) {
            const TParticle &p = pool[i];
            const double angle = sides[i] * 3.14159265358979 / 180.0;
            // Taking the velocity off undoes the one drift and gives the starting place. For grass
            // at 192 degrees, 1000 - 31.3 is cut to 968 and 500 - 6.65 to 493.
            EXPECT_NEAR(p.x - p.xvel, std::trunc(1000.0 + std::cos(angle) * c.distance), 1e-3);
            EXPECT_NEAR(p.y - p.yvel, std::trunc(500.0 + std::sin(angle) * c.distance), 1e-3);
            EXPECT_FLOAT_EQ(p.a, c.alpha * 0.96f);
            EXPECT_FLOAT_EQ(p.scale, c.scale * 1.02f);
            EXPECT_EQ(p.r, pool[0].r) << "both of a pair share their colour";
            EXPECT_LE(std::abs(p.xvel), 0.95f);
        }
        EXPECT_EQ(pool[0].xvel, pool[1].xvel) << "one drift for the whole call";
    }
}

TEST_F(Particles, DustAndSprayComeAtMostOncePerChangeOfTheClock) {
    TCar &car = AddCar(0, 1000.0f, 500.0f);
    car.terrain = 4;
    car.speed = 3.0f;
    UpdateCarParticles(car, clock, 0.0f);
    UpdateCarParticles(car, clock, 0.0f);
    EXPECT_EQ(ParticlesOf(car).size(), 2u) << "a second step in the same pass";
    // The first pair is still in the pool, as dust lasts 44 updates, so the size counts everything
    // made so far.
    UpdateCarParticles(car, clock + 50, 0.0f);
    EXPECT_EQ(ParticlesOf(car).size(), 2u) << "dust waits more than 50 ms";
    UpdateCarParticles(car, clock + 51, 0.0f);
    EXPECT_EQ(ParticlesOf(car).size(), 4u);
    car.terrain = 1;
    // Dust and spray share one time stamp. The last dust came at +51, so +71 is exactly 20 ms
    // later and still too soon, while +72 is enough.
    UpdateCarParticles(car, clock + 71, 1.0f);
    EXPECT_EQ(ParticlesOf(car).size(), 4u) << "spray waits more than 20 ms after the dust";
    UpdateCarParticles(car, clock + 72, 1.0f);
    EXPECT_EQ(ParticlesOf(car).size(), 6u);
}

TEST_F(Particles, ADamagedCarSmokesBehindItselfMoreOftenTheWorseTheDamage) {
    const struct {
        float damage;
        int least, most; // smoke particles made in 220 steps
    } cases[] = {{10.0f, 0, 0}, {10.5f, 5, 40}, {50.0f, 70, 130}, {100.0f, 180, 220}};
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = AddCar(0, 1000.0f, 500.0f);
        car.damage = c.damage;
        int made = 0;
        for (int step = 0; step < 220; ++step) {
            // Clear out the old ones so that only this step's particle is seen.
            ParticlesOf(car).clear();
            // The clock stands still for all 220 steps: smoke is drawn by chance in each step and,
            // unlike dust and spray, does not wait for time to pass.
            UpdateCarParticles(car, clock, 0.0f);
            if (ParticlesOf(car).empty())
                continue;
            ++made;
            const TParticle &p = ParticlesOf(car)[0];
            // Smoke starts around (974, 500), 26 px behind the car, and strays from -5 to +4 on
            // each axis.
            EXPECT_GE(p.x - p.xvel, 969.0f - 1e-3f);
            EXPECT_LE(p.x - p.xvel, 978.0f + 1e-3f);
            EXPECT_GE(p.y - p.yvel, 495.0f - 1e-3f);
            EXPECT_LE(p.y - p.yvel, 504.0f + 1e-3f);
            EXPECT_FLOAT_EQ(p.a, c.damage / 100.0f * 0.96f);
            EXPECT_EQ(p.r, p.g);
            // Worse damage makes darker smoke: the grey lies between 76 and 175 at damage 50, and
            // between 26 and 125 at damage 100.
            EXPECT_GE(p.r, static_cast<int>(126.0f - c.damage));
            EXPECT_LE(p.r, static_cast<int>(225.0f - c.damage));
        }
        EXPECT_GE(made, c.least) << c.damage;
        EXPECT_LE(made, c.most) << c.damage;
    }
}

TEST_F(Particles, ACarsParticlesFadeAndGrowUntilTheyLeaveAtTheirStep) {
    const struct {
        const char *what;
        float alpha, scale;
        int step;
    } cases[] = {
        {"smoke at damage 100", 1.0f, 1.0f, 74}, {"smoke at damage 50", 0.5f, 1.0f, 57},    {"dust", 0.3f, 1.0f, 44},
        {"spray at wetness 1", 0.2f, 2.5f, 34},  {"just above the floor", 0.052f, 1.0f, 1},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = AddCar(0, 1000.0f, 500.0f);
        // Each update multiplies alpha by 0.96, and a particle leaves once it is below about 0.05.
        // Dust at 0.3 is still 0.052 after 43 updates and 0.0498 after 44; 0.052 falls to 0.0499
        // in the first.
        ParticlesOf(car).push_back(TParticle::CreateParticle(0, 0, 0.0f, 0.0f, c.alpha, c.scale, 0, 0, 0, 0));
        EXPECT_EQ(StepsUntilGone(car), c.step) << c.what;
    }
}

TEST_F(Particles, AgeingKeepsTheOrderOfTheParticlesLeft) {
    TCar &car = AddCar(0, 1000.0f, 500.0f);
    CarParticles &pool = ParticlesOf(car);
    // The even ones fade out in one update and the odd ones stay, so gaps open all through the
    // pool. With no velocity, x keeps naming the particle.
    for (int i = 0; i < 6; ++i)
        pool.push_back(TParticle::CreateParticle(i, 0, 0.0f, 0.0f, i % 2 == 0 ? 0.051f : 0.5f, 1.0f, 0, 0, 0, 0));
    UpdateCarParticles(car, clock, 0.0f);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0].x, 1.0f);
    EXPECT_EQ(pool[1].x, 3.0f);
    EXPECT_EQ(pool[2].x, 5.0f);
}

TEST_F(Particles, AStandingSmokingCarsCloudStaysCloseToWhereItWasMade) {
    TCar &car = AddCar(0, 1000.0f, 500.0f);
    car.damage = 60.0f;
    float farthest = 0.0f;
    for (int step = 0; step < 400; ++step) {
        // Smoke at damage 60 starts at alpha 0.6 and leaves at its 61st update, so 400 steps let
        // the cloud reach its full size and renew itself several times.
        UpdateCarParticles(car, clock + step * 25, 0.0f);
        for (const TParticle &p : ParticlesOf(car))
            farthest = std::max({farthest, std::abs(p.x - 974.0f), std::abs(p.y - 500.0f)});
        // A full pool turns new entries away, so staying below capacity shows that no smoke was
        // dropped.
        ASSERT_LT(ParticlesOf(car).size(), CarParticles::capacity);
    }
    // Within 5 px of jitter plus at most 19 px of drift.
    EXPECT_LE(farthest, 25.0f);
}

} // namespace
