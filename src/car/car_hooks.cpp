/*
 * Gives the hooks through which the car code reaches the rest of the game a default each, so that
 * cars can be driven before anything is connected. The defaults describe a dry, offline race in
 * which nothing gets in the way, and most of the calls made for their effect do nothing. The end
 * of a session is the exception, worked out here from laps, lapping and damage. Resetting puts
 * these defaults back.
 */
#include "car/car_hooks.h"

#include <array>

#include "car/car.h"
#include "career/driver.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "track/track.h"

namespace {

// Without the race rules a car's session ends when it has run the session's laps or is wrecked.
int LapsOrWreck(TCar &car) {
    // Reaching the lap count ends a race or a practice, but having been lapped ends only a race.
    // Without a track, damage alone decides.
    if (track && (track->racestatus == CRACE_RUNNING || track->racestatus == CRACE_PRACTICE) &&
        car.lapscomplete >= track->totallaps)
        return 1;
    if (track && track->racestatus == CRACE_RUNNING && car.mydriver && car.mydriver->iwaslapped > 0)
        return 1;
    return car.damage >= 100.0f ? 1 : 0;
}

} // namespace

// The answers are chosen to suit the callers. A road answer of 3 matches none of the cases 0, 1
// and 2 in the computer driver's steering, so it causes no evasive turn and leaves the throttle
// on. The pit bay default leaves the target as the caller set it, so the autopilot, which starts
// from the car's own place, does not shift the car.
CarHooks::CarHooks()
    : gameClock("CarHooks.gameClock", [] { return sys::Millisecs(); }),
      netstatus("CarHooks.netstatus", [] { return 0; }), stepsPerSecond("CarHooks.stepsPerSecond", [] { return 40; }),
      lowDetail("CarHooks.lowDetail", [] { return 0; }),
      playerControls("CarHooks.playerControls", [] { return CarControls{}; }),
      wetness("CarHooks.wetness", [] { return 0.0f; }), raining("CarHooks.raining", [] { return 0; }),
      engineSound("CarHooks.engineSound", [](TCar &) {}),
      // Nobody in the way until the surroundings can look.
      checkRoadClear("CarHooks.checkRoadClear", [](TCar &) { return 3; }),
      updateTerrain("CarHooks.updateTerrain", [](TCar &) {}),
      checkCollisions("CarHooks.checkCollisions", [](TCar &) {}),
      updateParticles("CarHooks.updateParticles", [](TCar &) {}), updateBlur("CarHooks.updateBlur", [](TCar &) {}),
      raceIsOver("CarHooks.raceIsOver", LapsOrWreck), checkWayLines("CarHooks.checkWayLines", [](TCar &) {}),
      // Equal cars keep their order.
      compare("CarHooks.compare", [](const TCar &, const TCar &) { return 0; }),
      inOrder("CarHooks.inOrder", [](const std::vector<std::shared_ptr<TCar>> &) { return false; }),
      findPitBay("CarHooks.findPitBay", [](TCar &, float &, float &, int) {}),
      fuelEmptyMessage("CarHooks.fuelEmptyMessage",
                       [](const std::string &text) { sys::LogLine("Create message: " + text); }),
      updateNetwork("CarHooks.updateNetwork", [] {}), sendCarData("CarHooks.sendCarData", [](TCar &) {}),
      sendCarInfo("CarHooks.sendCarInfo", [](TCar &) {}),
      onlineQualifying("CarHooks.onlineQualifying", [] { return 0; }),
      onlineCollisions("CarHooks.onlineCollisions", [] { return 1; }),
      packetSendRate("CarHooks.packetSendRate", [] { return 100; }) {}

namespace {

// A hook added to the class has to be added here too, or StandIns passes over it. The pointers
// lead into h and are good only while it lives.
auto Members(const CarHooks &h) {
    return std::to_array<const sys::HookBase *>(
        {&h.gameClock,       &h.netstatus,       &h.stepsPerSecond,   &h.lowDetail,        &h.playerControls,
         &h.wetness,         &h.raining,         &h.engineSound,      &h.checkRoadClear,   &h.updateTerrain,
         &h.checkCollisions, &h.updateParticles, &h.updateBlur,       &h.raceIsOver,       &h.checkWayLines,
         &h.compare,         &h.inOrder,         &h.findPitBay,       &h.fuelEmptyMessage, &h.updateNetwork,
         &h.sendCarData,     &h.sendCarInfo,     &h.onlineQualifying, &h.onlineCollisions, &h.packetSendRate});
}

} // namespace

std::vector<std::string> CarHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

// Assigns into the existing object, so references to it stay valid, but functions connected
// earlier are dropped and must be connected again.
void ResetCarHooks() {
    GetCarHooks() = CarHooks();
}
