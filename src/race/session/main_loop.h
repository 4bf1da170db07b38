#pragma once
// The front-end loop: every menu screen, every GUI handler and, nested inside them, every
// session runs from here. It draws the current screen frame by frame and hands the GUI events
// to their handlers until the exit button or a close request ends the program.

// Returns when the loop ends. Returns 0.
int Main();

// One front-end frame: the game clock, the background, the GUI, the on-screen messages, the
// screenshot keys and the flip. The modal message box and help viewer draw through it too.
// Returns 0.
int DoDisplay();
