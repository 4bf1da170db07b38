#pragma once
// Pit bays and the pit service. Every team owns one bay of a garage tile; a car that comes near
// its bay is drawn in, held, repaired and refuelled step by step, and let go when the service
// is done. A car whose session is over stays parked in its bay.
class TCar;

// One pit test of the car. When its team's bay captures it, bayx and bayy receive the bay's
// world point; otherwise they keep what the caller put in them. direct not 0 places the car in
// its bay at once, whatever the distance (a pit start). Returns 0.
int FindPitBay(TCar &car, float &bayx, float &bayy, int direct);
