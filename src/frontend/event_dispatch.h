#pragma once
// The front end's answer to the GUI events of the front-end loop, as much of it as the loop
// needs until the screens have their handlers: the exit button asks to leave, every other event
// is drained unanswered.

// Handles the events of one pass; true when the player asked to leave the game.
bool HandleFrontEndEvents();
