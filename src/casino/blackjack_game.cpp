#include "casino/blackjack_game.h"

std::unique_ptr<TTimer> TGame::timer;
