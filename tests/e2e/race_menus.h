#pragma once
// What an end-to-end player does in the race's own menus, the same in every test that races.
#include "car/car.h"

namespace kvtest {

// One frame of the car set-up menu as a careful player works it: the tank filled to `fuel` per
// cent first, as the menu's instructions ask (when the race uses fuel at all), then down to its
// last row and out (the right arrow held there until the menu closes).
void WorkSetUpMenu(float fuel);

// Leaves qualifying with the info panel's Continue once the player's car has finished it, once a
// session: `left` remembers the click, and the caller clears it for the next qualifying.
void LeaveQualifyingWhenOver(TCar &car, bool &left);

} // namespace kvtest
