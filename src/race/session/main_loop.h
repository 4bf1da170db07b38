#pragma once
// The front-end loop: as much of it as start-up needs until the sessions are built, the GUI
// shown frame by frame until the player closes the window or presses Escape.

// Returns when the loop ends. Returns 0.
int Main();
