/*
 * Gathers lap and finish rows in one static list and turns them into the CSV text of a session's
 * report. AddLap appends rows while reports are switched on; SaveReport passes a copy of the list
 * to RaceReportText, which sorts and formats it, and writes the text through an atomic file. The
 * list empties only after a successful commit, so rows that could not be written go into the next
 * report.
 */
#include "race/session/race_report.h"

#include <algorithm>

#include "config/folders.h"
#include "config/hidden_settings.h"
#include "config/text_format.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/wire_text.h"
#include "track/track.h"

// Empty optional and empty vector differ: the first means no row was ever recorded, the second
// that the rows so far have been written.
std::optional<std::vector<TRaceReport>> TRaceReport::list;

namespace {

std::string TimeText(int ms) {
    return GetStringTime(ms, 0, 0);
}

} // namespace

int TRaceReport::Compare(const TRaceReport &other) const {
    // Finish rows carry lap 9999, so they sort behind the ordinary laps.
    if (lap != other.lap)
        return lap < other.lap ? -1 : 1;
    // Laps down outrank time: a finisher a lap down with 3600000 ms goes behind one on the lead
    // lap with 3650000 ms.
    if (iwaslapped != other.iwaslapped)
        return iwaslapped < other.iwaslapped ? -1 : 1;
    if (time != other.time)
        return time < other.time ? -1 : 1;
    return 0;
}

int TRaceReport::AddLap(int timestamp, const std::string &name, int lap, int time, const std::string &tyretype,
                        int iwaslapped) {
    if (gSaveRaceReport == 0)
        return 0;
    if (!list)
        list.emplace();
    list->push_back({name, lap, time, tyretype, iwaslapped, timestamp});
    return 0;
}

std::string ReportNameField(const std::string &name) {
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,B becomes
    // "'=A,B".
    std::string field = name;
    if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
        field.insert(field.begin(), '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        // A quote inside a quoted field is doubled, or it would end the field early.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string RaceReportText(std::vector<TRaceReport> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TRaceReport &a, const TRaceReport &b) { return a.Compare(b) < 0; });
    std::string text = "Driver,Lap,Time,Tyre,Timestamp\r\n";
    bool finishes = false;
    for (const TRaceReport &row : rows) {
        const std::string name = ReportNameField(wire::ToLatin1(row.name));
        if (row.lap != TRaceReport::kFinishLap) {
            text += name + "," + std::to_string(row.lap) + "," + TimeText(row.time) + "," + row.tyretype + "," +
                    TimeText(row.timestamp) + "\r\n";
            continue;
        }
        if (!finishes) {
            text += "Finish Times\r\n";
            finishes = true;
        }
        text += name + ",," + TimeText(row.time);
        // A finish row keeps the heading's five columns: the lap stays blank and the tyre column
        // holds the laps down, such as +2, or nothing.
        text += row.iwaslapped > 0 ? ",+" + std::to_string(row.iwaslapped) + "," : std::string(",,");
        text += TimeText(row.timestamp) + "\r\n";
    }
    return text;
}

std::string ReportTrackName(const std::string &trackName) {
    std::string clean;
    for (const char c : trackName) {
        // The cast matters where char is signed: accented letters would be negative there and be
        // dropped as control characters.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            continue;
        clean += c;
    }
    // One dot goes at a time and the search starts again, so "a...b" shrinks to "a..b" and then
    // "a.b".
    for (size_t at = clean.find(".."); at != std::string::npos; at = clean.find(".."))
        clean.erase(at, 1);
    const size_t start = clean.find_first_not_of(". ");
    clean = start == std::string::npos ? "" : clean.substr(start);
    return clean.empty() ? "Track" : clean;
}

std::string ReportDate(const std::string &clockDate) {
    std::string date = clockDate;
    std::replace(date.begin(), date.end(), ' ', '_');
    return date;
}

int TRaceReport::SaveReport(std::string *problem) {
    // Nothing recorded yet in this run: no file. After that every session writes its report, one
    // without a lap the heading alone, unless the track's report of the day is already there: its
    // name has no time of day, so practice, the editor or that race's replay would wipe it.
    if (!list)
        return 0;
    const std::string trackName = track ? track->name : std::string();
    const std::string path =
        gSaveloc + "Replays/" + ReportTrackName(trackName) + "_" + ReportDate(sys::CurrentDate()) + ".csv";
    if (list->empty() && io::FileType(path) == io::FILETYPE_FILE)
        return 0;
    const std::string text = RaceReportText(*list);
    io::AtomicFile file(path);
    if (!file.Ok() || !file.WriteAll(text.data(), text.size()) || !file.Commit()) {
        // The rows stay for the next report rather than being lost.
        const std::string why = file.Problem().empty() ? std::string("unknown error") : file.Problem();
        sys::LogLine("Race report not written: " + path + ": " + why);
        if (problem)
            *problem = why;
        return 1;
    }
    // Cleared, not reset: the list still exists, so a later session without laps can write its
    // heading.
    list->clear();
    return 0;
}

void ResetRaceReportState() {
    TRaceReport::list.reset();
}
