#pragma once
#include <optional>

#include "career/store_step.h"

// The end of every session run by the race loop: the race report, the lap records, the career
// results with their statistics, points and history, the release of the session and the next
// screen. It runs once per session: a call with no session running returns at once, so nothing
// is stored or paid twice. Returns 0 and always leaves the track's mode at CMODE_NONE.
int QuitSession();

// A session begins, and with a career's, what the game holds of the career (the calendar and
// relationships, the rows' values, whether each list matches the file, the hub as drawn) is kept
// until its end. The session changes that memory as it runs (the boss per practice lap, the pit
// crew per clean lap and per quarter of damage, the player's times), so an end the save refuses
// puts this back, and nothing of the session is left for a later press or screen to store.
void KeepAsTheSessionBegins(std::optional<TKeptCareer> career);
// Whether the last session's end was stored (always, outside a career): a session whose end was
// refused has spent nothing of the day.
bool SessionEndStored();
// Nothing kept of a session, as before the first: a session left without its end (a window closed
// during it) holds the rows and the hub it began with until then.
void ResetSessionEndState();
