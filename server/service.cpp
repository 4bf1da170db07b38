/*
 * Answers the game's requests for the lists of games and players and for the lap times. Handle
 * picks a method by path; the method checks the parameters, and for most writes the address's
 * rate, before it goes to the store. Lists are read and answered within the call, while a write
 * hands the store a callback that sends the one reply when the outcome is known, perhaps after the
 * method has returned. Rates and failed withdrawals are kept in memory, each table under its own
 * mutex, since several worker threads call in at once.
 */
#include "service.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "signature.h"

namespace server {

namespace {

constexpr size_t kMaxField = 128;
// A rate's window. The clock counts whole seconds, so a take stamped t may have come at the end
// of that second: it counts until t + 60 included, and no 60 seconds hold more than the rate.
constexpr int64_t kRateSeconds = 60;

// The first value of a key; false when it is missing.
bool Param(const HttpRequest &req, const char *key, std::string &value) {
    return req.Param(key, value);
}

bool HasControl(const std::string &text) {
    for (char c : text) {
        // A char may be signed: without the cast, the bytes of UTF-8 letters, 0x80 and up, would
        // be negative, count as below 0x20 and be refused.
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

// Eleven characters hold "-2147483648" and are too few to overflow strtoll. The test of the first
// character refuses the leading space or "+" that strtoll would skip, and the test of `end`
// refuses "12a" and a lone "-". `min` and `max` must lie within int for the cast to keep the
// value.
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

// Records a take only when it grants one, so refused requests do not lengthen the wait. The binary
// search and the sweep both rely on an address's stamps being in rising order, which holds as long
// as `now` does not go back.
bool MinuteCounter::Take(const std::string &address, int64_t now) {
    std::lock_guard lock(mutex_);
    const int64_t oldest = now - kRateSeconds; // takes stamped before it are out of the window
    // The forgotten addresses go once a minute, or once a second while the count is full.
    if (now - swept_ >= kRateSeconds || (taken_.size() >= maxAddresses_ && now != swept_)) {
        swept_ = now;
        // The last stamp is the newest, so when it is out of the window the whole entry is. The
        // test for empty comes first because back() needs an element, and a limit of zero leaves
        // entries empty.
        for (auto it = taken_.begin(); it != taken_.end();)
            it = it->second.empty() || it->second.back() < oldest ? taken_.erase(it) : std::next(it);
    }
    auto found = taken_.find(address);
    if (found == taken_.end()) {
        // A new address is refused rather than put in place of another, whose count would then
        // start again. Addresses already in the table go on as usual.
        if (taken_.size() >= maxAddresses_)
            return false;
        found = taken_.emplace(address, std::vector<int64_t>()).first;
    }
    std::vector<int64_t> &times = found->second;
    // With `now` at 1000, stamps up to 939 go and 940 stays.
    times.erase(times.begin(), std::lower_bound(times.begin(), times.end(), oldest));
    // A negative limit would turn into a huge size_t and lift the bound; raised to 0, it refuses
    // every take.
    if (times.size() >= static_cast<size_t>(std::max(0, limit_)))
        return false;
    times.push_back(now);
    return true;
}

// An address already noted only gets a new time; a new one, when the table is full, pushes out the
// one withdrawn longest ago.
void Withdrawn::Add(const std::string &address, int64_t now) {
    std::lock_guard lock(mutex_);
    if (since_.size() >= kMaxGames && since_.find(address) == since_.end()) {
        auto oldest = std::min_element(since_.begin(), since_.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
        since_.erase(oldest);
    }
    since_[address] = now;
}

void Withdrawn::Remove(const std::string &address) {
    std::lock_guard lock(mutex_);
    since_.erase(address);
}

bool Withdrawn::Has(const std::string &address, int64_t now) {
    std::lock_guard lock(mutex_);
    const auto found = since_.find(address);
    if (found == since_.end())
        return false;
    // By now the game is stale, and the next write drops it.
    if (now - found->second > kStaleSeconds) {
        since_.erase(found);
        return false;
    }
    return true;
}

// The limits are read from options_, as `options` has been moved from by then. options_ must stay
// declared before the three counters, because members are initialised in the order of their
// declaration.
Service::Service(Store &store, ServiceOptions options, Clock clock, LogSink log)
    : store_(store), options_(std::move(options)), clock_(std::move(clock)), log_(std::move(log)),
      laps_(options_.lapsPerMinute), players_(options_.playersPerMinute), games_(options_.gamesPerMinute) {}

// Holds the calling thread for stallMs. The predicate is tested before the wait too, so after Stop
// a stall returns at once, and a spurious wake-up does not shorten one.
void Service::Stall() {
    if (options_.stallMs <= 0)
        return;
    std::unique_lock lock(stallMutex_);
    stallWake_.wait_for(lock, std::chrono::milliseconds(options_.stallMs), [this] { return stopping_; });
}

void Service::Stop() {
    {
        std::lock_guard lock(stallMutex_);
        // Set under the mutex so that a thread between testing the predicate and falling asleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    stallWake_.notify_all();
}

void Service::Master(const HttpRequest &req, const Reply &reply) {
    const std::string &address = req.remote;
    std::string action;
    if (!Param(req, "action", action))
        return reply({400, "Bad request: no action\n", "no action"});
    const int64_t now = clock_();
    if (action == "addserver") {
        GameRow row;
        row.address = address;
        if (!Param(req, "hostname", row.hostname) || !Param(req, "track", row.track) ||
            !Param(req, "settings", row.settings) || !Param(req, "racers", row.racers) ||
            !Param(req, "status", row.status))
            return reply({400, "Bad request: addserver needs hostname, track, settings, racers and status\n",
                          "addserver incomplete"});
        int racers = 0;
        if (!FitsListing(row.hostname, false) || !FitsListing(row.track, false) || !FitsListing(row.settings, false) ||
            !FitsListing(row.status, true) || !ParseInt(row.racers, 1, 24, racers) || row.racers[0] == '-')
            return reply({400, "Refused: a value cannot be listed\n", "addserver refused"});
        // Comes after the checks, so a malformed request does not use up the rate; one that the
        // store then refuses does.
        if (!games_.Take(address, now))
            return reply({kTooMany, "Refused: too many games published from this address; try again in a minute\n",
                          "addserver refused, too many this minute"});
        // May run on another thread after this method has returned, so it holds copies of the
        // reply and the address and nothing of `req`. It also uses `this`: the service has to live
        // until the store has made its last callback.
        store_.PublishGame(row, now, [this, reply, address](WriteOutcome outcome) {
            switch (outcome) {
            case WriteOutcome::Stored:
                // Done before the reply, so that the game's next refresh already counts again.
                withdrawn_.Remove(address);
                return reply({200, "", "addserver"});
            case WriteOutcome::Full:
            case WriteOutcome::AddressFull:
                return reply({200, "Refused: the list is full\n", "addserver refused, list full"});
            case WriteOutcome::Failed:
                break;
            }
            reply({kUnavailable, "Refused: the server could not store the game\n", "addserver failed to store"});
        });
        return;
    }
    if (action == "removeserver") {
        store_.RemoveGame(address, [this, reply, address, now](bool removed) {
            if (removed) {
                withdrawn_.Remove(address);
                return reply({200, "", "removeserver"});
            }
            withdrawn_.Add(address, now);
            reply({kUnavailable, "Refused: the server could not withdraw the game\n", "removeserver failed to store"});
        });
        return;
    }
    // A machine whose withdrawal did not get through has left its game: its lobby's requests
    // must not keep it listed.
    if (!withdrawn_.Has(address, now))
        store_.SeenAddress(address, now);
    // Nothing is left to do, as SeenAddress above was the refresh. The list requests, addplayer
    // and even an unknown action pass through that call too.
    if (action == "refreshserver")
        return reply({200, "", "refreshserver"});
    if (action == "listservers") {
        std::string body;
        // FitsListing kept "|" and line ends out of the fields at publication, so each game is one
        // line of six fields; only the last, the status, may hold a further "|".
        for (const GameRow &game : store_.Games(now))
            body += game.address + "|" + game.hostname + "|" + game.track + "|" + game.settings + "|" + game.racers +
                    "|" + game.status + "\n";
        return reply({200, body, "listservers"});
    }
    if (action == "addplayer") {
        PlayerRow row;
        row.address = address;
        if (!Param(req, "playername", row.name) || !Param(req, "room", row.room))
            return reply({400, "Bad request: addplayer needs playername and room\n", "addplayer incomplete"});
        if (row.name.empty() || !FitsListing(row.name, false) || !FitsListing(row.room, true))
            return reply({400, "Refused: a value cannot be listed\n", "addplayer refused"});
        if (!players_.Take(address, now))
            return reply({kTooMany, "Refused: too many players announced from this address; try again in a minute\n",
                          "addplayer refused, too many this minute"});
        store_.AddPlayer(row, now, [reply](WriteOutcome outcome) {
            switch (outcome) {
            case WriteOutcome::Stored:
                return reply({200, "", "addplayer"});
            case WriteOutcome::Full:
                return reply({200, "Refused: the list is full\n", "addplayer refused, list full"});
            case WriteOutcome::AddressFull:
                return reply({200, "Refused: this address has as many players listed as it may\n",
                              "addplayer refused, address full"});
            case WriteOutcome::Failed:
                break;
            }
            reply({kUnavailable, "Refused: the server could not store the player\n", "addplayer failed to store"});
        });
        return;
    }
    if (action == "listplayers") {
        std::string body;
        for (const PlayerRow &player : store_.Players(now))
            body += player.name + "|" + player.room + "\n";
        return reply({200, body, "listplayers"});
    }
    reply({400, "Bad request: unknown action\n", "unknown action"});
}

// Each lap is seven fields with a comma after each, the last included, and nothing between laps:
// two laps make 14 commas, so a reader has to count fields.
void Service::LeaderboardList(const HttpRequest &req, const Reply &reply) {
    std::string text;
    int trackno = 0;
    if (!Param(req, "trackno", text) || !ParseInt(text, 0, 1000000, trackno))
        return reply({400, "Bad request: trackno\n", "list without a track"});
    std::string body;
    for (const LapRow &lap : store_.Laps(trackno))
        body += lap.name + "," + std::to_string(lap.laptime) + "," + lap.team + "," + lap.handling + "," +
                lap.acceleration + "," + lap.topspeed + "," + lap.country + ",";
    reply({200, body, "list track " + std::to_string(trackno)});
}

void Service::LeaderboardSubmit(const HttpRequest &req, const Reply &reply) {
    LapRow row;
    std::string trackno, laptime, mdfive;
    if (!Param(req, "name", row.name) || !Param(req, "trackno", trackno) || !Param(req, "laptime", laptime) ||
        !Param(req, "country", row.country) || !Param(req, "team", row.team) || !Param(req, "handling", row.handling) ||
        !Param(req, "acceleration", row.acceleration) || !Param(req, "topspeed", row.topspeed) ||
        !Param(req, "mdfive", mdfive))
        return reply({400, "Bad request: a submission needs all nine values\n", "submission incomplete"});
    // Joined from the texts as received, in this order and without separators; the sender must
    // sign the same bytes. The parsed numbers would not do: "061" and "61" are one number but give
    // different signed texts.
    const std::string signedText =
        row.name + trackno + laptime + row.country + row.team + row.handling + row.acceleration + row.topspeed;
    if (!SignatureMatches(signedText, options_.salt, mdfive))
        return reply({200, "Cheat!", "submission with a wrong signature: Cheat!"});
    if (!ParseInt(trackno, 1, 1000000, row.trackno) || !ParseInt(laptime, 1, 2147483647, row.laptime) ||
        row.name.empty() || !FitsLapList(row.name) || !FitsLapList(row.country) || !FitsLapList(row.team) ||
        !FitsLapList(row.handling) || !FitsLapList(row.acceleration) || !FitsLapList(row.topspeed))
        return reply({400, "Not submitted: a value cannot be listed\n", "submission refused"});
    const std::string where = "track " + trackno + " " + laptime + " ms: ";
    const int64_t now = clock_();
    if (!laps_.Take(req.remote, now))
        return reply({kTooMany, "Not submitted: too many laps from this address; try again in a minute\n",
                      where + "refused, too many this minute"});
    store_.SubmitLap(row, now, [reply, where](LapOutcome outcome) {
        switch (outcome) {
        case LapOutcome::Stored:
            return reply({200, "Time submitted!", where + "Time submitted!"});
        case LapOutcome::TooSlow:
            return reply({200, "Too slow!", where + "Too slow!"});
        case LapOutcome::TracksFull:
            return reply(
                {200, "Not submitted: the leaderboard keeps no more tracks\n", where + "refused, tracks full"});
        case LapOutcome::Failed:
            break;
        }
        // Reached for Failed and for an outcome without a case above, so the request still gets
        // its one reply.
        reply({kUnavailable, "Not submitted: the server could not store the lap\n", where + "failed to store"});
    });
}

void Service::Handle(const HttpRequest &req, HttpServer::Reply reply) {
    void (Service::*handler)(const HttpRequest &, const Reply &) = nullptr;
    if (req.path == kMasterPath)
        handler = &Service::Master;
    else if (req.path == kLeaderboardListPath)
        handler = &Service::LeaderboardList;
    else if (req.path == kLeaderboardSubmitPath)
        handler = &Service::LeaderboardSubmit;
    // Paths are compared whole, so one with an added "/" is not found. This refusal and the next
    // come before the stall and are answered at once even with stallMs set.
    if (handler == nullptr)
        return reply({404, "", ""});
    // HEAD is answered as GET, without the body.
    if (req.method != "GET" && req.method != "HEAD")
        return reply({400, "", ""});
    // Comes before the handler reads the clock, so rates and stored times carry the second after
    // the stall.
    Stall();
    (this->*handler)(req, reply);
}

} // namespace server
