#pragma once
// How often a text stands in another, for tests that read the log: a line logged once, not at
// every visit or every call.
#include <string_view>

namespace kvtest {

inline int CountOf(std::string_view text, std::string_view part) {
    int n = 0;
    for (size_t at = text.find(part); !part.empty() && at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace kvtest
