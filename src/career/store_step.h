#pragma once
// A press of the player's that stores what it changes (a day of the calendar, a purchase, a stake,
// the options, a contract, the friends' answer, a session's end): one transaction of the career's
// save, nested in a caller's when one is open. What the press may change in the game's memory
// besides the rows it writes (the calendar and relationships, the day's free activity, the title
// bar's cash and the hub's panels, the team and driver lists, and whatever the caller adds) is
// kept as it stood before the press. When the transaction is given up (refused, rolled back, or
// its COMMIT refused) that memory is put back from the copy, never read again from the file: a
// save whose COMMIT could not be written on a full disk or a failing one refuses every read until
// the disk works again. The player is told once.
#include <functional>
#include <vector>

#include "career/database.h"
#include "career/driver.h"
#include "career/team.h"

// What a press may change in the game's memory besides the rows it writes, as it stood when taken:
// the team and driver lists, and the season's state the career's hooks keep.
class TKeptCareer {
public:
    TKeptCareer();
    void PutBack() const;

private:
    TTeam::Kept teams_;
    TDriver::Kept drivers_;
    std::function<void()> season_;
};

class TStoreStep {
public:
    // Begins the press (lockNow: as TDatabase::Begin's). Given up, it is told as "<what> could not
    // be stored"; with `what` nullptr the caller tells it itself.
    explicit TStoreStep(const char *what, bool lockNow = true);
    // As above, but given up it puts back `kept`, taken when what the press stores began to change
    // the game's memory (a session's start: its laps and damage change it long before its end).
    TStoreStep(const char *what, TKeptCareer kept, bool lockNow = true);
    // A press left without Finish (an early return) finishes here.
    ~TStoreStep();
    TStoreStep(const TStoreStep &) = delete;
    TStoreStep &operator=(const TStoreStep &) = delete;

    // Told as "<what> did not start", not as not stored: nothing of the day had happened when the
    // save refused it (the hub's save before a session, the casino's visit).
    void TellAsNotStarted() { notStarted_ = true; }
    // Something more of the caller's own that the press changes, put back with the rest.
    void Keep(std::function<void()> putBack) { putBacks_.push_back(std::move(putBack)); }

    // As TWriteGroup's: no write failed, and no read was refused.
    bool Ok() const { return group_.Ok(); }
    bool Check(int code) { return group_.Check(code); }
    // Ends the press: SQLITE_OK when it was stored. Else the memory is put back and the failure is
    // answered; the outermost press tells the player (an inner one leaves that to its owner, whose
    // press is given up with it).
    int Finish();

private:
    const char *what_;
    bool notStarted_ = false;
    // Taken before the press's own Begin: a refused one puts back what stood before it.
    TKeptCareer kept_;
    std::vector<std::function<void()>> putBacks_;
    TWriteGroup group_;
    bool nested_;
    bool finished_ = false;
    int code_ = SQLITE_OK;
};
