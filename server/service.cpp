#include "service.h"

#include <chrono>
#include <cstdlib>

#include "signature.h"

namespace server {

namespace {

constexpr size_t kMaxField = 128;

// The first value of a key; false when it is missing.
bool Param(const HttpRequest &req, const char *key, std::string &value) {
    return req.Param(key, value);
}

bool HasControl(const std::string &text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// A listing line breaks at a line end and splits at "|"; the last field may hold "|".
bool FitsListing(const std::string &text, bool last) {
    return text.size() <= kMaxField && !HasControl(text) && (last || text.find('|') == std::string::npos);
}

// A record of the lap list ends each field with a comma.
bool FitsLapList(const std::string &text) {
    return text.size() <= kMaxField && !HasControl(text) && text.find(',') == std::string::npos;
}

bool ParseInt(const std::string &text, long long min, long long max, int &out) {
    if (text.empty() || text.size() > 11)
        return false;
    char *end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || value < min || value > max || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    out = static_cast<int>(value);
    return true;
}

// Answers that the game takes for a refusal: a line that is not blank (a game not listed), and
// none of the leaderboard's markers (a lap not submitted).
constexpr int kUnavailable = 503;
constexpr int kTooMany = 429;

} // namespace

bool MinuteCounter::Take(const std::string &address, int64_t now) {
    std::lock_guard lock(mutex_);
    const int64_t minute = now / 60;
    if (minute != minute_) {
        minute_ = minute;
        counts_.clear();
    }
    int &count = counts_[address];
    if (count >= limit_)
        return false;
    ++count;
    return true;
}

Service::Service(Store &store, ServiceOptions options, Clock clock, LogSink log)
    : store_(store), options_(std::move(options)), clock_(std::move(clock)), log_(std::move(log)),
      laps_(options_.lapsPerMinute), players_(options_.playersPerMinute), games_(options_.gamesPerMinute) {}

void Service::Stall() {
    if (options_.stallMs <= 0)
        return;
    std::unique_lock lock(stallMutex_);
    stallWake_.wait_for(lock, std::chrono::milliseconds(options_.stallMs), [this] { return stopping_; });
}

void Service::Stop() {
    {
        std::lock_guard lock(stallMutex_);
        stopping_ = true;
    }
    stallWake_.notify_all();
}

Service::Answer Service::Master(const HttpRequest &req) {
    const std::string &address = req.remote;
    std::string action;
    if (!Param(req, "action", action))
        return {400, "Bad request: no action\n", "no action"};
    const int64_t now = clock_();
    if (action == "addserver") {
        GameRow row;
        row.address = address;
        if (!Param(req, "hostname", row.hostname) || !Param(req, "track", row.track) ||
            !Param(req, "settings", row.settings) || !Param(req, "racers", row.racers) ||
            !Param(req, "status", row.status))
            return {400, "Bad request: addserver needs hostname, track, settings, racers and status\n",
                    "addserver incomplete"};
        int racers = 0;
        if (!FitsListing(row.hostname, false) || !FitsListing(row.track, false) || !FitsListing(row.settings, false) ||
            !FitsListing(row.status, true) || !ParseInt(row.racers, 1, 24, racers) || row.racers[0] == '-')
            return {400, "Refused: a value cannot be listed\n", "addserver refused"};
        if (!games_.Take(address, now))
            return {kTooMany, "Refused: too many games published from this address; try again in a minute\n",
                    "addserver refused, too many this minute"};
        switch (store_.PublishGame(row, now)) {
        case WriteOutcome::Stored:
            return {200, "", "addserver"};
        case WriteOutcome::Full:
        case WriteOutcome::AddressFull:
            return {200, "Refused: the list is full\n", "addserver refused, list full"};
        case WriteOutcome::Failed:
            break;
        }
        return {kUnavailable, "Refused: the server could not store the game\n", "addserver failed to store"};
    }
    if (action == "removeserver") {
        store_.RemoveGame(address);
        return {200, "", "removeserver"};
    }
    store_.SeenAddress(address, now);
    if (action == "refreshserver")
        return {200, "", "refreshserver"};
    if (action == "listservers") {
        std::string body;
        for (const GameRow &game : store_.Games(now))
            body += game.address + "|" + game.hostname + "|" + game.track + "|" + game.settings + "|" + game.racers +
                    "|" + game.status + "\n";
        return {200, body, "listservers"};
    }
    if (action == "addplayer") {
        PlayerRow row;
        row.address = address;
        if (!Param(req, "playername", row.name) || !Param(req, "room", row.room))
            return {400, "Bad request: addplayer needs playername and room\n", "addplayer incomplete"};
        if (row.name.empty() || !FitsListing(row.name, false) || !FitsListing(row.room, true))
            return {400, "Refused: a value cannot be listed\n", "addplayer refused"};
        if (!players_.Take(address, now))
            return {kTooMany, "Refused: too many players announced from this address; try again in a minute\n",
                    "addplayer refused, too many this minute"};
        switch (store_.AddPlayer(row, now)) {
        case WriteOutcome::Stored:
            return {200, "", "addplayer"};
        case WriteOutcome::Full:
            return {200, "Refused: the list is full\n", "addplayer refused, list full"};
        case WriteOutcome::AddressFull:
            return {200, "Refused: this address has as many players listed as it may\n",
                    "addplayer refused, address full"};
        case WriteOutcome::Failed:
            break;
        }
        return {kUnavailable, "Refused: the server could not store the player\n", "addplayer failed to store"};
    }
    if (action == "listplayers") {
        std::string body;
        for (const PlayerRow &player : store_.Players(now))
            body += player.name + "|" + player.room + "\n";
        return {200, body, "listplayers"};
    }
    return {400, "Bad request: unknown action\n", "unknown action"};
}

Service::Answer Service::LeaderboardList(const HttpRequest &req) {
    std::string text;
    int trackno = 0;
    if (!Param(req, "trackno", text) || !ParseInt(text, 0, 1000000, trackno))
        return {400, "Bad request: trackno\n", "list without a track"};
    std::string body;
    for (const LapRow &lap : store_.Laps(trackno))
        body += lap.name + "," + std::to_string(lap.laptime) + "," + lap.team + "," + lap.handling + "," +
                lap.acceleration + "," + lap.topspeed + "," + lap.country + ",";
    return {200, body, "list track " + std::to_string(trackno)};
}

Service::Answer Service::LeaderboardSubmit(const HttpRequest &req) {
    LapRow row;
    std::string trackno, laptime, mdfive;
    if (!Param(req, "name", row.name) || !Param(req, "trackno", trackno) || !Param(req, "laptime", laptime) ||
        !Param(req, "country", row.country) || !Param(req, "team", row.team) || !Param(req, "handling", row.handling) ||
        !Param(req, "acceleration", row.acceleration) || !Param(req, "topspeed", row.topspeed) ||
        !Param(req, "mdfive", mdfive))
        return {400, "Bad request: a submission needs all nine values\n", "submission incomplete"};
    const std::string signedText =
        row.name + trackno + laptime + row.country + row.team + row.handling + row.acceleration + row.topspeed;
    if (!SignatureMatches(signedText, options_.salt, mdfive))
        return {200, "Cheat!", "submission with a wrong signature: Cheat!"};
    if (!ParseInt(trackno, 1, 1000000, row.trackno) || !ParseInt(laptime, 1, 2147483647, row.laptime) ||
        row.name.empty() || !FitsLapList(row.name) || !FitsLapList(row.country) || !FitsLapList(row.team) ||
        !FitsLapList(row.handling) || !FitsLapList(row.acceleration) || !FitsLapList(row.topspeed))
        return {400, "Not submitted: a value cannot be listed\n", "submission refused"};
    const std::string where = "track " + trackno + " " + laptime + " ms: ";
    const int64_t now = clock_();
    if (!laps_.Take(req.remote, now))
        return {kTooMany, "Not submitted: too many laps from this address; try again in a minute\n",
                where + "refused, too many this minute"};
    switch (store_.SubmitLap(row, now)) {
    case LapOutcome::Stored:
        return {200, "Time submitted!", where + "Time submitted!"};
    case LapOutcome::TooSlow:
        return {200, "Too slow!", where + "Too slow!"};
    case LapOutcome::TracksFull:
        return {200, "Not submitted: the leaderboard keeps no more tracks\n", where + "refused, tracks full"};
    case LapOutcome::Failed:
        break;
    }
    return {kUnavailable, "Not submitted: the server could not store the lap\n", where + "failed to store"};
}

HttpAnswer Service::Handle(const HttpRequest &req) {
    Answer (Service::*handler)(const HttpRequest &) = nullptr;
    if (req.path == kMasterPath)
        handler = &Service::Master;
    else if (req.path == kLeaderboardListPath)
        handler = &Service::LeaderboardList;
    else if (req.path == kLeaderboardSubmitPath)
        handler = &Service::LeaderboardSubmit;
    if (handler == nullptr)
        return {404, "", ""};
    // HEAD is answered as GET, without the body.
    if (req.method != "GET" && req.method != "HEAD")
        return {400, "", ""};
    Stall();
    return (this->*handler)(req);
}

} // namespace server
