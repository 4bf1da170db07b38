#include "track/track_load.h"

#include <sys/stat.h>

#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stream.h"
#include "platform/user_file.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_hooks.h"

const std::vector<std::string> &SeasonTrackNames() {
    static const std::vector<std::string> names = {
        "01_Bahrain",   "02_Australia", "03_Malaysia", "04_China",   "05_Spain",     "06_Monaco",  "07_Turkey",
        "08_Canada",    "09_Europe",    "10_Britain",  "11_Germany", "12_Hungary",   "13_Belgium", "14_Italy",
        "15_Singapore", "16_Japan",     "17_Korea",    "18_Brasil",  "19_Abu Dhabi", "20_India"};
    return names;
}

int SeasonIdOfName(const std::string &name) {
    const auto &names = SeasonTrackNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::string> TrackSearchPaths(const std::string &name, int quickRace, const std::string &modLoc) {
    const std::string file = name + ".trk";
    if (quickRace == 1)
        return {gSaveloc + "Tracks/" + file, "incbin::Inc/" + file, modLoc + "Media/Tracks/" + file};
    if (!modLoc.empty())
        return {modLoc + "Media/Tracks/" + file, "incbin::Inc/" + file, gSaveloc + "Media/Tracks/" + file};
    return {"incbin::Inc/" + file};
}

std::string FindTrackFile(const std::string &name, int quickRace, const std::string &modLoc) {
    if (!IsSafeTrackName(name))
        return "";
    for (const std::string &path : TrackSearchPaths(name, quickRace, modLoc))
        if (io::ReadStream(path))
            return path;
    return "";
}

namespace {

// Minimap offsets put the first used column and row 10 px from the minimap's edge.
void SetMiniMapOffsets(TTrack &t) {
    t.mapoffsetx = -1;
    t.mapoffsety = -1;
    for (int c = 0; c < kTrackW && t.mapoffsetx == -1; ++c)
        for (int r = 0; r < kTrackH; ++r)
            if (t.tile_level[1][c][r].id > -1) {
                t.mapoffsetx = 10 - 16 * c;
                break;
            }
    for (int r = 0; r < kTrackH && t.mapoffsety == -1; ++r)
        for (int c = 0; c < kTrackW; ++c)
            if (t.tile_level[1][c][r].id > -1) {
                t.mapoffsety = 10 - 16 * r;
                break;
            }
}

// Built-in tracks are ours; a file on disk may be anything a player's folder can hold.
std::string ReadTrackBytes(const std::string &path, std::vector<unsigned char> &bytes) {
    if (path.starts_with("incbin::")) {
        io::LoadBytes(path, bytes);
        return {};
    }
    std::string problem = io::ReadUserFile(path, kMaxTrackFileBytes, bytes);
    if (problem.empty() && bytes.empty())
        problem = "is empty";
    return problem;
}

// The first place of the search where something other than a readable track stands, with what
// it is, logged; "" when there is nothing at any place.
std::string UnreadableTrackProblem(const std::string &name, int quickRace) {
    if (!IsSafeTrackName(name))
        return "";
    for (const std::string &place : TrackSearchPaths(name, quickRace, gModLoc)) {
        struct stat st {};
        if (place.starts_with("incbin::") || lstat(io::ResolvePath(place).c_str(), &st) != 0)
            continue;
        std::vector<unsigned char> bytes;
        std::string problem = ReadTrackBytes(place, bytes);
        if (problem.empty())
            problem = "cannot be opened";
        sys::LogLine("LoadTrack: " + place + " refused: the file " + problem);
        return problem;
    }
    return "";
}

int LeadingInt(const std::string &text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483647LL)
            return 0;
    }
    return static_cast<int>(negative ? -v : v);
}

// A session loads its track under the save's lock: the box waits until the lock is let go, and
// is shown too when the session gives its set-up up for want of the track. Only a career's own
// track is fatal, and the program ends after the box: ended with the lock still held, it would
// close without a word. Online, replays and the editor return to their screen.
void TellTrackProblem(const char *key, const std::string &name, bool fatal) {
    db.AfterLockLetGo([key, name, fatal] {
        TrackHooks &hooks = GetTrackHooks();
        hooks.doMessage(key, 0, name);
        if (fatal)
            hooks.endProgram();
    });
}

} // namespace

int TTrack::LoadTrack(const std::string &trackName, int trackId) {
    TrackHooks &hooks = GetTrackHooks();
    const int quickRace = gQuickRace;
    id = trackId;
    if (trackName.empty()) {
        name = "Track_" + std::to_string(trackId);
    } else {
        name = trackName;
        if (const int season = SeasonIdOfName(trackName); season > 0)
            id = season;
    }

    if (quickRace == 1)
        sys::LogLine("LoadTrack:" + gSaveloc + "Tracks/" + name + ".trk");
    std::string path = FindTrackFile(name, quickRace, gModLoc);
    // A season longer than the tracks on offer runs its later weeks on the last track there is.
    // Weeks past the longest season the tuning allows are no season week: nothing to fall back on.
    if (path.empty() && trackName.empty() && trackId > 1 && trackId <= kLongestSeasonWeeks) {
        for (int week = trackId - 1; week >= 1 && path.empty(); --week) {
            path = FindTrackFile("Track_" + std::to_string(week), quickRace, gModLoc);
            if (!path.empty()) {
                sys::LogLine("LoadTrack: no track for week " + std::to_string(trackId) + ", using Track_" +
                             std::to_string(week));
                name = "Track_" + std::to_string(week);
            }
        }
    }
    if (path.empty()) {
        // A folder, pipe or device where the track should be is not a missing track: the player
        // hears that the file cannot be read, and the log says what it is.
        const std::string unreadable = UnreadableTrackProblem(name, quickRace);
        TellTrackProblem(unreadable.empty() ? "CMESSAGE_TRACKDOESNOTEXIST" : "CMESSAGE_TRACKUNREADABLE", name,
                         quickRace == 0);
        return -1;
    }

    std::vector<unsigned char> bytes;
    if (const std::string problem = ReadTrackBytes(path, bytes); !problem.empty()) {
        sys::LogLine("LoadTrack: " + path + " refused: the file " + problem);
        TellTrackProblem("CMESSAGE_TRACKUNREADABLE", name, quickRace == 0);
        return -1;
    }
    // An empty, cut or garbled file is refused as it is found, before it touches the track:
    // played or edited, what was left of it would be a blank or broken map.
    if (!TrackDataIsWhole(bytes.data(), bytes.size())) {
        sys::LogLine("LoadTrack: " + path + " is damaged (" + std::to_string(bytes.size()) + " bytes)");
        TellTrackProblem("CMESSAGE_TRACKDAMAGED", name, quickRace == 0);
        return -1;
    }
    DecodeTrack(*this, bytes.data(), bytes.size());
    // The cars read the surfaces from the first step; the first track loads them for every later one.
    if (tileset)
        tileset->LoadPatterns();
    sys::LogLine("TrackId:" + std::to_string(trackId));

    {
        TReadGroup read(db);
        laprecord = GetDatabaseInt("laprecord", "track", id);
        lapholder = GetDatabaseInt("lapholder", "track", id);
        playerlaprecord = LeadingInt(GetDatabaseString("playerlaprecord", "track", id));
        recordsRead = !read.Refused();
    }
    if (playerlaprecord > 0) {
        const TDriverRef player = TDriver::GetDriverById(gMyDriverId);
        // Without the player's driver the stored value cannot be decoded, so no record is shown.
        // Records are kept only for ids from 1 up, so the divisor is at least 2 and the decoded
        // time fits an int whatever the stored values.
        playerlaprecord = player && id >= 1 ? static_cast<int>((static_cast<long long>(playerlaprecord) - player->dob) /
                                                               (static_cast<long long>(id) + 1))
                                            : 0;
    }
    if (playerlaprecord < 20000)
        playerlaprecord = 0;

    const bool online = hooks.netstatus() != 0;
    if (online) {
        laprecord = 0;
        lapholder = 0;
        playerlaprecord = 0;
    }
    racestarttime = hooks.gameClock();
    gridstarttime = 0;
    rnd_racestart = sys::Rand(1, online ? 1250 : 2000);
    if (!online && weather)
        hooks.setUpWeather(*weather, GetDatabaseInt("climate", "track", id));
    hooks.setTyresAll();
    hooks.resetStartingPositions();
    SetMiniMapOffsets(*this);
    hooks.updateTrackScale();
    hooks.clearParticles();
    hooks.clearMessages();
    sys::LogLine("racestarttime: " + std::to_string(racestarttime));
    return 0;
}
