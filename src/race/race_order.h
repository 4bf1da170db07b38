#pragma once
// The orders of the session's car list. One comparison serves every sort; TCar::sortby, set just
// before a sort, chooses the order:
//   3 result (laps, laps down, race time)      4 race (progress round the lap)
//   5 qualifying (best lap)                    6 replay (recorded place of the shown frame)
//   9 random (the car's random number)         10 driver id, descending
// Any other code keeps the cars in the order they were made. The comparisons are not a strict
// weak ordering (several steps of the race order look at the second car only), so the list is
// sorted by its own stable merge sort, never by std::sort.
class TCar;

// Negative when a goes before b, positive when b goes first. Cars level on every key go in the
// order they were made; in the random order equal draws go by descending driver id first.
int CompareCars(const TCar &a, const TCar &b);

// Sets TCar::sortby to the code and sorts TCar::list with the cars' comparison (CompareCars, as
// start-up installs it), the same one the step's re-sort uses.
void SortCars(int code);
