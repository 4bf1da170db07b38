#include "race/replay/replay_file.h"

#include <algorithm>
#include <exception>

#include "platform/atomic_file.h"
#include "platform/user_file.h"

namespace replay {
namespace {

void PutLine(std::string &out, std::string_view line) {
    out.append(line);
    out.push_back('\r');
    out.push_back('\n');
}

// Reads through the bytes and never past them; every read says whether it was whole.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }

    // A line ends at LF, a zero byte or the end; CR bytes vanish wherever they stand. False
    // when there was nothing left to read at all.
    bool Line(std::string &out) {
        if (AtEnd()) {
            return false;
        }
        out.clear();
        while (pos_ < bytes_.size()) {
            const std::uint8_t c = bytes_[pos_++];
            if (c == '\n' || c == 0) {
                break;
            }
            if (c != '\r') {
                out.push_back(static_cast<char>(c));
            }
        }
        return true;
    }
    bool Byte(std::uint8_t &out) {
        if (AtEnd()) {
            return false;
        }
        out = bytes_[pos_++];
        return true;
    }
    std::span<const std::uint8_t> Take(std::size_t n) {
        n = std::min(n, Left());
        const auto piece = bytes_.subspan(pos_, n);
        pos_ += n;
        return piece;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::string EncodeReplay(const ReplayData &data) {
    std::size_t frames = 0;
    for (const CarRecord &car : data.cars) {
        frames += car.frames.size();
    }
    std::string out;
    out.reserve(64 + data.cars.size() * 64 + frames * TReplayFrame::kRecordSize);
    PutLine(out, data.trackName);
    // The count is one byte: a list of more than 255 cars cannot be told apart from fewer.
    out.push_back(static_cast<char>(Low8(static_cast<int>(data.cars.size()))));
    for (const CarRecord &car : data.cars) {
        PutLine(out, car.driverName);
        for (std::uint8_t b : {car.driverId, car.driverNumber, car.team, car.controller}) {
            out.push_back(static_cast<char>(b));
        }
    }
    for (const CarRecord &car : data.cars) {
        for (const TReplayFrame &frame : car.frames) {
            const TReplayFrame::Record r = frame.ToRecord();
            out.append(reinterpret_cast<const char *>(r.data()), r.size());
        }
    }
    return out;
}

std::optional<ReplayData> DecodeReplay(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    ReplayData data;
    std::uint8_t count = 0;
    if (!in.Line(data.trackName) || !in.Byte(count)) {
        return std::nullopt;
    }
    data.cars.resize(count);
    for (CarRecord &car : data.cars) {
        if (!in.Line(car.driverName) || !in.Byte(car.driverId) || !in.Byte(car.driverNumber) || !in.Byte(car.team) ||
            !in.Byte(car.controller)) {
            return std::nullopt;
        }
    }
    // The first car of each id takes its frames, as the playback looks cars up by id.
    CarRecord *byId[256] = {};
    for (CarRecord &car : data.cars) {
        if (!byId[car.driverId]) {
            byId[car.driverId] = &car;
        }
    }
    // Most files hold one car's frames in one run, so each car's share is reserved once.
    const std::size_t total = in.Left() / TReplayFrame::kRecordSize + 1;
    while (!in.AtEnd()) {
        const auto record = in.Take(TReplayFrame::kRecordSize);
        TReplayFrame frame;
        if (!frame.FromRecord(record)) {
            break; // a frame cut short ends the recording; what came before stays
        }
        CarRecord *car = byId[frame.id];
        if (!car) {
            continue;
        }
        if (car->frames.capacity() == 0) {
            car->frames.reserve(std::min<std::size_t>(total, 40 * 60 * 60));
        }
        car->frames.push_back(frame);
    }
    return data;
}

bool WriteReplayFile(const std::string &path, const ReplayData &data) {
    const std::string body = EncodeReplay(data);
    io::AtomicFile file(path);
    return file.Ok() && file.WriteAll(body.data(), body.size()) && file.Commit();
}

std::optional<ReplayData> ReadReplayFile(const std::string &path, std::string *problem) {
    std::vector<std::uint8_t> bytes;
    std::string why = io::ReadUserFile(path, kMaxReplayFileBytes, bytes);
    if (why.empty()) {
        try {
            if (std::optional<ReplayData> data = DecodeReplay(bytes)) {
                return data;
            }
            why = "is not a replay: its header ends early";
        } catch (const std::exception &error) {
            why = std::string("cannot be read: ") + error.what();
        }
    }
    if (problem) {
        *problem = why;
    }
    return std::nullopt;
}

std::string CleanReplayName(std::string_view typed, std::string_view mod) {
    std::string name(typed);
    for (char gone : {'.', ',', ':', '|', '/', '\\'}) {
        std::erase(name, gone);
    }
    // Byte-wise, as the name's characters are single bytes: anything from "1" up is kept.
    if (std::string_view(name) < std::string_view("1")) {
        name = "Replay";
    }
    if (!mod.empty()) {
        name += " (";
        name += mod;
        name += ")";
    }
    return name;
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace replay
