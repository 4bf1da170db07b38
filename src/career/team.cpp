/*
 * Holds the career's teams in one shared list and moves them to and from the team table. SelectAll
 * fills the list through Create, the lookups search it and read it first when there is none, and
 * UpdateDb writes one row back. The list remembers the database's count of undone row writes from
 * when it was read; once that count has moved, UpdateDb refuses to store rows until SelectAll has
 * read them again. Sorting reorders the same list in place, so its order is shared state too.
 */
#include "career/team.h"

#include "career/database.h"
#include "career/row_sort.h"
#include "config/config_reader.h"
#include "config/folders.h"
#include "config/picture_loaders.h"
#include "platform/log.h"

std::optional<std::vector<TTeamRef>> TTeam::list;
int TTeam::sortby = 0;
unsigned long long TTeam::readAt_ = 0;

namespace {
// Goes up by one for each TTeam built, so serials follow the order of creation and differ even
// between two objects made from the same row.
unsigned long long gNextTeamSerial = 0;
}

TTeam::TTeam() : serial_(++gNextTeamSerial) {}

int TTeam::Compare(const TTeam &other) const {
    if (&other == this) {
        return 0;
    }
    // Settles ties on id and any sortby without a case of its own. It never answers 0, since
    // comparing a team with itself has already returned.
    const auto identity = [&] { return serial_ < other.serial_ ? -1 : 1; };
    switch (sortby) {
    case 11:
        if (other.id < id)
            return 1;
        if (other.id > id)
            return -1;
        return identity();
    case 0:
        return CompareTextUtf16(other.name, name) < 0 ? 1 : -1;
    case 1:
        return other.nationality < nationality ? 1 : -1;
    // Points, and the summed ratings of case 8, run opposite to the other keys: the larger side
    // answers -1, so 40 points against 25 gives -1, while by nationality the smaller number does.
    case 2:
        return other.seasonpts > seasonpts ? 1 : -1;
    case 8:
        return (other.handling + other.acceleration + other.topspeed) > (handling + acceleration + topspeed) ? 1 : -1;
    default:
        return identity();
    }
}

int TTeam::GetDriverNumber(int driverId) const {
    if (driver1 == driverId)
        return 1;
    if (driver2 == driverId)
        return 2;
    return 0;
}

int TTeam::SelectAll() {
    sys::LogLine("TTeam.SelectAll");
    // While another program holds the save it gives no rows: the teams the game holds are kept.
    TReadGroup read(db);
    // This copies the shared pointers, not the teams, so a refused read puts the very same objects
    // back. After a successful read the list holds new objects, and a TTeamRef taken earlier no
    // longer belongs to it.
    const std::optional<std::vector<TTeamRef>> kept = list;
    const unsigned long long keptReadAt = readAt_;
    if (list) {
        list->clear();
    }
    TStatement statement = db.Prepare("SELECT * FROM team");
    size_t rows = 0;
    while (NextCareerRow(statement, rows, "TTeam.SelectAll", "teams")) {
        const auto i = [&](std::string_view c) { return DbTextToInt(statement.ColumnText(c)); };
        const auto f = [&](std::string_view c) { return DbTextToFloat(statement.ColumnText(c)); };
        Create(i("id"), statement.ColumnText("name"), i("nationality"), statement.ColumnText("principal"), i("driver1"),
               i("driver2"), i("championships"), i("careerwins"), i("careerpoles"), i("careerlaps"), i("seasonpts"),
               i("seasonwins"), i("seasonpoles"), i("seasonpodiums"), f("handling"), f("acceleration"), f("topspeed"));
    }
    // Tested after the loop, so rows already created when a refusal comes are dropped along with
    // the new list.
    if (read.Refused()) {
        list = kept;
        readAt_ = keptReadAt;
        sys::LogLine("TTeam.SelectAll: the save refused the read; the teams stay as the game holds them");
    } else {
        readAt_ = db.RowWritesUndone();
    }
    sys::LogLine(std::to_string(list ? list->size() : 0) + " Teams Selected");
    return 0;
}

int TTeam::Create(int id, std::string_view name, int nationality, std::string_view principal, int driver1, int driver2,
                  int championships, int careerwins, int careerpoles, int careerlaps, int seasonpts, int seasonwins,
                  int seasonpoles, int seasonpodiums, float handling, float acceleration, float topspeed) {
    auto team = std::make_shared<TTeam>();
    team->id = id;
    // With a mod chosen its folder is the only place a team picture may come from.
    const std::string &root = gModLoc.empty() ? gAppLoc : gModLoc;
    team->img = LoadMyImage(root + "Media/Teams/Team_" + std::to_string(id) + ".png");
    team->name = name;
    team->nationality = nationality;
    team->principal = principal;
    team->driver1 = driver1;
    team->driver2 = driver2;
    team->championships = championships;
    team->careerwins = careerwins;
    team->careerpoles = careerpoles;
    team->careerlaps = careerlaps;
    team->seasonpts = seasonpts;
    team->seasonwins = seasonwins;
    team->seasonpoles = seasonpoles;
    team->seasonpodiums = seasonpodiums;
    team->handling = handling;
    team->acceleration = acceleration;
    team->topspeed = topspeed;
    ValidateMinMaxFloat(team->handling, -10.0f, 5.0f);
    ValidateMinMaxFloat(team->acceleration, -10.0f, 5.0f);
    ValidateMinMaxFloat(team->topspeed, -10.0f, 5.0f);
    // Create may be what makes the list, and without this stamp Stale could report a list that was
    // only just made.
    if (!list) {
        list.emplace();
        readAt_ = db.RowWritesUndone();
    }
    list->push_back(team);
    sys::LogLine("Team:" + team->name);
    return 0;
}

namespace {

// Answers the first match in the list's present order, or null. A stale list is searched as it
// stands; only a missing one is read.
template <typename Match> TTeamRef FindTeam(Match match) {
    if (!TTeam::list) {
        TTeam::SelectAll();
    }
    // The list can still be unset after a read that gave no rows, and the next search will then
    // read again.
    if (!TTeam::list) {
        return nullptr;
    }
    for (const TTeamRef &team : *TTeam::list) {
        if (match(*team)) {
            return team;
        }
    }
    return nullptr;
}

} // namespace

TTeamRef TTeam::GetById(int id) {
    return FindTeam([&](const TTeam &t) { return t.id == id; });
}

TTeamRef TTeam::GetByName(std::string_view name) {
    return FindTeam([&](const TTeam &t) { return t.name == name; });
}

TTeamRef TTeam::GetTeamByDriverId(int driverId) {
    return FindTeam([&](const TTeam &t) { return t.driver1 == driverId || t.driver2 == driverId; });
}

// The last argument notes whether the list was current when copied. PutBack can run after a
// transaction was given up, when the undone count may already have moved and could not tell this
// any more.
TTeam::Kept TTeam::Keep() {
    return Kept(list, sortby, readAt_, !Stale());
}

void TTeam::PutBack(const Kept &kept) {
    kept.PutBack(list, sortby, readAt_, db.RowWritesUndone());
}

// A list read at count 3 is stale once the count is 4. An unset list is not stale, so code that
// needs rows has to test for that separately.
bool TTeam::Stale() {
    return list && readAt_ != db.RowWritesUndone();
}

int TTeam::UpdateDb() {
    sys::LogLine("Update: " + name);
    // Refused before a transaction is opened, because the row may carry values that were rolled
    // back and the UPDATE would store them after all. The test is on the whole list, not on this
    // row.
    if (Stale()) {
        return RefuseStaleRow("team", name);
    }
    const auto set = [](const char *column, int value) { return std::string(column) + " = " + std::to_string(value); };
    // The name, nationality, principal and three ratings are not written, so changes to those in
    // memory do not reach the table.
    const std::string sql = "UPDATE team SET " + set("driver1", driver1) + ", " + set("driver2", driver2) + ", " +
                            set("championships", championships) + ", " + set("careerwins", careerwins) + ", " +
                            set("careerpoles", careerpoles) + ", " + set("careerlaps", careerlaps) + ", " +
                            set("seasonpts", seasonpts) + ", " + set("seasonwins", seasonwins) + ", " +
                            set("seasonpoles", seasonpoles) + ", " + set("seasonpodiums", seasonpodiums) +
                            " WHERE id = " + std::to_string(id);
    TWriteGroup group(db);
    group.Check(db.Execute(sql));
    return group.Finish();
}

int TTeam::UpdateDbAll() {
    if (!list) {
        return 0;
    }
    // The group each UpdateDb opens nests in this one, so the first row that fails gives up the
    // whole write and no team is stored without the others.
    TWriteGroup group(db);
    for (const TTeamRef &team : *list) {
        if (!group.Check(team->UpdateDb())) {
            break;
        }
    }
    return group.Finish();
}

// Changes memory alone, leaving the career totals as they are; the caller stores the row with
// UpdateDb.
int TTeam::ResetSeasonPoints() {
    seasonpts = 0;
    seasonwins = 0;
    seasonpoles = 0;
    seasonpodiums = 0;
    return 0;
}

int TTeam::ResetSeasonPointsAll() {
    // UpdateDb writes career totals and drivers along with the season's figures, so the rows are
    // read afresh first. Changes to teams that were not yet stored are lost when that read
    // succeeds.
    SelectAll();
    if (!list) {
        return 0;
    }
    TWriteGroup group(db);
    for (const TTeamRef &team : *list) {
        team->ResetSeasonPoints();
        if (!group.Check(team->UpdateDb())) {
            break;
        }
    }
    return group.Finish();
}

void TTeam::SortList(bool ascending) {
    if (list) {
        MergeSortRows(
            *list, [](const TTeamRef &a, const TTeamRef &b) { return a->Compare(*b); }, ascending);
    }
}

int TTeam::UpdateStatOrderAll() {
    if (!list) {
        return 0;
    }
    // Both sortby and the new order stay in force afterwards, so a caller that wants another order
    // must sort again.
    sortby = 8;
    SortList();
    int rank = 0;
    for (const TTeamRef &team : *list) {
        // Ranks start at 1 and teams with equal sums still get different ones. UpdateDb does not
        // store statorder, so a fresh read needs this run again.
        team->statorder = ++rank;
    }
    return 0;
}
