#pragma once
// What an end-to-end race needs of a player: a display that lets a fixed time pass at each frame
// (a second makes every pass of the race loop run 40 steps) and keeps none of what is drawn,
// since a race draws many frames and these tests read none of them; and hands on the arrow keys
// that steer a car towards the racing line's points.
#include <functional>

#include "car/car.h"
#include "platform/recording_backend.h"
#include "track/track.h"

namespace kvtest {

class FixedFrameBackend : public gfx::RecordingBackend {
public:
    FixedFrameBackend(int &clock, int frameMs) : clock_(clock), frameMs_(frameMs) {}
    void Flip(int sync) override;
    // The game's drawing still runs up to the display; recording and batching every call of a
    // whole race took a third of such a test's time.
    void Draw(const gfx::DrawCall &, const gfx::DrawState &) override {}
    // What the player does between two frames, including those of loops nested in the race's.
    std::function<void()> onFrame;

private:
    int &clock_;
    int frameMs_;
};

class ArrowKeys {
public:
    // One step's keys: throttle and steering towards the next point of the racing line, off the
    // throttle into sharp turns and braking into the sharpest, as a careful first lap goes.
    void Steer(const TCar &car);
    // Every arrow key let go, as when the player hands the car over.
    void LetGo();
    // Steps the keys have steered at one point of the racing line. A knock from another car can
    // leave the car nosed into a wall with that point behind it, where these keys, which only
    // steer straight at it, would hold it for good.
    int StepsOnTarget() const { return stepsOnTarget_; }

private:
    TWayPointRef target_;
    int stepsOnTarget_ = 0;
};

// A key held down or let go, fed only when that changes it.
void Hold(int key, bool down);

} // namespace kvtest
