#pragma once
// The blackjack table: as much of it as start-up needs until the table is built.
#include <memory>
#include <string>
#include <vector>

#include "casino/timer.h"

class TGame {
public:
    // The one step timer shared by every table; made at start-up.
    static std::unique_ptr<TTimer> timer;

    // The game's state as start-up leaves it; the table's own steps move it on.
    int bet = 0;
    std::vector<class TButton *> ScreenButtons; // the result banners drawn over the table
    std::string Stage = "init";
    int WinLose = 10; // no outcome yet
    int TickCount = 0;
};
