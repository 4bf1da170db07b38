#pragma once
// The front end's answer to the GUI events of the front-end loop, as much of it as the loop
// needs until the screens have their handlers: the exit button asks to leave, the options screen
// and its ways in answer their own events, the quick-race
// button races, the results screen's Continue ends the session, the pause menu resumes or
// (after its question) leaves the session, the pause menu's and the results' replay buttons
// watch the session back, every other event is drained unanswered.

// Handles the events of one pass or step; true when the player asked to leave the game or a
// handler ended the running session.
bool HandleFrontEndEvents();

// The pause menu's Quit: 1 when the session has been ended, 0 when the player declined.
int ButtonRaceQuit();
