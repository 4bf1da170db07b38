#pragma once
// One recorded state of one car in one fixed step. Replays, the replay file and the practice
// ghost all keep these; the file stores each one as a 38-byte record, little-endian floats.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TCar;

class TReplayFrame {
public:
    static constexpr std::size_t kRecordSize = 38;
    // A record may lose its last byte (the tyre type) at the very end of a stream.
    static constexpr std::size_t kShortRecordSize = 37;
    using Record = std::array<std::uint8_t, kRecordSize>;

    std::uint8_t id = 0;         // the driver's id; names the car in a replay file
    std::uint8_t controller = 0; // 0 computer, 1 local player, 2 remote player
    float x = 0.0f;
    float y = 0.0f;
    float direction = 0.0f;
    float steer = 0.0f;
    std::uint8_t lap = 0; // the lap being driven when recorded: laps completed + 1
    std::uint8_t pos = 0; // the low 8 bits of the car's place when recorded
    float fuel = 0.0f;
    float damage = 0.0f;
    float tyrewear = 0.0f;
    float kers = 0.0f;
    std::int8_t gassing = 0;   // 1 accelerating, 0 coasting, -1 braking
    std::uint8_t tyretype = 0; // 0 soft, 1 hard, 2 wet

    // The car's state now. Integers keep their low eight bits: nothing is clamped.
    static TReplayFrame Create(const TCar &car);

    Record ToRecord() const;
    // Fills the frame from a record of 38 bytes, or 37 when the tyre type is missing (it then
    // stays as it was). False, with the frame unchanged, for fewer than 37 bytes.
    bool FromRecord(std::span<const std::uint8_t> bytes);

    bool operator==(const TReplayFrame &) const = default;
};
