#include <vector>

#include "casino/blackjack_game.h"
#include "frontend/dialogs/help_page.h"
#include "online/online.h"
#include "startup/startup_phases.h"

void SetClassStartValues() {
    // The built-in resources are linked into the executable with their name table, complete
    // before main runs; nothing is left to register here.
    THelpPage::l_page = {};
    // Its start is this moment: the first table to ask, later than 300 ms on, deals at once.
    TGame::timer = TTimer::Create(300);
    TOnline::passwordlist = {};
}
