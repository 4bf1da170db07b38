#include "race/session/session_hooks.h"

#include <array>

#include "zel/event.h"

SessionHooks::SessionHooks()
    : setUpStartScreen("SessionHooks.setUpStartScreen", [] { return 0; }),
      frontEndBackground("SessionHooks.frontEndBackground", [] { return gfx::ImageRef(); }),
      frontEndEvents("SessionHooks.frontEndEvents", [] {
          while (zel_PollEvent() != 0) {
          }
          return false;
      }) {}

namespace {

auto Members(const SessionHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.setUpStartScreen, &h.frontEndBackground, &h.frontEndEvents});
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
