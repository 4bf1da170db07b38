#pragma once
// The two services of the server program on one HTTP server: the master server, which lists the
// published games and the announced players, and the lap-time leaderboard.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "store.h"

namespace httplib {
class Server;
}

namespace server {

constexpr const char *kMasterPath = "/gameservers/gameservers_krvn127.php";
constexpr const char *kLeaderboardListPath = "/leaderboards/krvn_leaderboard120.php";
constexpr const char *kLeaderboardSubmitPath = "/leaderboards/krvn_submittime120.php";

struct ServiceOptions {
    std::string salt; // the leaderboard's signature salt; never logged
    int stallMs = 0;  // tests: every answer waits this long (a hanging server)
};

class Service {
public:
    using Clock = std::function<int64_t()>; // seconds
    using LogSink = std::function<void(const std::string &)>;

    Service(Store &store, ServiceOptions options, Clock clock, LogSink log);
    // Routes the paths and logs one line per request: the source address, the path, the action
    // and the outcome, never the query (it carries game passwords and signatures).
    void Install(httplib::Server &http);
    // Ends every stalled answer at once, so the server can stop.
    void Stop();

private:
    struct Answer {
        int status = 200;
        std::string body;
        std::string note; // for the log line
    };
    template <typename Request> Answer Master(const Request &req);
    template <typename Request> Answer LeaderboardList(const Request &req);
    template <typename Request> Answer LeaderboardSubmit(const Request &req);
    void Stall();

    Store &store_;
    ServiceOptions options_;
    Clock clock_;
    LogSink log_;
    std::mutex stallMutex_;
    std::condition_variable stallWake_;
    bool stopping_ = false;
};

} // namespace server
