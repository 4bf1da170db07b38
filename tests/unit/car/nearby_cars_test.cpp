// The cars near a point in a step: every car within reach is found wherever the turns and the
// pushes have moved the cars since the sort, in the list's order, and the whole list is asked
// for whenever the sort cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "car/surroundings/nearby_cars.h"
#include "car_fixture.h"

namespace {

using cartest::CarTest;
using NearbyCarsInAStep = CarTest;

// The list positions from `from` on whose car lies within reach of (x, y) on both axes.
std::vector<uint32_t> WithinReach(double x, double y, double reach, size_t from) {
    std::vector<uint32_t> within;
    for (size_t i = from; i < TCar::list->size(); ++i) {
        const TCar &car = *(*TCar::list)[i];
        if (std::fabs(car.x - x) <= reach && std::fabs(car.y - y) <= reach)
            within.push_back(static_cast<uint32_t>(i));
    }
    return within;
}

TEST_F(NearbyCarsInAStep, FindsEveryCarWithinReachAsTheCarsMoveAndArePushed) {
    // A field strung out over the map, bunched in places.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(0.0f, 3000.0f);
    for (int i = 0; i < 24; ++i)
        AddCar(0, i % 3 == 0 ? 1000.0f + static_cast<float>(i) : across(random), across(random));
    std::uniform_real_distribution<float> step(-30.0f, 30.0f);
    std::uniform_int_distribution<size_t> anyCar(0, 23);
    size_t asked = 0;
    size_t found = 0;
    size_t mismatches = 0;
    const auto ask = [&](TCar &car, double reach, size_t from) {
        const std::vector<uint32_t> *near = TheNearbyCars().Near(car, car.x, car.y, reach, from);
        ASSERT_NE(near, nullptr);
        const std::vector<uint32_t> within = WithinReach(car.x, car.y, reach, from);
        // Every car within reach, in ascending order; the others are allowed, as the caller tests.
        size_t k = 0;
        for (const uint32_t i : *near) {
            EXPECT_GE(i, from);
            if (k < within.size() && within[k] == i)
                ++k;
        }
        EXPECT_TRUE(std::is_sorted(near->begin(), near->end()));
        mismatches += within.size() - k;
        ++asked;
        found += near->size();
    };
    CarHooks &hooks = GetCarHooks();
    // Each car asks before it moves (the look-ahead) and after (the contacts), and now and then
    // pushes another car, of a turn before or after its own, as a contact does.
    hooks.updateTerrain = [&](TCar &car) {
        ask(car, 90.0, 0);
        car.x += step(random);
        car.y += step(random);
    };
    hooks.checkCollisions = [&](TCar &car) {
        ask(car, 48.0, anyCar(random) / 2);
        if (anyCar(random) < 6) {
            const size_t pushed = anyCar(random);
            TCar &other = *(*TCar::list)[pushed];
            other.x += 2.0f * step(random);
            other.y += 2.0f * step(random);
            TheNearbyCars().Moved(pushed);
        }
        ask(car, 48.0, 0);
    };
    // The sort at the end of each step, as the race order does.
    hooks.compare = [](const TCar &a, const TCar &b) { return a.x < b.x ? -1 : (b.x < a.x ? 1 : 0); };
    for (int s = 0; s < 40; ++s)
        TCar::UpdateAll();
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(asked, 40u * 24u * 3u);
    EXPECT_LT(found, asked * 6) << "a question looks at the cars near it, not the whole field";
}

TEST_F(NearbyCarsInAStep, TheWholeListIsAskedForWhenTheSortCannotBeTrusted) {
    TCar &a = AddCar(0, 100.0f, 100.0f);
    TCar &b = AddCar(0, 110.0f, 100.0f);
    AddCar(0, 5000.0f, 100.0f);
    EXPECT_EQ(TheNearbyCars().Near(a, a.x, a.y, 50.0), nullptr) << "outside a step";

    CarHooks &hooks = GetCarHooks();
    std::vector<bool> answered;
    const auto note = [&](TCar &car, double x, double reach) {
        answered.push_back(TheNearbyCars().Near(car, x, car.y, reach) != nullptr);
    };
    hooks.checkCollisions = [&](TCar &car) { note(car, car.x, 50.0); };
    TCar::UpdateAll();
    EXPECT_EQ(answered, (std::vector<bool>{true, true, true}));

    answered.clear();
    hooks.checkCollisions = [&](TCar &car) {
        note(car, std::numeric_limits<double>::quiet_NaN(), 50.0);
        note(car, car.x, std::numeric_limits<double>::infinity());
    };
    TCar::UpdateAll();
    EXPECT_EQ(answered, (std::vector<bool>(6, false))) << "a place or reach that is no number";

    // A car pushed off every map, and a list sorted again in the middle of the step: the rest of
    // the step looks at the whole list.
    for (const bool resort : {false, true}) {
        answered.clear();
        hooks.checkCollisions = [&](TCar &car) {
            note(car, car.x, 50.0);
            if (&car == &a) {
                if (resort) {
                    ++TCar::sortcount;
                } else {
                    b.x = std::numeric_limits<float>::quiet_NaN();
                    TheNearbyCars().Moved(1);
                }
            }
        };
        TCar::UpdateAll();
        EXPECT_EQ(answered, (std::vector<bool>{true, false, false})) << (resort ? "re-sorted" : "no number");
        b.x = 110.0f;
    }
}

} // namespace
