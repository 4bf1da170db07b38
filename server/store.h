#pragma once
// The server's lists in one SQLite file: published games by address, announced players by name
// and the best lap of each player on each track. Every call takes the time stamp it works with,
// so expiry can be shown without waiting. Safe to call from several threads.
#include <cstdint>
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

enum class LapOutcome { Stored, TooSlow };

class Store {
public:
    // Opens (creating when missing) the database; null with `error` set when it cannot.
    static std::unique_ptr<Store> Open(const std::string &path, std::string &error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // Publishes or replaces the game of `row.address`; false when the list is full.
    bool PublishGame(const GameRow &row, int64_t now);
    void RemoveGame(const std::string &address);
    // Any request from a machine shows that its game is still there.
    void SeenAddress(const std::string &address, int64_t now);
    // Games seen within kStaleSeconds, oldest first; stale ones are dropped on the way.
    std::vector<GameRow> Games(int64_t now);

    // Announces or re-announces a player; false when the list is full.
    bool AddPlayer(const PlayerRow &row, int64_t now);
    std::vector<PlayerRow> Players(int64_t now);

    // Keeps the lap when it is the player's first on the track or not slower than their best.
    LapOutcome SubmitLap(const LapRow &row, int64_t now);
    // The best lap of each player on the track, fastest first, at most kMaxListedLaps.
    std::vector<LapRow> Laps(int trackno);

private:
    explicit Store(sqlite3 *db);
    void Expire(int64_t now);
    bool Exec(const char *sql);

    sqlite3 *db_;
    std::mutex mutex_;
};

} // namespace server
