#pragma once
// The orders of the session's car list. One comparison serves every sort; TCar::sortby, set just
// before a sort, chooses the order:
//   3 result (laps, laps down, race time)      4 race (progress round the lap)
//   5 qualifying (best lap)                    6 replay (recorded place of the shown frame)
//   9 random (the car's random number)         10 driver id, descending
// Any other code keeps the cars in the order they were made. The comparisons are not a strict
// weak ordering (several steps of the race order look at the second car only), so the list is
// sorted by its own stable merge sort, never by std::sort.
#include <memory>
#include <vector>

class TCar;

// Negative when a goes before b, positive when b goes first. Cars level on every key go in the
// order they were made; in the random order equal draws go by descending driver id first.
int CompareCars(const TCar &a, const TCar &b);

// True when a sort of the list under the current TCar::sortby would leave it as it stands, as
// after most steps of a race, where no car passed another; false when that is not so or cannot
// be told at a glance, which costs only the sort. For the race order the cars' keys are read
// once each, and the list is found in order only where the comparison orders these cars as keys
// do, so that the merge sort, which compares no pair any other way, would move nothing.
bool CarsInOrder(const std::vector<std::shared_ptr<TCar>> &cars);

// Sets TCar::sortby to the code and sorts TCar::list with the cars' comparison (CompareCars, as
// start-up installs it), the same one the step's re-sort uses.
void SortCars(int code);
