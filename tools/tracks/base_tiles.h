#pragma once
// The ground tiles under the track: grass, gravel, sand, dirt, tarmac and concrete.
#include <string>
#include <vector>

#include "picture.h"

namespace tiles {

struct BaseTileSpec {
    std::string name; // "Base_01.png"
    int kind = 0;     // 0 grass, 1 gravel, 2 sand, 3 dirt, 4 tarmac, 5 concrete, 6 grass/gravel edge, 7 grass/sand edge
    int variant = 0;
};

std::vector<BaseTileSpec> BaseTileSpecs();
// Base patterns hold no blank: every pixel is a surface a car can be on.
void DrawBaseTile(const BaseTileSpec &spec, Picture &picture, Picture &pattern);

} // namespace tiles
