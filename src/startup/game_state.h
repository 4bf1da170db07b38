#pragma once
// The whole game's run state back to program start, owner by owner: first the GUI toolkit,
// which nulls every gadget reference it recorded before freeing the gadgets, then every
// subsystem's own globals, then what start-up itself keeps. The game never calls it; tests
// that start the game, or parts of it, several times in one process call it in between.
// The folder roots, the log and the test seams are left to whoever set them.
void ResetGameState();
