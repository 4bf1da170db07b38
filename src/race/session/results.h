#pragma once
// The results screen's table after a race, in practice and in qualifying, and the championship
// points of a finishing place.
#include "car/car.h"
#include "race/session/starter_hooks.h"

// The points of finishing places 1..24 from the tuning file; 0 for any other place.
int GetPositionPoints(int position);

// Rebuilds the results screen's table and title from the session: the finish order with times and points in a
// race, the player's laps in practice, the best laps in qualifying. In a race and in qualifying
// the car list is left in that order, and in a race each car's place is its row. Returns 0.
int UpdateRaceInfoTable();
// The same table without touching the screen; no title on the grid.
RaceInfoTable BuildRaceInfoTable();
