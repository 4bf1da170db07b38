#pragma once
// A circuit described as a walk of pieces over the 30 x 24 grid of cells, and what follows from
// it: the tile of every road cell, the pit complex beside the start straight and the road's
// centre-line with the run-off on either side of it.
#include <string>
#include <vector>

#include "track_tiles.h"

namespace tracks {

// The walk starts at the middle of the entry side of cell (col, row), heading dir ('E', 'S',
// 'W' or 'N'), and must come back there. Moves, each one piece:
//   P        the pit straight: 11 cells with the pit lane and garages on the left, the grid
//            and the start line
//   F<n>     n cells straight on, along the grid or diagonally
//   R L      a tight 90-degree corner to the right or left (one cell)
//   r l      a wide 90-degree bend (2 x 2)
//   > <      a 45-degree bend between a straight and a diagonal (2 x 2)
//   H h      a hairpin to the right or left, back along the next row (2 x 2)
//   C c      a chicane flicking right or left (2 x 2)
//   Z z      an S-bend that moves one row to the right or left (2 x 2)
//   K k      a kink to the right or left (one cell)
struct CircuitDesc {
    std::string name; // file name without extension: "Track_7"
    int col = 0, row = 0;
    char dir = 'E';
    std::string moves;
    int scheme = 0; // kerb scheme (the setting's)
    int base = 0;   // base tile of the ground
    int seed = 1;
    int theme = 0; // 0 park, 1 street, 2 desert, 3 forest, 4 coast
};

struct Placed {
    int c = 0, r = 0;
    int tile = 0; // tile id
    int rotation = 0;
    int cells = 1;
};

// One piece of the walk as laid on the grid.
struct PieceUse {
    tiles::Piece piece = tiles::Piece::None;
    int c = 0, r = 0, cells = 1; // top-left cell and size of the footprint
    int headingIn = 0, headingOut = 0;
    bool pitBlock = false; // one of the 11 cells beside the pit lane
};

struct Layout {
    std::vector<PieceUse> pieces;
    std::vector<Placed> tiles;                  // track level
    std::vector<tiles::V2> centre;              // world centre-line, dense, in driving order, closed
    std::vector<int> centrePiece;               // piece index of each centre-line sample
    std::vector<float> runoffLeft, runoffRight; // run-off beyond the kerb at each sample
    int startPiece = -1;                        // the start line's piece: the racing line starts just past it
    std::vector<int> pitPieces;                 // the 11 pieces of the pit straight, in driving order
    int pitHeading = 0;                         // heading of the pit straight, in eighths (0, 2, 4 or 6)
    tiles::V2 pitOrigin;                        // middle of the entry side of the first pit-straight cell
    std::vector<std::pair<int, int>> used;      // every cell under a piece or the pit lane
    std::string error;
};

Layout BuildLayout(const CircuitDesc &d);
// World position of a point given in the pit block's frame: x along the driving direction from
// the block's entry side (0 .. 2816), y across it with the pit lane's row from 0 to 256 and the
// road's row from 256 to 512.
tiles::V2 PitFrameToWorld(const Layout &l, tiles::V2 p);
// Unit vector of a heading in eighths of a turn.
tiles::V2 HeadingVector(int heading);

} // namespace tracks
