#pragma once
// The two services of the server program on one HTTP server: the master server, which lists the
// published games and the announced players, and the lap-time leaderboard.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "http_server.h"
#include "store.h"

namespace server {

constexpr const char *kMasterPath = "/gameservers/gameservers_krvn127.php";
constexpr const char *kLeaderboardListPath = "/leaderboards/krvn_leaderboard120.php";
constexpr const char *kLeaderboardSubmitPath = "/leaderboards/krvn_submittime120.php";

struct ServiceOptions {
    std::string salt; // the leaderboard's signature salt; never logged
    int stallMs = 0;  // tests: every answer waits this long (a hanging server)
    // What one address may add in any 60 seconds: a player submits a lap now and then, a lobby
    // announces its player three times a minute (a LAN party behind one NAT shares the count),
    // and a host publishes its game again as players come and go.
    int lapsPerMinute = 20;
    int playersPerMinute = 60;
    int gamesPerMinute = 60;
};

// Addresses a count keeps at once. An address is forgotten a minute after its last take; while
// this many others have taken within the minute, a new one is refused (a flood from that many
// addresses, not a public server's players).
constexpr size_t kMaxCountedAddresses = 50000;

// Counts what each address did in the last 60 seconds, whatever the clock's minutes.
class MinuteCounter {
public:
    explicit MinuteCounter(int limit, size_t maxAddresses = kMaxCountedAddresses)
        : limit_(limit), maxAddresses_(maxAddresses) {}
    // Counts one more for `address`; false (and not counted) when it has had its limit.
    bool Take(const std::string &address, int64_t now);

private:
    int limit_;
    size_t maxAddresses_;
    int64_t swept_ = 0;
    std::unordered_map<std::string, std::vector<int64_t>> taken_; // each address's takes, oldest first
    std::mutex mutex_;
};

// Addresses whose withdrawal the store did not take: their game is no longer refreshed by their
// other requests, so it leaves the list when it goes stale even if no withdrawal gets through.
// Forgotten when the address publishes or withdraws again, or once its game would be stale.
class Withdrawn {
public:
    void Add(const std::string &address, int64_t now);
    void Remove(const std::string &address);
    bool Has(const std::string &address, int64_t now);

private:
    std::map<std::string, int64_t> since_;
    std::mutex mutex_;
};

class Service {
public:
    using Clock = std::function<int64_t()>; // seconds
    using LogSink = std::function<void(const std::string &)>;

    Service(Store &store, ServiceOptions options, Clock clock, LogSink log);
    // Routes a request; the answer's note goes into its log line (the query never does: it
    // carries game passwords and signatures). A write is answered once the store has it, on the
    // store's thread; everything else at once.
    void Handle(const HttpRequest &req, HttpServer::Reply reply);
    // Ends every stalled answer at once, so the server can stop.
    void Stop();

private:
    using Reply = HttpServer::Reply;
    void Master(const HttpRequest &req, const Reply &reply);
    void LeaderboardList(const HttpRequest &req, const Reply &reply);
    void LeaderboardSubmit(const HttpRequest &req, const Reply &reply);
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
    Withdrawn withdrawn_;
};

} // namespace server
