#pragma once
// What a car strikes in a step: the edge of the map, the track's walls and the other cars, with
// the push and bounce, damage and tyre wear, crash sound, debris, the pit crew's displeasure and
// the message when the player's car is wrecked.
class TCar;

// Two cars touch while their contact centres, 10 px behind each car's position along its
// heading, lie closer than this.
inline constexpr float kContactDistance = 27.0f;
// The map is 30 by 24 cells of 256 px; both edges are on the map.
inline constexpr float kMapWidth = 7680.0f;
inline constexpr float kMapHeight = 6144.0f;

// The per-step contact test of one car (never a remote player's), after its move and terrain.
// (oldx, oldy) is where it stood when the step began. Returns 0.
int CheckCarCollisions(TCar &car);
