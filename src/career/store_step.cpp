/*
 * Keeps the game's memory in step with a transaction on the save. A TStoreStep holds a copy of the
 * lists and the season's state from before its transaction; Finish ends the transaction and, if
 * that fails, puts the copy back and reports the failure. The destructor calls Finish too, and a
 * second call just repeats the first answer.
 */
#include "career/store_step.h"

#include <string>
#include <utility>

#include "career/career_hooks.h"
#include "platform/log.h"

TKeptCareer::TKeptCareer()
    : teams_(TTeam::Keep()), drivers_(TDriver::Keep()),
      season_(db.IsOpen() ? GetCareerHooks().keepSeasonState() : std::function<void()>()) {}

void TKeptCareer::PutBack() const {
    TTeam::PutBack(teams_);
    TDriver::PutBack(drivers_);
    if (season_) {
        season_();
    }
}

TStoreStep::TStoreStep(const char *what, bool lockNow) : TStoreStep(what, TKeptCareer(), lockNow) {}

TStoreStep::TStoreStep(const char *what, TKeptCareer kept, bool lockNow)
    : what_(what), kept_(std::move(kept)), group_(db, lockNow), nested_(db.TransactionDepth() > 1) {}

TStoreStep::~TStoreStep() {
    Finish();
}

int TStoreStep::Finish() {
    if (finished_) {
        return code_;
    }
    finished_ = true;
    code_ = group_.Finish();
    if (code_ == SQLITE_OK) {
        return code_;
    }
    kept_.PutBack();
    // Newest first, so when two entries restore the same value, the one kept earliest has the last
    // word.
    for (auto putBack = putBacks_.rbegin(); putBack != putBacks_.rend(); ++putBack) {
        (*putBack)();
    }
    if (what_ == nullptr) {
        return code_;
    }
    sys::LogLine(std::string(notStarted_ ? "Not started (" : "Not stored (") + what_ + "): " + sqlite3_errstr(code_));
    if (!nested_) {
        notStarted_ ? TellNotStarted(what_, code_) : TellNotStored(what_, code_);
    }
    return code_;
}
