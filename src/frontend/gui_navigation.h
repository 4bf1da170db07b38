#pragma once
// Working the GUI's buttons without the mouse: the driving controls move the pointer from
// button to button (accelerate up, brake down, left and right sideways) and the info or KERS
// control clicks the button nearest to it, as a mouse release on it would. The pointer is the
// selection; there is no keyboard focus of its own.
class zel_TGadget;

// Set once a stick move has moved the pointer; the stick moves it again only after coming back
// near its centre.
extern int bNavStickLatched;
// The player's race-over answer at the previous look at the results screen, so the look in
// which the session has just ended only throws the pending presses away.
extern int bNavRaceWasOver;
// Set while a text line was being typed at the previous look: the keys typed into it (a Space,
// the Shift of a capital) must not press a button once the line closes.
extern int bNavWasTyping;

// One look at the controls. restrictTo: only the visible buttons directly on it can be chosen;
// null: the visible buttons directly on the visible panels of the current screen. A click is
// posted to the GUI's event queue. Returns 0.
int CheckZelButtonControls(zel_TGadget *restrictTo);

// Every flag back to its start.
void ResetNavigationState();
