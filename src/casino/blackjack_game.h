#pragma once
// The blackjack table: as much of it as start-up needs until the table is built.
#include <memory>

#include "casino/timer.h"

class TGame {
public:
    // The one step timer shared by every table; made at start-up.
    static std::unique_ptr<TTimer> timer;
};
