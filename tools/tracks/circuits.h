#pragma once
// The 21 built-in circuits. Each is the outline of a region of square blocks on the grid: a
// rectangle with bites taken out of its sides, traced round with the start straight along the
// top, so every circuit is closed, never touches itself and leaves room for the pits. Some are
// instead drawn by hand as a walk (see circuits.cpp) for shapes an outline of blocks cannot give.
#include <vector>

#include "track_layout.h"

namespace tracks {

struct CircuitPlan {
    const char *name;
    int seed;
    int block;    // cells per block side (3 tight .. 4 fast)
    int nx, ny;   // blocks across and down
    int bites;    // rectangles taken out of the sides
    int bumps;    // rectangles added below the top row, where the grid has room
    int sweeps;   // chance in 10 that a corner becomes a 2 x 2 curve
    int kinks;    // chance in 10 that a long straight gets a kink
    bool reverse; // anticlockwise: the pits lie inside the circuit
    int style, runoff, base;
    int theme; // 0 parkland, 1 street, 2 desert, 3 forest
};

const std::vector<CircuitPlan> &CircuitPlans();
// The description of a plan, the first variant of its seed that gives a valid layout with a
// racing line of 12,000 to 28,000 px (3 to 7 km at 4 px per metre). found is false when none did.
CircuitDesc DescribeCircuit(const CircuitPlan &plan, bool &found);

} // namespace tracks
