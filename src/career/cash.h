#pragma once
// The player's cash lives only in the database (gamedata row 1); it is never kept in a variable.

// The stored cash; 0 when the open file has no gamedata row 1 (quick races, no file open).
int GetCash();
// Adds the amount (negative to pay). With the funds check (1) a payment that would leave the
// cash below 0 is refused with "CMESSAGE_NOFUNDS" and gives 0; otherwise the cash, kept
// within 0 and the int range, is stored, the title bar refreshed and a gain announced; gives 1.
// The read and the write are one transaction that takes the save's write lock first (nested in
// the caller's, when one is open). When the save refuses either, nothing is paid or told and
// the answer is 0: the caller's transaction is marked failed, and its owner rolls back and tells.
// In debug mode with the left Control key held nothing happens and the answer is 1.
int UpdateCash(int amount, int checkFunds);
// Whether UpdateCash with the funds check would take this price.
bool CanAfford(int price);
