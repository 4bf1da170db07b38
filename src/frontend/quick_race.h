#pragma once
// Who plays and in which mode: 1 outside a career (quick races, the editor, online play,
// loaded replays), and the local player's driver id (21 in a career).
extern int gQuickRace;
extern int gMyDriverId;

// Opens the quick-race database in db, made from the template first when missing; false when
// it could not be made or opened.
bool OpenQuickRaceDatabase();

// Current wiring until the quick-race screens exist: the start screen's quick-race button opens
// the quick-race database (made from the template when missing) and races the first season
// track with the default settings, driven by the database's first driver. Returns 0.
int StartDefaultQuickRace();

// Both globals back to their values at program start.
void ResetQuickRaceState();
