// The grid of wall segments answers exactly as a walk over the whole wall list would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "car/surroundings/wall_index.h"
#include "platform/random.h"
#include "track/track.h"

namespace {

// The first crossing in list order, the plain way.
bool WalkAll(const TTrack &t, float ax, float ay, float bx, float by, TInterceptPoint &crossing) {
    const TWayPoint *previous = nullptr;
    for (const TWayPointRef &point : t.l_wallpoints) {
        if (previous && point->id > 0) {
            crossing = Lines_Intersect(ax, ay, bx, by, static_cast<float>(point->x), static_cast<float>(point->y),
                                       static_cast<float>(previous->x), static_cast<float>(previous->y));
            if (crossing.intercept == 1)
                return true;
        }
        previous = point.get();
    }
    return false;
}

class WallGrid : public testing::Test {
protected:
    void SetUp() override {
        sys::SeedRnd(5);
        t = TTrack::CreateWithTileSet(nullptr);
    }
    void TearDown() override { TrackWallIndex().Forget(); }
    // Walls of short and long segments across cell corners, some starting new walls, some off
    // the map.
    void RandomWalls(int points) {
        t->l_wallpoints.clear();
        int x = sys::Rand(0, 1000);
        int y = sys::Rand(0, 1000);
        for (int i = 1; i <= points; ++i) {
            const int reach = sys::Rand(1, 10) == 1 ? 900 : 60;
            x = std::clamp(x + sys::Rand(-reach, reach), -50, 1200);
            y = std::clamp(y + sys::Rand(-reach, reach), -50, 1200);
            t->l_wallpoints.push_back(TWayPoint::Create(sys::Rand(1, 8) == 1 ? 0 : i, x, y));
        }
        TrackWallIndex().Forget();
    }
    void ExpectSameAnswers(int motions) {
        for (int m = 0; m < motions; ++m) {
            const auto ax = static_cast<float>(sys::Rnd(-20.0, 1200.0));
            const auto ay = static_cast<float>(sys::Rnd(-20.0, 1200.0));
            // Mostly a step's few pixels, sometimes a jump across many cells.
            const double reach = sys::Rand(1, 20) == 1 ? 1500.0 : 20.0;
            const auto bx = static_cast<float>(ax + sys::Rnd(-reach, reach));
            const auto by = static_cast<float>(ay + sys::Rnd(-reach, reach));
            TInterceptPoint want;
            TInterceptPoint got;
            const bool hit = WalkAll(*t, ax, ay, bx, by, want);
            ASSERT_EQ(TrackWallIndex().FirstCrossing(*t, ax, ay, bx, by, got), hit) << ax << "," << ay;
            if (hit) {
                EXPECT_EQ(got.x, want.x);
                EXPECT_EQ(got.y, want.y);
            }
        }
    }
    std::unique_ptr<TTrack> t;
};

TEST_F(WallGrid, AnswersAsTheWholeListWouldForManyWallsAndMotions) {
    for (int round = 0; round < 20; ++round) {
        RandomWalls(sys::Rand(0, 120));
        ExpectSameAnswers(400);
    }
}

TEST_F(WallGrid, MotionsEndingOnAWallOrAlongItAnswerAsTheListWould) {
    // Segments on cell edges (multiples of 128) and motions touching them exactly.
    t->l_wallpoints.push_back(TWayPoint::Create(1, 128, 0));
    t->l_wallpoints.push_back(TWayPoint::Create(2, 128, 256));
    t->l_wallpoints.push_back(TWayPoint::Create(3, 384, 256));
    TrackWallIndex().Forget();
    const float motions[][4] = {{120, 100, 128, 100}, {128, 100, 136, 100},     {100, 256, 130, 256},
                                {384, 250, 384, 260}, {127.9f, 50, 127.9f, 60}, {128, -5, 128, 3}};
    for (const auto &m : motions) {
        TInterceptPoint want;
        TInterceptPoint got;
        EXPECT_EQ(TrackWallIndex().FirstCrossing(*t, m[0], m[1], m[2], m[3], got),
                  WalkAll(*t, m[0], m[1], m[2], m[3], want))
            << m[0] << "," << m[1] << " to " << m[2] << "," << m[3];
    }
}

TEST_F(WallGrid, AWallMovedInPlaceIsSeenAtTheNextMotion) {
    t->l_wallpoints.push_back(TWayPoint::Create(1, 100, 0));
    t->l_wallpoints.push_back(TWayPoint::Create(2, 100, 200));
    TrackWallIndex().Forget();
    TInterceptPoint crossing;
    ASSERT_TRUE(TrackWallIndex().FirstCrossing(*t, 90, 100, 110, 100, crossing));
    // The editor drags both points away with Control held: same list, same length, same
    // storage; no car step comes between.
    EditPointer drag;
    drag.control = true;
    for (const int y : {0, 200}) {
        drag.x = 130;
        drag.y = y;
        t->PlaceWayPoint(t->l_wallpoints, drag);
    }
    EXPECT_FALSE(TrackWallIndex().FirstCrossing(*t, 90, 100, 110, 100, crossing));
    EXPECT_TRUE(TrackWallIndex().FirstCrossing(*t, 120, 100, 140, 100, crossing));
    // A change made to the list some other way counts once it is told.
    t->l_wallpoints[0]->x = t->l_wallpoints[1]->x = 500;
    t->WallsEdited();
    EXPECT_FALSE(TrackWallIndex().FirstCrossing(*t, 120, 100, 140, 100, crossing));
    EXPECT_TRUE(TrackWallIndex().FirstCrossing(*t, 490, 100, 510, 100, crossing));
}

} // namespace
