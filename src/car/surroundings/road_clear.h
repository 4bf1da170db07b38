#pragma once
// Whether the road beside and ahead of a computer car is free of other cars, from the six
// look-ahead circles it carries.
class TCar;
class TCollCircle;

// Road-clear answers: both sides clear, only the left, only the right, neither.
inline constexpr int kRoadClear = 3;
inline constexpr int kRoadLeftClear = 1;
inline constexpr int kRoadRightClear = 2;
inline constexpr int kRoadBlocked = 0;

// Places the circle for a car at (x, y) heading direction degrees at the given speed factor and
// tells whether (ox, oy) lies inside it (1) or not (0). Online the circles are half as large again.
int PlaceCollCircle(TCollCircle &circle, float x, float y, float ox, float oy, float speed, float direction,
                    bool online);
// Tests every other running car of the list against the car's circles. A pitting car is never
// held up, nor any car where cars do not meet (CarsMeet); the rear circles look only in a running
// race at cars ahead or still racing after this car has finished. shown: the circles are drawn,
// so each is placed and shows its last outcome after every test; unseen circles are placed only
// when a car comes within their reach, for the same answer at less cost.
int CheckRoadClear(TCar &car, bool online, bool shown = true);
