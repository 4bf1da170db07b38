#pragma once
// A developer's trace beside the log: lines go to standard error only while a debugger is
// attached to the game, and are dropped otherwise.
#include <string_view>

void DebugTrace(std::string_view line);
