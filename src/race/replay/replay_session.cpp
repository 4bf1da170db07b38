/*
 * Copies the session's cars into plain file records, and builds drivers and cars again from such
 * records.
 */
#include "race/replay/replay_session.h"

#include "car/car.h"
#include "career/driver.h"
#include "race/race_order.h"
#include "track/track.h"

namespace replay {
namespace {

constexpr int kSortByDriverIdDescending = 10;

} // namespace

ReplayData CaptureSession() {
    ReplayData data;
    data.trackName = track ? track->name : std::string();
    if (!TCar::list) {
        return data;
    }
    SortCars(kSortByDriverIdDescending);
    for (const TCarRef &car : *TCar::list) {
        if (!car) {
            continue;
        }
        CarRecord rec;
        // Each number keeps only its low byte, so an id of 300 is stored as 44; a car without a
        // driver keeps an empty name and zeros.
        if (car->mydriver) {
            rec.driverName = car->mydriver->name;
            rec.driverId = Low8(car->mydriver->id);
            rec.driverNumber = Low8(car->mydriver->drivernumber);
            rec.team = Low8(car->mydriver->team);
        }
        rec.controller = Low8(car->controller);
        if (car->l_ReplayFrames) {
            // Copied, not moved, so the session can still play its own frames after a save.
            rec.frames = *car->l_ReplayFrames;
        }
        data.cars.push_back(std::move(rec));
    }
    return data;
}

void MakeReplayCars(ReplayData &&data) {
    if (!TCar::list) {
        TCar::list.emplace();
    }
    for (CarRecord &rec : data.cars) {
        const auto driver = TDriver::CreateReplayDriver(rec.driverId, rec.team, rec.driverName);
        // The seat picks the car's picture, so it is known before the car is made.
        driver->drivernumber = rec.driverNumber;
        // The frames go in through l_ReplayFrames without a check, so the new car must already
        // have a list.
        const TCarRef car = TCar::CreateReplayCar(rec.controller, driver);
        *car->l_ReplayFrames = std::move(rec.frames);
        // No frame is chosen yet; ResetReplayFramesAll puts the cursor on frame 0 when the list
        // has any.
        car->link_CurrentFrame = -1;
    }
}

} // namespace replay
