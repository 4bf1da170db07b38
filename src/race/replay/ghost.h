#pragma once
// The practice ghost: the player's best lap of the session driven again, one frame per step,
// from the start of every new lap.
class TCar;

namespace replay {

// Empties the car's ghost lap and, when lap > 0, fills it with copies of the car's recorded frames
// of that lap, oldest first.
void TakeGhostLap(TCar &car, int lap);
// TCar.ResetGhostLap: the ghost cursor on the first frame of the ghost lap, or none.
void ResetGhostLap(TCar &car);
// TCar.GhostFrame: the ghost pose from the frame under the cursor; the old pose kept for tweening.
void GhostFrame(TCar &car);
// TCar.GhostStep: in practice, the player's ghost one frame on; it stays on its last frame.
void GhostStep();

} // namespace replay
