// korvane-server as a public host meets it: idle and slow clients, oversized requests, a
// database that refuses writes or that another program holds, floods from one address, readers
// beside a waiting write, a log that grows with every write.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http.h"
#include "server_requests.h"
#include "service.h"
#include "store.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace hostile_clients_test {

using Clock = std::chrono::steady_clock;

using server_requests::kMaster;
using server_requests::kSalt;
using server_requests::Lap;

// The n-th attacking address; the test's own player asks from 127.0.0.1.
std::string Attacker(int n) {
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

// A raw TCP connection from `from` to the server, closed when it goes.
class Socket {
public:
    Socket(int port, const std::string &from) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr *>(&remote), sizeof remote) != 0) {
            Close();
        }
    }
    ~Socket() { Close(); }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    bool Open() const { return fd_ >= 0; }
    // True once the server has closed its side (or the connection failed).
    bool ClosedByServer() {
        if (fd_ < 0)
            return true;
        pollfd ready{fd_, POLLIN, 0};
        char byte = 0;
        return ::poll(&ready, 1, 0) > 0 && ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    // False once the server has closed or refused to take more.
    bool Send(const std::string &bytes) {
        size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, 2000) <= 0)
                return false;
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return fd_ >= 0;
    }
    // Everything until the server closes, or what came within `seconds`.
    std::string ReadToClose(int seconds, bool *closed = nullptr) {
        std::string data;
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (fd_ >= 0 && Clock::now() < deadline) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (closed)
                    *closed = true;
                break;
            }
            data.append(buffer, static_cast<size_t>(n));
        }
        return data;
    }

private:
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// What the game makes of a submission reply: only these two markers count as taken.
bool ReadsAsSubmitted(const std::string &body) {
    return body.find("Time submitted!") != std::string::npos || body.find("Too slow!") != std::string::npos;
}

bool WaitFor(const std::function<bool()> &condition, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

TEST(HostileClients, IdleAndSlowClientsLeaveTheServerToThePlayers) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();

    // Far more idle connections than the server has workers, each from its own address.
    std::vector<std::unique_ptr<Socket>> idle;
    for (int i = 0; i < 200; ++i)
        idle.push_back(std::make_unique<Socket>(server.Port(), Attacker(i)));
    // Clients that send their head a byte a second, resetting any time-out that counts silence.
    std::atomic<bool> stop{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 16; ++i)
        slow.emplace_back([&, i] {
            Socket trickle(server.Port(), Attacker(300 + i));
            trickle.Send("GET " + kMaster + "?action=listservers HTTP/1.1\r\n");
            while (!stop && trickle.Send("X"))
                std::this_thread::sleep_for(std::chrono::seconds(1));
        });

    // Every request of a player is answered (within the client's own time limit of 10 s).
    for (int i = 0; i < 4; ++i) {
        const io::HttpResult listed = server.Get(kMaster + "?action=listservers");
        EXPECT_TRUE(listed.ok) << i << ": " << listed.error;
        EXPECT_EQ(listed.status, 200) << i;
    }

    // One address holds a handful of connections at most: the rest are closed at once.
    std::vector<std::unique_ptr<Socket>> crowd;
    for (int i = 0; i < 12; ++i)
        crowd.push_back(std::make_unique<Socket>(server.Port(), "127.0.0.9"));
    EXPECT_TRUE(WaitFor(
        [&] { return std::count_if(crowd.begin(), crowd.end(), [](auto &c) { return c->ClosedByServer(); }) >= 4; },
        5));
    crowd.clear();

    // A connection that never finishes its head is closed by the server.
    bool closed = false;
    idle.front()->ReadToClose(60, &closed);
    EXPECT_TRUE(closed) << "an idle connection is held open";
    stop = true;
    for (std::thread &t : slow)
        t.join();
    idle.clear();
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_NE(server.Log().find(Attacker(0) + " closed without a request"), std::string::npos) << server.Log();
}

TEST(HostileClients, OversizedHeadsAndBodiesAreRefusedAtOnce) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const std::string start = "GET " + kMaster + "?action=listservers HTTP/1.1\r\nHost: x\r\n";
    std::string manyLines = start;
    for (int i = 0; i < 150; ++i)
        manyLines += "X-Filler: " + std::to_string(i) + "\r\n";
    const struct {
        const char *what;
        std::string head;
        std::string status;
    } cases[] = {
        {"150 header lines", manyLines + "\r\n", "431"},
        {"a 64 KB header line", start + "X-Filler: " + std::string(64 * 1024, 'x') + "\r\n\r\n", "431"},
        {"a 64 KB path", "GET /" + std::string(64 * 1024, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", "414"},
    };
    for (const auto &c : cases) {
        Socket client(server.Port(), "127.0.0.2");
        client.Send(c.head); // may be cut short by the refusal
        bool closed = false;
        const std::string answer = client.ReadToClose(30, &closed);
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + c.status) << c.what;
        EXPECT_TRUE(closed) << c.what << ": the connection stays open";
    }

    // A body is never read: the answer comes while 100 MB are still announced.
    Socket upload(server.Port(), "127.0.0.3");
    upload.Send("POST " + kMaster + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n");
    bool closed = false;
    const std::string answer = upload.ReadToClose(30, &closed);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << answer;
    EXPECT_TRUE(closed);
    // Nor is the body of a write: the request is answered before it, and stores nothing.
    Socket write(server.Port(), "127.0.0.4");
    write.Send("GET " + kMaster +
               "?action=addserver&hostname=A&track=T&settings=S&racers=1&status=Lobby HTTP/1.1\r\nHost: x\r\n"
               "Content-Length: 100000000\r\n\r\n");
    closed = false;
    const std::string refused = write.ReadToClose(30, &closed);
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 400") << refused;
    EXPECT_TRUE(closed);

    // The server still answers, and its log names the address of each refusal.
    EXPECT_EQ(server.Get(kMaster + "?action=listservers").body, "");
    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    EXPECT_NE(log.find("127.0.0.2 GET " + kMaster + " 431 refused: 151 header lines"), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.2 " + kMaster + " refused: 431"), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.2 refused 414"), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.3 POST " + kMaster + " 400"), std::string::npos) << log;
}

TEST(HostileClients, AWriteTheDatabaseRefusesIsAnsweredAsAFailure) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    kvtest::ServerProcess server(database, {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();

    // Another process holds the database's write lock past the server's busy time-out.
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const io::HttpResult lap = server.Get(Lap("Ann", 3, 60000));
    EXPECT_FALSE(ReadsAsSubmitted(lap.body)) << lap.body;
    EXPECT_NE(lap.body.find("Not submitted"), std::string::npos) << lap.body;
    const io::HttpResult game =
        server.Get(kMaster + "?action=addserver&hostname=A&track=T&settings=S&racers=1&status=Lobby", "127.0.0.2");
    EXPECT_NE(game.body.find_first_not_of(" \r\n"), std::string::npos) << "an empty reply lists the game";
    // Reads go on meanwhile.
    EXPECT_EQ(server.Get(kMaster + "?action=listservers").status, 200);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(server.Get(Lap("Ann", 3, 60000)).body, "Time submitted!");

    // The file deleted under the server: noticed at the next write, which goes to a new file.
    ASSERT_EQ(std::remove(database.c_str()), 0);
    EXPECT_EQ(server.Get(Lap("Bob", 3, 61000)).body, "Time submitted!");
    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    EXPECT_NE(log.find("a lap was not stored: database is locked"), std::string::npos) << log;
    EXPECT_NE(log.find("a game was not stored: database is locked"), std::string::npos) << log;
    EXPECT_NE(log.find("was deleted or replaced"), std::string::npos) << log;
    kvtest::ServerProcess again(database, {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(again.Running()) << again.Log();
    EXPECT_EQ(again.Get("/leaderboards/krvn_leaderboard120.php?trackno=3").body, "Bob,61000,Red,4.5,4.0,3.5,Spain,");
}

TEST(HostileClients, WhatOneAddressMayAddIsBoundedAndTold) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", kSalt, "--max-tracks", "2"});
    ASSERT_TRUE(server.Running()) << server.Log();

    // Tracks: a lap on one more than the bound is not submitted.
    EXPECT_EQ(server.Get(Lap("Ann", 1, 60000), "127.0.0.2").body, "Time submitted!");
    EXPECT_EQ(server.Get(Lap("Ann", 2, 60000), "127.0.0.2").body, "Time submitted!");
    const std::string third = server.Get(Lap("Ann", 3, 60000), "127.0.0.2").body;
    EXPECT_FALSE(ReadsAsSubmitted(third)) << third;
    EXPECT_NE(third.find("no more tracks"), std::string::npos) << third;

    // Laps per address in any 60 seconds.
    int submitted = 0;
    std::string refusal;
    for (int i = 0; i < 45 && refusal.empty(); ++i) {
        const std::string body = server.Get(Lap("P" + std::to_string(i), 1, 70000 + i), "127.0.0.3").body;
        if (ReadsAsSubmitted(body))
            ++submitted;
        else
            refusal = body;
    }
    EXPECT_NE(refusal.find("too many laps from this address"), std::string::npos) << refusal;
    EXPECT_GE(submitted, 20);
    EXPECT_EQ(server.Get(Lap("Cid", 1, 65000), "127.0.0.4").body, "Time submitted!") << "another address";

    // Player names listed from one address.
    std::string full;
    for (int i = 0; i < 17; ++i)
        full = server.Get(kMaster + "?action=addplayer&playername=Bot" + std::to_string(i) + "&room=None", "127.0.0.5")
                   .body;
    EXPECT_NE(full.find("Refused: this address has as many players listed as it may"), std::string::npos) << full;
    EXPECT_EQ(server.Get(kMaster + "?action=addplayer&playername=Bot0&room=Game", "127.0.0.5").body, "")
        << "a name already listed from the address is announced again";
    EXPECT_EQ(server.Get(kMaster + "?action=addplayer&playername=Dee&room=None", "127.0.0.6").body, "");
    const std::string players = server.Get(kMaster + "?action=listplayers").body;
    EXPECT_EQ(std::count(players.begin(), players.end(), '\n'), 17) << players;

    // Games published per address in any 60 seconds (every one a write, however often the same game).
    int published = 0;
    refusal.clear();
    for (int i = 0; i < 130 && refusal.empty(); ++i) {
        const io::HttpResult game = server.Get(kMaster + "?action=addserver&hostname=G" + std::to_string(i) +
                                                   "&track=T&settings=S&racers=1&status=Lobby",
                                               "127.0.0.7");
        if (game.body.empty())
            ++published;
        else
            refusal = game.body;
    }
    EXPECT_NE(refusal.find("Refused: too many games published from this address"), std::string::npos) << refusal;
    EXPECT_GE(published, 60);
    EXPECT_EQ(
        server.Get(kMaster + "?action=addserver&hostname=H&track=T&settings=S&racers=1&status=Lobby", "127.0.0.8").body,
        "")
        << "another address";
}

// Another program holds the database while laps pour in from many addresses. Each write is
// refused at once instead of holding a thread for the database, so the lobby's list (whose game
// also wants its time stamp moved) comes back in milliseconds; the game waits 5 s for it.
TEST(HostileClients, ListsAreAnsweredAtOnceWhileAnotherProgramHoldsTheDatabase) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    kvtest::ServerProcess server(database, {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    ASSERT_EQ(server.Get(kMaster + "?action=addserver&hostname=A&track=T&settings=S&racers=1&status=Lobby").body, "");

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::vector<std::thread> laps;
    for (int i = 0; i < 16; ++i)
        laps.emplace_back([&, i] {
            // An address's laps of a minute, one every 150 ms: about 100 a second from all.
            for (int n = 0; n < 20 && !stop; ++n) {
                if (!ReadsAsSubmitted(server.Get(Lap("P" + std::to_string(n), 3, 60000 + n), Attacker(i)).body))
                    ++refused;
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        });
    double slowest = 0;
    int lists = 0;
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        EXPECT_EQ(server.Get(kMaster + "?action=listservers").status, 200);
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
        ++lists;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop = true;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    for (std::thread &t : laps)
        t.join();
    EXPECT_LT(slowest, 1.0) << "the slowest of " << lists << " lists, in seconds";
    EXPECT_GT(refused, 0);
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_NE(server.Log().find("a lap was not stored: database is locked"), std::string::npos) << server.Log();
}

// A rate holds in any 60 seconds, not per minute of the clock: an address that used its rate at
// the end of one minute gets nothing more at the start of the next. The clock counts whole
// seconds, so a take counts until 60 seconds after its own second.
TEST(HostileClients, AMinuteCounterHoldsInAnySixtySecondsAndKeepsEachAddressApart) {
    server::MinuteCounter counter(2);
    const struct {
        const char *address;
        int64_t now;
        bool taken;
        const char *why;
    } steps[] = {
        {"a", 6000, true, "the first"},
        {"a", 6030, true, "the second"},
        {"a", 6059, false, "a third within the minute"},
        {"b", 6059, true, "another address"},
        {"a", 6060, false, "a new minute of the clock, the first take 60 s before"},
        {"a", 6061, true, "the take at 6000 has left"},
        {"a", 6090, false, "the take at 6030 is still in"},
        {"a", 6091, true, "and then it has left"},
        {"b", 6119, true, "b's second"},
        {"b", 6119, false, "b's third"},
    };
    for (const auto &step : steps)
        EXPECT_EQ(counter.Take(step.address, step.now), step.taken) << step.why;

    // Addresses are forgotten a minute after their last take; while the count is full, a new one
    // waits for that.
    server::MinuteCounter few(60, 3);
    for (const char *address : {"a", "b", "c"})
        EXPECT_TRUE(few.Take(address, 6000)) << address;
    EXPECT_FALSE(few.Take("d", 6030)) << "a fourth address while three are counted";
    EXPECT_TRUE(few.Take("a", 6030));
    EXPECT_TRUE(few.Take("d", 6061)) << "b and c are forgotten";
    EXPECT_TRUE(few.Take("e", 6061));
    EXPECT_FALSE(few.Take("f", 6061)) << "a is still counted";
}

server::LapRow StoreLap(const std::string &name, int trackno, int laptime) {
    server::LapRow row;
    row.name = name;
    row.trackno = trackno;
    row.laptime = laptime;
    return row;
}

TEST(HostileClientsStore, AFullTrackKeepsItsFastestLaps) {
    kvtest::TempFolder dir;
    std::string error;
    server::StoreLimits limits;
    limits.lapsPerTrack = 3;
    auto store = server::Store::Open(
        dir.Path("lists.db"), limits, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    using server::LapOutcome;
    const struct {
        const char *name;
        int laptime;
        LapOutcome outcome;
    } steps[] = {
        {"A", 50000, LapOutcome::Stored},  {"B", 60000, LapOutcome::Stored},
        {"C", 70000, LapOutcome::Stored},  {"D", 80000, LapOutcome::TooSlow}, // slower than every kept lap
        {"E", 70000, LapOutcome::TooSlow},                                    // no faster than the slowest
        {"F", 55000, LapOutcome::Stored},                                     // takes C's place
        {"B", 40000, LapOutcome::Stored},                                     // a kept player improves
    };
    for (const auto &step : steps)
        EXPECT_EQ(store->SubmitLap(StoreLap(step.name, 3, step.laptime), 1000), step.outcome) << step.name;
    std::string order;
    for (const server::LapRow &lap : store->Laps(3))
        order += lap.name;
    EXPECT_EQ(order, "BAF");
}

// Readers have connections of their own: they are answered while a write waits for the
// database, which another process holds.
TEST(HostileClientsStore, EightReadersGoOnWhileAWriteWaits) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    std::string error;
    server::StoreLimits limits;
    limits.busyMs = 120000;
    auto store = server::Store::Open(
        database, limits, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(store->PublishGame({Attacker(i), "Game", "Oval", "S", "2", "Lobby"}, 1000),
                  server::WriteOutcome::Stored);

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        EXPECT_EQ(store->SubmitLap(StoreLap("Ann", 3, 60000), 1000), server::LapOutcome::Stored);
        written = true;
    });

    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r)
        readers.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                if (store->Games(1000).size() == 200u && store->Laps(3).empty())
                    ++reads;
        });
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(reads, 160);
    EXPECT_FALSE(written) << "the write went through while the database was held";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    writer.join();
    EXPECT_TRUE(WaitFor([&] { return store->Laps(3).size() == 1u; }, 30));
}

// However slowly the writes go (here each waits for a database another process holds), no more
// of them wait than the store takes at once: the next is refused at once.
TEST(HostileClientsStore, NoMoreWritesWaitThanTheStoreTakes) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    std::string error;
    server::StoreLimits limits;
    limits.busyMs = 120000;
    limits.writers = 2;
    auto store = server::Store::Open(
        database, limits, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;

    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<int> stored{0}, failed{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 6; ++i)
        writers.emplace_back([&, i] {
            const bool lap = i % 2 == 0;
            const bool ok =
                lap ? store->SubmitLap(StoreLap("P" + std::to_string(i), 3, 60000), 1000) == server::LapOutcome::Stored
                    : store->PublishGame({Attacker(i), "Game", "Oval", "S", "2", "Lobby"}, 1000) ==
                          server::WriteOutcome::Stored;
            ++(ok ? stored : failed);
        });
    EXPECT_TRUE(WaitFor([&] { return failed == 4; }, 30)) << failed << " refused";
    EXPECT_EQ(stored, 0) << "a write went through while the database was held";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    for (std::thread &t : writers)
        t.join();
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(failed, 4);
}

std::uintmax_t FileSize(const std::string &path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Every write goes to the database's log first. The log is folded into the file as it grows and
// cut back once a minute, whatever the write: a server taking a write a second for days keeps a
// small log, not one that fills the disk.
TEST(HostileClientsStore, TheLogStaysSmallUnderRepeatedWrites) {
    const struct {
        const char *what;
        std::function<bool(server::Store &, int n, int64_t now)> write;
    } cases[] = {
        {"a game published again",
         [](server::Store &store, int n, int64_t now) {
             return store.PublishGame({"127.0.0.2", "G" + std::to_string(n), "Oval", "S", "2", "Lobby"}, now) ==
                    server::WriteOutcome::Stored;
         }},
        {"a player announced again",
         [](server::Store &store, int n, int64_t now) {
             return store.AddPlayer({"Ann", "R" + std::to_string(n), "127.0.0.2"}, now) == server::WriteOutcome::Stored;
         }},
        {"a lap improved",
         [](server::Store &store, int n, int64_t now) {
             return store.SubmitLap(StoreLap("Ann", 3, 100000 - n), now) == server::LapOutcome::Stored;
         }},
    };
    constexpr int kWrites = 200;
    constexpr std::uintmax_t kMegabyte = 1 << 20;
    for (const auto &c : cases) {
        kvtest::TempFolder dir;
        const std::string database = dir.Path("lists.db");
        std::string error;
        auto store = server::Store::Open(
            database, {}, [](const std::string &) {}, error);
        ASSERT_TRUE(store) << error;
        const int64_t t0 = 1000000;
        for (int n = 0; n < kWrites; ++n)
            ASSERT_TRUE(c.write(*store, n, t0)) << c.what << " " << n;
        // Each write adds three or four pages of 4 KB: kept whole, the log would be 2.4 MB and more.
        EXPECT_LT(FileSize(database + "-wal"), kMegabyte * 3 / 2) << c.what;
        ASSERT_TRUE(c.write(*store, kWrites, t0 + 61)) << c.what;
        EXPECT_LT(FileSize(database + "-wal"), kMegabyte / 16) << c.what << ": the log is not cut back";
    }
}

// With lists asked for beside the writes, a reader is nearly always in the log, and SQLite starts
// the log again only when none is: readers of a long player list flat out beside a stream of
// writes from a few threads, as the server's workers ask for them. Kept whole, the log grows by
// some 10 KB a write (6 MB in the test's 600); the store cuts it at 2 MB.
TEST(HostileClientsStore, TheLogStaysSmallBesideBusyReaders) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    std::string error;
    auto store = server::Store::Open(
        database, {}, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    const int64_t now = 1000000;
    sqlite3 *crowd = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &crowd), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(crowd,
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                           "INSERT INTO players (name, room, seen, address) SELECT CAST('Crowd' || i AS BLOB), "
                           "CAST('None' AS BLOB), 1000000, CAST('10.0.' || (i / 250) || '.' || (i % 250) AS BLOB) "
                           "FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(crowd);
    sqlite3_close(crowd);

    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back([&] {
            while (!stop)
                store->Players(now);
        });
    constexpr int kWriters = 4, kWrites = 150;
    constexpr std::uintmax_t kLimit = std::uintmax_t{3} << 20;
    std::atomic<std::uintmax_t> largest{0};
    std::atomic<int> failed{0}, written{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0; n < kWrites && largest < kLimit; ++n, ++written) {
                const std::string address = Attacker(w * 100 + n % 100);
                bool ok = false;
                switch (n % 3) {
                case 0:
                    ok = store->PublishGame({address, "G" + std::to_string(n), "Oval", "S", "2", "Lobby"}, now) !=
                         server::WriteOutcome::Failed;
                    break;
                case 1:
                    ok = store->AddPlayer({"P" + std::to_string(w * kWrites + n), "None", address}, now) !=
                         server::WriteOutcome::Failed;
                    break;
                default:
                    ok = store->SubmitLap(StoreLap("L" + std::to_string(w * kWrites + n), 3, 60000 + n), now) !=
                         server::LapOutcome::Failed;
                }
                if (!ok)
                    ++failed;
                const std::uintmax_t size = FileSize(database + "-wal");
                for (std::uintmax_t seen = largest; size > seen && !largest.compare_exchange_weak(seen, size);) {
                }
            }
        });
    for (std::thread &t : writers)
        t.join();
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_LT(largest, kLimit) << "the largest the log grew in " << written << " writes, in bytes";
}

// The read connections are opened without SQLite's own locks: one that went back to the pool
// with its statement still open would be used by two threads at once, and closing it then
// fails and leaves it open for good. Readers run flat out while the file is deleted under the
// store again and again (each time it opens all its connections afresh); none may stay open.
TEST(HostileClientsStore, AReadConnectionIsNeverLentWhileItsStatementLives) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    std::string error;
    auto store = server::Store::Open(
        database, {}, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    const int64_t now = 1000000;
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r)
        readers.emplace_back([&] {
            while (!stop) {
                store->Games(now);
                store->Players(now);
                store->Laps(3);
                ++reads;
            }
        });
    for (int i = 0; i < 10; ++i) {
        std::remove(database.c_str());
        EXPECT_EQ(store->PublishGame({Attacker(i), "Game", "Oval", "S", "2", "Lobby"}, now),
                  server::WriteOutcome::Stored)
            << i;
        // A round of reads on the new file before it goes again.
        const int before = reads;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (reads < before + 8 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(store->Games(now).size(), 1u);
    store.reset();
    // Every file the store opened is closed with it.
    int open = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored).string().rfind(dir.Root() + "/", 0) == 0)
            ++open;
    }
    EXPECT_EQ(open, 0) << "connections left open on the store's files";
}

} // namespace hostile_clients_test
