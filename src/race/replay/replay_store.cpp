#include "race/replay/replay_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "career/career_hooks.h"
#include "config/display.h"
#include "config/folders.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/printable_text.h"
#include "platform/user_file.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_hooks.h"
#include "race/replay/replay_session.h"
#include "track/track_hooks.h"

int gLoadedReplay = 0;
int lastOnlineReplaySave = 0;

namespace replay {
namespace {

constexpr int kOnlineSaveGapMs = 2000;
// The lap a frame can be on: the longest session (qualifying's hundred laps) and one begun.
constexpr int kMostReplayLap = 101;
constexpr std::uint8_t kLastTyreType = 2;

// A damaged file's frames within what the replay itself allows: a place among its own cars, a
// lap of a session, a known tyre, a pedal of -1..1, finite numbers. Answers how many values
// were mended.
int MendFrames(ReplayData &data) {
    const int cars = static_cast<int>(data.cars.size());
    int mended = 0;
    const auto mend = [&mended](auto &value, auto sane) {
        if (value != sane) {
            value = sane;
            ++mended;
        }
    };
    for (CarRecord &car : data.cars) {
        for (TReplayFrame &f : car.frames) {
            mend(f.pos, static_cast<std::uint8_t>(std::min<int>(f.pos, cars)));
            mend(f.lap, static_cast<std::uint8_t>(std::min<int>(f.lap, kMostReplayLap)));
            mend(f.tyretype, f.tyretype > kLastTyreType ? std::uint8_t{0} : f.tyretype);
            mend(f.gassing, static_cast<std::int8_t>(std::clamp<int>(f.gassing, -1, 1)));
            for (float *value : {&f.x, &f.y, &f.direction, &f.steer, &f.fuel, &f.damage, &f.tyrewear, &f.kers}) {
                if (!std::isfinite(*value)) {
                    *value = 0.0f;
                    ++mended;
                }
            }
        }
    }
    return mended;
}
constexpr std::string_view kExtension = ".rep";

// The launcher makes the mod's folder from its name alone, so the name is the folder's last
// part; replays of a mod carry it so they are not mistaken for those of the plain game.
std::string ChosenModName() {
    const std::string prefix = gSaveloc + "Mods/";
    if (gModLoc.size() <= prefix.size() || gModLoc.compare(0, prefix.size(), prefix) != 0) {
        return {};
    }
    std::string name = gModLoc.substr(prefix.size());
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
    }
    return name;
}

bool HoldsReplayNamed(const std::string &name) {
    for (const std::string &entry : io::ListFiles(ReplayFolder())) {
        if (entry.size() == name.size() + kExtension.size() && entry.ends_with(kExtension) &&
            entry.compare(0, name.size(), name) == 0) {
            return true;
        }
    }
    return false;
}

std::string TwoDigits(int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d", value);
    return text.data();
}

} // namespace

std::string ReplayFolder() {
    return gSaveloc + "Replays/";
}

int SaveReplay() {
    ReplayHooks &hooks = GetReplayHooks();
    CareerHooks &ask = GetCareerHooks();
    hooks.setMessageBoxText("");
    if (ask.doMessage("CMESSAGE_REPLAYFILENAME", 1, "", GetLocaleText("Save"), GetLocaleText("Cancel"), "", 1) != 1) {
        return 0;
    }
    const std::string name = CleanReplayName(hooks.messageBoxText(), ChosenModName());
    if (HoldsReplayNamed(name) &&
        ask.doMessage("CMESSAGE_OVERWRITE", 1, name, GetLocaleText("Yes"), GetLocaleText("No"), "", 0) != 1) {
        return 0;
    }
    // A name that could leave the replay folder is never written, and a full disk is not a save.
    const bool saved =
        IsPlainFileName(name) && WriteReplayFile(ReplayFolder() + name + std::string(kExtension), CaptureSession());
    if (!saved) {
        sys::LogLine("SaveReplay: " + name + " could not be written");
    }
    ask.doMessage(saved ? "CMESSAGE_SAVESUCCESS" : "CMESSAGE_SAVEFAILED", 0, "", "", "", "", 0);
    return 0;
}

std::string OnlineReplayName(const std::tm &local) {
    static constexpr std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    std::array<char, 16> year{};
    std::snprintf(year.data(), year.size(), "%04d", local.tm_year + 1900);
    return "Online_" + TwoDigits(local.tm_mday) + "-" + kMonths[static_cast<size_t>(month)] + "-" + year.data() + "_" +
           TwoDigits(local.tm_hour) + "-" + TwoDigits(local.tm_min) + "-" + TwoDigits(local.tm_sec);
}

int SaveReplayOnline() {
    const int now = GetTrackHooks().gameClock();
    if (static_cast<int64_t>(now) < static_cast<int64_t>(lastOnlineReplaySave) + kOnlineSaveGapMs) {
        return 0;
    }
    lastOnlineReplaySave = now;
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    const std::string name = OnlineReplayName(local);
    // The race goes on: a replay that could not be written is only noted in the log.
    if (!WriteReplayFile(ReplayFolder() + name + std::string(kExtension), CaptureSession())) {
        sys::LogLine("SaveReplayOnline: " + name + " could not be written");
        return 0;
    }
    GetCareerHooks().screenMessage(screenW / 2, screenH - 100, GetLocaleText("replay_Save"), nullptr, 1000, 1, 1);
    return 0;
}

std::optional<std::string> LoadReplayCars(const std::string &name) {
    sys::LogLine("LoadReplay:" + name);
    // Only a file of the replay folder: the name comes from a listing or from whoever calls.
    if (!name.empty() && !IsPlainFileName(name)) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<ReplayData> data = ReadReplayFile(ReplayFolder() + name + std::string(kExtension), &problem);
    if (!data) {
        sys::LogLine("LoadReplay: " + name + " refused: the file " + problem);
        return std::nullopt;
    }
    // A file cut before its first whole frame has nothing to play: its cars would stand frozen
    // wherever the track put them.
    const bool anyFrame =
        std::any_of(data->cars.begin(), data->cars.end(), [](const CarRecord &car) { return !car.frames.empty(); });
    if (!anyFrame) {
        sys::LogLine("LoadReplay: " + name + " holds no whole frame");
        return std::nullopt;
    }
    if (const int mended = MendFrames(*data); mended > 0) {
        sys::LogLine("LoadReplay: " + name + " held " + std::to_string(mended) +
                     " values outside what the replay allows; they are mended");
    }
    // The names are drawn beside the cars.
    for (CarRecord &car : data->cars) {
        car.driverName = sys::PrintableText(car.driverName);
    }
    std::string trackName = std::move(data->trackName);
    MakeReplayCars(std::move(*data));
    return trackName;
}

void ResetReplayStoreState() {
    gLoadedReplay = 0;
    lastOnlineReplaySave = 0;
}

} // namespace replay
