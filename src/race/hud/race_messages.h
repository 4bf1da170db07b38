#pragma once
// The race's own on-screen messages: the laps of fuel left near the end of a lap, and the gap
// to the car directly ahead (on the left) or directly behind (on the right) at the line.
class TCar;

// "2.3 Laps" under the large fuel picture, centred below the middle of the screen.
void ShowFuelLapsMessage(float laps);
// Two lines beside the middle of the screen: the other car's picture and its driver's short
// name, and under them the gap ("-" ahead, "+" behind) or, when the two cars are laps apart,
// the laps. A negative lap difference shows nothing.
void ShowGapMessage(const TCar &other, bool ahead, int gapMs, int laps);
