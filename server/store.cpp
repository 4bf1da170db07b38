#include "store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>

namespace server {

namespace {

// The log is folded into the file as it grows past 256 pages (about a megabyte: the lists are
// small), beside the readers, and SQLite starts it again at the next write when no reader is in
// it. With lists asked for beside the writes some reader nearly always is, and the log would grow
// without end: at twice that size no reader is lent until the log is folded in and cut to
// nothing, and the writer waits this long for the lent ones, who finish in milliseconds, to come
// back (when they do not, or another program reads the file, it tries again 64 pages later).
// The same cut is made once a minute, so a quiet server's log goes too; a log SQLite starts
// again is cut back to a megabyte.
constexpr const char *kLogBounds = "PRAGMA journal_size_limit=1048576";
constexpr int kLogPages = 256;
constexpr int64_t kCheckpointSeconds = 60;
constexpr int kCheckpointWaitMs = 200;
// A read, and the opening of the file, wait this long for a database another connection has
// locked whole (a reader can hold a file just made until the writer has put it in log mode).
constexpr int kReadBusyMs = 1000;
constexpr const char *kWritesWaiting = "as many writes as the store takes at once are waiting";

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

// Made after the tables, once the players table of an older file has its address column.
constexpr const char *kIndexes = R"sql(
CREATE INDEX IF NOT EXISTS games_listed ON games (published, address);
CREATE INDEX IF NOT EXISTS games_seen ON games (seen);
CREATE INDEX IF NOT EXISTS players_seen ON players (seen);
CREATE INDEX IF NOT EXISTS players_address ON players (address);
CREATE INDEX IF NOT EXISTS laps_ranked ON laps (trackno, laptime, submitted, name);
)sql";

// One prepared statement, finalized when it goes out of scope. Every value goes in as a bound
// parameter: texts come straight from the requests. The connections are opened without SQLite's
// own locks, so a statement lives only while its connection is lent to its thread.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) {
        if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            failed_ = true;
    }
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
    // True on a row; false at the end or on an error, which Failed() then tells.
    bool Step() {
        if (failed_)
            return false;
        const int result = sqlite3_step(stmt_);
        failed_ = result != SQLITE_ROW && result != SQLITE_DONE;
        return result == SQLITE_ROW;
    }
    bool Run() {
        Step();
        return !failed_;
    }
    bool Failed() const { return failed_; }
    std::string Text(int column) {
        const void *data = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char *>(data), static_cast<size_t>(size)) : std::string();
    }
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt *stmt_ = nullptr;
    bool failed_ = false;
};

// A count, or -1 when it could not be read.
int64_t Count(sqlite3 *db, const char *sql, const std::string *text = nullptr, int64_t number = 0) {
    Statement count(db, sql);
    if (text)
        count.Bind(1, *text);
    else if (number != 0)
        count.Bind(1, number);
    return count.Step() ? count.Int(0) : -1;
}

// Each connection serves one thread at a time: the store's locks keep them apart.
sqlite3 *OpenConnection(const std::string &path, bool create, int busyMs, std::string &error) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyMs);
    return db;
}

bool HasColumn(sqlite3 *db, const char *table, const char *column) {
    Statement columns(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    while (columns.Step())
        if (columns.Text(1) == column)
            return true;
    return false;
}

// Waits for the outcome of a write that tells it to a callback.
template <typename Outcome, typename Start> Outcome Await(Start start) {
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> future = promise->get_future();
    start([promise](Outcome outcome) { promise->set_value(outcome); });
    return future.get();
}

// A write transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3 *db) : db_(db) {
        begun_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (begun_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Begun() const { return begun_; }
    bool Commit() {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        begun_ = false;
        return true;
    }

private:
    sqlite3 *db_;
    bool begun_ = false;
};

} // namespace

struct Store::Reader {
    sqlite3 *db = nullptr;
    int generation = -1;
    // A statement still open would keep the connection (and the old file's log) alive unseen;
    // closed this way it goes with that statement's end.
    ~Reader() { sqlite3_close_v2(db); }
};

// Statements made on the lent connection are declared after the lease, so they end before it
// goes back to the pool and another thread takes it.
class Store::Lease {
public:
    explicit Lease(Store &store) : store_(store), reader_(store.Borrow()) {}
    ~Lease() { store_.Return(std::move(reader_)); }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    sqlite3 *db() const { return reader_->db; }

private:
    Store &store_;
    std::unique_ptr<Reader> reader_;
};

struct Store::Job {
    const char *what = ""; // for the log: "a game was not stored"
    int64_t now = 0;
    // Its part of the batch; false when the database failed it (logged), and its changes go.
    std::function<bool()> write;
    // Told whether its part was committed.
    std::function<void(bool committed)> done;
};

std::unique_ptr<Store> Store::Open(const std::string &path, const StoreLimits &limits, LogSink log,
                                   std::string &error) {
    std::unique_ptr<Store> store(new Store(path, limits, std::move(log)));
    if (!store->OpenAll(error))
        return nullptr;
    store->thread_ = std::thread([writer = store.get()] { writer->Write(); });
    return store;
}

Store::Store(std::string path, const StoreLimits &limits, LogSink log)
    : path_(std::move(path)), limits_(limits), log_(std::move(log)) {
    readerCount_ = static_cast<size_t>(std::max(1, limits_.readers));
    for (size_t i = 0; i < readerCount_; ++i)
        readers_.push_back(std::make_unique<Reader>());
}

Store::~Store() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        thread_.join(); // after the writes still waiting
    }
    CloseAll();
}

bool Store::OpenAll(std::string &error) {
    writer_ = OpenConnection(path_, true, kReadBusyMs, error);
    if (writer_ == nullptr)
        return false;
    // Readers beside the writer; a commit waits for the disk, so nothing acknowledged is lost.
    const bool ready = sqlite3_exec(writer_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_exec(writer_, kLogBounds, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_exec(writer_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       (HasColumn(writer_, "players", "address") ||
                        sqlite3_exec(writer_, "ALTER TABLE players ADD COLUMN address TEXT NOT NULL DEFAULT ''",
                                     nullptr, nullptr, nullptr) == SQLITE_OK) &&
                       sqlite3_exec(writer_, kIndexes, nullptr, nullptr, nullptr) == SQLITE_OK;
    struct stat file {};
    if (!ready || stat(path_.c_str(), &file) != 0) {
        error = sqlite3_errmsg(writer_);
        CloseAll();
        return false;
    }
    sqlite3_busy_timeout(writer_, limits_.busyMs);
    sqlite3_wal_hook(writer_, &Store::LogGrew, this);
    logPages_ = 0;
    holdAt_ = 2 * kLogPages;
    device_ = file.st_dev;
    inode_ = file.st_ino;
    std::lock_guard lock(readMutex_);
    ++generation_;
    return true;
}

void Store::CloseAll() {
    // Every connection, the writer last: the last to close folds the write-ahead log into the
    // file it belongs to and removes it, so a new file of the same name never meets an old log.
    // No reader is lent from here until the file is open again (LetReadersIn): one would
    // open the new file while the old one's log, of the same name, is still in use. Readers
    // borrowing back to back would also never leave the pool full.
    std::unique_lock lock(readMutex_);
    closing_ = true;
    readFree_.wait(lock, [this] { return readers_.size() == readerCount_; });
    for (std::unique_ptr<Reader> &reader : readers_) {
        sqlite3_close_v2(reader->db);
        reader->db = nullptr;
    }
    sqlite3_close_v2(writer_);
    writer_ = nullptr;
}

bool Store::HoldReaders(int ms) {
    std::unique_lock lock(readMutex_);
    closing_ = true;
    if (readFree_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return readers_.size() == readerCount_; }))
        return true;
    closing_ = false;
    lock.unlock();
    readFree_.notify_all();
    return false;
}

void Store::LetReadersIn() {
    {
        std::lock_guard lock(readMutex_);
        closing_ = false;
    }
    readFree_.notify_all();
}

bool Store::CheckFile() {
    struct stat file {};
    if (writer_ != nullptr && stat(path_.c_str(), &file) == 0 && file.st_dev == device_ && file.st_ino == inode_)
        return true;
    log_("korvane-server: the database file " + path_ + " was deleted or replaced; opening it afresh");
    CloseAll();
    std::string error;
    const bool opened = OpenAll(error);
    LetReadersIn();
    if (!opened) {
        log_("korvane-server: cannot open the database " + path_ + ": " + error);
        return false;
    }
    return true;
}

template <typename Outcome> Outcome Store::Failed(const char *what, Outcome outcome, const char *why) {
    log_(std::string("korvane-server: ") + what + ": " +
         (why       ? why
          : writer_ ? sqlite3_errmsg(writer_)
                    : "the database is not open"));
    return outcome;
}

std::unique_ptr<Store::Reader> Store::Borrow() {
    std::unique_lock lock(readMutex_);
    readFree_.wait(lock, [this] { return !closing_ && !readers_.empty(); });
    std::unique_ptr<Reader> reader = std::move(readers_.back());
    readers_.pop_back();
    const int generation = generation_;
    lock.unlock();
    if (reader->generation != generation || reader->db == nullptr) {
        sqlite3_close_v2(reader->db);
        std::string error;
        reader->db = OpenConnection(path_, false, kReadBusyMs, error);
        reader->generation = generation;
        if (reader->db == nullptr)
            log_("korvane-server: cannot read the database " + path_ + ": " + error);
    }
    return reader;
}

void Store::Return(std::unique_ptr<Reader> reader) {
    {
        std::lock_guard lock(readMutex_);
        readers_.push_back(std::move(reader));
    }
    // All: the store closing waits on the same condition as the borrowers.
    readFree_.notify_all();
}

bool Store::Expire(int64_t now) {
    // Reads skip stale rows themselves; this only gives their room back, once a second at most.
    if (now == expired_)
        return true;
    Statement games(writer_, "DELETE FROM games WHERE seen < ?1");
    Statement players(writer_, "DELETE FROM players WHERE seen < ?1");
    if (!games.Bind(1, now - kStaleSeconds).Run() || !players.Bind(1, now - kStaleSeconds).Run())
        return Failed("stale games and players were not dropped", false);
    expired_ = now;
    return true;
}

int Store::LogGrew(void *self, sqlite3 *, const char *, int pages) {
    static_cast<Store *>(self)->logPages_ = pages;
    return SQLITE_OK;
}

void Store::Checkpoint(int64_t now) {
    const bool minute = now - checkpointed_ >= kCheckpointSeconds;
    if (!minute && logPages_ < kLogPages)
        return;
    if (!minute && logPages_ < holdAt_) {
        sqlite3_wal_checkpoint_v2(writer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    if (minute)
        checkpointed_ = now;
    if (HoldReaders(kCheckpointWaitMs)) {
        // Readers of other programs are not waited for, with the lists held back: the log is
        // folded in as far as they allow.
        sqlite3_busy_timeout(writer_, 0);
        const int result = sqlite3_wal_checkpoint_v2(writer_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(writer_, limits_.busyMs);
        LetReadersIn();
        if (result == SQLITE_OK) {
            logPages_ = 0;
            holdAt_ = 2 * kLogPages;
            return;
        }
    } else {
        sqlite3_wal_checkpoint_v2(writer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    holdAt_ = logPages_ + kLogPages / 4;
}

template <typename Outcome>
void Store::Queue(const char *what, int64_t now, Outcome failed, std::function<Outcome()> write, Done<Outcome> done) {
    auto outcome = std::make_shared<Outcome>(failed);
    Job job;
    job.what = what;
    job.now = now;
    job.write = [outcome, failed, write = std::move(write)] {
        *outcome = write();
        return *outcome != failed;
    };
    job.done = [outcome, failed, done = std::move(done)](bool committed) {
        if (done)
            done(committed ? *outcome : failed);
    };
    if (!Enqueue(job)) {
        Failed(what, false, kWritesWaiting);
        job.done(false);
    }
}

bool Store::Enqueue(Job &job) {
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_ || inHand_ >= static_cast<size_t>(std::max(1, limits_.writers)))
            return false;
        ++inHand_;
        queue_.push_back(std::move(job));
    }
    queued_.notify_one();
    return true;
}

void Store::Write() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return; // stopping, every write answered
        std::vector<Job> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        lock.unlock();
        std::vector<bool> committed(batch.size(), false);
        Commit(batch, committed);
        lock.lock();
        inHand_ -= batch.size();
        lock.unlock();
        for (size_t i = 0; i < batch.size(); ++i)
            batch[i].done(committed[i]);
        lock.lock();
    }
}

void Store::Commit(const std::vector<Job> &batch, std::vector<bool> &committed) {
    int64_t now = 0;
    for (const Job &job : batch)
        now = std::max(now, job.now);
    if (!CheckFile())
        return;
    // A write that fails takes only its own changes back; SQLite gives up the whole transaction
    // for some errors (a full disk, an I/O error), and then nothing of the batch is kept.
    Transaction transaction(writer_);
    const auto failAll = [&](const char *why) {
        for (const Job &job : batch)
            Failed(job.what, false, why);
    };
    if (!transaction.Begun())
        return failAll(nullptr);
    Expire(now);
    std::vector<bool> written(batch.size(), false);
    for (size_t i = 0; i < batch.size(); ++i) {
        if (sqlite3_get_autocommit(writer_) != 0)
            return failAll("the transaction of the writes waiting together was given up");
        if (sqlite3_exec(writer_, "SAVEPOINT job", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Failed(batch[i].what, false);
            continue;
        }
        written[i] = batch[i].write();
        if (!written[i])
            sqlite3_exec(writer_, "ROLLBACK TO job", nullptr, nullptr, nullptr);
        sqlite3_exec(writer_, "RELEASE job", nullptr, nullptr, nullptr);
    }
    if (sqlite3_get_autocommit(writer_) != 0)
        return failAll("the transaction of the writes waiting together was given up");
    if (!transaction.Commit())
        return failAll(nullptr);
    committed = written;
    Checkpoint(now);
}

void Store::PublishGame(const GameRow &row, int64_t now, Done<WriteOutcome> done) {
    Queue<WriteOutcome>(
        "a game was not stored", now, WriteOutcome::Failed, [this, row, now] { return WriteGame(row, now); },
        std::move(done));
}

WriteOutcome Store::PublishGame(const GameRow &row, int64_t now) {
    return Await<WriteOutcome>([&](Done<WriteOutcome> done) { PublishGame(row, now, std::move(done)); });
}

WriteOutcome Store::WriteGame(const GameRow &row, int64_t now) {
    // A game published again keeps its place in the list.
    bool replacing = false;
    int64_t published = now;
    {
        // The lookup ends before the write: a statement left open on the connection would hold
        // the write's commit back to its own end, where the log is never folded into the file.
        Statement known(writer_, "SELECT published FROM games WHERE address = ?1");
        replacing = known.Bind(1, row.address).Step();
        if (known.Failed())
            return Failed("a game was not stored", WriteOutcome::Failed);
        if (replacing)
            published = known.Int(0);
    }
    if (!replacing) {
        const int64_t games = Count(writer_, "SELECT COUNT(*) FROM games");
        if (games < 0)
            return Failed("a game was not stored", WriteOutcome::Failed);
        if (static_cast<size_t>(games) >= kMaxGames)
            return WriteOutcome::Full;
    }
    Statement put(writer_, "INSERT OR REPLACE INTO games (address, hostname, track, settings, racers, status, "
                           "published, seen) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    put.Bind(1, row.address).Bind(2, row.hostname).Bind(3, row.track).Bind(4, row.settings);
    put.Bind(5, row.racers).Bind(6, row.status).Bind(7, published).Bind(8, now);
    if (!put.Run())
        return Failed("a game was not stored", WriteOutcome::Failed);
    return WriteOutcome::Stored;
}

void Store::RemoveGame(const std::string &address, Done<bool> done) {
    Queue<bool>(
        "a game was not removed", 0, false, [this, address] { return DropGame(address); }, std::move(done));
}

bool Store::RemoveGame(const std::string &address) {
    return Await<bool>([&](Done<bool> done) { RemoveGame(address, std::move(done)); });
}

bool Store::DropGame(const std::string &address) {
    Statement drop(writer_, "DELETE FROM games WHERE address = ?1");
    if (!drop.Bind(1, address).Run())
        return Failed("a game was not removed", false);
    return true;
}

void Store::SeenAddress(const std::string &address, int64_t now) {
    // Most requests come from machines without a game, or within the second: a read finds that
    // beside the others, and only a game that needs its time stamp moved is queued for the writer.
    bool stale = false;
    {
        Lease reader(*this);
        Statement check(reader.db(), "SELECT 1 FROM games WHERE address = ?1 AND seen < ?2");
        stale = check.Bind(1, address).Bind(2, now).Step();
    }
    // Nobody waits for it: the machine's next request moves it when this one cannot.
    if (stale)
        Queue<bool>(
            "a game's time stamp was not moved", now, false, [this, address, now] { return Touch(address, now); },
            nullptr);
}

bool Store::Touch(const std::string &address, int64_t now) {
    Statement touch(writer_, "UPDATE games SET seen = ?2 WHERE address = ?1 AND seen < ?2");
    if (!touch.Bind(1, address).Bind(2, now).Run())
        return Failed("a game's time stamp was not moved", false);
    return true;
}

std::vector<GameRow> Store::Games(int64_t now) {
    std::vector<GameRow> rows;
    Lease reader(*this);
    Statement list(reader.db(), "SELECT address, hostname, track, settings, racers, status FROM games "
                                "WHERE seen >= ?1 ORDER BY published, address LIMIT ?2");
    list.Bind(1, now - kStaleSeconds).Bind(2, static_cast<int64_t>(kMaxListedLines));
    while (list.Step())
        rows.push_back({list.Text(0), list.Text(1), list.Text(2), list.Text(3), list.Text(4), list.Text(5)});
    return rows;
}

void Store::AddPlayer(const PlayerRow &row, int64_t now, Done<WriteOutcome> done) {
    Queue<WriteOutcome>(
        "a player was not stored", now, WriteOutcome::Failed, [this, row, now] { return WritePlayer(row, now); },
        std::move(done));
}

WriteOutcome Store::AddPlayer(const PlayerRow &row, int64_t now) {
    return Await<WriteOutcome>([&](Done<WriteOutcome> done) { AddPlayer(row, now, std::move(done)); });
}

WriteOutcome Store::WritePlayer(const PlayerRow &row, int64_t now) {
    bool listed = false, own = false;
    {
        // Ended before the write, as in PublishGame.
        Statement known(writer_, "SELECT address FROM players WHERE name = ?1");
        listed = known.Bind(1, row.name).Step();
        own = listed && known.Text(0) == row.address;
        if (known.Failed())
            return Failed("a player was not stored", WriteOutcome::Failed);
    }
    if (!listed) {
        const int64_t players = Count(writer_, "SELECT COUNT(*) FROM players");
        if (players < 0)
            return Failed("a player was not stored", WriteOutcome::Failed);
        if (static_cast<size_t>(players) >= kMaxPlayers)
            return WriteOutcome::Full;
    }
    if (!own) {
        const int64_t fromAddress = Count(writer_, "SELECT COUNT(*) FROM players WHERE address = ?1", &row.address);
        if (fromAddress < 0)
            return Failed("a player was not stored", WriteOutcome::Failed);
        if (fromAddress >= limits_.playersPerAddress)
            return WriteOutcome::AddressFull;
    }
    Statement put(writer_, "INSERT OR REPLACE INTO players (name, room, seen, address) VALUES (?1, ?2, ?3, ?4)");
    if (!put.Bind(1, row.name).Bind(2, row.room).Bind(3, now).Bind(4, row.address).Run())
        return Failed("a player was not stored", WriteOutcome::Failed);
    return WriteOutcome::Stored;
}

std::vector<PlayerRow> Store::Players(int64_t now) {
    std::vector<PlayerRow> rows;
    Lease reader(*this);
    // Each name's turn is its place among its address's names: the list takes every address's
    // first turn before any second one, then shows what it took by name.
    Statement list(reader.db(), "SELECT name, room FROM (SELECT name, room FROM (SELECT name, room, "
                                "ROW_NUMBER() OVER (PARTITION BY address ORDER BY name) AS turn FROM players "
                                "WHERE seen >= ?1) ORDER BY turn, name LIMIT ?2) ORDER BY name");
    list.Bind(1, now - kStaleSeconds).Bind(2, static_cast<int64_t>(kMaxListedLines));
    while (list.Step())
        rows.push_back({list.Text(0), list.Text(1), ""});
    return rows;
}

void Store::SubmitLap(const LapRow &row, int64_t now, Done<LapOutcome> done) {
    Queue<LapOutcome>(
        "a lap was not stored", now, LapOutcome::Failed, [this, row, now] { return WriteLap(row, now); },
        std::move(done));
}

LapOutcome Store::SubmitLap(const LapRow &row, int64_t now) {
    return Await<LapOutcome>([&](Done<LapOutcome> done) { SubmitLap(row, now, std::move(done)); });
}

LapOutcome Store::WriteLap(const LapRow &row, int64_t now) {
    // Each lookup ends before the writes, as in PublishGame.
    bool known = false;
    int64_t best = 0;
    {
        Statement lookup(writer_, "SELECT laptime FROM laps WHERE trackno = ?1 AND name = ?2");
        known = lookup.Bind(1, row.trackno).Bind(2, row.name).Step();
        if (lookup.Failed())
            return Failed("a lap was not stored", LapOutcome::Failed);
        if (known)
            best = lookup.Int(0);
    }
    if (known && row.laptime > best)
        return LapOutcome::TooSlow;
    if (!known) {
        const int64_t laps = Count(writer_, "SELECT COUNT(*) FROM laps WHERE trackno = ?1", nullptr, row.trackno);
        if (laps < 0)
            return Failed("a lap was not stored", LapOutcome::Failed);
        if (laps == 0) {
            const int64_t tracks = Count(writer_, "SELECT COUNT(DISTINCT trackno) FROM laps");
            if (tracks < 0)
                return Failed("a lap was not stored", LapOutcome::Failed);
            if (tracks >= limits_.tracks)
                return LapOutcome::TracksFull;
        } else if (laps >= limits_.lapsPerTrack) {
            // A full track keeps its fastest: the new lap takes the place of the slowest.
            std::string slowestName;
            int64_t slowestTime = 0;
            {
                Statement slowest(writer_, "SELECT name, laptime FROM laps WHERE trackno = ?1 "
                                           "ORDER BY laptime DESC, submitted DESC, name DESC LIMIT 1");
                if (!slowest.Bind(1, row.trackno).Step())
                    return Failed("a lap was not stored", LapOutcome::Failed);
                slowestName = slowest.Text(0);
                slowestTime = slowest.Int(1);
            }
            if (row.laptime >= slowestTime)
                return LapOutcome::TooSlow;
            Statement drop(writer_, "DELETE FROM laps WHERE trackno = ?1 AND name = ?2");
            if (!drop.Bind(1, row.trackno).Bind(2, slowestName).Run())
                return Failed("a lap was not stored", LapOutcome::Failed);
        }
    }
    Statement put(writer_, "INSERT OR REPLACE INTO laps (trackno, name, laptime, country, team, handling, "
                           "acceleration, topspeed, submitted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    put.Bind(1, row.trackno).Bind(2, row.name).Bind(3, row.laptime).Bind(4, row.country).Bind(5, row.team);
    put.Bind(6, row.handling).Bind(7, row.acceleration).Bind(8, row.topspeed).Bind(9, now);
    if (!put.Run())
        return Failed("a lap was not stored", LapOutcome::Failed);
    return LapOutcome::Stored;
}

std::vector<LapRow> Store::Laps(int trackno) {
    std::vector<LapRow> rows;
    Lease reader(*this);
    Statement list(reader.db(), "SELECT name, laptime, country, team, handling, acceleration, topspeed FROM laps "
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
