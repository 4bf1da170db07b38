#pragma once
// Who plays and in which mode, and how long a career runs: read by the career rows, the race
// rules and every screen, so they sit with the career model below all of them.
#include <array>

// 1 outside a career (quick races, the editor, online play, loaded replays), 0 inside one; it
// also chooses where the options are kept.
extern int gQuickRace;
// The local player's driver id (21 in a career).
extern int gMyDriverId;

// Championship points of finishing positions 1..24 (entry 0 stays 0), race weeks in a season
// and seasons in a career; the tuning file sets them behind the loading screen.
extern std::array<int, 25> pointsaward;
extern int gNoofWeeks;
extern int gNoofSeasons;

// Every value above back to its start value.
void ResetGameMode();
