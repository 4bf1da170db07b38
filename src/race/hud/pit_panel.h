#pragma once
// The pit-stop and car set-up panel: the menu's four rows (fuel, tyres with the fitted set's wear,
// KERS, continue) with the choices of the moment and the selected row marked, and a small box of
// the menu's controls in the top-left corner. It only reads the track's menu fields and the
// player's car; the menu's input lives with the session.
#include <string>

// Draws the panel while the menu is open; nothing without a player's car. Returns 0.
int DrawPitPanel();
// The panel's title: "Car Set Up" on the grid, online with the session that follows; "Pit Stop"
// during a session.
std::string PitPanelTitle();
// Where a one-line on-screen message in the small font is given its point (as y; x 0 centres
// it) to stand over the open panel in the gap between the tyres' gauges and the KERS row's
// label, clear of both even grown to its largest: at half the screen height it ran into the
// label below it.
int PitPanelHintY();
// The panel keeps its texts while the language and the bindings stay; this forgets them.
void ResetPitPanelTexts();
