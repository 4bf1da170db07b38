// korvane-server when many honest machines write at once, a withdrawal it could not store, and
// per-address rates across the minutes of the clock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "server_requests.h"
#include "service.h"
#include "store.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace busy_server_test {

using Clock = std::chrono::steady_clock;

using server_requests::kMaster;
using server_requests::kSalt;
using server_requests::Lap;
using server_requests::SignedLap;

// The n-th host's address; the test's own player asks from 127.0.0.1.
std::string Host(int n) {
    return "127.0.1." + std::to_string(1 + n);
}

std::string Publish(const std::string &name) {
    return kMaster + "?action=addserver&hostname=" + name + "&track=Oval&settings=3_laps&racers=2&status=Lobby";
}

size_t Lines(const std::string &body) {
    return static_cast<size_t>(std::count(body.begin(), body.end(), '\n'));
}

// Hosts publishing, announcing their player and submitting laps all at the same instant, each
// from its own address and well inside its rates: every write is stored (a write takes the
// server about a millisecond), and the lists a lobby asks for meanwhile come back at once.
TEST(BusyServer, ThirtyTwoHostsWritingAtOnceAreAllStoredWhileListsAreAnswered) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();

    std::atomic<bool> done{false};
    double slowest = 0;
    int lists = 0;
    std::thread lobby([&] {
        while (!done) {
            const auto start = Clock::now();
            EXPECT_EQ(server.Get(kMaster + "?action=listservers").status, 200);
            slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
            ++lists;
        }
    });

    constexpr int kHosts = 32, kRounds = 3;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::mutex refusalsMutex;
    std::vector<std::string> refusals;
    std::vector<std::thread> hosts;
    for (int i = 0; i < kHosts; ++i)
        hosts.emplace_back([&, i] {
            ++ready;
            while (!go)
                std::this_thread::yield();
            const std::string name = "H" + std::to_string(i);
            for (int round = 0; round < kRounds; ++round) {
                const struct {
                    std::string path;
                    std::string stored;
                } writes[] = {
                    {Publish(name), ""},
                    {kMaster + "?action=addplayer&playername=" + name + "R" + std::to_string(round) + "&room=" + name,
                     ""},
                    {Lap(name, 3, 90000 - round), "Time submitted!"},
                };
                for (const auto &write : writes) {
                    const io::HttpResult answer = server.Get(write.path, Host(i));
                    if (answer.status != 200 || answer.body != write.stored) {
                        std::lock_guard lock(refusalsMutex);
                        refusals.push_back(Host(i) + ": " + std::to_string(answer.status) + " " + answer.body);
                    }
                }
            }
        });
    while (ready < kHosts)
        std::this_thread::yield();
    go = true;
    for (std::thread &host : hosts)
        host.join();
    done = true;
    lobby.join();

    EXPECT_TRUE(refusals.empty()) << refusals.size() << " of " << kHosts * kRounds * 3
                                  << " writes not stored, the first: " << refusals.front();
    EXPECT_LT(slowest, 1.0) << "the slowest of " << lists << " lists, in seconds";
    EXPECT_EQ(Lines(server.Get(kMaster + "?action=listservers").body), size_t{kHosts});
    EXPECT_EQ(Lines(server.Get(kMaster + "?action=listplayers").body), size_t{kHosts * kRounds});
    const std::string laps = server.Get("/leaderboards/krvn_leaderboard120.php?trackno=3").body;
    EXPECT_EQ(std::count(laps.begin(), laps.end(), ','), kHosts * 7) << laps;
    EXPECT_EQ(server.Stop(), 0);
}

// A withdrawal the database did not take (another program holds it) is answered as failed, with
// a line as every refusal has, so the game tries again; once it gets through, the game is gone.
TEST(BusyServer, AWithdrawalTheServerDidNotStoreIsAnsweredAsFailed) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    kvtest::ServerProcess server(database);
    ASSERT_TRUE(server.Running()) << server.Log();
    ASSERT_EQ(server.Get(Publish("Ann"), "127.0.0.2").body, "");

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const io::HttpResult refused = server.Get(kMaster + "?action=removeserver", "127.0.0.2");
    EXPECT_EQ(refused.status, 503);
    EXPECT_NE(refused.body.find_first_not_of(" \r\n"), std::string::npos) << "an empty reply reads as withdrawn";
    EXPECT_EQ(Lines(server.Get(kMaster + "?action=listservers").body), 1u) << "the game is still in the file";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    const io::HttpResult again = server.Get(kMaster + "?action=removeserver", "127.0.0.2");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, "");
    EXPECT_EQ(server.Get(kMaster + "?action=listservers").body, "");
    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    EXPECT_NE(log.find("a game was not removed: database is locked"), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.2 GET " + kMaster + " 503 removeserver failed"), std::string::npos) << log;
}

// The service in the test's own process, its clock in the test's hand.
class ServiceAtHand {
public:
    ServiceAtHand() {
        std::string error;
        store_ = server::Store::Open(
            dir_.Path("lists.db"), {}, [](const std::string &) {}, error);
        EXPECT_TRUE(store_) << error;
        server::ServiceOptions options;
        options.salt = kSalt;
        service_ = std::make_unique<server::Service>(
            *store_, options, [this] { return now; }, [](const std::string &) {});
    }

    // The answer to a request from `from`, once it is given.
    server::HttpAnswer Ask(const std::string &from, const std::string &path,
                           const std::vector<std::pair<std::string, std::string>> &query) {
        server::HttpRequest request;
        request.remote = from;
        request.method = "GET";
        request.path = path;
        request.query = query;
        auto answer = std::make_shared<std::promise<server::HttpAnswer>>();
        std::future<server::HttpAnswer> future = answer->get_future();
        service_->Handle(request, [answer](server::HttpAnswer given) { answer->set_value(std::move(given)); });
        return future.get();
    }
    server::HttpAnswer Master(const std::string &from, std::vector<std::pair<std::string, std::string>> query) {
        return Ask(from, server::kMasterPath, query);
    }
    std::string Database() const { return dir_.Path("lists.db"); }

    int64_t now = 1000000;

private:
    kvtest::TempFolder dir_;
    std::unique_ptr<server::Store> store_;
    std::unique_ptr<server::Service> service_;
};

const std::vector<std::pair<std::string, std::string>> kGame = {{"action", "addserver"}, {"hostname", "Ann"},
                                                                {"track", "Oval"},       {"settings", "3_laps"},
                                                                {"racers", "2"},         {"status", "Lobby"}};

// The host whose withdrawal failed goes back to its lobby, whose requests (its list, its player)
// would keep the game listed for as long as it runs: they no longer do, and the game leaves the
// list when it goes stale. A game published again is kept listed by them as before.
TEST(BusyService, AGameWhoseWithdrawalFailedIsNotKeptListedByItsHostsLobby) {
    ServiceAtHand service;
    const int64_t t0 = service.now;
    ASSERT_EQ(service.Master("127.0.0.2", kGame).body, "");

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(service.Database().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(service.Master("127.0.0.2", {{"action", "removeserver"}}).status, 503);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // The former host's lobby polls, every 20 s. (A game's time stamp is moved in the store's
    // turn: the player announced after it is stored after it.)
    for (int64_t at = t0 + 20; at <= t0 + 60; at += 20) {
        service.now = at;
        service.Master("127.0.0.2", {{"action", "listservers"}});
        EXPECT_EQ(service.Master("127.0.0.2", {{"action", "addplayer"}, {"playername", "Ann"}, {"room", "None"}}).body,
                  "");
    }
    service.now = t0 + server::kStaleSeconds + 1;
    EXPECT_EQ(service.Master("127.0.0.3", {{"action", "listservers"}}).body, "") << "the withdrawn game is listed";

    // Hosting again.
    service.now = t0 + 100;
    ASSERT_EQ(service.Master("127.0.0.2", kGame).body, "");
    service.now = t0 + 140;
    service.Master("127.0.0.2", {{"action", "listservers"}});
    service.Master("127.0.0.2", {{"action", "addplayer"}, {"playername", "Ann"}, {"room", "Ann"}});
    service.now = t0 + 100 + server::kStaleSeconds + 1;
    EXPECT_EQ(Lines(service.Master("127.0.0.3", {{"action", "listservers"}}).body), 1u);
}

// What one address may add in any 60 seconds, whatever the minute of the clock: each of its rates
// used in the last second of a minute leaves nothing for the first of the next.
TEST(BusyService, NoAddressGetsMoreThanItsRateAcrossAMinuteOfTheClock) {
    const struct {
        const char *what;
        int rate;
        const char *path;
        std::function<std::vector<std::pair<std::string, std::string>>(int n)> query;
    } kinds[] = {
        {"games", 60, server::kMasterPath, [](int) { return kGame; }},
        {"players", 60, server::kMasterPath,
         [](int n) {
             return std::vector<std::pair<std::string, std::string>>{
                 {"action", "addplayer"}, {"playername", "P" + std::to_string(n % 8)}, {"room", "None"}};
         }},
        {"laps", 20, server::kLeaderboardSubmitPath, [](int n) { return SignedLap("Ann", 3, 90000 - n); }},
    };
    for (const auto &kind : kinds) {
        ServiceAtHand service;
        const int64_t lastSecond = 60 * 20000 + 59;
        service.now = lastSecond;
        int n = 0;
        for (; n < kind.rate; ++n)
            ASSERT_NE(service.Ask("127.0.0.2", kind.path, kind.query(n)).status, 429) << kind.what << " " << n;
        for (const int64_t at : {lastSecond, lastSecond + 1, lastSecond + 60}) {
            service.now = at;
            EXPECT_EQ(service.Ask("127.0.0.2", kind.path, kind.query(n++)).status, 429)
                << kind.what << " at +" << at - lastSecond;
        }
        service.now = lastSecond + 61;
        EXPECT_NE(service.Ask("127.0.0.2", kind.path, kind.query(n++)).status, 429) << kind.what;
        EXPECT_NE(service.Ask("127.0.0.3", kind.path, kind.query(n++)).status, 429) << kind.what << ": another address";
    }
}

} // namespace busy_server_test
