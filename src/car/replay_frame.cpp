/*
 * Carries a car's state into a frame and the frame to and from its fixed byte layout. Create
 * samples the live car, ToRecord packs the sample and FromRecord unpacks it. The last two share
 * hand-written offsets, so a field moved in one must move in the other.
 */
#include "car/replay_frame.h"

#include <bit>

#include "car/car.h"
#include "career/driver.h"

namespace {

void PutFloat(std::uint8_t *out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Shifting takes the low byte first whatever the machine's own byte order: 1.0f has the bits
    // 0x3F800000 and is stored as 00 00 80 3F.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

float GetFloat(const std::uint8_t *in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

// Wraps instead of clamping: 256 becomes 0 and -1 becomes 255, which the cast to int8_t in Create
// turns back into -1.
std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

} // namespace

TReplayFrame TReplayFrame::Create(const TCar &car) {
    TReplayFrame f;
    f.id = Low8(car.mydriver ? car.mydriver->id : 0);
    f.controller = Low8(car.controller);
    f.x = car.x;
    f.y = car.y;
    f.direction = car.direction;
    f.steer = car.steer;
    f.lap = Low8(car.lapscomplete + 1);
    f.pos = Low8(car.position);
    f.fuel = car.fuel;
    f.damage = car.damage;
    f.tyrewear = car.tyrewear;
    f.kers = car.kers;
    f.gassing = static_cast<std::int8_t>(Low8(car.gassing));
    f.tyretype = Low8(car.tyretype);
    return f;
}

TReplayFrame::Record TReplayFrame::ToRecord() const {
    Record r{};
    r[0] = id;
    r[1] = controller;
    PutFloat(&r[2], x);
    PutFloat(&r[6], y);
    PutFloat(&r[10], direction);
    PutFloat(&r[14], steer);
    r[18] = lap;
    r[19] = pos;
    PutFloat(&r[20], fuel);
    PutFloat(&r[24], damage);
    PutFloat(&r[28], tyrewear);
    PutFloat(&r[32], kers);
    r[36] = static_cast<std::uint8_t>(gassing);
    r[37] = tyretype;
    return r;
}

bool TReplayFrame::FromRecord(std::span<const std::uint8_t> bytes) {
    // Checked before any field is written, so a record that is too short leaves the frame whole.
    if (bytes.size() < kShortRecordSize) {
        return false;
    }
    const std::uint8_t *r = bytes.data();
    id = r[0];
    controller = r[1];
    x = GetFloat(&r[2]);
    y = GetFloat(&r[6]);
    direction = GetFloat(&r[10]);
    steer = GetFloat(&r[14]);
    lap = r[18];
    pos = r[19];
    fuel = GetFloat(&r[20]);
    damage = GetFloat(&r[24]);
    tyrewear = GetFloat(&r[28]);
    kers = GetFloat(&r[32]);
    gassing = static_cast<std::int8_t>(r[36]);
    if (bytes.size() >= kRecordSize) {
        tyretype = r[37];
    }
    return true;
}
