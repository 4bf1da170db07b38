#include "career/season/hub_hooks.h"

#include <array>

HubHooks::HubHooks()
    : showStartScreen("HubHooks.showStartScreen", [] {}),
      setUpPanelLeaderboardControls("HubHooks.setUpPanelLeaderboardControls", [] {}) {}

namespace {

auto Members(const HubHooks &h) {
    // A hook added to the struct belongs here too, since StandIns() passes this list on.
    return std::to_array<const sys::HookBase *>({&h.showStartScreen, &h.setUpPanelLeaderboardControls});
}

HubHooks &Storage() {
    static HubHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> HubHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

HubHooks &GetHubHooks() {
    return Storage();
}

void ResetHubHooks() {
    Storage() = HubHooks();
}
