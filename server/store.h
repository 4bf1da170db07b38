#pragma once
// The server's lists in one SQLite file: published games by address, announced players by name
// and the best lap of each player on each track. Every call takes the time stamp it works with,
// so expiry can be shown without waiting. Safe to call from several threads: reads go through a
// pool of connections of their own (the file is in write-ahead-log mode), so a read never waits
// for a write; writes wait in a queue for the store's own thread, which takes all those waiting
// and commits them in one transaction, so a waiting write holds no thread of its caller's and
// many writes share one wait for the disk. A write that cannot be taken (another process holds
// the database, or as many writes as the store takes already wait) is refused at once. Every
// failed write is logged with its reason and told to the caller; a database file deleted or
// replaced under the server is noticed at the next write, logged, and opened afresh.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Writes in the store at once, those being written included; one more is refused at once. A
    // waiting write costs its request's memory and connection, not a thread; this bounds how far
    // behind a slow disk the answers may fall.
    int writers = 1000;
    // How long a write waits for a database that another process holds: none, so that a held
    // database answers each write at once instead of keeping the others waiting behind it.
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
    // Told the outcome of a write once it is committed (or failed), on the store's thread, or at
    // once on the caller's when the write is refused before its turn. It must not wait for the
    // store.
    template <typename Outcome> using Done = std::function<void(Outcome)>;

    // Opens (creating when missing) the database; null with `error` set when it cannot.
    static std::unique_ptr<Store> Open(const std::string &path, const StoreLimits &limits, LogSink log,
                                       std::string &error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Each write comes in two forms: one that tells `done` and returns at once, and one that
    // waits for the outcome.

    // Publishes or replaces the game of `row.address`.
    void PublishGame(const GameRow &row, int64_t now, Done<WriteOutcome> done);
    WriteOutcome PublishGame(const GameRow &row, int64_t now);
    // True once the address has no game in the file (also when it had none).
    void RemoveGame(const std::string &address, Done<bool> done);
    bool RemoveGame(const std::string &address);
    // Any request from a machine shows that its game is still there. The time stamp is moved in
    // the store's turn, not waited for: a write asked for later sees it.
    void SeenAddress(const std::string &address, int64_t now);
    // Games seen within kStaleSeconds, oldest first, at most kMaxListedLines.
    std::vector<GameRow> Games(int64_t now);

    // Announces or re-announces a player.
    void AddPlayer(const PlayerRow &row, int64_t now, Done<WriteOutcome> done);
    WriteOutcome AddPlayer(const PlayerRow &row, int64_t now);
    // Players seen within kStaleSeconds by name, at most kMaxListedLines: each address's first
    // name (by name) before any address's second, and so on, so a few addresses announcing many
    // names cannot push another machine's player out of the list.
    std::vector<PlayerRow> Players(int64_t now);

    // Keeps the lap when it is the player's first on the track or not slower than their best
    // (on a full track: and faster than its slowest, which it replaces).
    void SubmitLap(const LapRow &row, int64_t now, Done<LapOutcome> done);
    LapOutcome SubmitLap(const LapRow &row, int64_t now);
    // The best lap of each player on the track, fastest first, at most kMaxListedLaps.
    std::vector<LapRow> Laps(int trackno);

    struct Reader; // a read connection, lent to one call at a time
    class Lease;   // a reader lent to one call, given back when its statements have ended
    struct Job;    // a write waiting for the store's thread

private:
    Store(std::string path, const StoreLimits &limits, LogSink log);
    bool OpenAll(std::string &error);
    // Closes every connection and lends no reader until LetReadersIn.
    void CloseAll();
    void LetReadersIn();
    // Lends no reader until LetReadersIn, and waits up to `ms` for the lent ones to come back;
    // false (readers let in again) when they did not.
    bool HoldReaders(int ms);
    // Before a write: the file is still the one opened, else it is logged and opened afresh.
    bool CheckFile();
    // Logs the write that failed with SQLite's error (or `why`); gives `outcome` back.
    template <typename Outcome> Outcome Failed(const char *what, Outcome outcome, const char *why = nullptr);
    std::unique_ptr<Reader> Borrow();
    void Return(std::unique_ptr<Reader> reader);

    // Queues a write whose part of the batch is `write` (which returns `failed` when the
    // database failed it, logged); refused at once with `failed` when the store is full.
    template <typename Outcome>
    void Queue(const char *what, int64_t now, Outcome failed, std::function<Outcome()> write, Done<Outcome> done);
    bool Enqueue(Job &job);
    // The store's thread: takes the waiting writes and commits them together, until stopped.
    void Write();
    void Commit(const std::vector<Job> &batch, std::vector<bool> &committed);
    // The writes themselves, inside the batch's transaction.
    WriteOutcome WriteGame(const GameRow &row, int64_t now);
    bool DropGame(const std::string &address);
    bool Touch(const std::string &address, int64_t now);
    WriteOutcome WritePlayer(const PlayerRow &row, int64_t now);
    LapOutcome WriteLap(const LapRow &row, int64_t now);
    bool Expire(int64_t now);
    // After a batch: the log is folded into the file when it has grown, and cut when it goes on.
    void Checkpoint(int64_t now);
    static int LogGrew(void *self, sqlite3 *db, const char *name, int pages);

    std::string path_;
    StoreLimits limits_;
    LogSink log_;

    // The queue, and the writes in hand: waiting, or in the batch being written.
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<Job> queue_;
    size_t inHand_ = 0;
    bool stopping_ = false;
    std::thread thread_;

    // Used by the store's thread only (and by Open and the destructor, when it is not running).
    sqlite3 *writer_ = nullptr;
    unsigned long long device_ = 0, inode_ = 0;
    int64_t expired_ = 0;      // when stale rows were last dropped
    int64_t checkpointed_ = 0; // when the log was last cut back
    int logPages_ = 0;         // pages in the log after the last commit
    int holdAt_ = 0;           // pages at which the readers are held back to cut the log

    std::mutex readMutex_;
    std::condition_variable readFree_;
    std::vector<std::unique_ptr<Reader>> readers_; // the idle ones
    size_t readerCount_ = 0;
    bool closing_ = false; // the file is being closed (or folded in): no reader is lent
    int generation_ = 0;   // readers of an older generation read a file since replaced
};

} // namespace server
