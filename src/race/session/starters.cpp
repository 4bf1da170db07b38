#include "race/session/starters.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "car/car.h"
#include "car/car_options.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/store_step.h"
#include "career/team.h"
#include "config/interface_sounds.h"
#include "config/tuning.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/car_lookup.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "race/session/results.h"
#include "race/session/session_end.h"
#include "race/session/starter_hooks.h"
#include "race/weather.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "track/track_load.h"

namespace {

// The week a quick race is raced in: no week of any season.
constexpr int kQuickRaceWeek = 99;

void CreateCarsOfSeatedDrivers(int myDriverId) {
    if (!TDriver::list)
        return;
    for (const TDriverRef &driver : *TDriver::list)
        if (driver->team > 0)
            TCar::Create(driver->id == myDriverId ? 1 : 0, driver, "");
}

void ReloadRows() {
    // Teams first: a driver takes its seat from the team rows as it is read.
    TTeam::SelectAll();
    TDriver::SelectAll();
}

// Grid keys of a quick race: each team's two drivers start near the team's rank by its ratings.
void SetQuickRaceGridKeys() {
    TTeam::UpdateStatOrderAll();
    TTeam::sortby = 8;
    TTeam::SortList();
    if (!TTeam::list)
        return;
    int rank = 1;
    for (const TTeamRef &team : *TTeam::list) {
        // A seat naming no driver of the table is left out of the grid keys.
        if (const TDriverRef first = TDriver::GetDriverById(team->driver1))
            first->qualifyingtime = rank + sys::Rand(1, 6);
        if (const TDriverRef second = TDriver::GetDriverById(team->driver2))
            second->qualifyingtime = rank + sys::Rand(1, 6);
        ++rank;
    }
}

// A session sets itself up (`setUp`: the rows it races with, its cars and its track with the
// track's records; false when the track did not load) under the save's write lock, taken first:
// while another program holds the file it is told after one wait that the session did not start,
// rather than raced with records the save would not give, none of which its end could store. A
// read the file refused even under the lock (an I/O error) stops it too. True when it is to start;
// false, told once, with what it had set up taken down.
// A track that did not load stops it as well, with nothing of the set-up stored: the lock is let
// go, and the track's load tells why (in a career it ends the program after that box); what was
// set up is left to the caller, which in a quick race goes back to the start screen.
bool SetUpUnderLock(const char *what, const std::function<bool()> &setUp) {
    TWriteGroup lock(db, true);
    if (lock.Ok()) {
        // Kept before the set-up reads the rows again and makes the cars, which clears their
        // drivers' times: an end the save refuses leaves the career as it was before all of it.
        std::optional<TKeptCareer> began;
        if (gQuickRace == 0)
            began.emplace();
        audio::SetChannelVolume(chn_Music, 0.0f);
        if (!setUp()) {
            sys::LogLine(std::string(what) + ": not started, its track did not load");
            lock.Check(SQLITE_ABORT);
            lock.Finish();
            return false;
        }
        if (lock.Ok()) {
            KeepAsTheSessionBegins(std::move(began));
            return true;
        }
    }
    const int failure = lock.Finish();
    TCar::ClearAll();
    if (TTrack::weather)
        TTrack::weather->StopWeather();
    track->mode = CMODE_NONE;
    sys::LogLine(std::string(what) + ": not started, the save refused it: " + sqlite3_errstr(failure));
    // Outside a career the file that refused is the quick race's own, and no day is at stake.
    if (gQuickRace != 0)
        TellQuickRaceNotStarted(io::StripDir(db.Path()), failure);
    else
        TellNotStarted(what, failure);
    return false;
}

} // namespace

int Practice() {
    StarterHooks &hooks = GetStarterHooks();
    TrackHooks &trackHooks = GetTrackHooks();
    if (!hooks.practiceAvailable()) {
        trackHooks.doMessage("CMESSAGE_NOTIME", 0, "");
        return 0;
    }
    // Like the hub's other presses, practice takes the save's write lock before it reads: while
    // another program holds the file no session starts and the day's practice is kept.
    const bool started = SetUpUnderLock("practice", [&hooks] {
        // Rows a transaction given up since they were read are read again: the session's end
        // writes them back whole.
        if (TTeam::Stale() || TDriver::Stale())
            ReloadRows();
        const int me = gMyDriverId;
        if (TDriver::list)
            for (const TDriverRef &driver : *TDriver::list)
                if (driver->id == me)
                    TCar::Create(1, driver, "");
        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_PRACTICE;
        if (track->LoadTrack("", hooks.week()) != 0)
            return false;
        track->totallaps = 5;
        return true;
    });
    if (!started)
        return 0;
    RaceEngine();
    // A window closed during the session ends the program with nothing of the day spent, and so
    // does an end the save refused: nothing of the session is kept.
    if (!input::AppTerminate() && SessionEndStored())
        hooks.spendTime();
    return 0;
}

int Qualify() {
    StarterHooks &hooks = GetStarterHooks();
    TrackHooks &trackHooks = GetTrackHooks();
    if (hooks.year() == 1 && hooks.week() == 1 && hooks.day() == 6)
        trackHooks.doMessage("CMESSAGE_FIRSTQUALIFY", 0, "");
    const bool started = SetUpUnderLock("qualifying", [&hooks] {
        ReloadRows();
        CreateCarsOfSeatedDrivers(gMyDriverId);

        // The release order out of the pits: the higher random draw first.
        TDriver::sortby = 9;
        TDriver::SortList();
        int order = 1;
        if (TDriver::list)
            for (const TDriverRef &driver : *TDriver::list)
                if (const TCarRef car = SelectByDriverId(driver->id))
                    car->qualifyorder = order++;

        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_QUALIFYING;
        // The pit start during the load already asks whether the player's session is over; with
        // the last session's limit (or none) in place the time would count as up and the player's
        // lap in hand would be cut off when this session's time runs out.
        track->timelimit = static_cast<int>(std::trunc(CQUALIFYING_TIME));
        if (track->LoadTrack("", hooks.week()) != 0)
            return false;
        track->totallaps = 100;
        return true;
    });
    if (!started)
        return 0;
    RaceEngine();
    return 0;
}

int Race(const std::string &trackName) {
    StarterHooks &hooks = GetStarterHooks();
    TrackHooks &trackHooks = GetTrackHooks();
    const int me = gMyDriverId;
    if (me == 21 && hooks.week() == 1 && hooks.day() == 7 && hooks.year() == 1)
        trackHooks.doMessage("CMESSAGE_FIRSTRACE", 0, "");
    sys::LogLine("Race:" + trackName);
    int loaded = 0;
    const bool started = SetUpUnderLock("race", [&hooks, &loaded, &trackName, me] {
        ReloadRows();
        if (gQuickRace != 0) {
            // The quick-race file's nations, read under the same lock as its other rows: read
            // before it, they would wait for another program's lock once more, in vain.
            TNation::SelectAll();
            hooks.setWeek(kQuickRaceWeek);
            SetQuickRaceGridKeys();
        }
        // The grid is the order of the qualifying times; making a car clears its driver's time,
        // so the sort comes first.
        TDriver::sortby = 5;
        TDriver::SortList();
        CreateCarsOfSeatedDrivers(me);

        track->mode = CMODE_DRIVING;
        track->racestatus = CRACE_GRID;
        loaded = track->LoadTrack(trackName, hooks.week());
        return loaded == 0;
    });
    if (!started) {
        // Outside a career a missing track file returns to the start screen instead of racing
        // on whatever the track held before; a career's own has ended the program.
        if (loaded != 0 && gQuickRace != 0)
            QuitSession();
        return 0;
    }
    track->totallaps = CurrentCarOptions().laps;
    PitStop();
    RaceEngine();
    // A window closed during the session ends the program with nothing of the day spent, and so
    // does an end the save refused: nothing of the session is kept.
    if (!input::AppTerminate() && SessionEndStored())
        hooks.spendTime();
    return 0;
}

const std::string &DefaultQuickRaceTrack() {
    return SeasonTrackNames().front();
}
