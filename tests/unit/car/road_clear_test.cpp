// The look-ahead circles of a computer car and the road-clear answer they give.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "built_in_circles.h"
#include "car/car.h"
#include "car/surroundings/road_clear.h"
#include "track/track.h"

namespace {

// A car with the circles of the built-in tuning, heading along +x (+y is to its right).
std::shared_ptr<TCar> MakeCar(float x, float y) {
    auto car = std::make_shared<TCar>();
    car->x = x;
    car->y = y;
    car->fuel = 50.0f;
    cartest::FitBuiltInCircles(*car);
    return car;
}

TEST(CollCircle, PlacementGrowsWithSpeedAndCutsTowardZero) {
    const struct {
        float distance, angle, size, speed;
        bool online;
        float x, y, direction;
        int myx, myy;
        float mysize;
    } cases[] = {
        {4.5f, 0, 4.0f, 9, false, 1000, 1000, 90, 1000, 1064, 52.0f}, // front at speed 9
        {1.0f, 0, 3.5f, 1, false, 1000, 1000, 90, 1000, 1025, 19.5f}, // side at any speed
        {4.0f, 0, 3.0f, 9, false, 1000, 1000, 90, 1000, 1060, 43.0f}, // rear at speed 9
        {4.5f, 0, 4.0f, 0, false, 1000, 1000, 90, 1000, 1024, 16.0f}, // standing
        {1.0f, 0, 3.5f, 1, true, 1000, 1000, 90, 1000, 1025, 29.25f}, // online: half as large again
        {4.5f, 90, 4.0f, 9, false, -100, 0, 90, -164, 0, 52.0f},      // -164.5 is cut to -164
        {4.5f, -20, 4.0f, 9, false, 0, 0, 0, 60, -22, 52.0f},         // angle added to the heading
    };
    for (const auto &c : cases) {
        auto circle = TCollCircle::Create(c.distance, c.angle, c.size);
        PlaceCollCircle(*circle, c.x, c.y, c.x, c.y, c.speed, c.direction, c.online);
        EXPECT_EQ(circle->myx, c.myx) << c.angle << " " << c.direction;
        EXPECT_EQ(circle->myy, c.myy) << c.angle << " " << c.direction;
        EXPECT_FLOAT_EQ(circle->mysize, c.mysize);
    }
}

TEST(CollCircle, AHitIsStrictlyInsideAndANonPositiveRadiusNeverHits) {
    auto circle = TCollCircle::Create(4.5f, 0.0f, 4.0f);
    // Standing: centre 24 px ahead, radius 16.
    EXPECT_EQ(PlaceCollCircle(*circle, 0, 0, 24 + 15.9f, 0, 0, 0, false), 1);
    EXPECT_EQ(circle->mystate, 1);
    EXPECT_EQ(PlaceCollCircle(*circle, 0, 0, 24 + 16.0f, 0, 0, 0, false), 0);
    EXPECT_EQ(circle->mystate, 0);
    EXPECT_EQ(PlaceCollCircle(*circle, 0, 0, 24 + 16.0f, 0, 0, 0, true), 1);
    // Reversing at -4 shrinks the radius to nothing: not even the centre hits.
    EXPECT_EQ(PlaceCollCircle(*circle, 0, 0, 6, 0, -4, 0, false), 0);
    EXPECT_LE(circle->mysize, 0.0f);
}

class RoadClear : public testing::Test {
protected:
    void SetUp() override {
        track = TTrack::CreateWithTileSet(nullptr);
        track->racestatus = CRACE_RUNNING;
        track->totallaps = 5;
        TCar::list.emplace();
        me = MakeCar(1000, 1000);
        me->position = 2;
        me->lapscomplete = 2;
        other = MakeCar(0, 0);
        other->position = 3;
        other->lapscomplete = 2;
        TCar::list->push_back(me);
        TCar::list->push_back(other);
    }
    void TearDown() override {
        TCar::list.reset();
        track.reset();
    }
    std::shared_ptr<TCar> me;
    std::shared_ptr<TCar> other;
};

TEST_F(RoadClear, WhichSideTheOtherCarBlocks) {
    const struct {
        const char *what;
        float speed, ox, oy;
        int racestatus, otherPosition, myLaps, otherLaps;
        int expected;
    } cases[] = {
        {"straight ahead in both front circles", 9, 1064, 1000, CRACE_RUNNING, 3, 2, 2, kRoadBlocked},
        {"only in the front-left circle", 9, 1060, 940, CRACE_RUNNING, 3, 2, 2, kRoadRightClear},
        {"only in the right side circle", 0, 1005, 1035, CRACE_RUNNING, 3, 2, 2, kRoadLeftClear},
        {"far away", 9, 1500, 1500, CRACE_RUNNING, 1, 2, 2, kRoadClear},
        {"behind-left and ahead in the order", 9, 940, 965, CRACE_RUNNING, 1, 2, 2, kRoadRightClear},
        {"behind-left and behind in the order", 9, 940, 965, CRACE_RUNNING, 3, 2, 2, kRoadClear},
        {"behind-left and ahead, in practice", 9, 940, 965, CRACE_PRACTICE, 1, 2, 2, kRoadClear},
        {"behind-left and ahead, in qualifying", 9, 940, 965, CRACE_QUALIFYING, 1, 2, 2, kRoadClear},
        {"behind-left, still racing after my finish", 9, 940, 965, CRACE_RUNNING, 3, 5, 4, kRoadRightClear},
        {"behind-left, both finished", 9, 940, 965, CRACE_RUNNING, 3, 5, 5, kRoadClear},
        {"in both rear circles blocks only the left", 9, 943, 1000, CRACE_RUNNING, 1, 2, 2, kRoadRightClear},
        {"in the rear-right circle", 9, 943, 1030, CRACE_RUNNING, 1, 2, 2, kRoadLeftClear},
        {"reversing: the front circles are gone", -4, 1005, 1000, CRACE_RUNNING, 3, 2, 2, kRoadClear},
    };
    for (const auto &c : cases) {
        me->speed = c.speed;
        other->x = c.ox;
        other->y = c.oy;
        track->racestatus = c.racestatus;
        other->position = c.otherPosition;
        me->lapscomplete = c.myLaps;
        other->lapscomplete = c.otherLaps;
        // Circles nobody draws are placed only when needed, for the same answer.
        EXPECT_EQ(CheckRoadClear(*me, false, false), c.expected) << c.what << ", circles not shown";
        EXPECT_EQ(CheckRoadClear(*me, false), c.expected) << c.what;
    }
}

TEST_F(RoadClear, CarsOutOfTheRaceAreUnseenAndAPittingCarIsNeverHeldUp) {
    me->speed = 9;
    other->x = 1064;
    other->y = 1000;
    ASSERT_EQ(CheckRoadClear(*me, false), kRoadBlocked);
    other->fuel = 0;
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadClear);
    other->fuel = 10;
    other->damage = 100;
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadClear);
    other->damage = 99;
    ASSERT_EQ(CheckRoadClear(*me, false), kRoadBlocked);
    // Pitting: no circle moves, the last placement and hit stay for the drawing.
    const int x = me->coll_fleft->myx;
    me->pitting = 1;
    me->x += 300;
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadClear);
    EXPECT_EQ(me->coll_fleft->myx, x);
    EXPECT_EQ(me->coll_fleft->mystate, 1);
}

TEST_F(RoadClear, CirclesFollowTheCarAndClearWhenEveryCarIsOutOfReach) {
    me->speed = 9;
    other->x = 1064;
    other->y = 1000;
    other->position = 1; // ahead in the race: the rear circles look at it too
    ASSERT_EQ(CheckRoadClear(*me, false), kRoadBlocked);
    const std::shared_ptr<TCollCircle> circles[] = {me->coll_fleft, me->coll_fright, me->coll_left,
                                                    me->coll_right, me->coll_rleft,  me->coll_rright};
    std::vector<int> xs;
    for (const auto &circle : circles)
        xs.push_back(circle->myx);
    // Driven on past the other car's every circle: the circles are placed all the same, for the
    // drawing, and show no hit.
    me->x += 300;
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadClear);
    for (size_t i = 0; i < std::size(circles); ++i) {
        EXPECT_EQ(circles[i]->myx, xs[i] + 300) << "circle " << i;
        EXPECT_EQ(circles[i]->mystate, 0) << "circle " << i;
    }
}

TEST_F(RoadClear, OneBlockedSideStaysBlockedAcrossCarsAndOnlineCirclesReachFurther) {
    me->speed = 0;
    // Just outside the standing right side circle (centre 1012,1021, radius 19.5).
    other->x = 1012;
    other->y = 1021 + 20;
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadClear);
    EXPECT_EQ(CheckRoadClear(*me, true), kRoadLeftClear);
    // A third car on the left, later in the list, does not clear the right again.
    auto third = MakeCar(1012, 978);
    TCar::list->push_back(third);
    EXPECT_EQ(CheckRoadClear(*me, true), kRoadBlocked);
    EXPECT_EQ(CheckRoadClear(*me, false), kRoadRightClear);
}

} // namespace
