#pragma once
// The player's race options, read directly by the race, the HUD and the sound code so that a
// change on the options screen is live at once. The options store loads and saves them with
// the seven control codes (control_codes.h) and the team radio switch.

extern int OpLaps;          // race length in laps
extern int OpView;          // view-scale step: 1 "Very Low" (widest) .. 5 "Very High"
extern float OpVolumeFX;    // effects volume, 0..1
extern float OpVolumeMusic; // music volume, 0..1
extern int OpDifficulty;    // 1 easy, 2 normal, 3 hard, 4 extreme
extern int OpMap;           // 1: the minimap is drawn
extern int OpSpeedo;        // 1: the speedometer is drawn
extern int OpFuel;          // 1: fuel is used and its load counts
extern int OpDamage;        // 1: collisions damage the cars
extern int OpTyres;         // 1: tyres wear
extern int OpKers;          // 1: KERS works for cars that have it

// The laps a race may rely on whatever the store held: at least 1 (a stored 0 or -3 would end a
// race before its start). A difficulty or view out of range is read as it stands: every table
// they pick from has a row for 1..4 or 1..6 only and leaves things as they were for another value.
int RaceLapsOption();

// Every option above back to its value before any load.
void ResetRaceOptions();
