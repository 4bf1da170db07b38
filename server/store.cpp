#include "store.h"

#include <sqlite3.h>

namespace server {

namespace {

constexpr const char *kSchema = R"sql(
CREATE TABLE IF NOT EXISTS games (
    address TEXT PRIMARY KEY,
    hostname TEXT NOT NULL,
    track TEXT NOT NULL,
    settings TEXT NOT NULL,
    racers TEXT NOT NULL,
    status TEXT NOT NULL,
    published INTEGER NOT NULL,
    seen INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS players (
    name TEXT PRIMARY KEY,
    room TEXT NOT NULL,
    seen INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS laps (
    trackno INTEGER NOT NULL,
    name TEXT NOT NULL,
    laptime INTEGER NOT NULL,
    country TEXT NOT NULL,
    team TEXT NOT NULL,
    handling TEXT NOT NULL,
    acceleration TEXT NOT NULL,
    topspeed TEXT NOT NULL,
    submitted INTEGER NOT NULL,
    PRIMARY KEY (trackno, name)
);
)sql";

// One prepared statement, finalized when it goes out of scope. Every value goes in as a bound
// parameter: texts come straight from the requests.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &Bind(int index, const std::string &text) {
        // Blobs keep the bytes as they came (Latin-1), which SQLite's text might not.
        sqlite3_bind_blob(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string Text(int column) {
        const void *data = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char *>(data), static_cast<size_t>(size)) : std::string();
    }
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt *stmt_ = nullptr;
};

int64_t Count(sqlite3 *db, const char *sql) {
    Statement count(db, sql);
    return count.Step() ? count.Int(0) : 0;
}

} // namespace

std::unique_ptr<Store> Store::Open(const std::string &path, std::string &error) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<Store> store(new Store(db));
    if (!store->Exec(kSchema)) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

Store::Store(sqlite3 *db) : db_(db) {}

Store::~Store() {
    sqlite3_close(db_);
}

bool Store::Exec(const char *sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Store::Expire(int64_t now) {
    Statement games(db_, "DELETE FROM games WHERE seen < ?1");
    games.Bind(1, now - kStaleSeconds).Run();
    Statement players(db_, "DELETE FROM players WHERE seen < ?1");
    players.Bind(1, now - kStaleSeconds).Run();
}

bool Store::PublishGame(const GameRow &row, int64_t now) {
    std::lock_guard lock(mutex_);
    Expire(now);
    Statement known(db_, "SELECT published FROM games WHERE address = ?1");
    known.Bind(1, row.address);
    const bool replacing = known.Step();
    // A game published again keeps its place in the list.
    const int64_t published = replacing ? known.Int(0) : now;
    if (!replacing && static_cast<size_t>(Count(db_, "SELECT COUNT(*) FROM games")) >= kMaxGames)
        return false;
    Statement put(db_, "INSERT OR REPLACE INTO games (address, hostname, track, settings, racers, status, published, "
                       "seen) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    put.Bind(1, row.address).Bind(2, row.hostname).Bind(3, row.track).Bind(4, row.settings);
    put.Bind(5, row.racers).Bind(6, row.status).Bind(7, published).Bind(8, now);
    return put.Run();
}

void Store::RemoveGame(const std::string &address) {
    std::lock_guard lock(mutex_);
    Statement drop(db_, "DELETE FROM games WHERE address = ?1");
    drop.Bind(1, address).Run();
}

void Store::SeenAddress(const std::string &address, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement touch(db_, "UPDATE games SET seen = ?2 WHERE address = ?1 AND seen < ?2");
    touch.Bind(1, address).Bind(2, now).Run();
}

std::vector<GameRow> Store::Games(int64_t now) {
    std::lock_guard lock(mutex_);
    Expire(now);
    std::vector<GameRow> rows;
    Statement list(db_, "SELECT address, hostname, track, settings, racers, status FROM games "
                        "ORDER BY published, address");
    while (list.Step())
        rows.push_back({list.Text(0), list.Text(1), list.Text(2), list.Text(3), list.Text(4), list.Text(5)});
    return rows;
}

bool Store::AddPlayer(const PlayerRow &row, int64_t now) {
    std::lock_guard lock(mutex_);
    Expire(now);
    Statement known(db_, "SELECT 1 FROM players WHERE name = ?1");
    known.Bind(1, row.name);
    if (!known.Step() && static_cast<size_t>(Count(db_, "SELECT COUNT(*) FROM players")) >= kMaxPlayers)
        return false;
    Statement put(db_, "INSERT OR REPLACE INTO players (name, room, seen) VALUES (?1, ?2, ?3)");
    return put.Bind(1, row.name).Bind(2, row.room).Bind(3, now).Run();
}

std::vector<PlayerRow> Store::Players(int64_t now) {
    std::lock_guard lock(mutex_);
    Expire(now);
    std::vector<PlayerRow> rows;
    Statement list(db_, "SELECT name, room FROM players ORDER BY name");
    while (list.Step())
        rows.push_back({list.Text(0), list.Text(1)});
    return rows;
}

LapOutcome Store::SubmitLap(const LapRow &row, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement best(db_, "SELECT laptime FROM laps WHERE trackno = ?1 AND name = ?2");
    best.Bind(1, row.trackno).Bind(2, row.name);
    if (best.Step() && row.laptime > best.Int(0))
        return LapOutcome::TooSlow;
    Statement put(db_, "INSERT OR REPLACE INTO laps (trackno, name, laptime, country, team, handling, acceleration, "
                       "topspeed, submitted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    put.Bind(1, row.trackno).Bind(2, row.name).Bind(3, row.laptime).Bind(4, row.country).Bind(5, row.team);
    put.Bind(6, row.handling).Bind(7, row.acceleration).Bind(8, row.topspeed).Bind(9, now);
    put.Run();
    return LapOutcome::Stored;
}

std::vector<LapRow> Store::Laps(int trackno) {
    std::lock_guard lock(mutex_);
    std::vector<LapRow> rows;
    Statement list(db_, "SELECT name, laptime, country, team, handling, acceleration, topspeed FROM laps "
                        "WHERE trackno = ?1 ORDER BY laptime, submitted, name LIMIT ?2");
    list.Bind(1, trackno).Bind(2, static_cast<int64_t>(kMaxListedLaps));
    while (list.Step()) {
        LapRow row;
        row.name = list.Text(0);
        row.trackno = trackno;
        row.laptime = static_cast<int>(list.Int(1));
        row.country = list.Text(2);
        row.team = list.Text(3);
        row.handling = list.Text(4);
        row.acceleration = list.Text(5);
        row.topspeed = list.Text(6);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace server
