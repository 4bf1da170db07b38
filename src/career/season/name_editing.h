#pragma once
// New names for the team on show, its principal and its two drivers (never the player's own),
// asked for in the message box's text field and stored in the open career.
#include <string_view>

// 1 the team, 2 its principal, 3 its lead driver, 4 its second driver; any other value only
// rebuilds the team screen. The name is checked and stored in one transaction under the save's
// write lock, taken once the question is answered; when the save refuses it, or the look-up of
// the row before the question, the player is told once and nothing changes. Answers 0.
int EditName(int which);

// What the save says of a name: no other row carries it, another does, or not every row could
// be read (the save refused them), so it may be taken.
enum class NameUse { kFree, kTaken, kUnknown };
// Whether a team (table "team") or driver (table "driver") other than `ownId` already carries
// the name, compared without the blanks at either end: the race history and the contract
// offers find their rows by name, so two rows of one name would be mixed up.
NameUse NameTakenByAnother(std::string_view table, std::string_view name, int ownId);
