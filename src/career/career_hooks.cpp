#include "career/career_hooks.h"

#include <array>

#include <sqlite3.h>

CareerHooks::CareerHooks()
    : doMessage("CareerHooks.doMessage", [](std::string_view, int, std::string_view, std::string_view, std::string_view,
                                            std::string_view, int) { return 1; }),
      setMessageBoxText("CareerHooks.setMessageBoxText", [](std::string_view) {}),
      messageBoxText("CareerHooks.messageBoxText", [] { return std::string(); }),
      updateProgressTitle("CareerHooks.updateProgressTitle", [] { return 0; }),
      screenMessage("CareerHooks.screenMessage",
                    [](int, int, std::string_view, gfx::ImageRef, int, int, int) { return 0; }),
      updateRelationship("CareerHooks.updateRelationship", [](int, float, int) { return 0; }),
      setUpPanelBalance("CareerHooks.setUpPanelBalance", [] { return 0; }),
      cashImage("CareerHooks.cashImage", [] { return gfx::ImageRef(); }),
      freeSpendingKeyHeld("CareerHooks.freeSpendingKeyHeld", [] { return false; }),
      storedOptions("CareerHooks.storedOptions", [] { return OptionRow(); }),
      keepSeasonState("CareerHooks.keepSeasonState", [] { return std::function<void()>([] {}); }) {}

namespace {

// A new hook must be added here as well, or StandIns cannot report it. The pointers lead into h
// and are good only while it lives.
auto Members(const CareerHooks &h) {
    return std::to_array<const sys::HookBase *>({&h.doMessage, &h.setMessageBoxText, &h.messageBoxText,
                                                 &h.updateProgressTitle, &h.screenMessage, &h.updateRelationship,
                                                 &h.setUpPanelBalance, &h.cashImage, &h.freeSpendingKeyHeld,
                                                 &h.storedOptions, &h.keepSeasonState});
}

// Built at the first call, so it can be used even while other static objects are being set up.
CareerHooks &Storage() {
    static CareerHooks hooks;
    return hooks;
}

} // namespace

std::vector<std::string> CareerHooks::StandIns() const {
    return sys::StandInNames(*this, Members(*this));
}

CareerHooks &GetCareerHooks() {
    return Storage();
}

void ResetCareerHooks() {
    Storage() = CareerHooks();
}

namespace {

// sqlite3_errstr words the result code alone and needs no connection, so the reason can still be
// told after a rollback or a close. SQLITE_BUSY, for one, reads "database is locked". The box's
// answer is ignored, as there is nothing to choose.
void TellFailure(const char *key, std::string_view what, int failure) {
    Storage().doMessage(key, 0, std::string(what) + ": " + sqlite3_errstr(failure), "", "", "", 0);
}

} // namespace

void TellNotStored(std::string_view what, int failure) {
    TellFailure("CMESSAGE_SEASONNOTSTORED", what, failure);
}

void TellNotStarted(std::string_view what, int failure) {
    TellFailure("CMESSAGE_NOTSTARTED", what, failure);
}

void TellQuickRaceNotStarted(std::string_view file, int failure) {
    TellFailure("CMESSAGE_QUICKRACENOTSTARTED", file, failure);
}

void TellNotRead(std::string_view what, int failure) {
    TellFailure("CMESSAGE_SAVENOTREAD", what, failure);
}
