#pragma once
// The middle of a set of timings: the figure the benchmarks report, since a shared machine's
// stalls only ever add time.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The upper middle value; 0 for no values.
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace bench
