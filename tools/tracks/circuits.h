#pragma once
// The 21 built-in circuits, each a route written by hand as a walk of pieces (see
// track_layout.h), with its setting.
#include <vector>

#include "track_layout.h"

namespace tracks {

struct CircuitPlan {
    const char *name;
    const char *title; // what makes it different, printed by the generator
    int theme;         // 0 park, 1 street, 2 desert, 3 forest, 4 coast
    int col, row;
    char dir;
    const char *moves;
    int seed;
};

const std::vector<CircuitPlan> &CircuitPlans();
CircuitDesc DescribeCircuit(const CircuitPlan &plan);

} // namespace tracks
