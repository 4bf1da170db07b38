#pragma once
// The casino games' frame pace: the tables' frames follow one another at least one step of the
// game loops apart, so a table's animation runs at the same speed on every machine.

// One step of the loops, in milliseconds.
inline constexpr int kCasinoFrameMs = 25;

// Called at the end of a table's frame that began at `start` on the platform clock (which a test
// clock drives). The first frame at a table waits until kCasinoFrameMs have passed since its
// start; each following frame waits until kCasinoFrameMs have passed since the previous frame's
// hold ended, so the drawing of the GUI and the flip between two tables' frames count towards
// the step instead of adding to it. A frame that is already late waits for nothing, and the pace
// counts on from then.
void HoldCasinoFrame(int start);

// Forgets the pace: the next frame is the first at a table.
void ResetCasinoFramePace();
