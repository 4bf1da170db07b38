#pragma once
// The track's lap record with its holder, and the career player's own best lap on the track,
// stored in the track's row at the end of a session.
#include <string>

class TTeam;

// The player's record as stored: the lap encoded with the track id and the player's date of
// birth, then the player's team's three ratings. Empty without a team.
std::string EncodePlayerLapRecord(int lapMs, int trackId, int dob, const TTeam *team);

// Writes the record and holder of `track`, and the player's best lap of the session when it
// beats the stored one, in one transaction (inside the caller's when one is open). Online
// nothing is stored. Returns 0, or the SQLite code of the failure, after which the file holds
// what it held before (a caller's open transaction is left for the caller to abandon).
int UpdateLapRecords();
