#pragma once
// The roulette wheel: as much of it as start-up needs until the wheel is built.
#include <vector>

class TRouletteWheel {
public:
    // The number in each pocket by its place around the wheel (0..37 from the picture's angle
    // 0); 37 stands for the double zero.
    static std::vector<int> PocketNum;
};
