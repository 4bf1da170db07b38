#pragma once
// A whole race without a window: 24 computer cars on a built-in track, from the grid through
// lights out to the last car parked, in fixed 25 ms steps with a made-up clock and a seeded
// random source. The headless race tests check what it reports; the race-step benchmark times
// its steps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "car/car_controls.h"

namespace headless {

struct RaceSetup {
    int track = 0; // built-in "Track_<n>"
    int laps = 5;
    // The first this many of the grid start; 0 or less: the whole grid.
    int cars = 0;
    uint64_t seed = 1;
    // The step of the race (counted from lights out) from which it rains; -1 keeps it dry.
    int rainFromStep = -1;
    // Watch every step (places, positions, fuel, tyres, pit stops); the benchmark turns it off.
    bool watch = true;
    // The player's options as the game installs them (laps, difficulty, fuel, tyres, damage,
    // KERS) in place of the fixed rules and the laps above.
    bool playerOptions = false;
    // When not empty, the pole sitter is the player's car and drives by these controls, one a
    // step from lights out, round again after the last; else every car is the computer's.
    std::vector<CarControls> playerControls{};
};

struct CarOutcome {
    int driverId = 0;
    int team = 0;
    int place = 0;
    int raceTime = 0; // ms from lights out to the finish, 0 when it never finished
    int lapsDown = 0;
    int laps = 0;
    int bestLap = 0;
    int controller = 0;
    float speed = 0.0f;
    int pitStops = 0;
    bool wrecked = false;
    bool parkedInOwnBay = false;
    bool ranDry = false;     // fuel ran out while the car was still racing
    bool wetsFitted = false; // on wet tyres at some step after the rain came
    float fuelUsed = 0.0f;   // what the tank lost while the car raced
    std::vector<int> lapTimes;
    float x = 0.0f, y = 0.0f; // where it stands at the end
};

struct RaceOutcome {
    bool ended = false; // the race loop's end test answered yes before the step cap
    int steps = 0;      // steps from lights out
    int stepCap = 0;
    float racingLine = 0.0f;      // px
    float fastestPossible = 0.0f; // ms a lap takes at the highest speed any car can reach
    std::vector<CarOutcome> cars; // in the list's final order
    // How often the computer drivers left the road: steps a racing car (out of the pits) spent
    // off tarmac, kerb and pit lane, out of all such car steps, and the times a car went off.
    long carSteps = 0;
    long offRoadSteps = 0;
    int offRoadExcursions = 0;
    // What went wrong after a step (places, positions), the first few of each kind.
    std::vector<std::string> stepFaults;
};

// Runs one race to its end or to the step cap.
RaceOutcome RunRace(const RaceSetup &setup);

// A race set up on the grid and released, for stepping by hand.
class SteppedRace {
public:
    explicit SteppedRace(const RaceSetup &setup);
    ~SteppedRace();
    SteppedRace(const SteppedRace &) = delete;
    SteppedRace &operator=(const SteppedRace &) = delete;

    // One 25 ms step of the running race; false once the race loop would have ended.
    bool Step();
    int Steps() const;
    // The step after which the race counts as stuck.
    int StepCap() const;
    // What the race has come to so far.
    RaceOutcome Outcome() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// One line of the per-track table.
std::string Summary(const RaceOutcome &outcome);
// How often the cars left the road, for the table beside it.
std::string OffRoadSummary(const RaceOutcome &outcome);

} // namespace headless
