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
inline constexpr float kPi = 3.14159265358979f;
// How far a kink moves the road sideways: its kerb must stay inside the cell.
inline constexpr float kKinkDepth = 28.0f;

enum class Runoff { None, Gravel, Tarmac };

struct KerbStyle {
    Rgba a{200, 28, 30, 255};
    Rgba b{236, 236, 232, 255};
};

// Where a piece meets its neighbours: a point in the middle of a cell side of the unturned tile
// and the heading there in eighths of a turn (0 east, 1 south-east, ... 7 north-east).
struct Port {
    V2 at;
    int heading = 0;
};

// The shapes the circuits are built from. Scheme pieces come once per kerb scheme.
enum class Piece {
    None,
    Straight,
    Diagonal,
    Tight,   // 90 degrees, one cell
    Wide,    // 90 degrees, 2 x 2
    Bend45R, // a straight into a diagonal, turning right, 2 x 2
    Bend45L,
    Hairpin, // 180 degrees, 2 x 2, back along the next row
    Chicane, // a flick off the straight into the next row and back onto it, 2 x 2
    SBendR,  // one row over to the right, 2 x 2
    SBendL,
    Kink,
    PitEntryRoad,
    PitEntryLane,
    PitExitRoad,
    PitExitLane,
    PitStraight,
    Garage,
    Grid,
    Start,
    NoContact,
};

struct TrackTileSpec {
    std::string name; // "Track_01.png"
    Piece piece = Piece::None;
    int scheme = -1;              // kerb scheme of a scheme piece, -1 for shared pieces
    int cells = 1;                // 1 or 2 (square)
    std::vector<Line> road;       // centre-lines, 20 px past the tile's edge at both ends
    std::vector<Line> pit;        // pit-lane centre-lines
    Port in, out;                 // ends of the first road line
    bool kerbs = false;           // on both edges through the bend, not at the ends
    Runoff runoff = Runoff::None; // on the outside of the bend
    float bulge = 0;              // widest run-off beyond the kerb, in the bend's middle
    KerbStyle kerb;
    int decor = 0; // 0 none, 1 start line, 2 grid slots, 3 garage, 4 pit wall, 5 skid marks
    int team = 0;  // garage: first team of the tile (1, 3, ... 11)
    bool noContact = false;
};

// The kerb schemes, one per kind of setting: kerb colours and the run-off of fast bends and
// of slow corners.
struct KerbScheme {
    const char *name;
    KerbStyle kerb;
    Runoff fast, slow;
};
const std::vector<KerbScheme> &KerbSchemes();

// Run-off width beyond the kerb on each side of the first road line of a piece (left and
// right as seen driving from its first point), at a point of the unturned tile.
void RunoffAt(const TrackTileSpec &spec, float x, float y, float &left, float &right);

// Every tile of the track folder, in id order (Track_01 = id 0).
std::vector<TrackTileSpec> TrackTileSpecs();
// Picture and terrain pattern of one tile.
void DrawTrackTile(const TrackTileSpec &spec, Picture &picture, Picture &pattern);

// Samples of a quarter circle from angle a0 to a1 (degrees, clockwise from +x) about (cx, cy).
Line Arc(float cx, float cy, float r, float a0, float a1, int steps);
Line Bezier(V2 p0, V2 p1, V2 p2, V2 p3, int steps);

} // namespace tiles
