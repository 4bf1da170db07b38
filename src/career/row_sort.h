#pragma once
// Sorting of the career row lists. The rows' comparisons give -1 for equal keys and 0 for codes
// they do not know, so they are no strict weak ordering and std::sort must not see them. This is
// the list's own stable merge sort: the left element goes first whenever the comparison (times
// -1 for a descending sort) gives 0 or less.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

// `merged` is the sort's working list: a caller that sorts often keeps one, so that its sorts
// allocate nothing once it has grown; it is left empty.
template <typename Ref, typename Compare>
void MergeSortRows(std::vector<Ref> &rows, Compare compare, bool ascending, std::vector<Ref> &merged) {
    const int sign = ascending ? 1 : -1;
    merged.clear();
    merged.reserve(rows.size());
    for (size_t width = 1; width < rows.size(); width *= 2) {
        merged.clear();
        for (size_t start = 0; start < rows.size(); start += 2 * width) {
            const size_t mid = std::min(start + width, rows.size());
            const size_t end = std::min(start + 2 * width, rows.size());
            size_t left = start;
            size_t right = mid;
            while (left < mid && right < end) {
                if (compare(rows[left], rows[right]) * sign <= 0) {
                    merged.push_back(std::move(rows[left++]));
                } else {
                    merged.push_back(std::move(rows[right++]));
                }
            }
            while (left < mid) {
                merged.push_back(std::move(rows[left++]));
            }
            while (right < end) {
                merged.push_back(std::move(rows[right++]));
            }
        }
        rows.swap(merged);
    }
    merged.clear();
}

template <typename Ref, typename Compare>
void MergeSortRows(std::vector<Ref> &rows, Compare compare, bool ascending = true) {
    std::vector<Ref> merged;
    MergeSortRows(rows, compare, ascending, merged);
}

// Text order code unit by code unit over UTF-16 (as the row comparisons define it), from UTF-8
// text; a text that begins a longer one comes first. -1, 0 or 1.
int CompareTextUtf16(std::string_view a, std::string_view b);
