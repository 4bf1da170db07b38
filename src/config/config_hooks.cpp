#include "config/config_hooks.h"

#include <array>

ConfigHooks::ConfigHooks()
    : gameClock("ConfigHooks.gameClock", [] { return 0; }),
      screenMessage("ConfigHooks.screenMessage", [](int, int, const std::string &, int, int, int) {}) {}

namespace {

// A hook added to the struct must be listed here too, or StandIns will not report it.
auto Members(const ConfigHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.gameClock, &h.screenMessage});
}

ConfigHooks &Storage() {
    static ConfigHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> ConfigHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

ConfigHooks &GetConfigHooks() {
    return Storage();
}

void ResetConfigHooks() {
    // Assigns into the same object, so references already handed out stay valid.
    Storage() = ConfigHooks();
}
