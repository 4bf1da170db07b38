/*
 * Loads the driver table into one shared list of row objects, sorts and searches it, and writes
 * the rows back whole. SelectAll feeds each row through Create, which looks up the driver's seat
 * and so wants the team list ready beforehand. UpdateDb sends a single row; the All methods wrap
 * those calls in an outer write group and stop at the first failure. readAt_ ties the list to the
 * connection's count of undone writes, and UpdateDb refuses rows once the two differ.
 */
#include "career/driver.h"

#include <cmath>

#include "career/database.h"
#include "career/row_sort.h"
#include "career/team.h"
#include "config/config_reader.h"
#include "platform/log.h"
#include "platform/random.h"

std::optional<std::vector<TDriverRef>> TDriver::list;
int TDriver::sortby = 0;
unsigned long long TDriver::readAt_ = 0;

namespace {

// Drivers without a time come after every timed driver, in order of id.
long long TimeKey(int time, int id) {
    // With time 0, id 7 gets key 1000000006, behind a timed 83456 and ahead of id 8 with
    // 1000000007.
    return time > 0 ? time : 999999999LL + id;
}

// -1 when a sorts first, 1 when b does, 0 when the keys tie.
template <typename T> int Ascending(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}
template <typename T> int Descending(T a, T b) {
    return Ascending(b, a);
}

std::string Trimmed(std::string_view s) {
    size_t a = 0;
    size_t b = s.size();
    // The cast matters where char is signed: a UTF-8 byte above 127 would turn negative, pass the
    // test for 32 or less and be cut off. Text of blanks alone ends with a equal to b, an empty
    // string.
    while (a < b && static_cast<unsigned char>(s[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32)
        --b;
    return std::string(s.substr(a, b - a));
}

} // namespace

// On a tie both a.Compare(b) and b.Compare(a) answer -1, which is not the strict ordering
// std::sort demands; SortList uses a merge sort. 0 comes back only for the same object or an
// unlisted sortby.
int TDriver::Compare(const TDriver &o) const {
    if (&o == this) {
        return 0;
    }
    int c = 0;
    switch (sortby) {
    case 0:
        c = CompareTextUtf16(name, o.name);
        break;
    case 1:
        c = Ascending(nationality, o.nationality);
        break;
    case 2:
        // Each later key counts only while the ones before it tie: at 50 points each, two wins
        // beat one whatever the podiums and poles.
        c = Descending(seasonpts, o.seasonpts);
        if (c == 0)
            c = Descending(seasonwins, o.seasonwins);
        if (c == 0)
            c = Descending(seasonpodiums, o.seasonpodiums);
        if (c == 0)
            c = Descending(seasonpoles, o.seasonpoles);
        break;
    case 3:
        c = Ascending(iwaslapped, o.iwaslapped);
        if (c == 0)
            c = Ascending(TimeKey(lastracetime, id), TimeKey(o.lastracetime, o.id));
        break;
    case 5:
        c = Ascending(TimeKey(qualifyingtime, id), TimeKey(o.qualifyingtime, o.id));
        break;
    case 7:
        c = Descending(careerpts, o.careerpts);
        break;
    case 9:
        c = Descending(randno, o.randno);
        break;
    default:
        return 0;
    }
    // Equal keys keep their current order.
    return c == 0 ? -1 : c;
}

int TDriver::SelectAll() {
    // While another program holds the save it gives no rows: the drivers the game holds are kept,
    // or a practice would start without its car and the hub's tables would be empty.
    TReadGroup read(db);
    // The copy shares the row objects, so after a refusal the pointers that cars hold are still
    // members of the list. A successful read makes new objects, and UpdateDbAll no longer visits
    // the earlier ones.
    const std::optional<std::vector<TDriverRef>> kept = list;
    const unsigned long long keptReadAt = readAt_;
    if (list) {
        // Clearing leaves the optional engaged, so an empty table ends as an empty list, which the
        // getters do not try to read again.
        list->clear();
    }
    // Seats are looked up per driver; the team list is read once here, and kept even when it
    // reads empty, so that no driver row queries the team table while this query is open.
    if (!TTeam::list && db.IsOpen()) {
        TTeam::SelectAll();
        if (!TTeam::list) {
            TTeam::list.emplace();
        }
    }
    TStatement s = db.Prepare("SELECT * FROM driver");
    size_t rows = 0;
    while (NextCareerRow(s, rows, "TDriver.SelectAll", "drivers")) {
        const auto i = [&](std::string_view c) { return DbTextToInt(s.ColumnText(c)); };
        Create(i("id"), s.ColumnText("name"), i("nationality"), i("dob"), s.ColumnText("pob"), i("careerraces"),
               i("careerpts"), i("championships"), i("careerwins"), i("careerpoles"), i("careerpodiums"),
               i("careerlaps"), i("seasonraces"), i("seasonpts"), i("seasonwins"), i("seasonpoles"), i("seasonpodiums"),
               i("qualifyingtime"), i("lastracetime"), i("kers"), DbTextToFloat(s.ColumnText("skill")),
               i("iwaslapped"));
    }
    // Some rows may already have been appended, and Create may have stamped readAt_ for a new
    // list, so both go back together. With its old stamp, a list that was stale stays stale.
    if (read.Refused()) {
        list = kept;
        readAt_ = keptReadAt;
        sys::LogLine("TDriver.SelectAll: the save refused the read; the drivers stay as the game holds them");
    } else {
        readAt_ = db.RowWritesUndone();
    }
    sys::LogLine("TDriver.SelectAll:" + std::to_string(list ? list->size() : 0));
    return 0;
}

int TDriver::Create(int id, std::string_view name, int nationality, int dob, std::string_view pob, int careerraces,
                    int careerpts, int championships, int careerwins, int careerpoles, int careerpodiums,
                    int careerlaps, int seasonraces, int seasonpts, int seasonwins, int seasonpoles, int seasonpodiums,
                    int qualifyingtime, int lastracetime, int kers, float skill, int iwaslapped) {
    auto d = std::make_shared<TDriver>();
    d->randno = sys::Rand(1, 1000);
    d->id = id;
    d->name = Trimmed(name);
    const size_t space = name.find(' ');
    if (space != std::string_view::npos) {
        d->shortname = std::string(name.substr(space));
    }
    d->nationality = nationality;
    d->dob = dob;
    d->pob = pob;
    d->careerraces = careerraces;
    d->careerpts = careerpts;
    d->championships = championships;
    d->careerwins = careerwins;
    d->careerpoles = careerpoles;
    d->careerpodiums = careerpodiums;
    d->careerlaps = careerlaps;
    d->seasonraces = seasonraces;
    d->seasonpts = seasonpts;
    d->seasonwins = seasonwins;
    d->seasonpoles = seasonpoles;
    d->seasonpodiums = seasonpodiums;
    d->qualifyingtime = qualifyingtime;
    d->lastracetime = lastracetime;
    d->kersfitted = kers;
    d->skill = skill;
    d->iwaslapped = iwaslapped;
    if (TTeamRef seat = TTeam::GetTeamByDriverId(id)) {
        d->team = seat->id;
        d->drivernumber = seat->GetDriverNumber(id);
    }
    // Stamped here so that a list built by Create alone does not count as stale from the start.
    if (!list) {
        list.emplace();
        readAt_ = db.RowWritesUndone();
    }
    list->push_back(std::move(d));
    return 0;
}

// Adds a driver without reading a row: no seat lookup, no random key, the name taken untrimmed.
// The caller gets the same object the list holds.
TDriverRef TDriver::CreateReplayDriver(int id, int team, std::string_view name) {
    if (!list) {
        list.emplace();
    }
    auto d = std::make_shared<TDriver>();
    d->id = id;
    d->team = team;
    d->name = name;
    list->push_back(d);
    return d;
}

TDriver::Kept TDriver::Keep() {
    return Kept(list, sortby, readAt_, !Stale());
}

void TDriver::PutBack(const Kept &kept) {
    kept.PutBack(list, sortby, readAt_, db.RowWritesUndone());
}

bool TDriver::Stale() {
    return list && readAt_ != db.RowWritesUndone();
}

int TDriver::UpdateDb() {
    sys::LogLine("Update: " + name);
    // Checked before any SQL is built, since the statement overwrites its columns with the values
    // in memory, including totals whose transaction was undone.
    if (Stale()) {
        return RefuseStaleRow("driver", name);
    }
    // The first column goes in without a comma so that add can start each further one with a
    // comma. Name, nationality, dob and pob are not written.
    std::string sql = "UPDATE driver SET careerraces = " + std::to_string(careerraces);
    const auto add = [&sql](const char *column, const std::string &value) {
        sql += ", ";
        sql += column;
        sql += " = ";
        sql += value;
    };
    add("careerpts", std::to_string(careerpts));
    add("championships", std::to_string(championships));
    add("careerwins", std::to_string(careerwins));
    add("careerpoles", std::to_string(careerpoles));
    add("careerpodiums", std::to_string(careerpodiums));
    add("careerlaps", std::to_string(careerlaps));
    add("seasonraces", std::to_string(seasonraces));
    add("seasonpts", std::to_string(seasonpts));
    add("seasonwins", std::to_string(seasonwins));
    add("seasonpoles", std::to_string(seasonpoles));
    add("seasonpodiums", std::to_string(seasonpodiums));
    add("qualifyingtime", std::to_string(qualifyingtime));
    add("lastracetime", std::to_string(lastracetime));
    add("kers", std::to_string(kersfitted));
    // A skill that is no number would break the statement; it is stored as 0.
    add("skill", FloatToText(std::isfinite(skill) ? skill : 0.0f));
    add("iwaslapped", std::to_string(iwaslapped));
    sql += " WHERE id = " + std::to_string(id);
    TWriteGroup group(db);
    group.Check(db.Execute(sql));
    sys::LogLine(sql);
    return group.Finish();
}

int TDriver::UpdateDbAll() {
    TWriteGroup group(db);
    if (list) {
        for (const TDriverRef &d : *list) {
            if (!group.Check(d->UpdateDb())) {
                break;
            }
        }
    }
    return group.Finish();
}

int TDriver::ResetSeasonPoints() {
    seasonraces = 0;
    seasonpts = 0;
    seasonwins = 0;
    seasonpoles = 0;
    seasonpodiums = 0;
    qualifyingtime = 0;
    lastracetime = 0;
    return 0;
}

int TDriver::ResetSeasonPointsAll() {
    // Reading first matters because UpdateDb writes career totals too: the zeroed season goes out
    // beside career figures fresh from the file. A refused read leaves the held rows, and UpdateDb
    // turns them away if they are stale.
    SelectAll();
    TWriteGroup group(db);
    if (list) {
        for (const TDriverRef &d : *list) {
            d->ResetSeasonPoints();
            if (!group.Check(d->UpdateDb())) {
                break;
            }
        }
    }
    return group.Finish();
}

namespace {

// A list still absent after SelectAll means no row was made, and the next call tries the file
// again. Among several matches the first in the list's current order wins.
template <typename Match> TDriverRef FindDriver(Match match) {
    if (!TDriver::list) {
        TDriver::SelectAll();
    }
    if (!TDriver::list) {
        return nullptr;
    }
    for (const TDriverRef &d : *TDriver::list) {
        if (match(*d)) {
            return d;
        }
    }
    return nullptr;
}

} // namespace

TDriverRef TDriver::GetDriverById(int id) {
    if (!list) {
        SelectAll();
    }
    sys::LogLine("GetDriverById:" + std::to_string(id));
    if (!list) {
        return nullptr;
    }
    for (const TDriverRef &d : *list) {
        if (d->id == id) {
            return d;
        }
    }
    return nullptr;
}

TDriverRef TDriver::GetDriverByName(std::string_view name) {
    // The comparison is exact, case included; rows made by Create hold trimmed names, so an
    // argument with outer blanks finds none of them.
    return FindDriver([&](const TDriver &d) { return d.name == name; });
}

void TDriver::SortList(bool ascending) {
    if (list) {
        MergeSortRows(
            *list, [](const TDriverRef &a, const TDriverRef &b) { return a->Compare(*b); }, ascending);
    }
}
