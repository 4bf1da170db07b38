#include "race/laps.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "car/car_physics.h"
#include "career/career_hooks.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/geometry.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/race_hooks.h"
#include "race/race_order.h"
#include "race/session_over.h"
#include "race/tyres.h"
#include "track/track.h"

namespace {

const char *TyreLetter(int tyretype) {
    return tyretype == 0 ? "S" : tyretype == 1 ? "H" : "W";
}

std::string DriverName(const TCar &car) {
    return car.mydriver ? car.mydriver->name : std::string();
}

// The next expected line (not line 1): fuel warning two lines before the finish line.
void CrossedLine(TCar &car, int id, int lines, int now) {
    RaceHooks &race = GetRaceHooks();
    const CarOptions options = CurrentCarOptions();
    car.lastwayline = id;
    if (id == 1) {
        car.lapstarttime = now;
        car.lapscomplete = 0;
        car.lapstartdamage = car.damage;
        car.fuellastlap = car.fuel;
        if (options.kers != 0 && car.mydriver && car.mydriver->kersfitted != 0)
            AddKers(car);
        if (track->racestatus == CRACE_PRACTICE || track->racestatus == CRACE_QUALIFYING)
            race.clearRecording(car);
    } else if (id == lines) {
        if (track->racestatus == CRACE_RUNNING && car.controller == 1)
            car.infoalpha = 5.0f;
    } else if (id == lines - 2) {
        if (car.controller == 1 && RaceIsOver(car) == 0 && car.fuelconsumption > 0.0f && options.fuel != 0) {
            race.fuelLapsMessage(car.fuel / car.fuelconsumption);
            if (car.fuel < car.fuelconsumption * 1.6f && race.radioOn() != 0) {
                race.radioFuelLow();
                car.infoalpha = 5.0f;
            }
        }
    }
}

void MeasureFuel(TCar &car) {
    car.lastwayline = 1;
    if (car.fuellastlap > 0.0f) {
        const float used = car.fuellastlap - car.fuel;
        car.fuelconsumption = car.fuelconsumption == 0.0f ? used : (car.fuelconsumption + used) / 2.0f;
    }
    car.fuellastlap = car.fuel;
    if (car.controller == 1)
        sys::LogLine("fuellastlap=" + std::to_string(car.fuellastlap));
}

void GapMessages(TCar &car, int now) {
    RaceHooks &race = GetRaceHooks();
    if (car.controller != 1) {
        const TCarRef me = SelectByDriverId(gMyDriverId);
        if (me && car.position == me->position + 1) {
            const int laps = me->lapscomplete - car.lapscomplete;
            if (laps >= 0)
                race.gapMessage(car, false, now - me->lastlapmillisecs, laps);
        }
        return;
    }
    if (car.position <= 1)
        return;
    const TCarRef ahead = GetCarByPosition(car.position - 1);
    if (!ahead)
        return;
    const int laps = ahead->lapscomplete - car.lapscomplete;
    if (laps >= 0)
        race.gapMessage(*ahead, true, now - ahead->lastlapmillisecs, laps);
}

// A new best lap of the car, and the record when it beats it.
void TakeBestLap(TCar &car, int lapMs) {
    car.bestlaptime = lapMs;
    if (car.bestlaptime < track->laprecord || track->laprecord == 0) {
        track->laprecord = car.bestlaptime;
        GetRaceHooks().newRecordSound();
        track->lapholder = car.mydriver ? car.mydriver->id : 0;
    }
    if (track->racestatus == CRACE_QUALIFYING && car.mydriver)
        car.mydriver->qualifyingtime = car.bestlaptime;
}

void CountLap(TCar &car, int now) {
    RaceHooks &race = GetRaceHooks();
    const CarOptions options = CurrentCarOptions();
    const bool career = gQuickRace == 0;
    car.lapscomplete += 1;
    if (options.fuel == 0) {
        const bool trial = track->racestatus == CRACE_PRACTICE || track->racestatus == CRACE_QUALIFYING;
        car.fuel = std::max(1.0f, car.fuel - (trial ? 10.0f : 100.0f / static_cast<float>(track->totallaps)));
    }
    if (options.kers != 0 && car.mydriver && car.mydriver->kersfitted != 0)
        AddKers(car);
    car.lastlaptime = now - car.lapstarttime;
    if (car.mydriver)
        car.mydriver->l_laptimes.push_back(std::to_string(car.lastlaptime));
    race.reportLap(now - track->racestarttime, DriverName(car), car.lapscomplete, car.lastlaptime,
                   TyreLetter(car.tyretype), 0);
    // Online a remote car here moves in jumps, so its lap is timed by its own machine, whose
    // message sets its best and the record (TakeLapTime); this machine's own cars are told to
    // the others.
    const bool online = GetCarHooks().netstatus() != 0;
    if (online && car.controller != 2)
        race.sendLapTime(car);
    if ((!online || car.controller != 2) && (car.lastlaptime < car.bestlaptime || car.bestlaptime == 0)) {
        TakeBestLap(car, car.lastlaptime);
        race.takeGhostLap(car, track->racestatus == CRACE_PRACTICE ? car.lapscomplete : 0);
    }
    race.resetGhostLap(car);
    const bool outOfPits = now > car.lastpitstop + 10000;
    if (car.controller == 1 && outOfPits) {
        race.radioLapTime(car.lastlaptime);
        if (career && track->racestatus == CRACE_PRACTICE && car.sportsname.empty()) {
            const float change = car.lastlaptime <= track->laprecord + 2000   ? 2.0f
                                 : car.lastlaptime <= track->laprecord + 5000 ? 0.0f
                                                                              : -2.0f;
            GetCareerHooks().updateRelationship(1, change, 0);
        }
    }
    car.lastlapmillisecs = now;
    if (track->racestatus == CRACE_RUNNING) {
        GapMessages(car, now);
        if (car.controller == 1) {
            if (car.damage == car.lapstartdamage && career && outOfPits)
                GetCareerHooks().updateRelationship(2, 10.0f / static_cast<float>(track->totallaps), 0);
            car.lapstartdamage = car.damage;
        }
    }
}

void FinishTest(TCar &car, int now) {
    const TCarRef leader = GetCarByPosition(1);
    const bool leaderDone = leader && leader->lapscomplete >= track->totallaps;
    if (car.mydriver && car.mydriver->lastracetime == 0 && (car.lapscomplete == track->totallaps || leaderDone)) {
        TDriver &driver = *car.mydriver;
        if (car.lapscomplete < track->totallaps && leaderDone)
            driver.iwaslapped = std::max(1, leader->lapscomplete - car.lapscomplete);
        if (car.controller != 2) {
            driver.lastracetime = now - track->racestarttime;
            if (GetCarHooks().netstatus() != 0) {
                if (GetCarHooks().onlineQualifying() != 0)
                    driver.lastracetime = car.lastlaptime;
                GetRaceHooks().sendRaceTime(car);
            }
            GetRaceHooks().reportLap(now - track->racestarttime, driver.name, 9999, driver.lastracetime, "",
                                     driver.iwaslapped);
        }
    }
    car.lapstarttime = now;
    // Every lap puts the list into the order of the session's table (the race result, numbering
    // the places, or the qualifying times) before the table is filled from it; the rest of the
    // step runs in that order.
    if (TCar::list && !TCar::list->empty()) {
        if (track->racestatus == CRACE_RUNNING) {
            SortCars(3);
            int place = 1;
            for (const TCarRef &other : *TCar::list)
                if (other->mydriver)
                    other->position = place++;
        } else if (track->racestatus == CRACE_QUALIFYING) {
            SortCars(5);
        }
    }
    GetRaceHooks().updateRaceInfoTable();
}

void CompleteLap(TCar &car, int now) {
    MeasureFuel(car);
    if (car.lapscomplete < track->totallaps)
        CountLap(car, now);
    FinishTest(car, now);
}

// The track's checkpoint lines filed by number for the turns of a step, so that a car finds the
// line it must cross next without walking every line: with a field of cars that walk cost more
// than the crossing tests. Filed again at the first question of every step, while the cars take
// their turns; at any other time the lines are walked.
class LinesByNumber {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    bool Ready(const std::vector<TWayLineRef> &lines) {
        if (CarsTakingTurns().empty())
            return false;
        if (step_ != CarStepCount() || data_ != lines.data() || size_ != lines.size()) {
            step_ = CarStepCount();
            data_ = lines.data();
            size_ = lines.size();
            usable_ = File(lines);
        }
        return usable_;
    }

    // The first list position from `from` on of a line numbered id; kNone when there is none.
    size_t Next(int id, size_t from) const {
        const long long k = static_cast<long long>(id) - lowest_;
        if (k < 0 || k + 1 >= static_cast<long long>(start_.size()))
            return kNone;
        for (size_t i = start_[static_cast<size_t>(k)]; i < start_[static_cast<size_t>(k) + 1]; ++i)
            if (positions_[i] >= from)
                return positions_[i];
        return kNone;
    }

private:
    // Numbers spread too far for a table leave the lines to be walked.
    static constexpr long long kMostNumbers = 1 << 12;

    bool File(const std::vector<TWayLineRef> &lines) {
        start_.clear();
        positions_.clear();
        long long lowest = std::numeric_limits<long long>::max();
        long long highest = std::numeric_limits<long long>::min();
        for (const TWayLineRef &line : lines)
            if (line) {
                lowest = std::min<long long>(lowest, line->id);
                highest = std::max<long long>(highest, line->id);
            }
        if (lowest > highest || highest - lowest >= kMostNumbers)
            return false;
        lowest_ = lowest;
        start_.assign(static_cast<size_t>(highest - lowest) + 2, 0);
        for (const TWayLineRef &line : lines)
            if (line)
                ++start_[static_cast<size_t>(line->id - lowest) + 1];
        for (size_t k = 1; k < start_.size(); ++k)
            start_[k] += start_[k - 1];
        positions_.resize(start_.back());
        fill_.assign(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i])
                positions_[fill_[static_cast<size_t>(lines[i]->id - lowest)]++] = i;
        return true;
    }

    uint64_t step_ = 0;
    const TWayLineRef *data_ = nullptr;
    size_t size_ = 0;
    bool usable_ = false;
    long long lowest_ = 0;
    // The list positions of each number's lines, ascending, from start_[number - lowest_].
    std::vector<size_t> start_;
    std::vector<size_t> positions_;
    std::vector<size_t> fill_;
};

LinesByNumber gLinesByNumber;

} // namespace

int TakeLapTime(TCar &car, int lapMs) {
    if (!track || lapMs <= 0)
        return 0;
    if (lapMs < car.bestlaptime || car.bestlaptime == 0)
        TakeBestLap(car, lapMs);
    return 0;
}

int CheckWayLines(TCar &car) {
    if (!track)
        return 0;
    const int now = GetCarHooks().gameClock();
    const int lines = static_cast<int>(track->l_waylines.size());
    // Only the next line in order counts, so no other is worth the crossing test. Which that is
    // changes only with a crossing, so it is not worked out again for every line.
    int want = car.lastwayline + 1;
    bool lapEnds = car.lastwayline == lines;
    // The lines are met in the list's order; a crossing changes which come after.
    const auto cross = [&](const TWayLine &line) {
        const TInterceptPoint p =
            Lines_Intersect(car.oldx, car.oldy, car.x, car.y, static_cast<float>(line.x1), static_cast<float>(line.y1),
                            static_cast<float>(line.x2), static_cast<float>(line.y2));
        if (p.intercept != 1)
            return;
        if (line.id == car.lastwayline + 1)
            CrossedLine(car, line.id, lines, now);
        else if (line.id == 1 && car.lastwayline == lines)
            CompleteLap(car, now);
        want = car.lastwayline + 1;
        lapEnds = car.lastwayline == lines;
    };
    const std::vector<TWayLineRef> &list = track->l_waylines;
    LinesByNumber &byNumber = gLinesByNumber;
    if (!byNumber.Ready(list)) {
        for (const TWayLineRef &line : list)
            if (line && (line->id == want || (lapEnds && line->id == 1)))
                cross(*line);
        return 0;
    }
    for (size_t from = 0;;) {
        size_t at = byNumber.Next(want, from);
        if (lapEnds)
            at = std::min(at, byNumber.Next(1, from));
        if (at == LinesByNumber::kNone)
            break;
        cross(*list[at]);
        from = at + 1;
    }
    return 0;
}
