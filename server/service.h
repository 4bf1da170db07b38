#pragma once
// The two services of the server program on one HTTP server: the master server, which lists the
// published games and the announced players, and the lap-time leaderboard.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "http_server.h"
#include "store.h"

namespace server {

constexpr const char *kMasterPath = "/gameservers/gameservers_krvn127.php";
constexpr const char *kLeaderboardListPath = "/leaderboards/krvn_leaderboard120.php";
constexpr const char *kLeaderboardSubmitPath = "/leaderboards/krvn_submittime120.php";

struct ServiceOptions {
    std::string salt; // the leaderboard's signature salt; never logged
    int stallMs = 0;  // tests: every answer waits this long (a hanging server)
    // What one address may add per minute: a player submits a lap now and then, a lobby
    // announces its player three times a minute (a LAN party behind one NAT shares the count),
    // and a host publishes its game again as players come and go.
    int lapsPerMinute = 20;
    int playersPerMinute = 60;
    int gamesPerMinute = 60;
};

// Counts what each address did in the current minute of the clock; forgets earlier minutes.
class MinuteCounter {
public:
    explicit MinuteCounter(int limit) : limit_(limit) {}
    // Counts one more for `address`; false (and not counted) when it has had its limit.
    bool Take(const std::string &address, int64_t now);

private:
    int limit_;
    int64_t minute_ = -1;
    std::map<std::string, int> counts_;
    std::mutex mutex_;
};

class Service {
public:
    using Clock = std::function<int64_t()>; // seconds
    using LogSink = std::function<void(const std::string &)>;

    Service(Store &store, ServiceOptions options, Clock clock, LogSink log);
    // Routes a request; the answer's note goes into its log line (the query never does: it
    // carries game passwords and signatures).
    HttpAnswer Handle(const HttpRequest &req);
    // Ends every stalled answer at once, so the server can stop.
    void Stop();

private:
    using Answer = HttpAnswer;
    Answer Master(const HttpRequest &req);
    Answer LeaderboardList(const HttpRequest &req);
    Answer LeaderboardSubmit(const HttpRequest &req);
    void Stall();

    Store &store_;
    ServiceOptions options_;
    Clock clock_;
    LogSink log_;
    std::mutex stallMutex_;
    std::condition_variable stallWake_;
    bool stopping_ = false;
    MinuteCounter laps_;
    MinuteCounter players_;
    MinuteCounter games_;
};

} // namespace server
