#pragma once
// The leaderboard table of the leaderboards screen: the viewed track's list fetched into it, and
// a lap submitted with its outcome told to the player in message boxes. Both block the
// front-end loop for at most their request's time-out.
#include <functional>
#include <string>
#include <vector>

#include "leaderboard/leaderboard_requests.h"

// 0 once the player has switched the list off after a failed fetch; the Refresh and Upload
// buttons switch it on again. Not stored: every run starts with it on.
extern int gConnectToLeaderboards;

// Fills tbl_Leaderboard with the list of `trackno`, the player's own record selected. 1 when a
// reply was read to its end; 0 when switched off, a mod is chosen, the request failed or the
// reply ran out of commas.
int RetrieveLeaderboard(int trackno);
// The same, the player's own row found by the name and personal best (decoded) given: read from
// the save before, it reads nothing of it.
int ListLeaderboard(int trackno, const std::string &playerName, int personalBestMs);
// Submits one lap and tells the player the outcome; an accepted lap fetches the list of
// gViewTrack again. Returns 0.
int SubmitLaptime(const LapSubmission &lap);

// The first character of a UTF-8 text (a rating column's heading).
std::string FirstCharacter(const std::string &text);
// The words of `text` in lines no wider than `room` as `width` measures them (a message in the
// narrow driver column); a word wider than that keeps a line of its own. At least one line.
std::vector<std::string> LinesWithin(const std::string &text, float room,
                                     const std::function<float(const std::string &)> &width);

void ResetLeaderboardState();
