/*
 * Keeps one shared set of hooks, built with harmless defaults on first use, and reports by name
 * those not yet replaced. A reset assigns a fresh set into the same object, so references from
 * GetDialogHooks stay valid.
 */
#include "frontend/dialogs/dialog_hooks.h"

#include <array>

DialogHooks::DialogHooks()
    : showHeader("DialogHooks.showHeader", [](bool) {}), host("DialogHooks.host", [] {}),
      buttonControls("DialogHooks.buttonControls", [](zel_TGadget *) { return 0; }),
      serviceNetwork("DialogHooks.serviceNetwork", [] {}),
      relationshipPicture("DialogHooks.relationshipPicture", [](int) { return gfx::ImageRef(); }) {}

namespace {

// A hook added to the struct must be added here too, or StandIns leaves it out.
auto Members(const DialogHooks &h) {
    return std::to_array<const sys::HookBase *>(
        {&h.showHeader, &h.host, &h.buttonControls, &h.serviceNetwork, &h.relationshipPicture});
}

DialogHooks &Storage() {
    static DialogHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> DialogHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

DialogHooks &GetDialogHooks() {
    return Storage();
}

void ResetDialogHooks() {
    Storage() = DialogHooks();
}
