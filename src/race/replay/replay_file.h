#pragma once
// The replay file: the track's name, one record per car, then every car's frames back to back.
// There is no magic number, version or frame count, so the reader treats every byte as
// untrusted: it checks each length, keeps only whole frames and refuses a header cut short.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "car/replay_frame.h"

namespace replay {

// A value's low byte, as the file's one-byte fields hold it.
inline std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

struct CarRecord {
    std::string driverName;
    std::uint8_t driverId = 0;
    std::uint8_t driverNumber = 0;
    std::uint8_t team = 0;
    std::uint8_t controller = 0;
    std::vector<TReplayFrame> frames; // in recording order

    bool operator==(const CarRecord &) const = default;
};

struct ReplayData {
    std::string trackName;
    std::vector<CarRecord> cars;

    bool operator==(const ReplayData &) const = default;
};

std::string EncodeReplay(const ReplayData &data);
// Nothing when the header (track line, car count, car records) ends early. Frames go to the
// first car of their driver id, in file order; frames of ids no car has are skipped, and a
// record cut short ends the frames, except one missing only its tyre type byte.
std::optional<ReplayData> DecodeReplay(std::span<const std::uint8_t> bytes);

// Written under a temporary name and renamed over the target only when every byte was written.
bool WriteReplayFile(const std::string &path, const ReplayData &data);
// The most bytes a replay file may hold: an hour of a full field of 24 cars, one frame per 25 ms
// step, twice over. Anything larger is refused before it is read.
inline constexpr std::int64_t kMaxReplayFileBytes =
    2 * static_cast<std::int64_t>(TReplayFrame::kRecordSize) * 40 * 60 * 60 * 24;
// Nothing when the file is not a regular file, is larger than the bound, cannot be read or is not
// a replay; then `problem`, when given, tells why in words for the log.
std::optional<ReplayData> ReadReplayFile(const std::string &path, std::string *problem = nullptr);

// A name the player typed, as a file name: dots, commas, colons, bars and slashes gone, "Replay"
// when what is left sorts below "1", and the mod's name appended when a mod is chosen.
std::string CleanReplayName(std::string_view typed, std::string_view mod);
// A name from outside (a typed replay name, a track name read from a replay) that may name a
// file in its folder: not empty, no separator, no "..", no zero byte.
bool IsPlainFileName(std::string_view name);

} // namespace replay
