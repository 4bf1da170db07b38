#pragma once
// The surface at a world point of one grid level, read from the pattern picture of the tile
// there, turned with the cell: 0 blank, 1 tarmac, 2 rumble, 3 grass, 4 gravel, 5 pit lane.
class TTrack;

inline constexpr int kTerrainBlank = 0;
inline constexpr int kTerrainTarmac = 1;
inline constexpr int kTerrainRumble = 2;
inline constexpr int kTerrainGrass = 3;
inline constexpr int kTerrainGravel = 4;
inline constexpr int kTerrainPitLane = 5;

// nocollision (may be null) is set to 1 over a "Track_27.png" tile and 0 over any other tile,
// and left alone over an empty cell. Points outside the grid read the nearest edge cell; ids
// without a tile and parent links outside the grid read as an empty cell.
int TrackTerrainAt(const TTrack &t, int level, float x, float y, int *nocollision);
// The car's rule: the track level, and the base level where the track level is blank.
int TrackSurfaceAt(const TTrack &t, float x, float y);
