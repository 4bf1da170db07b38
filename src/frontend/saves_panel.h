#pragma once
// The saved-careers panel of the start screen, and the loading of a career: a save is opened,
// refused when it is too old or not a career save, and otherwise becomes the running career on
// its home screen.
#include <string>

// Rebuilds the list from Save/, every waiting GUI event dropped, the first row selected.
// Returns 0.
int UpdateLoadTable();
// The selected row's save name, "" when no row is selected.
std::string SelectedSaveName();
// Asks, then deletes the selected save (with its journal and ".bak") and rebuilds the list.
// Returns 0.
int ButtonDeleteGame();
// Opens the save of that name as the running career: nations, teams, drivers, the calendar,
// relationships and options read from it, the home screen shown and its schema completed. No name
// (no row chosen) does nothing; a file gone since the list was drawn is told and the list drawn
// again; a save too old or without its calendar row or the player's driver, or one that refused
// any read or the write check, is refused with one message, db closed again and nothing stored:
// the player stays on the screen he asked from, or, once the hub's reads were refused, on the
// start screen. Returns 1 when the career is open on its hub, else 0.
int LoadGame(const std::string &name);
