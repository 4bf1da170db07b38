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

// The values a race may rely on whatever the store held: laps at least 1, difficulty 1..4 and
// view 1..6 (a stored 0, 9 or -3 would otherwise index tables or end a race before its start).
int RaceLapsOption();
int DifficultyOption();
int ViewOption();

// Every option above back to its value before any load.
void ResetRaceOptions();
