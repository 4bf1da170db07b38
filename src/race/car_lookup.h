#pragma once
// Finding particular cars of the session: the local player's car, a driver's car, the car the
// replay viewer follows and the car at a place. Every lookup walks TCar::list from the front and
// answers the first match, so after a driving step a lookup that could match several cars gives
// the one highest in the race order. A missing or empty list, and any miss, answer null.
#include <string>

#include "car/car.h"

// The first car with controller 1, else the car of driver id 1, else the first car of the list.
TCarRef SelectHumanCar();
TCarRef SelectByDriverId(int id);
// The car of TCar::replaycarid, else the first car with controller 1; no further fall-back.
TCarRef SelectReplayCar();
// The first car carrying that place number.
TCarRef GetCarByPosition(int position);
// The first car of the list in the same team as this one's driver; the car itself when it
// stands before its team mate.
TCarRef GetTeamMateCar(const TCar &car);

// "1st", "2nd", "3rd", and the number followed by "th" for every other place (21th included).
std::string GetPositionString(int position);
std::string GetPositionString(const TCar &car);
