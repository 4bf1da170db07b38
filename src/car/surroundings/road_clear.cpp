#include "car/surroundings/road_clear.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/surroundings/nearby_cars.h"
#include "track/track.h"

namespace {

double Radians(float degrees) {
    return static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

// How far from the car's centre the circle reaches; radius receives the circle's own.
float Reach(const TCollCircle &circle, float speed, bool online, float &reach, float &radius) {
    reach = 24.0f + circle.distance * speed;
    radius = 16.0f + circle.size * speed;
    if (online)
        radius *= 1.5f;
    return std::fabs(reach) + std::max(radius, 0.0f) + 2.0f;
}

// Sets the circle's centre and radius for a car at (x, y); returns how far from the car's
// centre a point inside it can lie at most, allowing for the centre cut to whole pixels.
float Place(TCollCircle &circle, float x, float y, float speed, float direction, bool online) {
    float reach = 0.0f;
    const float most = Reach(circle, speed, online, reach, circle.mysize);
    const float angle = direction + circle.angle;
    if (!circle.heading.For(angle))
        circle.heading.Keep(angle, std::cos(Radians(angle)), std::sin(Radians(angle)));
    circle.myx = static_cast<int>(x + circle.heading.cos * reach);
    circle.myy = static_cast<int>(y + circle.heading.sin * reach);
    return most;
}

int Test(TCollCircle &circle, float ox, float oy) {
    const double dx = static_cast<double>(ox) - circle.myx;
    const double dy = static_cast<double>(oy) - circle.myy;
    circle.mystate = circle.mysize > 0.0f && std::sqrt(dx * dx + dy * dy) < circle.mysize ? 1 : 0;
    return circle.mystate;
}

// A circle of the car under test, tested against each other car (a car out of its reach is a
// miss at once). Where it stands depends only on that car. When the circles are drawn, each is
// placed at its first test and shows the outcome of its last, as the drawing expects; otherwise
// only a car within its reach needs it placed, and nothing else is kept.
class Circle {
public:
    Circle(TCollCircle &circle, const TCar &car, float speed, bool online, bool shown)
        : circle_(circle), car_(car), speed_(speed), online_(online), shown_(shown) {
        float reach = 0.0f;
        float radius = 0.0f;
        const double most = Reach(circle, speed, online, reach, radius);
        reach2_ = most * most;
    }

    // squared: the other car's squared distance from the car under test.
    bool Hits(float ox, float oy, double squared) {
        if (shown_)
            Place();
        if (squared >= reach2_) {
            if (shown_)
                circle_.mystate = 0;
            return false;
        }
        Place();
        return Test(circle_, ox, oy) != 0;
    }
    // A car beyond every circle's reach.
    void Misses() {
        if (shown_) {
            Place();
            circle_.mystate = 0;
        }
    }
    double Reach2() const { return reach2_; }

private:
    void Place() {
        if (!placed_) {
            ::Place(circle_, car_.x, car_.y, speed_, car_.direction, online_);
            placed_ = true;
        }
    }

    TCollCircle &circle_;
    const TCar &car_;
    float speed_;
    bool online_;
    bool shown_;
    bool placed_ = false;
    double reach2_ = 0.0;
};

} // namespace

int PlaceCollCircle(TCollCircle &circle, float x, float y, float ox, float oy, float speed, float direction,
                    bool online) {
    Place(circle, x, y, speed, direction, online);
    return Test(circle, ox, oy);
}

int CheckRoadClear(TCar &car, bool online, bool shown) {
    // Where cars pass through each other none waits for another: two that came to rest on one
    // spot (both finished there, or started from the one slot an online qualifying shares) would
    // each wait for the other for ever.
    if (car.pitting != 0 || !CarsMeet())
        return kRoadClear;
    // A car made without circles (replay playback) sees nobody.
    if (!car.coll_fleft || !car.coll_fright || !car.coll_left || !car.coll_right || !car.coll_rleft ||
        !car.coll_rright || !TCar::list)
        return kRoadClear;
    bool left = true;
    bool right = true;
    const bool racing = track && track->racestatus == CRACE_RUNNING;
    const int totallaps = track ? track->totallaps : 0;
    Circle frontLeft(*car.coll_fleft, car, car.speed, online, shown);
    Circle frontRight(*car.coll_fright, car, car.speed, online, shown);
    Circle sideLeft(*car.coll_left, car, 1.0f, online, shown);
    Circle sideRight(*car.coll_right, car, 1.0f, online, shown);
    Circle rearLeft(*car.coll_rleft, car, car.speed, online, shown);
    Circle rearRight(*car.coll_rright, car, car.speed, online, shown);
    // The reach of the farthest circle; a reach that is no number leaves every car to be tested.
    double farthest = 0.0;
    for (const Circle *circle : {&frontLeft, &frontRight, &sideLeft, &sideRight, &rearLeft, &rearRight})
        farthest = std::isnan(circle->Reach2()) ? std::numeric_limits<double>::infinity()
                                                : std::max(farthest, circle->Reach2());
    // Read once: placing a circle stores floats, which the compiler must assume could be the
    // car's own, and the loops below run for every pair of cars in every step.
    const double carx = car.x;
    const double cary = car.y;
    const auto squaredDistance = [carx, cary](const TCar &other) {
        const double dx = static_cast<double>(other.x) - carx;
        const double dy = static_cast<double>(other.y) - cary;
        return dx * dx + dy * dy;
    };
    // What one other car does to the answer; a car beyond every circle misses each tested
    // circle without a test each.
    const auto consider = [&](const TCar &other, double squared) {
        if (!(other.fuel > 0.0f) || !(other.damage < 100.0f))
            return;
        // Whether the rear circles look at this car; asked only of cars within some reach, as
        // most are not.
        const auto rearLooks = [&] {
            const bool ahead = other.position < car.position;
            const bool stillRacing = car.lapscomplete >= totallaps && other.lapscomplete < totallaps;
            return racing && (ahead || stillRacing);
        };
        if (squared >= farthest) {
            const bool rear = rearLooks();
            frontLeft.Misses();
            frontRight.Misses();
            sideLeft.Misses();
            sideRight.Misses();
            if (rear) {
                rearLeft.Misses();
                rearRight.Misses();
            }
            return;
        }
        const float ox = other.x;
        const float oy = other.y;
        if (frontLeft.Hits(ox, oy, squared))
            left = false;
        if (frontRight.Hits(ox, oy, squared))
            right = false;
        if (sideLeft.Hits(ox, oy, squared))
            left = false;
        if (sideRight.Hits(ox, oy, squared))
            right = false;
        if (rearLooks()) {
            if (rearLeft.Hits(ox, oy, squared))
                left = false;
            else if (rearRight.Hits(ox, oy, squared))
                right = false;
        }
    };
    if (shown) {
        for (const TCarRef &ref : *TCar::list)
            if (ref && ref.get() != &car)
                consider(*ref, squaredDistance(*ref));
    } else {
        // Most cars are beyond every circle, and unseen circles have nothing to show for it:
        // only the cars near enough are asked about, in the list's order as before.
        const auto near = [&](const TCar *other) {
            if (!other || other == &car)
                return;
            const double squared = squaredDistance(*other);
            if (!(squared >= farthest))
                consider(*other, squared);
        };
        const std::vector<TCarRef> &cars = *TCar::list;
        if (const std::vector<uint32_t> *found = TheNearbyCars().Near(car, carx, cary, std::sqrt(farthest) + 1.0)) {
            for (const uint32_t i : *found)
                near(cars[i].get());
        } else {
            for (const TCarRef &ref : cars)
                near(ref.get());
        }
    }
    if (left && right)
        return kRoadClear;
    if (left)
        return kRoadLeftClear;
    if (right)
        return kRoadRightClear;
    return kRoadBlocked;
}
