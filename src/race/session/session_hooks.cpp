#include "race/session/session_hooks.h"

#include <array>

SessionHooks::SessionHooks() : setUpStartScreen("SessionHooks.setUpStartScreen", [] { return 0; }) {}

namespace {

auto Members(const SessionHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.setUpStartScreen});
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
