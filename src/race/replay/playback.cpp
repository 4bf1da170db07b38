/*
 * Plays the cars' recorded frames back. Each car has its own cursor, link_CurrentFrame, into its
 * l_ReplayFrames; stepping and jumping move the cursors, and ReplayFrame copies the frame under
 * the cursor into the car. ToggleReplay enters and leaves the replay, while ReplayControls turns
 * the player's keys and buttons into these calls. The first-frame, last-frame and lap jumps move
 * cursors only, so the cars show the new place when ReplayStepAll next has a step due or
 * ReplayFrameAll is called.
 */
#include "race/replay/playback.h"

#include <cstddef>
#include <vector>

#include "car/car.h"
#include "career/driver.h"
#include "config/control_codes.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/race_order.h"
#include "race/replay/recording.h"
#include "race/session_over.h"
#include "track/track.h"

namespace replay {
namespace {

constexpr int kSlowMotionDelay = 50;
constexpr int kSortByReplayPlace = 6;
// Control actions of the player's bindings.
constexpr int kActionLeft = 0;
constexpr int kActionRight = 1;
constexpr int kActionAccelerate = 2;
constexpr int kActionBrake = 3;
constexpr int kActionKers = 6;

int lastReplayStep = 0;
int replayStartTime = 0;

// Current indexes the list without a check, so this has to hold before it is called.
bool HasCursor(const TCar &car) {
    return car.l_ReplayFrames && car.link_CurrentFrame >= 0 &&
           static_cast<std::size_t>(car.link_CurrentFrame) < car.l_ReplayFrames->size();
}

int LastIndex(const TCar &car) {
    return static_cast<int>(car.l_ReplayFrames->size()) - 1;
}

// One frame on (or back); false when the list had no further frame and the cursor stayed.
bool Move(TCar &car, int by) {
    const int next = car.link_CurrentFrame + by;
    if (next < 0 || next > LastIndex(car)) {
        // With 100 frames, a move on from 99 asks for 100 and leaves the cursor at 99.
        car.link_CurrentFrame = next < 0 ? 0 : LastIndex(car);
        return false;
    }
    car.link_CurrentFrame = next;
    return true;
}

const TReplayFrame &Current(const TCar &car) {
    return (*car.l_ReplayFrames)[static_cast<std::size_t>(car.link_CurrentFrame)];
}

template <typename Each> void ForEachCar(Each each) {
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car) {
            each(*car);
        }
    }
}

// The lap jumps: whole passes of every cursor until the followed car's lap passes the limit.
template <typename Done> void LapJump(int by, Done done) {
    const TCarRef followed = SelectReplayCar();
    if (!followed || !HasCursor(*followed)) {
        return;
    }
    const int startLap = Current(*followed).lap;
    int lap = startLap;
    bool atLimit = false;
    while (true) {
        ForEachCar([&](TCar &car) {
            if (!HasCursor(car)) {
                return;
            }
            if (!Move(car, by)) {
                atLimit = true;
            }
            if (&car == followed.get()) {
                lap = Current(car).lap;
            }
        });
        // Tested only after a whole pass, so the cursors move together and no car is left a frame
        // behind because of its place in the list. The first car to run out of frames ends the
        // jump for all of them.
        if (done(lap, startLap) || atLimit) {
            return;
        }
    }
}

void ChooseNeighbour(bool ahead) {
    if (!TCar::list || TCar::list->empty()) {
        return;
    }
    // This reorders TCar::list itself and leaves TCar::sortby at this code. The search below
    // relies on the new order, in which neighbours in the list are neighbours in the replay.
    SortCars(kSortByReplayPlace);
    const std::vector<TCarRef> &cars = *TCar::list;
    // A value equal to the size means the followed car was not found.
    std::size_t at = cars.size();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i] && cars[i]->mydriver && cars[i]->mydriver->id == TCar::replaycarid) {
            at = i;
            break;
        }
    }
    std::size_t chosen = 0;
    if (ahead) {
        // Wraps round: with four cars, going ahead from index 0 chooses index 3. A followed car
        // that was not found also gives the last car.
        chosen = at == cars.size() || at == 0 ? cars.size() - 1 : at - 1;
    } else {
        // The mirror case: from index 3 of four, or with no car found, the first car is chosen.
        chosen = at == cars.size() || at + 1 == cars.size() ? 0 : at + 1;
    }
    if (cars[chosen] && cars[chosen]->mydriver) {
        TCar::replaycarid = cars[chosen]->mydriver->id;
    }
}

} // namespace

void ReplayFrame(TCar &car) {
    if (!HasCursor(car)) {
        return;
    }
    const TReplayFrame &f = Current(car);
    car.x = f.x;
    car.y = f.y;
    car.direction = f.direction;
    car.steer = f.steer;
    car.position = f.pos;
    car.fuel = f.fuel;
    car.damage = f.damage;
    car.tyrewear = f.tyrewear;
    car.kers = f.kers;
    car.gassing = f.gassing;
    car.tyretype = f.tyretype;
    // Nothing else of the car: its speed, gear and revs stay as they were, since driving resumes
    // from them after an in-session replay.
}

void ReplayFrameAll() {
    ForEachCar([](TCar &car) { ReplayFrame(car); });
}

void ReplayStepAll(float speed, int nowMs, int updateTime) {
    const int extra = speed == kSlowMotion ? kSlowMotionDelay : 0;
    // With an updateTime of 20 a step is due every 20 ms, or every 70 in slow motion. Before that,
    // neither the cursors nor the cars change.
    if (nowMs < lastReplayStep + updateTime + extra) {
        return;
    }
    // The sign of the speed gives the direction; its exact value is compared only to choose the
    // pace.
    const int by = speed >= 0.0f ? 1 : -1;
    const int moves = speed == kFastForward || speed == kRewind ? 3 : 1;
    ForEachCar([&](TCar &car) {
        if (!HasCursor(car)) {
            return;
        }
        for (int i = 0; i < moves; ++i) {
            // The result can be ignored because Move stops at the ends: with 100 frames, three
            // moves on from 98 finish at 99.
            Move(car, by);
        }
    });
    // Takes the current time rather than adding the interval, so a late call makes one step and
    // does not catch up on those missed.
    lastReplayStep = nowMs;
    ReplayFrameAll();
}

void ReplayFirstFrameAll() {
    ForEachCar([](TCar &car) { car.link_CurrentFrame = car.l_ReplayFrames && !car.l_ReplayFrames->empty() ? 0 : -1; });
}

void ReplayLastFrameAll() {
    ForEachCar([](TCar &car) {
        car.link_CurrentFrame = car.l_ReplayFrames && !car.l_ReplayFrames->empty() ? LastIndex(car) : -1;
    });
}

void ReplayNextLapAll() {
    // From lap 3 the jump stops on the first frame it meets of a later lap, normally the start of
    // lap 4.
    LapJump(1, [](int lap, int startLap) { return lap > startLap; });
}

void ReplayPreviousLapAll() {
    // From lap 3 the jump runs back through lap 2 and stops on the last frame of lap 1, just
    // before lap 2 begins. When no lap is that low, it ends as soon as a car reaches its first
    // frame.
    LapJump(-1, [](int lap, int startLap) { return lap < startLap - 1; });
}

void ReplayCarAhead() {
    ChooseNeighbour(true);
}

void ReplayCarBehind() {
    ChooseNeighbour(false);
}

void LastReplayFrameAll() {
    sys::LogLine("LastReplayFrameAll");
    ForEachCar([](TCar &car) {
        if (!car.l_ReplayFrames || car.l_ReplayFrames->empty()) {
            car.link_CurrentFrame = -1;
        } else {
            car.link_CurrentFrame = LastIndex(car);
            ReplayFrame(car);
        }
        // A finished car without frames is aimed again too, from where it stands. Without a
        // racing line there is nothing to aim at: the old target stays.
        if (track && RaceIsOver(car) != 0 && !track->l_waypoints.empty()) {
            // Searched after ReplayFrame has put the car on its last recorded place, so the target
            // fits where driving resumes.
            const auto nearest =
                track->GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), track->l_waypoints);
            if (nearest) {
                // Aims one point past the nearest, since the nearest may lie behind the car.
                car.nextwp = track->GetWayPoint(nearest->id + 1, track->l_waypoints);
            }
        }
    });
}

// Returns the milliseconds spent in the replay, but only when leaving it with the player's car
// already finished; otherwise 0. Entered at 10000 and left at 25000, it gives 15000.
int ToggleReplay(TTrack &t, int myDriverId, int gameClockNow) {
    int takeOut = 0;
    if (t.mode != CMODE_REPLAY) {
        TCar::replaycarid = myDriverId;
        t.mode = CMODE_REPLAY;
        replayStartTime = gameClockNow;
        ResetReplayFramesAll();
    } else {
        t.mode = CMODE_DRIVING;
        LastReplayFrameAll();
        const TCarRef player = SelectHumanCar();
        if (player && RaceIsOver(*player) != 0) {
            takeOut = gameClockNow - replayStartTime;
        }
    }
    ReplayFrameAll();
    MyFlushJoy(1);
    return takeOut;
}

void ReplayControls(int nowMs, int updateTime) {
    float speed = kNormal;
    // Held buttons rank in this order: rewind wins over fast forward, and both win over slow
    // motion. With none held the replay runs on at normal speed.
    if (ButtonDown(kActionLeft) != 0) {
        speed = kRewind;
    } else if (ButtonDown(kActionRight) != 0) {
        speed = kFastForward;
    } else if (ButtonDown(kActionKers) != 0) {
        speed = kSlowMotion;
    }
    ReplayStepAll(speed, nowMs, updateTime);
    // Tested as held, and after the step, so holding the key puts the cursors back on the first
    // frame at each call.
    if (input::KeyDown(VKEY_HOME)) {
        ReplayFirstFrameAll();
    }
    if (input::KeyDown(VKEY_END)) {
        ReplayLastFrameAll();
    }
    // Tested as a hit, unlike the held speed buttons, so holding the button does not run through
    // the cars.
    if (ButtonHit(kActionAccelerate) != 0) {
        ReplayCarAhead();
    }
    if (ButtonHit(kActionBrake) != 0) {
        ReplayCarBehind();
    }
    if (input::KeyHit(VKEY_PRIOR) != 0) {
        ReplayNextLapAll();
    }
    if (input::KeyHit(VKEY_NEXT) != 0) {
        ReplayPreviousLapAll();
    }
}

void ResetPlayback() {
    // A time left from a clock that has since started again would hold back every step until the
    // new clock passed it.
    lastReplayStep = 0;
    replayStartTime = 0;
}

} // namespace replay
