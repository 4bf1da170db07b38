#include "race_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "car/car_physics.h"
#include "car/surroundings/road_clear.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "config/config_hooks.h"
#include "config/folders.h"
#include "config/geometry.h"
#include "config/race_options.h"
#include "config/tuning.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "race/race_hooks.h"
#include "race/race_model_hooks.h"
#include "race/race_order.h"
#include "race/race_start.h"
#include "race/race_step.h"
#include "race/session_over.h"
#include "race/weather.h"
#include "track/terrain_lookup.h"
#include "track/tile_geometry.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "track/track_rules.h"

namespace headless {

namespace {

constexpr int kStepMs = 25;
// The clock of a session does not start at zero: the program has been running a while.
constexpr int kClockAtLoad = 60000;
constexpr float kMapW = static_cast<float>(kTrackW * tilegeo::kTileSize);
constexpr float kMapH = static_cast<float>(kTrackH * tilegeo::kTileSize);
// The most any car can gain over its top speed: the slipstream or the KERS boost.
constexpr double kBoostFactor = 1.04;

// The game clock of the race being run: the harness moves it a step at a time.
int gClock = 0;

// The hooks a race needs, as the game installs them: the race model's own, the game clock, the
// look-ahead without its drawing and the pit crew of a player who has none yet.
void InstallHooks() {
    InstallRaceModelHooks();
    GetConfigHooks().gameClock = [] { return gClock; };
    GetTrackHooks().gameClock = [] { return gClock; };
    GetCarHooks().gameClock = [] { return gClock; };
    GetCarHooks().checkRoadClear = [](TCar &car) { return CheckRoadClear(car, GetCarHooks().netstatus() != 0, false); };
    GetRaceHooks().pitCrew = [] { return 0.0f; };
}

// What the race loop simulates in a driving step.
void DrivingStep() {
    StepCarsAndParticles();
    // Offline, the weather runs here; no camera moves the drops.
    if (TTrack::weather)
        TTrack::weather->Step(gClock, true, {});
}

// The game's folders, hooks, track object and a private copy of the career template, made once
// per process: every race after the first reloads the same track object, as the game does.
struct World {
    std::filesystem::path scratch;

    World() {
        scratch = std::filesystem::temp_directory_path() / ("korvane-headless-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
        gSaveloc = scratch.string() + "/";
        gModLoc.clear();
        LoadCarIni(gAppLoc);
        InstallHooks();
        const std::filesystem::path save = scratch / "race.db";
        std::filesystem::copy_file(gAppLoc + "Inc/KRVN.db", save, std::filesystem::copy_options::overwrite_existing);
        db.Open(save.string());
        track = TTrack::Create();
    }
    ~World() {
        track.reset();
        db.Close();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
};

World &TheWorld() {
    static World world;
    return world;
}

// Where a unturned tile's point lies in the world, for the cell that holds the first tile of
// the given name on the track level; false when no cell holds it.
bool PointOnTile(const std::string &tileName, tilegeo::Spot spot, float &x, float &y) {
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            const TTileData &cell = track->tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (TrackTileName(track->tileset.get(), cell.id) != tileName)
                continue;
            const tilegeo::Spot p = tilegeo::TurnInTile(spot, cell.rotation);
            x = static_cast<float>(c * tilegeo::kTileSize + p.x);
            y = static_cast<float>(r * tilegeo::kTileSize + p.y);
            return true;
        }
    return false;
}

// The team's bay spot of this car's driver: odd teams in the left bay of their garage tile, even
// teams in the right, the second driver a step further along.
bool OwnBay(const TCar &car, float &x, float &y) {
    if (!car.mydriver || car.mydriver->team < 1)
        return false;
    const int team = car.mydriver->team;
    const TTeamRef row = TTeam::GetById(team);
    tilegeo::Spot spot = tilegeo::kBays[static_cast<size_t>((team - 1) % 2)];
    if (row && row->GetDriverNumber(car.mydriver->id) == 2)
        spot.x += tilegeo::kSecondDriverStep;
    return PointOnTile(tilegeo::GarageTileName((team - 1) / 2), spot, x, y);
}

// The quick race's grid: teams ranked by their rating sum, each driver keyed by the team's rank
// plus a die, drivers in key order (ties keep the table order).
std::vector<TDriverRef> GridOrder() {
    std::vector<TTeamRef> teams(TTeam::list->begin(), TTeam::list->end());
    std::stable_sort(teams.begin(), teams.end(), [](const TTeamRef &a, const TTeamRef &b) {
        return a->handling + a->acceleration + a->topspeed > b->handling + b->acceleration + b->topspeed;
    });
    int rank = 1;
    for (const TTeamRef &team : teams) {
        for (int id : {team->driver1, team->driver2})
            if (const TDriverRef d = TDriver::GetDriverById(id))
                d->qualifyingtime = rank + sys::Rand(1, 6);
        ++rank;
    }
    std::vector<TDriverRef> seated;
    for (const TDriverRef &d : *TDriver::list)
        if (d->team > 0)
            seated.push_back(d);
    std::stable_sort(seated.begin(), seated.end(),
                     [](const TDriverRef &a, const TDriverRef &b) { return a->qualifyingtime < b->qualifyingtime; });
    return seated;
}

// What the harness follows of each car from step to step, in the order the cars were made.
struct Watched {
    TCarRef car;
    int lastPitstop = 0;
    int pitStops = 0;
    bool ranDry = false;
    bool wetsFitted = false;
    float lastFuel = 0.0f;
    float fuelUsed = 0.0f; // what the tank lost while the car raced
    bool offRoad = false;
};

std::string Clock(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
    return text;
}

} // namespace

// The options store's race options, kept aside while a race of fixed rules runs in their place.
struct StoredOptions {
    int kers = OpKers, fuel = OpFuel, tyres = OpTyres, laps = OpLaps, difficulty = OpDifficulty, damage = OpDamage;
    float volumefx = OpVolumeFX;

    void PutBack() const {
        OpKers = kers;
        OpFuel = fuel;
        OpTyres = tyres;
        OpLaps = laps;
        OpDifficulty = difficulty;
        OpDamage = damage;
        OpVolumeFX = volumefx;
    }
};

struct SteppedRace::State {
    // The session reads the millisecond clock (the weather seeds the random source from it at
    // the track load), so a race that must repeat runs on a clock of its own.
    sys::ManualClock clock{kClockAtLoad};
    RaceSetup setup;
    // The player's options, while the fixed rules stand in the store.
    std::optional<StoredOptions> playerOptions;
    int steps = 0;
    int stepCap = 0;
    bool over = false;
    float racingLine = 0.0f;
    float fastestPossible = 0.0f;
    std::vector<Watched> watched;
    std::vector<std::string> faults;
    int placeFaults = 0;
    int poseFaults = 0;
    long carSteps = 0;
    long offRoadSteps = 0;
    int offRoadExcursions = 0;
    std::vector<int> places;

    void Fault(int &count, const std::string &text) {
        if (++count <= 3)
            faults.push_back("after step " + std::to_string(steps) + ": " + text);
    }

    // Places a permutation of 1..n, every car at a finite point on the map; fuel, tyres and
    // pit stops noted.
    void Watch() {
        places.clear();
        for (const TCarRef &car : *TCar::list)
            places.push_back(car->position);
        std::sort(places.begin(), places.end());
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i] != static_cast<int>(i) + 1) {
                Fault(placeFaults, "places are not 1.." + std::to_string(places.size()));
                break;
            }
        CarHooks &hooks = GetCarHooks();
        const bool raining = hooks.raining() != 0;
        for (Watched &w : watched) {
            const TCar &car = *w.car;
            if (!std::isfinite(car.x) || !std::isfinite(car.y) || car.x < 0.0f || car.y < 0.0f || car.x > kMapW ||
                car.y > kMapH)
                Fault(poseFaults, "a car stands at " + std::to_string(car.x) + "," + std::to_string(car.y));
            if (car.pitstop != 0 && w.lastPitstop == 0)
                ++w.pitStops;
            w.lastPitstop = car.pitstop;
            const bool racing = hooks.raceIsOver(*w.car) == 0;
            if (!(car.fuel > 0.0f) && racing)
                w.ranDry = true;
            if (racing && car.fuel < w.lastFuel)
                w.fuelUsed += w.lastFuel - car.fuel;
            w.lastFuel = car.fuel;
            if (raining && car.tyretype == 2)
                w.wetsFitted = true;
            // Grass, gravel or nothing under a racing car out on the circuit: it left the road.
            const bool off = racing && car.pitstop == 0 && car.terrain != kTerrainTarmac &&
                             car.terrain != kTerrainRumble && car.terrain != kTerrainPitLane;
            if (racing && car.pitstop == 0)
                ++carSteps;
            offRoadSteps += off ? 1 : 0;
            offRoadExcursions += off && !w.offRoad ? 1 : 0;
            w.offRoad = off;
        }
    }
};

SteppedRace::SteppedRace(const RaceSetup &setup) : state_(std::make_unique<State>()) {
    State &s = *state_;
    s.setup = setup;
    TheWorld();
    sys::SeedRnd(setup.seed);
    // Each race starts the game clock again, as a fresh run of the program would, so the
    // weather's run-long timers start again too.
    gClock = kClockAtLoad;
    ResetWeatherState();

    CarHooks &cars = GetCarHooks();
    if (!setup.playerOptions) {
        // The fixed rules: everything on at normal difficulty, the race's own laps, silent.
        s.playerOptions.emplace();
        OpKers = OpFuel = OpTyres = OpDamage = 1;
        OpLaps = setup.laps;
        OpDifficulty = 2;
        OpVolumeFX = 0.0f;
    }
    gQuickRace = 1;

    ResetCarState();
    TTeam::SelectAll();
    TDriver::SelectAll();
    const bool player = !setup.playerControls.empty();
    int made = 0;
    for (const TDriverRef &driver : GridOrder()) {
        if (setup.cars > 0 && made++ == setup.cars)
            break;
        TCar::Create(player && !TCar::list ? 1 : 0, driver, "");
    }
    if (player) {
        State *state = state_.get();
        cars.playerControls = [state] {
            const std::vector<CarControls> &script = state->setup.playerControls;
            return script[static_cast<size_t>(state->steps) % script.size()];
        };
    }
    track->mode = CMODE_DRIVING;
    track->racestatus = CRACE_GRID;
    track->LoadTrack("Track_" + std::to_string(setup.track), 99);
    track->totallaps = CurrentCarOptions().laps;
    // A dry race stays dry until the rain the setup asks for.
    if (TTrack::weather) {
        TTrack::weather->cloud = 1;
        TTrack::weather->doingweather = 0;
        TTrack::weather->wetness = 0.0f;
    }
    for (const TCarRef &car : *TCar::list)
        s.watched.push_back({car});

    float fastest = 0.0f;
    for (const TCarRef &car : *TCar::list)
        fastest = std::max(fastest, car->topspeed);
    s.racingLine = RacingLineLength(*track);
    s.fastestPossible =
        static_cast<float>(s.racingLine / (fastest * kBoostFactor * kGameSpeed) * static_cast<double>(kStepMs));
    // Every lap within three times the fastest possible, the first from the grid, and the
    // field's way back to the bays.
    const int lapSteps = static_cast<int>(s.fastestPossible / kStepMs) + 1;
    s.stepCap = (track->totallaps + 2) * 3 * lapSteps;

    // The grid: the lights come on one by one and go out at a random moment, which the start
    // lights tell from the clock in the frames between the steps.
    track->gridstarttime = gClock;
    while (gClock <= track->gridstarttime + 10000 + track->rnd_racestart) {
        gClock += kStepMs;
        DrivingStep();
    }
    RaceStartLinks links;
    links.gameClock = gClock;
    links.quickRace = 1;
    links.difficulty = CurrentCarOptions().difficulty;
    // The player's accelerate as the lights go out is the script's first step.
    StartRace(*track, links, player && setup.playerControls.front().accelerate);
    for (Watched &w : s.watched)
        w.lastFuel = w.car->fuel;
}

SteppedRace::~SteppedRace() {
    // The next race must not ask this one's script.
    GetCarHooks().playerControls = [] { return CarControls{}; };
    if (state_->playerOptions)
        state_->playerOptions->PutBack();
    ResetCarState();
}

bool SteppedRace::Step() {
    State &s = *state_;
    if (s.over)
        return false;
    gClock += kStepMs;
    if (s.setup.rainFromStep >= 0 && s.steps >= s.setup.rainFromStep && TTrack::weather) {
        TTrack::weather->cloud = 100;
        TTrack::weather->doingweather = 1;
        // The track gets wet at the rate the weather soaks it while it rains.
        TTrack::weather->wetness = std::min(1.0f, TTrack::weather->wetness + 0.0005f);
    }
    // What the race loop runs in a driving step, then its end test.
    DrivingStep();
    ++s.steps;
    if (s.setup.watch)
        s.Watch();
    s.over = ParadeLapComplete() != 0;
    if (s.over)
        // The session's end puts the cars in the result order.
        SortCars(3);
    return !s.over;
}

int SteppedRace::Steps() const {
    return state_->steps;
}

int SteppedRace::StepCap() const {
    return state_->stepCap;
}

RaceOutcome SteppedRace::Outcome() const {
    const State &s = *state_;
    RaceOutcome out;
    out.ended = s.over;
    out.steps = s.steps;
    out.stepCap = s.stepCap;
    out.racingLine = s.racingLine;
    out.fastestPossible = s.fastestPossible;
    out.stepFaults = s.faults;
    out.carSteps = s.carSteps;
    out.offRoadSteps = s.offRoadSteps;
    out.offRoadExcursions = s.offRoadExcursions;
    for (const TCarRef &car : *TCar::list) {
        CarOutcome c;
        const auto w = std::find_if(s.watched.begin(), s.watched.end(), [&](const Watched &x) { return x.car == car; });
        if (w != s.watched.end()) {
            c.pitStops = w->pitStops;
            c.ranDry = w->ranDry;
            c.wetsFitted = w->wetsFitted;
            c.fuelUsed = w->fuelUsed;
        }
        c.place = car->position;
        c.laps = car->lapscomplete;
        c.bestLap = car->bestlaptime;
        c.wrecked = car->damage >= 100.0f;
        c.x = car->x;
        c.y = car->y;
        c.controller = car->controller;
        c.speed = car->speed;
        if (car->mydriver) {
            c.driverId = car->mydriver->id;
            c.team = car->mydriver->team;
            c.raceTime = car->mydriver->lastracetime;
            c.lapsDown = car->mydriver->iwaslapped;
            for (const std::string &t : car->mydriver->l_laptimes)
                c.lapTimes.push_back(std::stoi(t));
        }
        float bx = 0, by = 0;
        c.parkedInOwnBay = car->pitstop != 0 && OwnBay(*car, bx, by) && GetDistance(car->x, car->y, bx, by) < 40.0f;
        out.cars.push_back(c);
    }
    return out;
}

RaceOutcome RunRace(const RaceSetup &setup) {
    SteppedRace race(setup);
    while (race.Steps() < race.StepCap() && race.Step()) {
    }
    return race.Outcome();
}

std::string Summary(const RaceOutcome &outcome) {
    int winner = 0, fastest = 0, stops = 0, finished = 0;
    for (const CarOutcome &c : outcome.cars) {
        if (c.raceTime > 0 && c.lapsDown == 0 && (winner == 0 || c.raceTime < winner))
            winner = c.raceTime;
        if (c.bestLap > 0 && (fastest == 0 || c.bestLap < fastest))
            fastest = c.bestLap;
        stops += c.pitStops;
        finished += c.raceTime > 0 ? 1 : 0;
    }
    return "winner " + Clock(winner) + ", fastest lap " + Clock(fastest) + ", pit stops " + std::to_string(stops) +
           ", finished " + std::to_string(finished) + "/" + std::to_string(outcome.cars.size()) + ", " +
           std::to_string(outcome.steps) + " steps";
}

std::string OffRoadSummary(const RaceOutcome &outcome) {
    char text[96];
    std::snprintf(text, sizeof text, "off the road %d times, %.2f%% of car steps", outcome.offRoadExcursions,
                  outcome.carSteps > 0 ? 100.0 * static_cast<double>(outcome.offRoadSteps) / outcome.carSteps : 0.0);
    return text;
}

} // namespace headless
