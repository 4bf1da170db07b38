/*
 * Sets the race running and stamps its start time, then scales each listed car's startaccel
 * through ApplyStartEffect. The factors multiply the value already there, so a second call would
 * scale it again.
 */
#include "race/race_start.h"

#include <array>

#include "car/car.h"
#include "platform/random.h"
#include "track/track.h"

void ApplyStartEffect(TCar &car, const RaceStartLinks &links, bool accelerateHeld) {
    switch (car.controller) {
    case 1:
        if (links.quickRace != 0) {
            if (accelerateHeld) {
                car.startaccel *= 0.75f;
            }
        } else if (accelerateHeld) {
            // With relFriends in 0..100 the factor runs from 0.5 to 1.0; 50 gives 0.75.
            car.startaccel *= static_cast<float>(0.5 + links.relFriends / 200.0);
        } else {
            // With the pedal up the factor runs from 0.6 to 1.0; 50 gives 0.8.
            car.startaccel *= static_cast<float>(0.6 + links.relFriends / 250.0);
        }
        break;
    case 0: {
        // Each computer driver gets away with its own share of luck, narrower the harder the race.
        static constexpr std::array<std::array<double, 2>, 4> kRanges = {
            {{0.7, 0.9}, {0.8, 1.0}, {0.85, 1.0}, {0.95, 1.0}}};
        // Difficulty 2 reads row 1, 0.8 to 1.0; a value outside 1..4 has no row and leaves
        // startaccel alone.
        if (links.difficulty >= 1 && links.difficulty <= 4) {
            const auto &range = kRanges[static_cast<size_t>(links.difficulty - 1)];
            car.startaccel *= static_cast<float>(sys::Rnd(range[0], range[1]));
        }
        break;
    }
    default:
        // A remote player's own machine gives that car its start.
        break;
    }
}

void StartRace(TTrack &track, const RaceStartLinks &links, bool accelerateHeld) {
    if (links.netstatus != 0 && links.hosting != 0 && links.sendLightsInfo) {
        links.sendLightsInfo();
    }
    track.racestatus = CRACE_RUNNING;
    track.racestarttime = links.gameClock;
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        ApplyStartEffect(*car, links, accelerateHeld);
    }
}
