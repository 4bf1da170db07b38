#pragma once
// The front-end loop: as much of it as start-up needs until the sessions and the front end are
// built. It shows the start screen over its background frame by frame and ends on the exit
// button, Escape or a close request.

// Returns when the loop ends. Returns 0.
int Main();
