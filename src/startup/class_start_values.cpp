#include <vector>

#include "casino/blackjack_game.h"
#include "casino/roulette_wheel.h"
#include "frontend/dialogs/help_page.h"
#include "online/online.h"
#include "startup/startup_phases.h"

void SetClassStartValues() {
    // The built-in resources are linked into the executable with their name table, complete
    // before main runs; nothing is left to register here.
    THelpPage::l_page = {};
    // Its start is this moment: the first table to ask, later than 300 ms on, deals at once.
    TGame::timer = TTimer::Create(300);
    TRouletteWheel::PocketNum = {0,  1, 13, 36, 24, 3, 15, 34, 22, 5, 17, 32, 20, 7, 11, 30, 26, 9,  28,
                                 37, 2, 14, 35, 23, 4, 16, 33, 21, 6, 18, 31, 19, 8, 12, 29, 25, 10, 27};
    TOnline::passwordlist = {};
}
