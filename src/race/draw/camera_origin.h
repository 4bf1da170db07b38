#pragma once
// The camera origin: the screen position at which world position (0, 0) is drawn. Declared
// here for the track editor until the camera itself is built around it.
extern float originx;
extern float originy;
