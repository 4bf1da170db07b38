#pragma once
// The race report: one row for every counted lap of every car and one for every car whose
// result is set, collected during a session and written at its end as a comma-separated file
// in the user folder's Replays/ while reports are switched on in the settings. Nothing in the
// game reads the file back; spreadsheets do, so names are quoted and defused for them.
#include <optional>
#include <string>
#include <vector>

class TRaceReport {
public:
    std::string name;
    int lap = 0;          // the completed lap, from 1; 9999 marks a finish row
    int time = 0;         // lap time, or the race time in a finish row (ms)
    std::string tyretype; // "S", "H" or "W" in a lap row
    int iwaslapped = 0;   // laps down in a finish row
    int timestamp = 0;    // session clock when the row was recorded (ms)

    static constexpr int kFinishLap = 9999;

    // Rows in recording order; none until the first row of the run.
    static std::optional<std::vector<TRaceReport>> list;

    // Lap first, then laps down, then time: negative when this row goes first.
    int Compare(const TRaceReport &other) const;
    // Records a row while reports are on (the rows would otherwise pile up unwritten).
    static int AddLap(int timestamp, const std::string &name, int lap, int time, const std::string &tyretype,
                      int iwaslapped);
    // Writes the session's rows to Replays/<track>_<date>.csv (replacing the file through a
    // temporary one) and empties the list; before the run's first row it writes nothing, after
    // it a session without rows writes the heading alone. A file that
    // cannot be written keeps the rows for the next report. Returns 0, or 1 when the file could
    // not be written, with the system's reason in `problem` when given.
    static int SaveReport(std::string *problem = nullptr);
};

// The report of these rows: heading, rows by Compare (equal rows keep their order), the
// "Finish Times" line before the first finish row; Latin-1, lines ended by CR LF.
std::string RaceReportText(std::vector<TRaceReport> rows);
// The track name safe as a file name: no folder separators, colons, ".." or leading dots.
std::string ReportTrackName(const std::string &trackName);
// "05_Mar_2010" from the clock's "05 Mar 2010".
std::string ReportDate(const std::string &clockDate);
// One driver name as a CSV field: quoted when it holds a comma, quote or line break; a name
// that a spreadsheet would take for a formula (= + - @) is defused with a leading apostrophe.
std::string ReportNameField(const std::string &name);

// No rows, as at program start.
void ResetRaceReportState();
