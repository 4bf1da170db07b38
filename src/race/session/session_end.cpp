#include "race/session/session_end.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "car/car.h"
#include "car/car_options.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/store_step.h"
#include "career/team.h"
#include "config/control_codes.h"
#include "config/hidden_settings.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/hud/screen_message.h"
#include "race/race_order.h"
#include "race/replay/replay_store.h"
#include "race/session/lap_records.h"
#include "race/session/race_report.h"
#include "race/session/radio.h"
#include "race/session/results.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "race/session/weather.h"
#include "track/track.h"
#include "track/track_hooks.h"

namespace {

// The lap an estimate starts from on a track that has no record yet.
constexpr int kBaseLapWithoutRecord = 60000;

// What the game held of the career as the running session began; none outside a career.
std::optional<TKeptCareer> gAsTheSessionBegan;
bool gEndStored = true;

enum class Ending { FreeDrive, OutsideCareer, Career };

struct CareerOutcome {
    std::string winner;
    int playerPosition = 0;
    std::vector<ResultCells> newsRows;
    bool failed = false;
};

int BaseLap() {
    return track->laprecord != 0 ? track->laprecord : kBaseLapWithoutRecord;
}

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Computer cars still running get a time behind the last car with one; a car behind one that
// has none (the player unfinished, out of fuel, wrecked) starts a fresh estimate.
void SimulateUnfinishedTimes(int me) {
    int previous = 0;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        TDriver &driver = *car->mydriver;
        if (driver.lastracetime == 0 && driver.id != me && car->fuel > 0.0f && car->damage < 100.0f) {
            if (previous == 0)
                previous = ClampToInt(static_cast<int64_t>(track->totallaps) * (BaseLap() + sys::Rand(500, 750)));
            driver.lastracetime = ClampToInt(static_cast<int64_t>(previous) + sys::Rand(500, 2500));
        }
        previous = driver.lastracetime;
    }
}

bool InsertHistoryRow(int year, int week, const TDriver &driver, const std::string &team, int position, int points) {
    static constexpr const char *kInsert = "INSERT INTO history (id, year, track, driver, team, position, time, "
                                           "points, iwaslapped) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?);";
    sys::LogLine(std::string(kInsert) + " [" + std::to_string(year) + ", " + std::to_string(week) + ", " + driver.name +
                 ", " + team + ", " + std::to_string(position) + ", " + std::to_string(driver.lastracetime) + ", " +
                 std::to_string(points) + ", " + std::to_string(driver.iwaslapped) + "]");
    TStatement insert = db.Prepare(kInsert);
    insert.BindInt(1, year);
    insert.BindInt(2, week);
    insert.BindText(3, driver.name);
    insert.BindText(4, team);
    insert.BindInt(5, position);
    insert.BindInt(6, driver.lastracetime);
    insert.BindInt(7, points);
    insert.BindInt(8, driver.iwaslapped);
    return db.Run(insert) == SQLITE_DONE;
}

void RaceResult(CareerOutcome &out, int me) {
    SortCars(4);
    SimulateUnfinishedTimes(me);
    SortCars(3);
    StarterHooks &hooks = GetStarterHooks();
    const int year = hooks.year();
    const int week = hooks.week();
    int p = 1;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        TDriver &driver = *car->mydriver;
        const int points = GetPositionPoints(p);
        driver.careerraces += 1;
        driver.careerpts += points;
        driver.seasonraces += 1;
        driver.seasonpts += points;
        if (p == 1) {
            driver.careerwins += 1;
            driver.seasonwins += 1;
            out.winner = driver.name;
        }
        if (p <= 3) {
            driver.careerpodiums += 1;
            driver.seasonpodiums += 1;
        }
        const TTeamRef team = TTeam::GetTeamByDriverId(driver.id);
        if (team) {
            team->seasonpts += points;
            if (p == 1) {
                team->careerwins += 1;
                team->seasonwins += 1;
            }
            if (p <= 3)
                team->seasonpodiums += 1;
        }
        if (driver.id == me)
            out.playerPosition = p;
        const std::string teamName = team ? team->name : std::string();
        out.newsRows.push_back({std::to_string(p), driver.name, teamName, std::to_string(points), ""});
        if (!InsertHistoryRow(year, week, driver, teamName, p, points))
            out.failed = true;
        ++p;
    }
}

// The boss judges the player's qualifying against what the team's car can do.
float BossChange(int place, int teamRank, int difficulty) {
    // Wide enough for any difficulty a hand-edited save may hold.
    if (place <= static_cast<long long>(teamRank) + 5 - difficulty)
        return 3.0f;
    if (place < 2 * teamRank)
        return 0.0f;
    return -3.0f;
}

void QualifyingResult(int me) {
    TTeam::UpdateStatOrderAll();
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        TDriver &driver = *car->mydriver;
        if (driver.qualifyingtime != 0 || driver.id == me)
            continue;
        // Better-rated teams get faster laps for the coming grid.
        if (const TTeamRef team = TTeam::GetTeamByDriverId(driver.id))
            driver.qualifyingtime = BaseLap() + sys::Rand(500, 750) + team->statorder * sys::Rand(100, 250);
    }
    SortCars(5);
    const TTeamRef myTeam = TTeam::GetTeamByDriverId(me);
    const int teamRank = myTeam ? myTeam->statorder : 0;
    const int difficulty = CurrentCarOptions().difficulty;
    CareerHooks &career = GetCareerHooks();
    int p = 1;
    for (const TCarRef &car : *TCar::list) {
        if (!car->mydriver)
            continue;
        TDriver &driver = *car->mydriver;
        if (p == 1) {
            driver.careerpoles += 1;
            driver.seasonpoles += 1;
            if (const TTeamRef team = TTeam::GetTeamByDriverId(driver.id)) {
                team->seasonpoles += 1;
                team->careerpoles += 1;
            }
        }
        if (driver.id == me) {
            if (p == 1) {
                career.updateRelationship(1, 5.0f, 1);
                career.updateRelationship(3, 5.0f, 1);
            } else {
                career.updateRelationship(1, BossChange(p, teamRank, difficulty), 1);
            }
        }
        ++p;
    }
}

Ending ChooseEnding(bool replay, bool editor) {
    if (!replay && GetTrackHooks().netstatus() == 0 && track->id == 0 && !editor)
        return Ending::FreeDrive;
    if (replay || gQuickRace != 0 || editor)
        return Ending::OutsideCareer;
    return Ending::Career;
}

// What could not be stored, one phrase each, told to the player once the session is over.
std::string JoinProblems(const std::vector<std::string> &problems) {
    std::string text;
    for (const std::string &problem : problems) {
        if (!text.empty())
            text += "; ";
        text += problem;
    }
    return text;
}

std::string DatabaseProblem(const char *what, int code) {
    return std::string(what) + ": " + sqlite3_errstr(code);
}

bool EndCareerSession(bool storeLapRecords, std::optional<TKeptCareer> began, std::vector<std::string> &problems) {
    const int me = gMyDriverId;
    StarterHooks &hooks = GetStarterHooks();
    // Everything the session changes in the save is one transaction: a failure anywhere leaves
    // the save as it was before the session, and the game as it was when the session began (the
    // calendar, relationships, rows and title bar put back from what it held, never read again
    // from a file that may still be failing). It takes the save's write lock before it reads:
    // while another program holds the file, the refusal comes after one wait, before anything
    // of the session is worked out from reads that would each wait and answer nothing. The
    // failure is told with the session's other problems, once the session is over.
    db.ClearLastError();
    CareerOutcome out;
    std::string trackName;
    const int status = track->racestatus;
    const bool race = status == CRACE_GRID || status == CRACE_RUNNING;
    TStoreStep end(nullptr, began ? std::move(*began) : TKeptCareer());
    if (end.Ok()) {
        if (storeLapRecords)
            UpdateLapRecords();
        TCar::UpdatePositionsAll();
        trackName = GetDatabaseString("name", "track", track->id);
        if (TCar::list) {
            if (race)
                RaceResult(out, me);
            else if (status == CRACE_QUALIFYING)
                QualifyingResult(me);
        }
        TTeam::UpdateDbAll();
        TDriver::UpdateDbAll();
    }
    TCar::ClearAll();
    if (end.Ok()) {
        // The verdicts, the prize and the day after the session belong to its results: stored
        // apart, a program killed between them would leave a race counted but still to be raced.
        if (race)
            hooks.judgeRace(out.playerPosition);
        if (race || status == CRACE_QUALIFYING)
            hooks.moveDay();
        hooks.saveGame();
        end.Check(db.LastError());
        end.Check(out.failed ? SQLITE_ERROR : SQLITE_OK);
    }
    if (const int failure = end.Finish(); failure != SQLITE_OK) {
        sys::LogLine("Quit: the session's results could not be stored; the save keeps its previous state");
        problems.push_back(DatabaseProblem("career save", failure));
        // The hub was put back with the rest: shown as it is, without a read that would wait for
        // another program's lock a second time, or a write that would be refused again.
        hooks.showHeldHome();
        return false;
    }
    if (race)
        hooks.showNews(out.winner, trackName, out.playerPosition, out.newsRows);
    else
        hooks.showHome();
    return true;
}

} // namespace

void KeepAsTheSessionBegins(std::optional<TKeptCareer> career) {
    gAsTheSessionBegan = std::move(career);
    gEndStored = true;
}

bool SessionEndStored() {
    return gEndStored;
}

void ResetSessionEndState() {
    KeepAsTheSessionBegins(std::nullopt);
}

int QuitSession() {
    if (track->mode == CMODE_NONE) {
        sys::LogLine("Quit: no session running");
        return 0;
    }
    std::optional<TKeptCareer> began = std::exchange(gAsTheSessionBegan, std::nullopt);
    gEndStored = true;
    StarterHooks &hooks = GetStarterHooks();
    TrackHooks &trackHooks = GetTrackHooks();
    sys::LogLine("Quit Track:" + std::to_string(track->id));
    std::vector<std::string> problems;
    if (std::string why; gSaveRaceReport != 0 && TRaceReport::SaveReport(&why) != 0)
        problems.push_back("race report: " + why);
    const bool replay = gLoadedReplay != 0;
    const bool editor = track->mode == CMODE_EDITOR || track->mode == CMODE_EDITORMENU;
    const Ending ending = ChooseEnding(replay, editor);
    const bool storeLapRecords = !replay && !editor && track->id >= 1 && track->id <= gNoofWeeks;
    // A career stores its records inside the session's one transaction.
    if (storeLapRecords && ending != Ending::Career)
        if (const int failure = UpdateLapRecords(); failure != 0)
            problems.push_back(DatabaseProblem("lap record", failure));
    if (TTrack::weather)
        TTrack::weather->StopWeather();
    DrainRadioQueue();
    TScreenMessage::ClearAll();
    MyFlushJoy(1);

    switch (ending) {
    case Ending::FreeDrive:
        TCar::ClearAll();
        hooks.showHome();
        break;
    case Ending::OutsideCareer:
        if (trackHooks.netstatus() != 0) {
            hooks.returnToLobby();
        } else {
            TCar::ClearAll();
            db.Close();
            GetSessionHooks().setUpStartScreen();
        }
        break;
    case Ending::Career:
        gEndStored = EndCareerSession(storeLapRecords, std::move(began), problems);
        break;
    }
    track->mode = CMODE_NONE;
    // Told on the screen the session returned to; what was stored before stays as it was.
    if (!problems.empty())
        trackHooks.doMessage("CMESSAGE_RESULTNOTSTORED", 0, JoinProblems(problems));
    return 0;
}
