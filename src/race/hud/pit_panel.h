#pragma once
// The pit-stop and car set-up panel: the menu's four rows (fuel, tyres, KERS, continue) with the
// choices of the moment and the selected row marked. It only reads the track's menu fields and
// the player's car; the menu's input lives with the session.

// Draws the panel while the menu is open; nothing without a player's car. Returns 0.
int DrawPitPanel();
