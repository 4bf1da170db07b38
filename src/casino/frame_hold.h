#pragma once
// The casino games' frame pace: every frame of a table lasts at least one step of the game loops.

// One step of the loops, in milliseconds.
inline constexpr int kCasinoFrameMs = 25;

// Waits on the platform clock (which a test clock drives) until kCasinoFrameMs have passed
// since `start`.
void HoldCasinoFrame(int start);
