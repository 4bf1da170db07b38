#pragma once
// The minimap: the track level of the grid at 16 screen pixels per cell in the top-left corner,
// faint, with a mark for every car at its position after the latest step (not interpolated) and,
// in the editor, the cell under the pointer in yellow.

// TTrack.DrawMiniMap: nothing while the map option is off. Returns 0.
int DrawMiniMap();
// TCar.DrawAllMini: the car marks in race order, of the cars placed on the track. Returns 0.
int DrawAllMini();

inline constexpr int kMiniCell = 16;
