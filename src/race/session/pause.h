#pragma once
// Pausing and resuming a session, and the question asked before leaving one.
class TTrack;

// The game clock when the session was last paused.
extern int pausestarttime;

// Pauses a driving session under the pause screen, or resumes a paused one. Offline the time
// paused is left out of the game clock, so no lap, race or qualifying clock runs meanwhile.
// Returns 0.
int PauseSession(TTrack &track);

// Asks whether to leave the session (in qualifying: whether to skip to its end). 1 for Yes.
int ButtonQuit(const TTrack &track);

void ResetPauseState();
