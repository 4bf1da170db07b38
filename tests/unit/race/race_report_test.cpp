// The race report: its exact text for a short race, the order of its rows, names made safe for
// spreadsheets, the file name made safe for the folder, and when a file is (not) written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/folders.h"
#include "config/hidden_settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "race/session/race_report.h"
#include "support/temp_folder.h"
#include "track/track.h"

namespace {

// Points the race report at a temporary save folder, feeds it laps and compares the resulting CSV,
// or calls its text helpers directly. AddLap gathers rows in a static list shared by the whole
// program and SaveReport writes them out, so that state is reset both before and after a test. The
// report switch, save location and track are globals too: SetUp fills them in, and TearDown turns
// the switch off, drops the track and puts the old location back.
class RaceReport : public testing::Test {
protected:
    void SetUp() override {
        ResetRaceReportState();
        savedLoc = gSaveloc;
        gSaveloc = dir.Root() + "/";
        // The placeholder gives the temporary root a Replays folder for the report to land in. The
        // last test gets its write failure from a location that has none.
        dir.Write("Replays/.keep", "");
        gSaveRaceReport = 1;
        track = TTrack::CreateWithTileSet(nullptr);
        track->name = "Harbour Loop";
    }
    void TearDown() override {
        track.reset();
        gSaveRaceReport = 0;
        gSaveloc = savedLoc;
        ResetRaceReportState();
    }
    // Relative to the temporary root, as dir.Read and dir.Path expect. Only the date has its
    // spaces replaced, giving for instance "Harbour Loop_05_Mar_2010.csv".
    std::string ReportPath() const { return "Replays/Harbour Loop_" + ReportDate(sys::CurrentDate()) + ".csv"; }

    kvtest::TempFolder dir;
    std::string savedLoc;
};

TEST_F(RaceReport, ATwoLapRaceWithTwoFinishers) {
    // Recorded as the race ran: Bea leads lap 1, Ann is faster on lap 2 and after her pit stop
    // on wets, Bea finishes first.
    TRaceReport::AddLap(84000, "Ann", 1, 84000, "S", 0);
    TRaceReport::AddLap(83500, "Bea", 1, 83500, "S", 0);
    // The first argument is the race time so far, the fourth the lap's own time: 83500 + 81500 =
    // 165000 for Bea, 84000 + 81200 = 165200 for Ann.
    TRaceReport::AddLap(165000, "Bea", 2, 81500, "S", 0);
    TRaceReport::AddLap(165200, "Ann", 2, 81200, "W", 0);
    // A finish row is an ordinary row with kFinishLap as its lap; both times then hold the whole
    // race time.
    TRaceReport::AddLap(165000, "Bea", TRaceReport::kFinishLap, 165000, "", 0);
    TRaceReport::AddLap(165200, "Ann", TRaceReport::kFinishLap, 165200, "", 0);
    TRaceReport::SaveReport();

    // Lap rows go by lap, then by lap time, not by who crossed the line first: on lap 2 Ann's
    // 81200 precedes Bea's 81500 although Bea's timestamp is earlier.
    EXPECT_EQ(dir.Read(ReportPath()).value_or(""), "Driver,Lap,Time,Tyre,Timestamp\r\n"
                                                   "Bea,1,01:23:500,S,01:23:500\r\n"
                                                   "Ann,1,01:24:000,S,01:24:000\r\n"
                                                   "Ann,2,01:21:200,W,02:45:200\r\n"
                                                   "Bea,2,01:21:500,S,02:45:000\r\n"
                                                   "Finish Times\r\n"
                                                   "Bea,,02:45:000,,02:45:000\r\n"
                                                   "Ann,,02:45:200,,02:45:200\r\n");
    // A successful save empties the list but keeps it allocated.
    EXPECT_TRUE(TRaceReport::list && TRaceReport::list->empty()) << "the written rows are gone";
}

TEST_F(RaceReport, FinishRowsGoByLapsDownThenRaceTime) {
    // The fifth value is laps down, the sixth the timestamp. Ed's 650000 beats Di's 700000
    // although his timestamp is later, and Fa stays ahead of Cy despite a far longer time because
    // one lap down comes before two.
    const std::vector<TRaceReport> rows = {
        {"Cy", TRaceReport::kFinishLap, 1000000, "", 2, 1000000},
        {"Di", TRaceReport::kFinishLap, 700000, "", 0, 900000},
        {"Ed", TRaceReport::kFinishLap, 650000, "", 0, 950000},
        {"Fa", TRaceReport::kFinishLap, 3660000, "", 1, 3660000},
    };
    // Minutes are not carried into hours, so 3660000 ms reads 61:00:000. Laps down take the tyre
    // column, which stays blank for cars on the full distance.
    EXPECT_EQ(RaceReportText(rows), "Driver,Lap,Time,Tyre,Timestamp\r\n"
                                    "Finish Times\r\n"
                                    "Ed,,10:50:000,,15:50:000\r\n"
                                    "Di,,11:40:000,,15:00:000\r\n"
                                    "Fa,,61:00:000,+1,61:00:000\r\n"
                                    "Cy,,16:40:000,+2,16:40:000\r\n");
    // Practice left early: laps only, no finish section.
    EXPECT_EQ(RaceReportText({{"Cy", 3, 83456, "H", 0, 250500}}),
              "Driver,Lap,Time,Tyre,Timestamp\r\nCy,3,01:23:456,H,04:10:500\r\n");
}

TEST_F(RaceReport, NamesAreQuotedAndDefusedForSpreadsheets) {
    struct Case {
        std::string name, field;
    };
    // A comma or quote wraps the field in quotes and doubles the inner ones; a leading =, +, - or
    // @ gets an apostrophe in front. The HYPERLINK name needs both, while the last name shows that
    // such characters are left alone further in.
    const Case cases[] = {
        {"Plain Name", "Plain Name"},
        {"Smith, J", "\"Smith, J\""},
        {"The \"Ace\"", "\"The \"\"Ace\"\"\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-Dash", "'-Dash"},
        {"@cmd", "'@cmd"},
        {"O'Neil-Smith", "O'Neil-Smith"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportNameField(c.name), c.field);
    }
    // One byte per character: Latin-1 text, a character beyond it as "?".
    EXPECT_EQ(RaceReportText({{"Zo\xC3\xAB \xE2\x82\xAC", 1, 1000, "S", 0, 1000}}),
              "Driver,Lap,Time,Tyre,Timestamp\r\nZo\xEB ?,1,00:01:000,S,00:01:000\r\n");
}

TEST_F(RaceReport, TheTrackNameCannotLeaveTheReplaysFolder) {
    struct Case {
        std::string track, file;
    };
    // Slashes, backslashes and colons go, leading dots are stripped and a double dot inside
    // shrinks to one. A name with nothing left falls back to "Track", so the file always has a
    // name.
    const Case cases[] = {
        {"Harbour Loop", "Harbour Loop"},
        {"../../etc/passwd", "etcpasswd"},
        {"C:\\Temp\\x", "CTempx"},
        {".hidden", "hidden"},
        {"a..b", "a.b"},
        {"", "Track"},
        {"...", "Track"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.track);
        EXPECT_EQ(ReportTrackName(c.track), c.file);
    }
    EXPECT_EQ(ReportDate("05 Mar 2010"), "05_Mar_2010");
}

TEST_F(RaceReport, NoFileBeforeTheFirstRowAndAHeadingOnlyForASessionWithoutLaps) {
    TRaceReport::SaveReport();
    EXPECT_FALSE(dir.Read(ReportPath()).has_value()) << "nothing recorded yet";

    gSaveRaceReport = 0;
    TRaceReport::AddLap(1000, "Ann", 1, 1000, "S", 0);
    EXPECT_FALSE(TRaceReport::list && !TRaceReport::list->empty()) << "rows are not kept while reports are off";

    gSaveRaceReport = 1;
    TRaceReport::AddLap(1000, "Ann", 1, 1000, "S", 0);
    TRaceReport::SaveReport();
    ASSERT_TRUE(dir.Read(ReportPath()).has_value());
    // Removing the file makes the next read prove that the second save wrote one. The list now
    // exists but is empty, which is what sets this save apart from the first call, where nothing
    // had been recorded.
    io::DeleteFile(dir.Path(ReportPath()));
    TRaceReport::SaveReport();
    EXPECT_EQ(dir.Read(ReportPath()).value_or("no file"), "Driver,Lap,Time,Tyre,Timestamp\r\n")
        << "a later session without laps writes its heading";
}

// The day's report of a track has one name: a session without laps on the same track and day
// (practice quit on the grid, the race's replay) leaves the race's rows where they are.
TEST_F(RaceReport, ASessionWithoutLapsKeepsTheDaysReportOfItsTrack) {
    TRaceReport::AddLap(84000, "Ann", 1, 84000, "S", 0);
    TRaceReport::AddLap(84000, "Ann", TRaceReport::kFinishLap, 84000, "", 0);
    TRaceReport::SaveReport();
    // Kept as an optional so that the later comparison covers the file's existence as well as its
    // text.
    const std::optional<std::string> race = dir.Read(ReportPath());
    ASSERT_TRUE(race.has_value());
    ASSERT_NE(race->find("Ann,1,"), std::string::npos);

    // The first save emptied the list, so neither call has laps to write and the existing file
    // must survive both.
    TRaceReport::SaveReport();
    TRaceReport::SaveReport();
    EXPECT_EQ(dir.Read(ReportPath()), race);

    TRaceReport::AddLap(90000, "Bea", 1, 90000, "W", 0);
    TRaceReport::SaveReport();
    // Only Bea's row is looked for; what becomes of Ann's is not pinned here.
    EXPECT_NE(dir.Read(ReportPath()).value_or("").find("Bea,1,"), std::string::npos)
        << "a session with laps still writes its own report";
}

TEST_F(RaceReport, AFileThatCannotBeWrittenKeepsItsRows) {
    // This folder is never created, so the report cannot be opened for writing.
    gSaveloc = dir.Path("missing/");
    TRaceReport::AddLap(1000, "Ann", 1, 1000, "S", 0);
    TRaceReport::SaveReport();
    ASSERT_TRUE(TRaceReport::list);
    EXPECT_EQ(TRaceReport::list->size(), 1u);
}

} // namespace
