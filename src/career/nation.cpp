/*
 * Keeps the nations in one shared list that is filled from the database, searched from the front
 * and sorted in place. SelectAll empties the list and hands each row to Create, which makes the
 * list on first use. The lookups and SortList work on whatever it then holds. Compare reads the
 * shared sortby at each comparison, so it must be set before SortList runs.
 */
#include "career/nation.h"

#include "career/database.h"
#include "career/row_sort.h"
#include "platform/log.h"

std::optional<std::vector<TNationRef>> TNation::list;
int TNation::sortby = 0;

int TNation::Compare(const TNation &other) const {
    if (&other == this) {
        return 0;
    }
    switch (sortby) {
    case 0:
        // Equal names give -1, not 0: an ascending sort keeps their order, a descending one turns
        // the sign and puts the right one first.
        return CompareTextUtf16(name, other.name) > 0 ? 1 : -1;
    case 1:
        return CompareTextUtf16(nationality, other.nationality) > 0 ? 1 : -1;
    default:
        return 0;
    }
}

int TNation::SelectAll() {
    sys::LogLine("TNation.SelectAll");
    if (list) {
        // Drops the list's references only; a nation still held elsewhere lives on, apart from its
        // newly made row.
        list->clear();
    }
    TStatement statement = db.Prepare("SELECT * FROM nation");
    size_t rows = 0;
    while (NextCareerRow(statement, rows, "TNation.SelectAll", "nations")) {
        Create(DbTextToInt(statement.ColumnText("id")), statement.ColumnText("name"), statement.ColumnText("tla"),
               statement.ColumnText("nationality"));
    }
    sys::LogLine(std::to_string(list ? list->size() : 0) + " Nations Selected");
    return 0;
}

int TNation::Create(int id, std::string_view name, std::string_view tla, std::string_view nationality) {
    auto nation = std::make_shared<TNation>();
    nation->id = id;
    nation->name = name;
    nation->tla = tla;
    nation->nationality = nationality;
    if (!list) {
        list.emplace();
    }
    list->push_back(std::move(nation));
    return 0;
}

TNationRef TNation::SelectById(int id) {
    if (list) {
        for (const TNationRef &n : *list) {
            if (n->id == id) {
                return n;
            }
        }
    }
    return nullptr;
}

// When several nations share the adjective, the first in the current order is returned, so a sort
// can change the answer.
TNationRef TNation::SelectByNationality(std::string_view nationality) {
    if (list) {
        for (const TNationRef &n : *list) {
            if (n->nationality == nationality) {
                return n;
            }
        }
    }
    return nullptr;
}

void TNation::SortList(bool ascending) {
    if (list) {
        MergeSortRows(
            *list, [](const TNationRef &a, const TNationRef &b) { return a->Compare(*b); }, ascending);
    }
}
