#include "casino/roulette_wheel.h"

std::vector<int> TRouletteWheel::PocketNum;
