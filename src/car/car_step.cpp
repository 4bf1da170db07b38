#include <cmath>
#include <utility>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_physics.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/row_sort.h"
#include "config/geometry.h"
#include "track/track.h"

namespace {

// The cars of the step as the list stood when it began: a re-sort of the list in the middle of
// the step (a finish) neither skips nor repeats a car. Kept between steps so that a step
// allocates nothing once the first has sized it.
std::vector<TCarRef> &StepCars() {
    static std::vector<TCarRef> cars = [] {
        std::vector<TCarRef> v;
        v.reserve(32);
        return v;
    }();
    return cars;
}

// Tyre grip on the turn rate: it falls off below 20 % wear; soft tyres keep a little more bite.
double Grip(float wear, int tyretype) {
    if (wear <= 20.0f)
        return 0.75 + wear * 0.0075;
    if (tyretype == 0)
        return 0.9 + (wear - 7.5) / 800.0;
    return 0.9 + (wear - 20.0) / 800.0;
}

uint64_t gCarSteps = 0;
// Between the step's first and last turn.
bool gTakingTurns = false;

} // namespace

uint64_t CarStepCount() {
    return gCarSteps;
}

const std::vector<TCarRef> &CarsTakingTurns() {
    static const std::vector<TCarRef> none;
    return gTakingTurns ? StepCars() : none;
}

int TCar::UpdateAll() {
    ++gCarSteps;
    CarHooks &hooks = GetCarHooks();
    std::vector<TCarRef> &cars = StepCars();
    cars.clear();
    if (list)
        cars.insert(cars.end(), list->begin(), list->end());
    for (const TCarRef &car : cars) {
        car->oldx = car->x;
        car->oldy = car->y;
        car->olddirection = car->direction;
    }
    hooks.updateNetwork();
    const bool lowDetail = hooks.lowDetail() != 0;
    BeginCarTurns();
    gTakingTurns = true;
    for (const TCarRef &car : cars) {
        if (car->controller == 1)
            car->controls = hooks.playerControls();
        car->Update();
        car->UpdateInfoAlpha();
        hooks.updateTerrain(*car);
        if (car->controller != 2)
            hooks.checkCollisions(*car);
        hooks.checkWayLines(*car);
        if (!lowDetail) {
            hooks.updateParticles(*car);
            hooks.updateBlur(*car);
        }
    }
    gTakingTurns = false;
    EndCarTurns();
    // Drop the references so a list emptied after the step really lets its cars go.
    cars.clear();
    UpdatePositionsAll();
    return 0;
}

int TCar::UpdatePositionsAll() {
    sortby = track && track->racestatus == CRACE_QUALIFYING ? 5 : 4;
    if (!list)
        return 0;
    std::vector<TCarRef> &cars = *list;
    CarHooks &hooks = GetCarHooks();
    ++sortcount;
    // The race order looks at the second car alone in some steps, so which car is compared with
    // which matters: only the list's own merge sort gives the order the rules define. Its
    // working list is kept from step to step.
    // After most steps no car has passed another, and the race rules can tell so from each
    // car's keys at less than the sort's cost.
    static std::vector<TCarRef> merged;
    if (!hooks.inOrder(cars))
        MergeSortRows(
            cars, [&hooks](const TCarRef &a, const TCarRef &b) { return hooks.compare(*a, *b); }, true, merged);
    int position = 1;
    for (const TCarRef &car : cars)
        car->position = position++;
    return 0;
}

int TCar::UpdateInfoAlpha() {
    if (infoalpha > 0.0f)
        infoalpha = static_cast<float>(infoalpha - 0.04 * kGameSpeed);
    return 0;
}

int TCar::UpdateInfoAlphaAll() {
    if (list)
        for (const TCarRef &car : *list)
            car->UpdateInfoAlpha();
    return 0;
}

int TCar::Update() {
    CarHooks &hooks = GetCarHooks();
    hooks.engineSound(*this);
    // Without a track there is nothing to drive on.
    if (!track || track->racestatus == CRACE_GRID)
        return 0;
    const int now = hooks.gameClock();
    if (track->racestatus == CRACE_QUALIFYING && (!mydriver || mydriver->id != gMyDriverId) &&
        now - track->racestarttime < qualifyorder * 3000)
        return 0;

    int driver = controller;
    if (hooks.raceIsOver(*this) != 0 && (controller == 1 || controller == 2))
        driver = 0;
    const int road = hooks.checkRoadClear(*this);
    float rate = static_cast<float>(handling - speed * 0.11);
    rate = static_cast<float>(rate * Grip(tyrewear, tyretype));

    switch (driver) {
    case 2:
        TakeRemoteControls();
        limitspeed = 1.0f;
        if (steering == -1)
            steer = static_cast<float>(steer - rate * kGameSpeed);
        else if (steering == 1)
            steer = static_cast<float>(steer + rate * kGameSpeed);
        break;
    case 1:
        gassing = 0;
        steering = 0;
        limitspeed = 1.0f;
        if (pitting != 0) {
            PitAutopilot(*this);
        } else {
            ReadPlayerControls(rate);
            float scratchx = 0.0f;
            float scratchy = 0.0f;
            hooks.findPitBay(*this, scratchx, scratchy, 0);
            TrackPlayerTarget();
        }
        break;
    case 0:
        DriveByComputer(*this, road, rate);
        break;
    default:
        break;
    }
    Physics(road);
    return 0;
}

void TCar::ReadPlayerControls(float rate) {
    if (controls.left) {
        steer = static_cast<float>(steer - rate * kGameSpeed);
        steering = -1;
    }
    if (controls.right) {
        steer = static_cast<float>(steer + rate * kGameSpeed);
        steering = 1;
    }
    if (controls.accelerate)
        gassing = 1;
    if (controls.brake)
        gassing = -1;
}

void TCar::TakeRemoteControls() {
    steering = controls.left ? -1 : (controls.right ? 1 : 0);
    gassing = controls.brake ? -1 : (controls.accelerate ? 1 : 0);
    boost = controls.kers ? 1 : 0;
}

void TCar::TrackPlayerTarget() {
    const WayPointList &line = track->l_waypoints;
    if (line.empty())
        return;
    if (!nextwp)
        nextwp = track->GetWayPoint(1, line);
    const TWayPointRef nearest = track->GetNearestWaypoint(static_cast<int>(x), static_cast<int>(y), line);
    if (nearest && GetDistance(x, y, static_cast<float>(nearest->x), static_cast<float>(nearest->y)) < 150.0f)
        nextwp = nearest;
    if (nextwp && GetDistance(x, y, static_cast<float>(nextwp->x), static_cast<float>(nextwp->y)) < 150.0f)
        nextwp = track->GetWayPoint(nextwp->id + 1, line);
}
