#pragma once
// Writes of the season that belong together: each group is one transaction of the career's
// save, kept whole or not at all, and a group that could not be stored is told to the player.
#include <functional>

// Runs the writes inside one transaction. On a failure everything of it is rolled back, the
// player is told, and the answer is false. Inside a transaction already open the writes join
// it: a failure is left to that transaction's owner to roll back and tell.
bool StoreTogether(const char *what, const std::function<void()> &writes);

// Pays a prize into the cash and adds it to the career's prize-money total, together.
bool PayPrize(int amount);
