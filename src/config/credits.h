#pragma once
// The credits ticker of the start screen: one line of the built-in credits text every five
// seconds, as a timed on-screen message in the lower left, cycling for as long as the start
// screen stays up. The game clock and the message queue come through ConfigHooks.
#include <string>
#include <vector>

// The lines of "Inc/Credits.txt" in file order, empty lines included (a pause of one turn).
extern std::vector<std::string> credits;

// Reads the credits text once at start-up. A missing text is logged and leaves the list empty.
int LoadCredits();
// Called every front-end frame on the start screen: once the clock is more than 5000 ms past
// the last line, queues the next one. Returns 0.
int DoCredits();
// Back to the first line with no line shown yet (a new run of the ticker).
void ResetCredits();
