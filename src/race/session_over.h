#pragma once
// When a car's session is over, and when a whole race is complete.
class TCar;

// 1 when the car has run the session's laps, was lapped by the finished leader (race), has
// completed the lap in hand after the qualifying time ran out, or is wrecked; else 0. The first
// call after the qualifying time is up freezes the car's lap count for the rest of the session.
int RaceIsOver(TCar &car);

// 1 in a running race once every car's session is over and every car stands in its pit bay, has
// run dry or is wrecked (also for no cars at all); else 0. Practice and qualifying never end here.
int ParadeLapComplete();
