#include "race/replay/replay_hooks.h"

#include <array>

namespace {

std::string &StandInText() {
    static std::string text;
    return text;
}

// A hook added to the struct must be listed here too, or StandIns cannot report it.
auto Members(const ReplayHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.setMessageBoxText, &h.messageBoxText});
}

ReplayHooks &Storage() {
    static ReplayHooks hooks;
    return hooks;
}

} // namespace

ReplayHooks::ReplayHooks()
    : setMessageBoxText("ReplayHooks.setMessageBoxText", [](const std::string &text) { StandInText() = text; }),
      messageBoxText("ReplayHooks.messageBoxText", [] { return StandInText(); }) {}

std::vector<std::string> ReplayHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

ReplayHooks &GetReplayHooks() {
    return Storage();
}

void ResetReplayHooks() {
    StandInText().clear();
    Storage() = ReplayHooks();
}
