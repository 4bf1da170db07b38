#pragma once
// The replay's information panels: the followed car's name with the place and lap it had at the
// replayed moment, top centre, and the replay keys with the player's current bindings, top left.
// While a replay plays these stand in for the race HUD and the minimap; they only read.

// Draws both panels; nothing at all without a followed car or without a frame under its
// cursor. Returns 0.
int DrawReplayInfo();
