#pragma once
// The keys that act on a running session, read once per step after the GUI events: editor and
// test drive, pause, leaving a replay, the name and ghost overlays, the debug keys, and the
// cars' small panels while the info control is held.
class TTrack;

// Returns 0.
int CheckSessionKeys(TTrack &track);
// Into the replay of the running session, or out of it back to driving; the time watched after
// the player's finish is taken out of the game clock, so the results do not count it.
void ToggleSessionReplay();
