#pragma once
// Checkpoint lines, laps and lap times: a car must cross the track's numbered lines one after
// the other; crossing line 1 after the last line completes a lap.
class TCar;

// Tests the car's movement of this step against every checkpoint line and keeps its lap state,
// lap times, best lap, the track record, the fuel use per lap and its finish. Returns 0.
int CheckWayLines(TCar &car);

// Online, a remote car's lap as its own machine timed it: its best lap and the track record
// are taken from this, so every machine shows the same figures. Returns 0.
int TakeLapTime(TCar &car, int lapMs);
