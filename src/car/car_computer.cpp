// The computer driver: pit decisions and the pit lane, the racing-line target, random spells,
// steering, throttle, brake and the speed limit by difficulty; and the autopilot that steers
// the player's car into its bay.
#include <cmath>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "car/car_physics.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "platform/log.h"
#include "platform/random.h"
#include "track/track.h"

namespace {

float DistanceTo(const TCar &car, const TWayPoint &point) {
    return GetDistance(car.x, car.y, static_cast<float>(point.x), static_cast<float>(point.y));
}

int DriverId(const TCar &car) {
    return car.mydriver ? car.mydriver->id : 0;
}

// How many cars from the front of the list stand at the place of their list position, as the
// sort after every step numbers them: the car at such a place is found without a search. Found
// once for the list during the cars' turns; a place is numbered anew only after a sort.
struct NumberedSeen {
    bool turns = false;
    bool known = false;
    unsigned sortcount = 0;
    const TCarRef *data = nullptr;
    size_t size = 0;
    size_t numbered = 0;
};
NumberedSeen gNumbered;

size_t NumberedFromFront(const std::vector<TCarRef> &list) {
    NumberedSeen &seen = gNumbered;
    if (!seen.known || seen.sortcount != TCar::sortcount || seen.data != list.data() || seen.size != list.size()) {
        size_t n = 0;
        while (n < list.size() && list[n] && list[n]->position == static_cast<int>(n) + 1)
            ++n;
        seen = {true, true, TCar::sortcount, list.data(), list.size(), n};
    }
    return seen.numbered;
}

const TCar *CarAtPosition(int position) {
    if (!TCar::list)
        return nullptr;
    if (gNumbered.turns && position >= 1 && static_cast<size_t>(position) <= NumberedFromFront(*TCar::list))
        return (*TCar::list)[static_cast<size_t>(position) - 1].get();
    for (const TCarRef &car : *TCar::list)
        if (car->position == position)
            return car.get();
    return nullptr;
}

// This driver has at least six points more than the driver just ahead on the road, who is not
// the player.
bool AheadOnPoints(const TCar &car) {
    if (car.position <= 1 || !car.mydriver)
        return false;
    const TCar *ahead = CarAtPosition(car.position - 1);
    if (!ahead || !ahead->mydriver || ahead->mydriver->id == gMyDriverId)
        return false;
    return ahead->mydriver->seasonpts < car.mydriver->seasonpts - 5;
}

int DecidePit(TCar &car, int &lapsleft) {
    int pitwish = 0;
    lapsleft = (track ? track->totallaps : 0) - car.lapscomplete;
    if (car.mydriver && car.mydriver->iwaslapped > 0) {
        lapsleft = 0;
        pitwish = 1;
    }
    CarHooks &hooks = GetCarHooks();
    const float wetness = hooks.wetness();
    const int raining = hooks.raining();
    if ((car.tyretype == 0 || car.tyretype == 1) && raining != 0 && wetness > 0.2f && lapsleft > 1)
        pitwish = 1;
    if (car.tyretype == 2 && raining == 0 && wetness < 0.8f && lapsleft > 1)
        pitwish = 1;
    if ((car.tyrewear < 25.0f && lapsleft > 2) || (car.tyrewear < 20.0f && lapsleft > 1))
        pitwish = 1;
    if ((car.damage > 40.0f && lapsleft > 4) || (car.damage > 60.0f && lapsleft > 2) ||
        (car.damage > 80.0f && lapsleft > 1))
        pitwish = 1;
    if (car.fuelconsumption > 0.0f && car.fuel < 1.5 * car.fuelconsumption)
        pitwish = 1;
    return pitwish;
}

void EnterPitLane(TCar &car, int pitwish, int lapsleft) {
    // A wish with only one lap to go is not worth the stop; a finished or lapped car always
    // comes in.
    if (car.pitting != 0 || !((pitwish == 1 && lapsleft > 1) || lapsleft <= 0))
        return;
    const TWayPointRef entry = track->GetWayPoint(1, track->l_pitwaypoints);
    if (entry && DistanceTo(car, *entry) < 120.0f) {
        car.pitting = 1;
        car.nextwp = entry;
    }
}

void FollowPitLane(TCar &car) {
    if (car.pitting == 0 || !car.nextwp)
        return;
    if (!(DistanceTo(car, *car.nextwp) < 100.0f))
        return;
    car.nextwp = track->GetWayPoint(car.nextwp->id + 1, track->l_pitwaypoints);
    if (car.nextwp && car.nextwp->id == 1) {
        car.nextwp = track->GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), track->l_waypoints);
        car.pitting = 0;
    }
}

void SteerOnRoad(TCar &car, int road, float rate) {
    const double gs = kGameSpeed;
    auto turn = [&](double amount, int side) {
        car.steer = static_cast<float>(car.steer + amount * rate * gs);
        car.steering = side;
    };
    if (road == 1)
        turn(-1.7, -1);
    else if (road == 2)
        turn(1.7, 1);
    else if (road == 0) {
        if (car.dir2wp >= 0.0f)
            turn(1.0, 1);
        else
            turn(-1.0, -1);
    }
    if (car.dir2wp < -2.0f * rate)
        turn(-1.6, -1);
    if (car.dir2wp > 2.0f * rate)
        turn(1.6, 1);
}

// heading: HeadingOf the car's direction, worked out once for the step's two angle measures.
void Throttle(TCar &car, int road, const TMyVector &heading) {
    car.gassing = road == 0 ? 0 : 1;
    if (car.pitting != 0 || !(car.speed > 1.0f))
        return;
    if (std::fabs(car.dir2wp) > 30.0f)
        car.gassing = 0;
    // The bend after the next point only slows a fast car: a slow one need not measure it.
    const bool fast = car.speed > 0.5 * car.topspeed || car.speed > 0.6 * car.topspeed;
    if (!fast)
        return;
    const TWayPointRef after = track->GetWayPoint(car.nextwp->id + 1, track->l_waypoints);
    if (!after)
        return;
    const float dir2afterwp = GetDiffFromHeading(
        heading, GetDirection(car.x, car.y, static_cast<float>(after->x), static_cast<float>(after->y)), 1);
    if (dir2afterwp > 40.0f && car.speed > 0.5 * car.topspeed)
        car.gassing = 0;
    if (dir2afterwp > 50.0f && car.speed > 0.6 * car.topspeed)
        car.gassing = -1;
}

void LimitSpeed(TCar &car, int pitwish, int now) {
    CarHooks &hooks = GetCarHooks();
    const float wetness = hooks.wetness();
    const int lines = track ? static_cast<int>(track->l_waylines.size()) : 0;
    if (car.tyretype != 2 && wetness > 0.0f)
        car.dir2wp = static_cast<float>(car.dir2wp * (1.0 + wetness) * 2.0);
    else if (pitwish == 1 && car.lastwayline > lines - 2)
        car.dir2wp = static_cast<float>(car.dir2wp * 3.0);
    const double a = std::fabs(static_cast<double>(car.dir2wp));
    // Nearly on line, or in a spell, the car goes flat out whatever its difficulty would say.
    if (a < 5.0 || now < car.randomoffspell + 2500) {
        car.limitspeed = 1.0f;
        if (hooks.raceIsOver(car) != 0)
            car.limitspeed = 0.985f;
        return;
    }
    const TCar *human = HumanCarOfList();
    const bool playerLeads = human && human->position == 1;
    const bool playerTrails = human && human->position >= 15;
    auto set = [&](double value) { car.limitspeed = static_cast<float>(value); };
    switch (CurrentCarOptions().difficulty) {
    case 1:
        set(0.985 - a / CCOMSPEED_EASY);
        if (playerLeads)
            set(0.9925 - a / CCOMSPEED_HARD);
        if (playerTrails)
            set(0.98 - a / CCOMSPEED_EASY);
        break;
    case 2:
        set(0.9925 - a / CCOMSPEED_NORMAL);
        if (playerLeads)
            set(0.9975 - a / CCOMSPEED_HARD);
        if (playerTrails)
            set(0.99 - a / CCOMSPEED_EASY);
        if (AheadOnPoints(car))
            set(1.0 - a / CCOMSPEED_HARD);
        break;
    case 3:
        set(1.0 - a / CCOMSPEED_HARD);
        if (AheadOnPoints(car))
            set(1.0 - a / (CCOMSPEED_HARD * 1.5));
        break;
    case 4:
        set(1.0);
        break;
    default:
        break;
    }
    if (car.limitspeed > 1.0f)
        car.limitspeed = 1.0f;
    if (car.limitspeed < 0.5f)
        car.limitspeed = 0.5f;
    if (hooks.raceIsOver(car) != 0)
        car.limitspeed = 0.985f;
}

// The answer of HumanCarOfList during the cars' turns, and the list it was found in.
struct HumanCarSeen {
    bool turns = false;
    bool known = false;
    unsigned sortcount = 0;
    const TCarRef *data = nullptr;
    size_t size = 0;
    const TCar *car = nullptr;
};
HumanCarSeen gHumanCar;

const TCar *FindHumanCar() {
    // One walk: in a race of computer cars alone nobody answers to the first question.
    const TCar *playersDriver = nullptr;
    for (const TCarRef &car : *TCar::list) {
        if (car->controller == 1)
            return car.get();
        if (!playersDriver && DriverId(*car) == 1)
            playersDriver = car.get();
    }
    return playersDriver ? playersDriver : TCar::list->front().get();
}

} // namespace

const TCar *HumanCarOfList() {
    if (!TCar::list || TCar::list->empty())
        return nullptr;
    HumanCarSeen &seen = gHumanCar;
    if (!seen.turns)
        return FindHumanCar();
    if (!seen.known || seen.sortcount != TCar::sortcount || seen.data != TCar::list->data() ||
        seen.size != TCar::list->size()) {
        seen.car = FindHumanCar();
        seen.known = true;
        seen.sortcount = TCar::sortcount;
        seen.data = TCar::list->data();
        seen.size = TCar::list->size();
    }
    return seen.car;
}

void BeginCarTurns() {
    gHumanCar.turns = true;
    gHumanCar.known = false;
    gNumbered.turns = true;
    gNumbered.known = false;
}

void EndCarTurns() {
    gHumanCar.turns = false;
    gNumbered.turns = false;
}

void DriveByComputer(TCar &car, int road, float rate) {
    car.gassing = 0;
    car.steering = 0;
    if (!track)
        return;
    if (!car.nextwp)
        car.nextwp = track->GetWayPoint(1, track->l_waypoints);
    CarHooks &hooks = GetCarHooks();
    const int now = hooks.gameClock();

    int lapsleft = 0;
    const int pitwish = DecidePit(car, lapsleft);
    EnterPitLane(car, pitwish, lapsleft);
    // A car that drove the pit lane in this step, also the one that just left it for the racing
    // point nearest to it, aims at that point before moving on along the line.
    const bool inPitLane = car.pitting != 0;
    FollowPitLane(car);

    if (!inPitLane && car.nextwp && DistanceTo(car, *car.nextwp) < 150.0f)
        car.nextwp = track->GetWayPoint(car.nextwp->id + 1, track->l_waypoints);
    if (car.nextwp) {
        float targetx = static_cast<float>(car.nextwp->x);
        float targety = static_cast<float>(car.nextwp->y);
        if (car.pitting != 0)
            hooks.findPitBay(car, targetx, targety, 0);
        // A driver without an id never has a spell: the clock test would divide by it.
        const int id = DriverId(car);
        if (id > 0 && now % id == 1 && sys::Rand(1, static_cast<int>(750.0 * car.mydriver->skill)) == 1) {
            car.randomoffspell = now;
            sys::LogLine("Random spell:" + car.mydriver->name);
        }
        if (car.pitting != 0)
            car.randomoffspell = 0;
        if (now < car.randomoffspell + 2500)
            rate = static_cast<float>(rate * 0.35);
        if (!car.lookahead.For(car.direction)) {
            const TMyVector u = HeadingOf(car.direction);
            car.lookahead.Keep(car.direction, u.X, u.Y);
        }
        const TMyVector heading = TMyVector::Create(car.lookahead.cos, car.lookahead.sin, 0.0);
        car.dir2wp = GetDiffFromHeading(heading, GetDirection(car.x, car.y, targetx, targety), 0);
        SteerOnRoad(car, road, rate);
        Throttle(car, road, heading);
        LimitSpeed(car, pitwish, now);
    }
    // Slow in the pit lane's first stretch.
    if (car.pitting != 0 && car.nextwp && car.nextwp->id < 3 && car.limitspeed > 0.985f)
        car.limitspeed = 0.985f;
}

void PitAutopilot(TCar &car) {
    const double gs = kGameSpeed;
    car.gassing = 0;
    float bayx = car.x;
    float bayy = car.y;
    GetCarHooks().findPitBay(car, bayx, bayy, 0);
    car.dir2wp = GetDiffBetweenTwoAngles(car.direction, GetDirection(car.x, car.y, bayx, bayy), 0);
    if (car.dir2wp < -0.1f)
        car.steer = static_cast<float>(car.steer - 2.0 * gs);
    if (car.dir2wp > 0.1f)
        car.steer = static_cast<float>(car.steer + 2.0 * gs);
    car.x = static_cast<float>(car.x + (bayx - car.x) * 0.05 * gs);
    car.y = static_cast<float>(car.y + (bayy - car.y) * 0.05 * gs);
}
