#pragma once
// Tests script the whole-number draws of the one random source: while a script is set, sys::Rand
// answers what it gives for the range (held inside the range) and the generator is left
// untouched. An empty script ends it.
#include <functional>

namespace sys {

void SetRandScript(std::function<int(int lo, int hi)> script);

} // namespace sys
