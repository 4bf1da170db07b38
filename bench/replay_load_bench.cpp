// Loading a replay: an hour of a full 24-car field (3.46 million frames, about 130 MB) read,
// taken apart and handed to its cars, with every car's cursor on its first frame, ready for
// the first frame of playback. The machine is shared, so the figure that matters beside the
// seconds is the ratio to reading the same file's bytes alone in the same run: near 1 means the
// reader costs little beyond the disk.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "bench.h"
#include "car/car.h"
#include "race/replay/recording.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_session.h"

namespace {

using Clock = std::chrono::steady_clock;

replay::ReplayData MakeRace(int cars, int minutes) {
    replay::ReplayData data;
    data.trackName = "Track_3";
    const int steps = minutes * 60 * 40;
    for (int c = 0; c < cars; ++c) {
        replay::CarRecord car;
        car.driverName = "Driver " + std::to_string(c + 1);
        car.driverId = static_cast<std::uint8_t>(c + 1);
        car.controller = c == 0 ? 1 : 0;
        car.frames.resize(static_cast<std::size_t>(steps));
        for (int s = 0; s < steps; ++s) {
            TReplayFrame &f = car.frames[static_cast<std::size_t>(s)];
            f.id = car.driverId;
            f.x = static_cast<float>(s % 4000);
            f.y = static_cast<float>(c * 10);
            f.lap = static_cast<std::uint8_t>(1 + s / 3600);
            f.pos = static_cast<std::uint8_t>(1 + (c + s / 1000) % cars);
        }
        data.cars.push_back(std::move(car));
    }
    return data;
}

double PlainRead(const std::string &path) {
    const auto start = Clock::now();
    std::ifstream file(path, std::ios::binary);
    file.seekg(0, std::ios::end);
    std::vector<char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0, std::ios::beg);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double LoadToFirstFrame(const std::string &path, std::size_t &frames) {
    const auto start = Clock::now();
    TCar::list.emplace();
    std::optional<replay::ReplayData> data = replay::ReadReplayFile(path);
    if (data) {
        replay::MakeReplayCars(std::move(*data));
        replay::ResetReplayFramesAll();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    frames = 0;
    for (const TCarRef &car : *TCar::list) {
        frames += car->l_ReplayFrames->size();
    }
    ResetCarState();
    return seconds;
}

int ReplayLoadBench(const bench::Options &options) {
    const int minutes = options.quick ? 1 : 60;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("korvane_replay_bench_" + std::to_string(::getpid()) + ".rep");
    const std::string path = file.string();
    if (!replay::WriteReplayFile(path, MakeRace(24, minutes))) {
        std::printf("replay load: skipped (the replay could not be written)\n");
        return 0;
    }
    // Rounds alternate and each loop keeps its best, so another process's burst spoils one round.
    double bestLoad = 1e30;
    double bestRead = 1e30;
    std::size_t frames = 0;
    for (int round = 0; round < 3; ++round) {
        bestRead = std::min(bestRead, PlainRead(path));
        bestLoad = std::min(bestLoad, LoadToFirstFrame(path, frames));
    }
    std::printf("replay load: %d minutes of 24 cars (%zu frames) loaded to the first frame in %.3f s; "
                "%.2f x reading the file's bytes alone (%.3f s)\n",
                minutes, frames, bestLoad, bestLoad / bestRead, bestRead);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return 0;
}

KV_BENCH("replay load", ReplayLoadBench);

} // namespace
