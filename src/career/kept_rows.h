#pragma once
// A list of career rows (the teams, the drivers) as it stands, to be put back as it was when what
// changed it is given up, without a read of a file that may still be failing: the same rows (a
// car keeps its driver's), their values, their order, the list's sort and whether it matched the
// file.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

template <typename Row> struct KeptRows {
    using List = std::optional<std::vector<std::shared_ptr<Row>>>;

    List rows;
    std::vector<Row> values;
    int sortby = 0;
    // The list's mark of when it last matched the file, and whether it did as it was kept.
    unsigned long long readAt = 0;
    bool current = false;

    KeptRows(const List &list, int sort, unsigned long long read, bool matched)
        : rows(list), sortby(sort), readAt(read), current(matched) {
        if (rows) {
            values.reserve(rows->size());
            for (const std::shared_ptr<Row> &row : *rows) {
                values.push_back(*row);
            }
        }
    }
    // `undone` is the count of undone row writes now: a list that matched the file matches it
    // again, since the file was given back what it held.
    void PutBack(List &list, int &sort, unsigned long long &read, unsigned long long undone) const {
        list = rows;
        if (list) {
            for (size_t i = 0; i < list->size() && i < values.size(); ++i) {
                *(*list)[i] = values[i];
            }
        }
        sort = sortby;
        read = current ? undone : readAt;
    }
};
