#pragma once
// The per-step session state that belongs to the track rather than to the cars: the view scale,
// the branch of the current mode (editor, editor menu, pit menu, the weather while driving), the
// joystick latch of the pit menu (re-armed whenever the stick is centred) and the fade of the
// start lights.
class TTrack;

// One step of the session state; the race loop calls it in every mode but replay and none.
// Returns 0.
int UpdateSession(TTrack &track);
