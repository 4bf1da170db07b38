#pragma once
// Replays kept in the user folder's Replays/: saved under a name the player types while
// watching a race back, saved at once with a time stamp during an online race, and read back
// into the drivers and cars of a replay session of their own.
#include <ctime>
#include <optional>
#include <string>

// 1 while a replay read from a file plays; the session keys and the session's end read it.
extern int gLoadedReplay;
// The game time of the latest online save that passed its two-second guard; kept for the
// whole run.
extern int lastOnlineReplaySave;

namespace replay {

// gSaveloc + "Replays/".
std::string ReplayFolder();

// Asks for a name (Save or Cancel), asks before replacing a replay of exactly that name, writes
// the session's replay and says whether it was saved. Returns 0.
int SaveReplay();
// Writes the session's replay as "Online_<date>_<time>" at most once per two seconds of game
// time, without a question, and shows a short notice once it is written. Returns 0.
int SaveReplayOnline();
// "Online_05-Mar-2026_21-07-45" for 21:07:45 on the fifth of March 2026.
std::string OnlineReplayName(const std::tm &local);

// The drivers and cars of the named replay (its file name without ".rep"), each car holding its
// frames, appended to the driver and car lists. Nothing when the name would leave the replay
// folder, the file cannot be read, its header is damaged or it holds no whole frame; then
// nothing has changed. Else the name of the recorded track, as the file has it.
std::optional<std::string> LoadReplayCars(const std::string &name);

// Both globals back to their values at program start.
void ResetReplayStoreState();

} // namespace replay
