/*
 * Copies one recorded lap of a car and plays it back as the ghost's pose. TakeGhostLap fills the
 * list, ResetGhostLap sets the cursor, and GhostStep advances it and has GhostFrame write the
 * pose.
 */
#include "race/replay/ghost.h"

#include <memory>
#include <vector>

#include "car/car.h"
#include "race/car_lookup.h"
#include "track/track.h"

namespace replay {

void TakeGhostLap(TCar &car, int lap) {
    if (!car.l_GhostLap) {
        car.l_GhostLap = std::make_shared<std::vector<TReplayFrame>>();
    }
    car.l_GhostLap->clear();
    if (lap <= 0 || !car.l_ReplayFrames) {
        return;
    }
    for (const TReplayFrame &frame : *car.l_ReplayFrames) {
        if (frame.lap == static_cast<std::uint8_t>(lap)) {
            car.l_GhostLap->push_back(frame);
        }
    }
}

void ResetGhostLap(TCar &car) {
    // The value -1 means no ghost; GhostFrame and GhostStep then leave the car alone.
    car.link_CurrentGhostFrame = car.l_GhostLap && !car.l_GhostLap->empty() ? 0 : -1;
}

void GhostFrame(TCar &car) {
    // TakeGhostLap can shorten the list without moving the cursor, so the upper bound is checked
    // too.
    if (!car.l_GhostLap || car.link_CurrentGhostFrame < 0 ||
        static_cast<std::size_t>(car.link_CurrentGhostFrame) >= car.l_GhostLap->size()) {
        return;
    }
    const TReplayFrame &frame = (*car.l_GhostLap)[static_cast<std::size_t>(car.link_CurrentGhostFrame)];
    car.oldgx = car.gx;
    car.oldgy = car.gy;
    car.gx = frame.x;
    car.gy = frame.y;
    car.gdirection = frame.direction;
}

void GhostStep() {
    if (!track || track->racestatus != CRACE_PRACTICE) {
        return;
    }
    const TCarRef car = SelectHumanCar();
    if (!car || car->link_CurrentGhostFrame < 0 || !car->l_GhostLap || car->l_GhostLap->empty()) {
        return;
    }
    const int last = static_cast<int>(car->l_GhostLap->size()) - 1;
    // The cursor moves before the frame is applied, so the first step after a reset shows frame 1
    // if there is one. With three frames it goes 0, 1, 2 and stays at 2.
    car->link_CurrentGhostFrame = car->link_CurrentGhostFrame < last ? car->link_CurrentGhostFrame + 1 : last;
    GhostFrame(*car);
}

} // namespace replay
