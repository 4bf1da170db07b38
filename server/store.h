#pragma once
// The server's lists in one SQLite file: published games by address, announced players by name
// and the best lap of each player on each track. Every call takes the time stamp it works with,
// so expiry can be shown without waiting. Safe to call from several threads: writes go through
// one connection in turn, reads through a pool of connections of their own beside them (the
// file is in write-ahead-log mode). Every failed write is logged with SQLite's error and told to
// the caller; a database file deleted or replaced under the server is noticed at the next write,
// logged, and opened afresh.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace server {

// The game lobby announces its player and fetches the list every 20 s; three missed rounds mean
// the machine has gone. A host racing sends nothing and drops out of the list until it comes
// back to its lobby, when it publishes again; joining a race under way is not possible anyway.
constexpr int64_t kStaleSeconds = 60;
// Bounds on what a public server keeps, so nobody can fill its disk.
constexpr size_t kMaxGames = 1000;
constexpr size_t kMaxPlayers = 5000;
constexpr size_t kMaxListedLaps = 100;

struct StoreLimits {
    // The game has 21 tracks and mods add a few.
    int tracks = 64;
    // Laps kept per track; a full track keeps a new lap only in place of its slowest.
    int lapsPerTrack = 1000;
    // Player names listed at once from one address (a LAN party behind one NAT shares one).
    int playersPerAddress = 16;
    int readers = 8;
    // How long a write waits for a database that another process holds.
    int busyMs = 2000;
};

struct GameRow {
    std::string address; // the publishing machine, as its requests come from
    std::string hostname;
    std::string track;
    std::string settings;
    std::string racers;
    std::string status;
};

struct PlayerRow {
    std::string name;
    std::string room;
    std::string address; // the announcing machine
};

struct LapRow {
    std::string name;
    int trackno = 0;
    int laptime = 0;
    std::string country;
    std::string team;
    std::string handling;
    std::string acceleration;
    std::string topspeed;
};

enum class WriteOutcome {
    Stored,
    Full,        // the list holds its most
    AddressFull, // the asking address holds its most
    Failed,      // the database did not take it (logged)
};

enum class LapOutcome { Stored, TooSlow, TracksFull, Failed };

class Store {
public:
    using LogSink = std::function<void(const std::string &)>;

    // Opens (creating when missing) the database; null with `error` set when it cannot.
    static std::unique_ptr<Store> Open(const std::string &path, const StoreLimits &limits, LogSink log,
                                       std::string &error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Publishes or replaces the game of `row.address`.
    WriteOutcome PublishGame(const GameRow &row, int64_t now);
    void RemoveGame(const std::string &address);
    // Any request from a machine shows that its game is still there.
    void SeenAddress(const std::string &address, int64_t now);
    // Games seen within kStaleSeconds, oldest first.
    std::vector<GameRow> Games(int64_t now);

    // Announces or re-announces a player.
    WriteOutcome AddPlayer(const PlayerRow &row, int64_t now);
    std::vector<PlayerRow> Players(int64_t now);

    // Keeps the lap when it is the player's first on the track or not slower than their best
    // (on a full track: and faster than its slowest, which it replaces).
    LapOutcome SubmitLap(const LapRow &row, int64_t now);
    // The best lap of each player on the track, fastest first, at most kMaxListedLaps.
    std::vector<LapRow> Laps(int trackno);

    struct Reader; // a read connection, lent to one call at a time

private:
    Store(std::string path, const StoreLimits &limits, LogSink log);
    bool OpenAll(std::string &error);
    void CloseAll();
    // Before a write: the file is still the one opened, else it is logged and opened afresh.
    bool CheckFile();
    // Logs the write that failed with SQLite's error; gives `outcome` back.
    template <typename Outcome> Outcome Failed(const char *what, Outcome outcome);
    std::unique_ptr<Reader> Borrow();
    void Return(std::unique_ptr<Reader> reader);
    bool Expire(int64_t now);

    std::string path_;
    StoreLimits limits_;
    LogSink log_;
    std::mutex writeMutex_;
    sqlite3 *writer_ = nullptr;
    unsigned long long device_ = 0, inode_ = 0;
    int64_t expired_ = 0; // when stale rows were last dropped

    std::mutex readMutex_;
    std::condition_variable readFree_;
    std::vector<std::unique_ptr<Reader>> readers_; // the idle ones
    size_t readerCount_ = 0;
    int generation_ = 0; // readers of an older generation read a file since replaced
};

} // namespace server
