// What a car strikes in a step: the map's edge, walls and other cars, and what follows a hit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "car/surroundings/car_sound_player.h"
#include "car/surroundings/car_sounds.h"
#include "car/surroundings/collisions.h"
#include "car/surroundings/particle.h"
#include "car/surroundings/wall_index.h"
#include "career/career_hooks.h"
#include "career/game_mode.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "track/track_file.h"
#include "track/track_hooks.h"
#include "unit/car/car_media_fixture.h"

namespace {

using cartest::CarMediaTest;

// Cars heading 0 (along +x): each contact centre lies 10 px behind, at x - 10.
class Collisions : public CarMediaTest {
protected:
    // The base set-up runs first and this one adds to it. Audio is started in its silent form so
    // that channels can be allocated and asked for their state, and the particle list is emptied
    // because the tests count and index its entries. The two career hooks are replaced by
    // recorders, so a test sees what a hit reports.
    void SetUp() override {
        CarMediaTest::SetUp();
        audio::InitSilentForTests();
        TParticle::ClearAll();
        ResetLocaleState();
        AddLocaleText("Damage", "Damage", "en", 0);
        GetCareerHooks().updateRelationship = [this](int id, float change, int save) {
            relationships.push_back({id, change, save});
            return 0;
        };
        // Only the text and the duration are kept, joined as in "Damage 100% for 5000"; position,
        // image and the remaining arguments are dropped.
        GetCareerHooks().screenMessage = [this](int, int, std::string_view text, gfx::ImageRef, int duration, int,
                                                int) {
            messages.push_back(std::string(text) + " for " + std::to_string(duration));
            return 0;
        };
        // A quick race leaves the pit crew's relationship alone, so the tests start in a career
        // race; a case that wants the other mode sets it itself.
        gQuickRace = 0;
    }
    // The recorders capture this fixture by pointer, so the hooks must be reset before it is
    // destroyed, or a later call would reach a dead object. Audio goes down last, after the base
    // has cleaned up what the cars used.
    void TearDown() override {
        TParticle::ClearAll();
        ResetLocaleState();
        ResetCareerHooks();
        ResetTrackHooks();
        gQuickRace = 1;
        CarMediaTest::TearDown();
        audio::Shutdown();
    }
    // A car that moved this step from (fromx, fromy) to (x, y).
    TCar &Moving(int controller, float fromx, float fromy, float x, float y, float speed) {
        // The car stands at the end of its motion already; the check rebuilds the path from oldx,
        // oldy to x, y and puts the car back to the old point on a wall hit. Equal old and new
        // points make a car that crosses nothing.
        TCar &car = AddCar(controller, x, y);
        car.oldx = fromx;
        car.oldy = fromy;
        car.speed = speed;
        return car;
    }
    // Points are given as id, x, y and are appended, so a second call adds to the walls already
    // there. A point with id 0 begins a separate wall. The index has to forget what it knew, since
    // the list is changed here directly.
    void Wall(const std::vector<std::array<int, 3>> &points) {
        for (const auto &p : points)
            track->l_wallpoints.push_back(TWayPoint::Create(p[0], p[1], p[2]));
        // Edited outside a step of the cars.
        TrackWallIndex().Forget();
    }

    // One call of the relationship hook, with its arguments in the order they arrived.
    struct Relationship {
        int id;
        float change;
        int save;
    };
    std::vector<Relationship> relationships;
    std::vector<std::string> messages;
};

// The map reaches from 0 to 7680 in x and from 0 to 6144 in y, both ends included. Each axis is
// judged alone: from (50, 60), a step to (7680.5, 300) ends at (50, 300). NaN counts as off the
// map. Leaving the map is no crash, so neither bounce nor damage follows.
TEST_F(Collisions, AnAxisLeavingTheMapTakesItsPreviousValueAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y, wantx, wanty;
    } cases[] = {
        {7680.0f, 6144.0f, 7680.0f, 6144.0f}, // both edges are on the map
        {0.0f, 0.0f, 0.0f, 0.0f},
        {7680.5f, 300.0f, 50.0f, 300.0f},
        {-0.1f, 6144.5f, 50.0f, 60.0f},
        {nan, 300.0f, 50.0f, 300.0f},
        {300.0f, nan, 300.0f, 60.0f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = Moving(0, 50.0f, 60.0f, c.x, c.y, 3.0f);
        CheckCarCollisions(car);
        EXPECT_EQ(car.x, c.wantx) << c.x << "," << c.y;
        EXPECT_EQ(car.y, c.wanty) << c.x << "," << c.y;
        EXPECT_EQ(car.xvel, 0.0f);
        EXPECT_EQ(car.damage, 0.0f);
    }
}

TEST_F(Collisions, AWallHitPutsTheCarBackAndBouncesItAgainstItsMotion) {
    // An upright wall at x = 105 across the path from x = 100 to 110 at y = 100. It is built once
    // and stays through the ResetCarState of each case.
    Wall({{1, 105, 50}, {2, 105, 150}});
    const struct {
        const char *what;
        float speed;
        int damageOption;
        float tyrewear;
        float wantDamage, wantWear;
    } cases[] = {
        {"forwards", 4.0f, 1, 50.0f, 4.0f * CDAMAGE_WALL, 49.0f},
        {"reversing in bounces the same way", -4.0f, 1, 50.0f, 4.0f * CDAMAGE_WALL, 49.0f},
        {"worn tyres stop at 0", 4.0f, 1, 0.5f, 4.0f * CDAMAGE_WALL, 0.0f},
        {"damage off", 4.0f, 0, 50.0f, 0.0f, 50.0f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TParticle::ClearAll();
        OpDamage = c.damageOption;
        TCar &car = Moving(0, 100.0f, 100.0f, 110.0f, 100.0f, c.speed);
        car.tyrewear = c.tyrewear;
        car.drift = 3.0f;
        car.colour = "ff0000";
        CheckCarCollisions(car);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(car.x, 100.0f);
        EXPECT_EQ(car.y, 100.0f);
        // 1 + |2 x speed| back along the motion, whatever the heading.
        EXPECT_NEAR(car.xvel, -9.0f, 1e-5f);
        // With speed 4 the bounce is 1 + 8 = 9, and the motion was along +x, so all of it lies in
        // xvel. Speed -4 on the same path gives the same -9, which shows that the path and not the
        // sign of the speed sets the direction.
        EXPECT_NEAR(car.yvel, 0.0f, 1e-5f);
        // The bounce lives in xvel and yvel alone; the driving speed is left as it was.
        EXPECT_EQ(car.speed, c.speed);
        EXPECT_FLOAT_EQ(car.damage, c.wantDamage);
        // A hit costs one point of tyre wear, held at 0 when less than one is left (0.5 becomes
        // 0). With damage switched off the tyres are spared too.
        EXPECT_EQ(car.tyrewear, c.wantWear);
        EXPECT_EQ(car.drift, 0.0f);
        EXPECT_EQ(car.lastwallcollision, clock);
        // A burst may hold from two to five particles, so the count is checked as a range, and the
        // lower bound also guards the access to the first entry below.
        ASSERT_GE(TParticle::list.size(), 2u);
        ASSERT_LE(TParticle::list.size(), 5u);
        EXPECT_EQ(TParticle::list[0].x, 105.0f) << "debris starts where the car crossed the wall";
    }
}

TEST_F(Collisions, WallSegmentsJoinConsecutivePointsOfOneWallOnly) {
    // The car moves from (100, 100) to (110, 100).
    using Points = std::vector<std::array<int, 3>>;
    // The debris position tells which wall was struck, and is compared only where a hit is
    // expected. In the case of the unjoined last point, the segment from (300, 150) to (105, 50)
    // passes y = 100 at x = 202.5, beyond the car's reach; only a closing segment at x = 105 would
    // have stopped it.
    const struct {
        const char *what;
        Points walls;
        bool hit;
        float debrisx;
    } cases[] = {
        {"crossing", {{1, 105, 50}, {2, 105, 150}}, true, 105.0f},
        {"ending exactly on the segment", {{1, 110, 50}, {2, 110, 150}}, true, 110.0f},
        {"touching its end point", {{1, 105, 100}, {2, 105, 150}}, true, 105.0f},
        {"along it", {{1, 90, 100}, {2, 130, 100}}, false, 0.0f},
        {"short of it", {{1, 111, 50}, {2, 111, 150}}, false, 0.0f},
        {"a point with id 0 starts a new wall", {{1, 105, 50}, {0, 105, 150}}, false, 0.0f},
        {"the last point is not joined to the first", {{1, 105, 150}, {2, 300, 150}, {3, 105, 50}}, false, 0.0f},
        {"the first crossing in list order, not the nearest",
         {{1, 108, 50}, {2, 108, 150}, {0, 102, 50}, {4, 102, 150}},
         true,
         108.0f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TParticle::ClearAll();
        // Walls outlive ResetCarState and Wall only appends, so without this the wall of an
        // earlier case would stop the car in a later one.
        track->l_wallpoints.clear();
        Wall(c.walls);
        TCar &car = Moving(0, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f);
        CheckCarCollisions(car);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(car.x, c.hit ? 100.0f : 110.0f);
        // A car that hit nothing keeps the 0 it was created with.
        EXPECT_EQ(car.lastwallcollision, c.hit ? clock : 0);
        if (c.hit) {
            ASSERT_FALSE(TParticle::list.empty());
            EXPECT_EQ(TParticle::list[0].x, c.debrisx);
        }
    }
}

// The editor's two clicks for an upright wall at x from y = 50 to 150: with Control they drag
// the points there, without they place new ones.
void ClickWall(TTrack &t, int x, bool control) {
    // The clicks go through the editor's own call and, unlike Wall, nothing here tells the index
    // to forget. The two heights are those of the existing end points, so a drag changes x alone.
    EditPointer pointer;
    pointer.control = control;
    pointer.x = x;
    for (const int y : {50, 150}) {
        pointer.y = y;
        t.PlaceWayPoint(t.l_wallpoints, pointer);
    }
}

TEST_F(Collisions, AWallEditedBetweenTwoTestDrivesIsMetWhereItNowStands) {
    // Every edit here leaves the wall list as long as it was, in the same storage.
    const struct {
        const char *what;
        void (*edit)(TTrack &t);
    } edits[] = {
        {"both points dragged with Control", [](TTrack &t) { ClickWall(t, 135, true); }},
        {"the wall taken back point by point and drawn again",
         [](TTrack &t) {
             // Each call takes one point back, so two are needed to empty the list before the wall
             // is drawn again in the same slots.
             t.DeleteWayPoint(t.l_wallpoints);
             t.DeleteWayPoint(t.l_wallpoints);
             ClickWall(t, 135, false);
         }},
        {"a saved track with the wall elsewhere loaded over it",
         [](TTrack &t) {
             // The saved track goes through the real encoder and decoder, so the wall arrives in
             // the list the way a loaded file would bring it.
             std::unique_ptr<TTrack> saved = TTrack::CreateWithTileSet(nullptr);
             saved->l_wallpoints = {TWayPoint::Create(1, 135, 50), TWayPoint::Create(2, 135, 150)};
             const std::vector<unsigned char> bytes = EncodeTrack(*saved);
             DecodeTrack(t, bytes.data(), bytes.size());
         }},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.what);
        track->l_wallpoints.clear();
        // Clearing keeps the capacity, and room for eight points means that deleting and placing
        // two never moves the storage; the address comparison below depends on it.
        track->l_wallpoints.reserve(8);
        ClickWall(*track, 105, false);
        // The first drive meets the wall at x = 105.
        ResetCarState();
        CheckCarCollisions(Moving(0, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f));
        // AddCar puts its car at the end of the list, so back() is the one just driven. Standing
        // at 100 again means that the wall stopped it, and that the index has now seen the wall at
        // x = 105.
        EXPECT_EQ(TCar::list->back()->x, 100.0f);

        const TWayPointRef *storage = track->l_wallpoints.data();
        e.edit(*track);
        // These two make sure of the premise: neither the length nor the address of the list gives
        // the edit away, so an index that compared only those would still hold the old wall.
        ASSERT_EQ(track->l_wallpoints.size(), 2u);
        ASSERT_EQ(track->l_wallpoints.data(), storage);

        // The second drives through where it was and meets it at x = 135.
        ResetCarState();
        CheckCarCollisions(Moving(0, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f));
        EXPECT_EQ(TCar::list->back()->x, 110.0f) << "through where the wall was";
        ResetCarState();
        // This path from 130 to 140 crosses x = 135, while the drive before it, from 100 to 110,
        // crossed only the old place.
        CheckCarCollisions(Moving(0, 130.0f, 100.0f, 140.0f, 100.0f, 4.0f));
        EXPECT_EQ(TCar::list->back()->x, 130.0f) << "stopped where it is";
    }
}

// Apart from the one field under test, each row is the same drive into the same wall. Damage of
// 100 is what ends a car's session here, so a wreck passes through and is not put back.
TEST_F(Collisions, WallsLetThroughCarsOnThePitRouteOrWhoseSessionIsOver) {
    Wall({{1, 105, 50}, {2, 105, 150}});
    const struct {
        const char *what;
        int pitting;
        float damage;
        bool hit;
    } cases[] = {{"racing", 0, 0.0f, true}, {"pitting", 1, 0.0f, false}, {"wrecked", 0, 100.0f, false}};
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = Moving(0, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f);
        car.pitting = c.pitting;
        car.damage = c.damage;
        CheckCarCollisions(car);
        EXPECT_EQ(car.x, c.hit ? 100.0f : 110.0f) << c.what;
    }
}

TEST_F(Collisions, AComputerCarHittingTheWallTwiceWithinThreeSecondsAimsFourPointsBack) {
    // Sixty points with ids 1 to 60, so that going back past the first can be told from stopping
    // at it. Their positions play no part, since way points are not walls.
    for (int id = 1; id <= 60; ++id)
        track->l_waypoints.push_back(TWayPoint::Create(id, id * 10, 0));
    Wall({{1, 105, 50}, {2, 105, 150}});
    // Going back four from 3 gives -1, which wraps to 59; from 10 it gives 6. The limit is
    // exclusive: 2999 ms after the last hit still counts, 3000 ms does not. A car with controller
    // 1 keeps its target however quickly it hits again.
    const struct {
        int controller, target, sinceLastHit, wantTarget;
    } cases[] = {
        {0, 3, 2999, 59}, // 3 - 4 wraps round the 60 points
        {0, 10, 100, 6},
        {0, 10, 3000, 10},
        {1, 10, 100, 10},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = Moving(c.controller, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f);
        // Ids start at 1 and the list at 0, hence the subtraction.
        car.nextwp = track->l_waypoints[static_cast<size_t>(c.target - 1)];
        car.lastwallcollision = clock - c.sinceLastHit;
        CheckCarCollisions(car);
        ASSERT_TRUE(car.nextwp);
        EXPECT_EQ(car.nextwp->id, c.wantTarget) << c.controller << " " << c.target << " " << c.sinceLastHit;
        // The time of the hit is renewed in every case, also when the target stays, so the three
        // seconds run from the latest hit.
        EXPECT_EQ(car.lastwallcollision, clock);
    }
}

TEST_F(Collisions, CarsTouchBelow27PxBetweenTheirCentresAndArePushedApart) {
    const struct {
        float gap; // between the contact centres, along x
        bool touch;
    } cases[] = {{26.9f, true}, {27.0f, false}, {10.0f, true}, {0.0f, true}};
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = Moving(0, 100.0f, 100.0f, 100.0f, 100.0f, 2.0f);
        // Both cars head the same way, so their contact centres are shifted alike and the gap
        // between the centres equals the difference in x.
        TCar &other = AddCar(0, 100.0f + c.gap, 100.0f);
        other.speed = 3.0f;
        CheckCarCollisions(car);
        SCOPED_TRACE(c.gap);
        if (!c.touch) {
            EXPECT_EQ(car.x, 100.0f);
            EXPECT_EQ(other.x, 100.0f + c.gap);
            EXPECT_EQ(car.xvel, 0.0f);
            continue;
        }
        // Each moves 28 - gap away from the other, so the centres end 56 - gap apart; a
        // coincident pair parts along x, the checking car towards smaller x.
        EXPECT_NEAR(car.x, 100.0f - (28.0f - c.gap), 1e-4f);
        // With a gap of 10 each car moves 18: the checking car to 82, the other to 128, which
        // leaves 46 between them. The two therefore end clear of the 27 px limit.
        EXPECT_NEAR(other.x, 100.0f + c.gap + (28.0f - c.gap), 1e-4f);
        EXPECT_NEAR(other.x - car.x, 56.0f - c.gap, 1e-4f);
        EXPECT_NEAR(car.y, 100.0f, 1e-4f);
        // Each is pushed by the other's speed.
        EXPECT_NEAR(car.xvel, -0.25f * 3.0f, 1e-5f);
        // The speeds are crossed over: the car with speed 2 receives 0.75 from the other's 3, and
        // the other receives 0.5.
        EXPECT_NEAR(other.xvel, 0.25f * 2.0f, 1e-5f);
        // Only the car whose check this is pays a point of wear for the contact.
        EXPECT_EQ(car.tyrewear, 99.0f);
        EXPECT_EQ(other.tyrewear, 100.0f);
        EXPECT_GE(TParticle::list.size(), 4u) << "a burst from each car";
    }
}

// The remote car keeps its place and gets no push, so the local car alone makes the room: it moves
// back 18, from 100 to 82, and ends 28 px away, just outside the contact distance.
TEST_F(Collisions, ARemotePlayersCarStandsFirmAndTheLocalCarGivesWay) {
    TCar &car = Moving(0, 100.0f, 100.0f, 100.0f, 100.0f, 2.0f);
    TCar &remote = AddCar(2, 110.0f, 100.0f);
    CheckCarCollisions(car);
    EXPECT_EQ(remote.x, 110.0f);
    EXPECT_EQ(remote.xvel, 0.0f);
    EXPECT_NEAR(remote.x - car.x, 28.0f, 1e-4f);
}

TEST_F(Collisions, ContactDamageFollowsTheDifficultyOfflineAndOnlyTheCheckingCarOnline) {
    // The checking car reverses at -2, which shows that sizes of speeds are added and not signed
    // values: 2 + 3 = 5, not 1. Online the checking car takes half of its own speed times the
    // factor and the other car is left untouched.
    const struct {
        int difficulty, net, damage;
        float want, wantOther;
    } cases[] = {
        // Speeds 2 and 3: (|2| + |3|) x k x damage_cars for each car offline.
        {1, 0, 1, 5.0f * 0.1f * CDAMAGE_CARS, 5.0f * 0.1f * CDAMAGE_CARS},
        {2, 0, 1, 5.0f * 0.2f * CDAMAGE_CARS, 5.0f * 0.2f * CDAMAGE_CARS},
        {3, 0, 1, 5.0f * 0.3f * CDAMAGE_CARS, 5.0f * 0.3f * CDAMAGE_CARS},
        {4, 0, 1, 5.0f * 0.4f * CDAMAGE_CARS, 5.0f * 0.4f * CDAMAGE_CARS},
        {7, 0, 1, 0.0f, 0.0f}, // a stored 7 or 0 has no factor: the contact adds no damage
        {0, 0, 1, 0.0f, 0.0f},
        {2, 5, 1, 2.0f * 0.5f * CDAMAGE_CARS, 0.0f},
        {4, 0, 0, 0.0f, 0.0f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        OpDifficulty = c.difficulty;
        OpDamage = c.damage;
        netstatus = c.net;
        TCar &car = Moving(0, 100.0f, 100.0f, 100.0f, 100.0f, -2.0f);
        TCar &other = AddCar(0, 120.0f, 100.0f);
        other.speed = 3.0f;
        CheckCarCollisions(car);
        EXPECT_FLOAT_EQ(car.damage, c.want) << c.difficulty << " " << c.net << " " << c.damage;
        EXPECT_FLOAT_EQ(other.damage, c.wantOther) << c.difficulty << " " << c.net << " " << c.damage;
    }
}

TEST_F(Collisions, WhoTakesPartInContacts) {
    const struct {
        const char *what;
        int pitting, pitstop, nocollision;
        float fuel, damage;
        int otherPitting, otherPitstop;
        float otherDamage;
        int net, quali, collisionsBox;
        // A contact is all or nothing here: in each row both cars move or neither does. One
        // excluded partner is enough to cancel it, and online it takes both a race that is not
        // qualifying and collisions switched on.
        bool carMoves, otherMoves;
    } cases[] = {
        {"both racing", 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1, true, true},
        {"checking car on the pit route", 1, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1, false, false},
        {"checking car without fuel", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, false, false},
        {"checking car on the no-contact tile", 0, 0, 1, 50, 0, 0, 0, 0, 0, 0, 1, false, false},
        {"other car on the pit route", 0, 0, 0, 50, 0, 1, 0, 0, 0, 0, 1, false, false},
        {"other car in its bay", 0, 0, 0, 50, 0, 0, 5, 0, 0, 0, 1, false, false},
        {"other car wrecked", 0, 0, 0, 50, 0, 0, 0, 100, 0, 0, 1, false, false},
        {"online with contacts on", 0, 0, 0, 50, 0, 0, 0, 0, 5, 0, 1, true, true},
        {"online qualifying", 0, 0, 0, 50, 0, 0, 0, 0, 5, 1, 1, false, false},
        {"online with contacts off", 0, 0, 0, 50, 0, 0, 0, 0, 5, 0, 0, false, false},
    };
    for (const auto &c : cases) {
        ResetCarState();
        netstatus = c.net;
        GetCarHooks().onlineQualifying = [&c] { return c.quali; };
        GetCarHooks().onlineCollisions = [&c] { return c.collisionsBox; };
        TCar &car = Moving(0, 100.0f, 100.0f, 100.0f, 100.0f, 2.0f);
        car.pitting = c.pitting;
        car.pitstop = c.pitstop;
        car.nocollision = c.nocollision;
        car.fuel = c.fuel;
        car.damage = c.damage;
        TCar &other = AddCar(0, 110.0f, 100.0f);
        other.pitting = c.otherPitting;
        other.pitstop = c.otherPitstop;
        other.damage = c.otherDamage;
        CheckCarCollisions(car);
        // The cars share their y, so a contact shows as a change in x alone.
        EXPECT_EQ(car.x != 100.0f, c.carMoves) << c.what;
        EXPECT_EQ(other.x != 110.0f, c.otherMoves) << c.what;
    }
}

// After the first push has moved the checking car to x = 82, the car below is still about 20.6 px
// away, under the limit of 27, so the first contact does not save it from the second.
TEST_F(Collisions, OneCheckTouchesEveryCarInReachInListOrder) {
    TCar &car = Moving(0, 100.0f, 100.0f, 100.0f, 100.0f, 2.0f);
    TCar &ahead = AddCar(0, 110.0f, 100.0f);
    TCar &below = AddCar(0, 100.0f, 110.0f);
    TCar &far = AddCar(0, 400.0f, 100.0f);
    CheckCarCollisions(car);
    EXPECT_GT(ahead.x, 110.0f);
    EXPECT_GT(below.y, 110.0f);
    EXPECT_EQ(far.x, 400.0f);
    EXPECT_EQ(car.tyrewear, 98.0f) << "one point of wear per contact";
}

TEST_F(Collisions, ThePlayersOwnDamageCostsThePitCrewOncePerCheckAndTheWreckIsAnnouncedOnce) {
    Wall({{1, 105, 50}, {2, 105, 150}});
    // A wall hit adds |speed| x damage_wall (2): the speeds below take the car to the damage.
    const struct {
        // Quarters are 25, 50, 75 and 100, and landing on one counts as crossing it. From 20 to 55
        // passes two of them in one hit, yet the crew is told once.
        const char *what;
        float from, to;
        int quick;
        const char *sports;
        int wantRelationships;
        bool wantMessage;
    } cases[] = {
        {"20 to 55 crosses two quarters", 20.0f, 55.0f, 0, "", 1, false},
        {"24 to 24.9 crosses none", 24.0f, 24.9f, 0, "", 0, false},
        {"exactly onto 25", 24.0f, 25.0f, 0, "", 1, false},
        {"99 to 100 wrecks the car", 99.0f, 100.0f, 0, "", 1, true},
        {"a quick race only shows the wreck", 99.0f, 100.0f, 1, "", 0, true},
        {"a sports car only shows the wreck", 99.0f, 100.0f, 0, "Roadster", 0, true},
    };
    for (const auto &c : cases) {
        ResetCarState();
        relationships.clear();
        messages.clear();
        gQuickRace = c.quick;
        // The speed is worked back from the damage wanted: from 20 to 55 is 35 points, which at 2
        // per unit of speed needs 17.5.
        TCar &car = Moving(1, 100.0f, 100.0f, 110.0f, 100.0f, (c.to - c.from) / CDAMAGE_WALL);
        car.damage = c.from;
        car.sportsname = c.sports;
        VoicesOf(car).crash = audio::AllocChannel();
        CheckCarCollisions(car);
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(car.damage, c.to);
        ASSERT_EQ(relationships.size(), static_cast<size_t>(c.wantRelationships));
        for (const Relationship &r : relationships) {
            EXPECT_EQ(r.id, 2);
            EXPECT_EQ(r.change, -2.5f);
            EXPECT_EQ(r.save, 0);
        }
        EXPECT_EQ(messages,
                  c.wantMessage ? std::vector<std::string>{"Damage 100% for 5000"} : std::vector<std::string>{});
        // A second hit at 100: the session is over, nothing more is shown.
        car.oldx = 100.0f;
        // The first hit put the car back to x = 100, so it is sent across the wall again by hand.
        car.x = 110.0f;
        CheckCarCollisions(car);
        EXPECT_EQ(messages.size(), c.wantMessage ? 1u : 0u);
    }
}

// Speed 10 adds 20 to the 95, which would be 115; online the player's car is held at 99, short of
// the 100 that counts as wrecked, so no message is due.
TEST_F(Collisions, OnlineThePlayersCarStopsAt99AndIsNeverAnnouncedWrecked) {
    Wall({{1, 105, 50}, {2, 105, 150}});
    netstatus = 5;
    TCar &car = Moving(1, 100.0f, 100.0f, 110.0f, 100.0f, 10.0f);
    car.damage = 95.0f;
    CheckCarCollisions(car);
    EXPECT_EQ(car.damage, 99.0f);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Collisions, CrashSoundsPlayOnThePlayersOwnChannelOrFadeWithDistanceOnTheSharedOne) {
    // Five seconds of silence are long enough for the sound to be still playing when the channel
    // is asked.
    snd_Crash_Wall = audio::CreateSound(std::vector<short>(44100 * 5), 1, 44100);
    chn_CrashFX = audio::AllocChannel();
    OpVolumeFX = 0.8f;
    // The point with id 0 starts a second wall at x = 1005, so each car has one of its own to hit.
    Wall({{1, 105, 50}, {2, 105, 150}, {0, 1005, 50}, {4, 1005, 150}});
    TCar &player = Moving(1, 100.0f, 100.0f, 110.0f, 100.0f, 4.0f);
    VoicesOf(player).crash = audio::AllocChannel();
    TCar &far = Moving(0, 1000.0f, 100.0f, 1010.0f, 100.0f, 4.0f);
    CheckCarCollisions(player);
    EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(player).crash));
    EXPECT_FLOAT_EQ(audio::ChannelVolume(VoicesOf(player).crash), 0.8f);
    // The player's crash must leave the shared channel idle, or the check after the far car's hit
    // would prove nothing.
    EXPECT_FALSE(audio::ChannelPlaying(chn_CrashFX));
    // 900 px from the player: 200 / 900 of the effects volume.
    CheckCarCollisions(far);
    EXPECT_TRUE(audio::ChannelPlaying(chn_CrashFX));
    // That is about 0.178. The distance is measured with the far car already back at x = 1000;
    // from 1010 it would be 910 px and the volume would fall outside the tolerance.
    EXPECT_NEAR(audio::ChannelVolume(chn_CrashFX), 200.0f / 900.0f * 0.8f, 1e-5f);
    // These two are globals that outlive the test, so they are let go before TearDown shuts the
    // audio down.
    snd_Crash_Wall.reset();
    chn_CrashFX.reset();
}

} // namespace
