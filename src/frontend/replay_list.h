#pragma once
// The start screen's replay list: the replays of the user folder's Replays/, one row each,
// watched with Load or removed with Delete; and the replay session that Load starts.
#include <string>

// Rebuilds the list from the folder, every waiting GUI event dropped, the first row selected.
// Returns 0.
int UpdateReplayTable();
// Shows the list, rebuilt, in place of the other side panels, or hides it. Returns 0.
int ButtonLoadReplayPanel();
// Asks, then deletes the selected replay's file and rebuilds the list. Returns 0.
int ButtonDeleteReplay();
// The selected row's replay name, "" when no row is selected.
std::string SelectedReplayName();

// Plays the named replay (its file name without ".rep") as a session of its own until the
// player leaves it; a file that cannot be read leaves everything as it was. A recorded track
// that cannot be found is said so and the start screen shows again. Returns 0.
int LoadReplay(const std::string &name);
