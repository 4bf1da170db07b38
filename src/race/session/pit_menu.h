#pragma once
// The pit and car set-up menu: before a race and at every pit stop the player chooses the fuel
// load, the tyres and the KERS of the player's own car. While it is open the track's mode is
// CMODE_PITSTOP; offline the session stands still and the menu's time is left out of the game
// clock.

// The joystick latch: a stick move acts once, then waits until the session step finds the stick
// back in the centre and sets the latch again.
extern int joycentred;

// Opens the menu when it is closed; closes it, applying the choices, when it is open. Only
// during a session that has cars. Returns 0.
int PitStop();
// Reads the controls once, in every fixed step while the menu is open.
void PitMenuStep();

// The menu's values kept for the whole run back to program start.
void ResetPitMenuState();
