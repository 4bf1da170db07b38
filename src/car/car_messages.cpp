/*
 * Applies network messages to a car whose controller is 2 and leaves other cars untouched. A state
 * message becomes controls first, which TakeRemoteControls turns into steering, gassing and boost;
 * heading, position and motion follow. An info message sets tyres, damage and fuel.
 */
#include "car/car_messages.h"

#include <algorithm>
#include <cmath>

#include "car/car.h"
#include "track/track.h"

namespace {

// Far beyond anything a car reaches by itself, small enough to keep every sum finite.
constexpr float kMapEdge = static_cast<float>(kTrackW) * 256.0f;
constexpr float kMotionLimit = 100.0f;

void Take(float &field, float value, float lo, float hi) {
    // clamp alone would let a NaN through, since comparisons with it are false.
    if (std::isfinite(value))
        field = std::clamp(value, lo, hi);
}

} // namespace

void TCar::ReceiveState(const CarStateMessage &message) {
    if (controller != 2)
        return;
    // The sender's steering, throttle and boost are its player's controls.
    controls.left = message.steering < 0;
    controls.right = message.steering > 0;
    controls.brake = message.gassing < 0;
    controls.accelerate = message.gassing > 0;
    controls.kers = message.boost > 0;
    // Update repeats this call in its remote branch, so the last controls received hold until
    // another message.
    TakeRemoteControls();
    // The remainder keeps the sign, hence the added turn: -90 gives 270, and 725 gives 5.
    direction = static_cast<float>(((message.direction % 360) + 360) % 360);
    // Both coordinates must be finite or neither moves. Each closes half the gap: 100 with 200
    // received becomes 150.
    if (std::isfinite(message.x) && std::isfinite(message.y)) {
        x = static_cast<float>(x + (std::clamp(message.x, 0.0f, kMapEdge) - x) * 0.5);
        y = static_cast<float>(y + (std::clamp(message.y, 0.0f, kMapEdge) - y) * 0.5);
    }
    Take(drift, message.drift, -kMotionLimit, kMotionLimit);
    Take(steer, message.steer, -180.0f, 180.0f);
    Take(speed, message.speed, -kMotionLimit, kMotionLimit);
    Take(xvel, message.xvel, -kMotionLimit, kMotionLimit);
    Take(yvel, message.yvel, -kMotionLimit, kMotionLimit);
}

void TCar::ReceiveInfo(const CarInfoMessage &message) {
    if (controller != 2)
        return;
    tyretype = std::clamp(message.tyretype, 0, 2);
    Take(tyrewear, message.tyrewear, 0.0f, 100.0f);
    Take(damage, message.damage, 0.0f, 100.0f);
    Take(fuel, message.fuel, 0.0f, 100.0f);
}
