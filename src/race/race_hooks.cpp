#include "race/race_hooks.h"

#include <array>

#include "car/car.h"

RaceHooks::RaceHooks()
    : radioOn("RaceHooks.radioOn", [] { return 0; }),
      reportLap("RaceHooks.reportLap", [](int, const std::string &, int, int, const std::string &, int) {}),
      newRecordSound("RaceHooks.newRecordSound", [] {}),
      // Without the ghost subsystem there is no ghost to keep.
      takeGhostLap("RaceHooks.takeGhostLap",
                   [](TCar &car, int) {
                       // The lap number is ignored, so even a lap above 0 leaves the list empty; a
                       // car without a list is left alone.
                       if (car.l_GhostLap)
                           car.l_GhostLap->clear();
                   }),
      resetGhostLap("RaceHooks.resetGhostLap", [](TCar &) {}), clearRecording("RaceHooks.clearRecording",
                                                                              [](TCar &car) {
                                                                                  if (car.l_ReplayFrames)
                                                                                      car.l_ReplayFrames->clear();
                                                                              }),
      radioLapTime("RaceHooks.radioLapTime", [](int) {}), radioFuelLow("RaceHooks.radioFuelLow", [] {}),
      fuelLapsMessage("RaceHooks.fuelLapsMessage", [](float) {}),
      gapMessage("RaceHooks.gapMessage", [](const TCar &, bool, int, int) {}),
      sendRaceTime("RaceHooks.sendRaceTime", [](TCar &) {}), sendLapTime("RaceHooks.sendLapTime", [](TCar &) {}),
      updateRaceInfoTable("RaceHooks.updateRaceInfoTable", [] {}),
      // Without the session the player stays in the bay without a menu and is served as chosen.
      openPitMenu("RaceHooks.openPitMenu", [] {}),
      // A crew that neither loves nor hates the player.
      pitCrew("RaceHooks.pitCrew", [] { return 50.0f; }) {}

namespace {

// A hook added to the struct must be added here by hand, or StandIns would not name it. The
// pointers lead into h, so the array must not outlive it.
auto Members(const RaceHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.radioOn, &h.reportLap, &h.newRecordSound, &h.takeGhostLap,
                                                 &h.resetGhostLap, &h.clearRecording, &h.radioLapTime, &h.radioFuelLow,
                                                 &h.fuelLapsMessage, &h.gapMessage, &h.sendRaceTime, &h.sendLapTime,
                                                 &h.updateRaceInfoTable, &h.openPitMenu, &h.pitCrew});
}

RaceHooks &Storage() {
    // Built on the first call, so it is ready whichever code asks first.
    static RaceHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> RaceHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

RaceHooks &GetRaceHooks() {
    return Storage();
}

void ResetRaceHooks() {
    // The object stays in place, so references already taken from GetRaceHooks remain valid.
    Storage() = RaceHooks();
}
