#pragma once
// The track-level tiles: their road and pit-lane centre-lines in the unturned tile, from
// which the picture, the terrain pattern and the track generator's racing line all come.
#include <string>
#include <vector>

#include "picture.h"

namespace tiles {

struct V2 {
    float x = 0, y = 0;
};
using Line = std::vector<V2>;

// Road half-width, kerb width and the pit lane's half-width, in track pixels.
inline constexpr float kRoadHalf = 80.0f;
inline constexpr float kKerb = 14.0f;
inline constexpr float kPitHalf = 50.0f;
// How far a kink moves the road sideways: its kerb must stay inside the cell.
inline constexpr float kKinkDepth = 28.0f;

enum class Runoff { None, Gravel, Tarmac };

struct KerbStyle {
    Rgba a{200, 28, 30, 255};
    Rgba b{236, 236, 232, 255};
};

struct TrackTileSpec {
    std::string name;                         // "Track_01.png"
    int cells = 1;                            // 1 or 2 (square)
    std::vector<Line> road;                   // centre-lines, driving either way
    std::vector<Line> pit;                    // pit-lane centre-lines
    bool kerbRight = false, kerbLeft = false; // sides seen from the line's first point
    Runoff runoffRight = Runoff::None, runoffLeft = Runoff::None;
    KerbStyle kerb;
    int tarmacShade = 0; // added to the grey of the tarmac
    int decor = 0;       // 0 none, 1 start line, 2 grid slots, 3 garage, 4 pit wall, 5 skid marks
    int team = 0;        // garage: first team of the tile (1, 3, ... 11)
    bool noContact = false;
};

// Every tile of the track folder, in id order (Track_01 = id 0).
std::vector<TrackTileSpec> TrackTileSpecs();
// Picture and terrain pattern of one tile.
void DrawTrackTile(const TrackTileSpec &spec, Picture &picture, Picture &pattern);

// Samples of a quarter circle from angle a0 to a1 (degrees, clockwise from +x) about (cx, cy).
Line Arc(float cx, float cy, float r, float a0, float a1, int steps);
Line Bezier(V2 p0, V2 p1, V2 p2, V2 p3, int steps);

} // namespace tiles
