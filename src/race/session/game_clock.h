#pragma once
// The game clock and the length of a simulation step. Time spent paused or in the pit menu is
// taken out by moving gStartTime forward, so lap times never count it.

// Simulation steps per second, and the length of one step in ms.
extern int ups;
extern int update_time;
// The clock when the game clock started counting.
extern int gStartTime;
// The game clock, read once per frame of either loop: every step of one pass sees one value.
extern int gMillisecs;

// gMillisecs from the millisecond clock; returns it.
int UpdateGameClock();

// Takes ms out of the game clock (gStartTime moves on by them) and reads it again: the time a
// stop in the pit menu lasted, which no lap counts.
void HoldGameClock(int ms);

// Steps of 25 ms, the clock at 0.
void ResetGameClock();
