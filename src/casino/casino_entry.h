#pragma once
// Entering the casino from the career hub and moving between its screens; the three bet boxes.
#include <string>

// The casino, as the day's free activity: without an invitation (an empty text) or with the pit
// crew's ("CMESSAGE_CASINO_PITCREW") or the friends' ("CMESSAGE_CASINO_FRIENDS"). When the day's
// free time is gone it only answers "CMESSAGE_NOTIME". Returns 0.
int SetUpScreen_Casino(const std::string &invitation);
// The game screens. Return 0.
int SetUpScreen_BlackJack();
int SetUpScreen_Roulette();
int SetUpScreen_Slots();
// Refills the three bet boxes with the stake table in the display currency, each at 50, and
// drops the events the refill posted. Returns 0.
int SetUpBetAmounts();

// The blackjack screen's first showing of the run leaves the table as it started.
void ResetBlackJackFirstVisit();
