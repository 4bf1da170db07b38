/*
 * Appends each car's state to a list of its own during driving, and sets the playback cursor
 * link_CurrentFrame to 0, or to -1 when there is no frame to show.
 */
#include "race/replay/recording.h"

#include <memory>
#include <vector>

#include "car/car.h"
#include "platform/log.h"
#include "track/track.h"

namespace replay {

void RecordCar(TCar &car) {
    if (!car.l_ReplayFrames) {
        car.l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
    }
    std::vector<TReplayFrame> &frames = *car.l_ReplayFrames;
    // Grows by a fixed block and only when full, so room for 2400 frames becomes at least 4800,
    // then 7200; push_back alone would pick its own growth steps.
    if (frames.size() == frames.capacity()) {
        frames.reserve(frames.capacity() + kFrameBlock);
    }
    frames.push_back(TReplayFrame::Create(car));
}

void RecordAllCars() {
    if (!track || track->mode != CMODE_DRIVING || track->racestatus == CRACE_GRID || !TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car) {
            RecordCar(*car);
        }
    }
}

void ResetReplayFramesAll() {
    sys::LogLine("ResetReplayFramesAll");
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car) {
            car->link_CurrentFrame = car->l_ReplayFrames && !car->l_ReplayFrames->empty() ? 0 : -1;
        }
    }
}

void ClearRecording(TCar &car) {
    if (car.l_ReplayFrames) {
        // The list object stays with the car, so the next RecordCar appends to it without making a
        // new one.
        car.l_ReplayFrames->clear();
    }
    car.link_CurrentFrame = -1;
}

void ClearReplayFramesAll() {
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car) {
            ClearRecording(*car);
        }
    }
}

} // namespace replay
