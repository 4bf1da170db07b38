#pragma once
// The server's lists in one SQLite file: published games by address, announced players by name
// and the best lap of each player on each track. Every call takes the time stamp it works with,
// so expiry can be shown without waiting. Safe to call from several threads: writes go through
// one connection in turn, reads through a pool of connections of their own beside them (the
// file is in write-ahead-log mode), so a read never waits for a write. A write that cannot have
// the database at once (another process holds it, or enough writes already wait their turn) is
// refused rather than kept waiting on a thread the reads need. Every failed write is logged with
// its reason and told to the caller; a database file deleted or replaced under the server is
// noticed at the next write, logged, and opened afresh.
#include <atomic>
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
// The game reads no more lines of a list than this (its kMaxListingLines; a test holds the two
// together): a game or player past it would be listed for nobody.
constexpr size_t kMaxListedLines = 500;
// Bounds on what a public server keeps, so nobody can fill its disk. A game is stored only where
// the list shows it, so a host the list cannot show is told so; the players listed are chosen
// fairly among the addresses when more are announced than the list shows.
constexpr size_t kMaxGames = kMaxListedLines;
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
    // Writes in the store at once, the one writing included; one more is refused at once. The
    // server's threads each answer one request at a time, so the rest stay free for the reads
    // however slowly the disk takes the writes.
    int writers = 4;
    // How long a write waits for a database that another process holds: none, so that a held
    // database answers each write at once instead of holding a thread for it.
    int busyMs = 0;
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
    // Games seen within kStaleSeconds, oldest first, at most kMaxListedLines.
    std::vector<GameRow> Games(int64_t now);

    // Announces or re-announces a player.
    WriteOutcome AddPlayer(const PlayerRow &row, int64_t now);
    // Players seen within kStaleSeconds by name, at most kMaxListedLines: each address's first
    // name (by name) before any address's second, and so on, so a few addresses announcing many
    // names cannot push another machine's player out of the list.
    std::vector<PlayerRow> Players(int64_t now);

    // Keeps the lap when it is the player's first on the track or not slower than their best
    // (on a full track: and faster than its slowest, which it replaces).
    LapOutcome SubmitLap(const LapRow &row, int64_t now);
    // The best lap of each player on the track, fastest first, at most kMaxListedLaps.
    std::vector<LapRow> Laps(int trackno);

    struct Reader; // a read connection, lent to one call at a time
    class Lease;   // a reader lent to one call, given back when its statements have ended
    class Turn;    // a write's turn at the writer connection

private:
    Store(std::string path, const StoreLimits &limits, LogSink log);
    bool OpenAll(std::string &error);
    // Closes every connection and lends no reader until LetReadersIn.
    void CloseAll();
    void LetReadersIn();
    // Before a write: the file is still the one opened, else it is logged and opened afresh.
    bool CheckFile();
    // Logs the write that failed with SQLite's error (or `why`); gives `outcome` back.
    template <typename Outcome> Outcome Failed(const char *what, Outcome outcome, const char *why = nullptr);
    std::unique_ptr<Reader> Borrow();
    void Return(std::unique_ptr<Reader> reader);
    bool Expire(int64_t now);
    // After a write: the log is folded into the file and cut back now and then.
    void Checkpoint(int64_t now);

    std::string path_;
    StoreLimits limits_;
    LogSink log_;
    std::mutex writeMutex_;
    std::atomic<int> writes_{0}; // calls in a write or waiting for its turn
    sqlite3 *writer_ = nullptr;
    unsigned long long device_ = 0, inode_ = 0;
    int64_t expired_ = 0;      // when stale rows were last dropped
    int64_t checkpointed_ = 0; // when the log was last cut back

    std::mutex readMutex_;
    std::condition_variable readFree_;
    std::vector<std::unique_ptr<Reader>> readers_; // the idle ones
    size_t readerCount_ = 0;
    bool closing_ = false; // the file is being closed (and opened again): no reader is lent
    int generation_ = 0;   // readers of an older generation read a file since replaced
};

} // namespace server
