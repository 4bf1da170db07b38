#include "race/session/session_hooks.h"

#include <array>

#include "zel/event.h"

SessionHooks::SessionHooks()
    : setUpStartScreen("SessionHooks.setUpStartScreen", [] { return 0; }),
      drawFrontEndBackground("SessionHooks.drawFrontEndBackground", [] { return 0; }),
      frontEndEvents("SessionHooks.frontEndEvents",
                     [] {
                         // Empties the queue without handling anything; the false below then tells
                         // the caller that nobody asked to leave.
                         while (zel_PollEvent() != 0) {
                         }
                         return false;
                     }),
      printScreen("SessionHooks.printScreen", [] {}), loadRaceSounds("SessionHooks.loadRaceSounds", [] {}),
      hosting("SessionHooks.hosting", [] { return 0; }), sendNetStatus("SessionHooks.sendNetStatus", [](int) {}),
      sendLightsInfo("SessionHooks.sendLightsInfo", [] {}), relFriends("SessionHooks.relFriends", [] { return 50.0f; }),
      sendWeatherData("SessionHooks.sendWeatherData", [](int, int, int, float) {}) {}

namespace {

// A hook added to the struct must be listed here too, or StandIns cannot report it.
auto Members(const SessionHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.setUpStartScreen, &h.drawFrontEndBackground, &h.frontEndEvents,
                                                 &h.printScreen, &h.loadRaceSounds, &h.hosting, &h.sendNetStatus,
                                                 &h.sendLightsInfo, &h.relFriends, &h.sendWeatherData});
}

SessionHooks &Storage() {
    static SessionHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> SessionHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

SessionHooks &GetSessionHooks() {
    return Storage();
}

void ResetSessionHooks() {
    Storage() = SessionHooks();
}
