#include "car/surroundings/road_clear.h"

#include <cmath>
#include <numbers>

#include "car/car.h"
#include "track/track.h"

namespace {

double Radians(float degrees) {
    return static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

} // namespace

int PlaceCollCircle(TCollCircle &circle, float x, float y, float ox, float oy, float speed, float direction,
                    bool online) {
    const float reach = 24.0f + circle.distance * speed;
    circle.mysize = 16.0f + circle.size * speed;
    if (online)
        circle.mysize *= 1.5f;
    const double heading = Radians(direction + circle.angle);
    circle.myx = static_cast<int>(x + std::cos(heading) * reach);
    circle.myy = static_cast<int>(y + std::sin(heading) * reach);
    const double dx = static_cast<double>(ox) - circle.myx;
    const double dy = static_cast<double>(oy) - circle.myy;
    circle.mystate = circle.mysize > 0.0f && std::sqrt(dx * dx + dy * dy) < circle.mysize ? 1 : 0;
    return circle.mystate;
}

int CheckRoadClear(TCar &car, bool online) {
    if (car.pitting != 0)
        return kRoadClear;
    // A car made without circles (replay playback) sees nobody.
    if (!car.coll_fleft || !car.coll_fright || !car.coll_left || !car.coll_right || !car.coll_rleft ||
        !car.coll_rright || !TCar::list)
        return kRoadClear;
    bool left = true;
    bool right = true;
    const bool racing = track && track->racestatus == CRACE_RUNNING;
    const int totallaps = track ? track->totallaps : 0;
    for (const TCarRef &other : *TCar::list) {
        if (!other || other.get() == &car || !(other->fuel > 0.0f) || !(other->damage < 100.0f))
            continue;
        const float ox = other->x;
        const float oy = other->y;
        auto hits = [&](TCollCircle &circle, float speed) {
            return PlaceCollCircle(circle, car.x, car.y, ox, oy, speed, car.direction, online) != 0;
        };
        if (hits(*car.coll_fleft, car.speed))
            left = false;
        if (hits(*car.coll_fright, car.speed))
            right = false;
        if (hits(*car.coll_left, 1.0f))
            left = false;
        if (hits(*car.coll_right, 1.0f))
            right = false;
        const bool ahead = other->position < car.position;
        const bool stillRacing = car.lapscomplete >= totallaps && other->lapscomplete < totallaps;
        if (racing && (ahead || stillRacing)) {
            if (hits(*car.coll_rleft, car.speed))
                left = false;
            else if (hits(*car.coll_rright, car.speed))
                right = false;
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
