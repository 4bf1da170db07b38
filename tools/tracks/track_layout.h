#pragma once
// A circuit described as a walk over the 30 x 24 grid of cells, and what follows from it: the
// tile of every road cell, the pit complex beside the start straight and the road's centre-line.
#include <string>
#include <vector>

#include "track_tiles.h"

namespace tracks {

// A compact description: the start cell, the driving direction on the start straight
// ('E' or 'W') and moves: "F<n>" n cells ahead, "R"/"L" a 90-degree corner in the current
// cell, "r"/"l" the same as a 2 x 2 sweeping curve (the cells before and after are taken into
// it), "K" one cell ahead with a kink. The walk must come back to its start cell.
struct CircuitDesc {
    std::string name; // file name without extension: "Track_7"
    int col = 0, row = 0;
    char dir = 'E';
    std::string moves;
    int grid = 8;   // index of the front grid cell in the walk (cell 0 is the start cell)
    int style = 0;  // kerb style 0..3
    int runoff = 0; // 0 kerbs, 1 gravel traps, 2 tarmac run-off
    int base = 0;   // base tile of the grass
    int seed = 1;
    int theme = 0;                          // 0 parkland, 1 street, 2 desert, 3 forest
    std::vector<std::pair<int, int>> kinks; // straight cells that get a kink
};

struct Cell {
    int c = 0, r = 0;
    int din = 0, dout = 0; // 0 E, 1 S, 2 W, 3 N
    bool kink = false;
    bool sweep = false; // the turn cell of a 2 x 2 curve
    int sweepPart = -1; // index of the sweep's turn cell for every cell of the sweep
};

struct Placed {
    int level = 1;
    int c = 0, r = 0;
    int tile = 0; // tile id
    int rotation = 0;
    int cells = 1;
};

struct Layout {
    std::vector<Cell> path;
    std::vector<Placed> tiles;       // track level
    std::vector<tiles::V2> centre;   // world centre-line, dense, in driving order, closed
    std::vector<int> centreCell;     // path index of each centre-line sample
    int pitRow = 0, pitFirstCol = 0; // the 11 x 2 pit block
    int mainRow = 0;
    bool east = true;
    std::string error;
};

Layout BuildLayout(const CircuitDesc &d);
// World position of a point given in the pit block's east-driving frame (pit row on top, the
// road's row below, 11 cells wide).
tiles::V2 PitFrameToWorld(const Layout &l, tiles::V2 p);

inline constexpr int kDx[4] = {1, 0, -1, 0};
inline constexpr int kDy[4] = {0, 1, 0, -1};

} // namespace tracks
