/*
 * Keeps the casino's one shared set of hooks, each built with a name and a do-nothing or
 * fixed-answer default, so a hook can be called before start-up installs the real one.
 */
#include "casino/casino_hooks.h"

#include <array>

CasinoHooks::CasinoHooks()
    : showHome("CasinoHooks.showHome", [] {}), freeTimeAvailable("CasinoHooks.freeTimeAvailable", [] { return true; }),
      spendTime("CasinoHooks.spendTime", [] {}), saveGame("CasinoHooks.saveGame", [] {}),
      messageBoxUp("CasinoHooks.messageBoxUp", [] { return false; }) {}

namespace {

auto Members(const CasinoHooks &h) {
    return std::to_array<const sys::HookBase *>(
        {&h.showHome, &h.freeTimeAvailable, &h.spendTime, &h.saveGame, &h.messageBoxUp});
}

CasinoHooks &Storage() {
    static CasinoHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> CasinoHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

CasinoHooks &GetCasinoHooks() {
    return Storage();
}

// The one static object is assigned over rather than replaced, so references from GetCasinoHooks
// stay valid.
void ResetCasinoHooks() {
    Storage() = CasinoHooks();
}
