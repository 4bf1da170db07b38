#include "platform/hook.h"

#include "platform/log.h"

namespace sys {

void HookBase::NoteStandInCall() const {
    if (reported_) {
        return;
    }
    reported_ = true;
    LogLine(std::string("not wired: ") + name_);
}

std::vector<std::string> StandInNames(std::span<const HookBase *const> hooks) {
    std::vector<std::string> names;
    for (const HookBase *hook : hooks) {
        if (!hook->Installed()) {
            names.emplace_back(hook->Name());
        }
    }
    return names;
}

} // namespace sys
