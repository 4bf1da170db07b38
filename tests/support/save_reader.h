#pragma once
// A career save read by another program, for tests of what the game does when it cannot write.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kvtest {

// What another program holds the save with.
enum class SaveLock {
    kRead,    // a read transaction: the file is locked against commits
    kWrite,   // an exclusive write transaction: the file is locked against reads too
    kReserve, // a write transaction begun that has written nothing yet: reads go on, writes wait
    kWriting, // kWrite that has changed the file: its rollback journal lies beside it until Release
};

// Another program (a second copy of the game, a backup tool) reading or writing the save: a
// connection of its own holding a transaction, so the file stays locked until Release.
class SaveReader {
public:
    explicit SaveReader(const std::string &path, SaveLock lock = SaveLock::kRead) {
        if (lock == SaveLock::kRead) {
            sqlite3_open_v2(path.c_str(), &conn_, SQLITE_OPEN_READONLY, nullptr);
            held_ = sqlite3_exec(conn_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) ==
                    SQLITE_OK;
        } else {
            sqlite3_open_v2(path.c_str(), &conn_, SQLITE_OPEN_READWRITE, nullptr);
            const char *begin = lock == SaveLock::kReserve ? "BEGIN IMMEDIATE;" : "BEGIN EXCLUSIVE;";
            held_ = sqlite3_exec(conn_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
            if (held_ && lock == SaveLock::kWriting) {
                held_ = sqlite3_exec(conn_, "DROP TABLE IF EXISTS another_program; CREATE TABLE another_program (x);",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
            }
        }
    }
    ~SaveReader() {
        Release();
        sqlite3_close(conn_);
    }
    SaveReader(const SaveReader &) = delete;
    SaveReader &operator=(const SaveReader &) = delete;
    bool Held() const { return held_; }
    void Release() {
        if (held_)
            sqlite3_exec(conn_, "COMMIT;", nullptr, nullptr, nullptr);
        held_ = false;
    }
    // The first column of the query's first row as the file holds it; -1 when there is none.
    int Int(const std::string &sql) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(conn_, sql.c_str(), -1, &s, nullptr);
        const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return value;
    }

private:
    sqlite3 *conn_ = nullptr;
    bool held_ = false;
};

// The game's connection gives up at once where it would wait for another program's lock, and
// counts the waits it gave up: each is one that a player sits through for the connection's busy
// timeout, so a test sees how long a path would freeze without waiting itself. `atEachWait` runs
// as each wait begins (another program letting go just then, say). Gone with the object, the
// connection waits as before.
class GivenUpWaits {
public:
    GivenUpWaits(sqlite3 *conn, int timeoutMs, std::function<void()> atEachWait = {})
        : conn_(conn), timeoutMs_(timeoutMs), atEachWait_(std::move(atEachWait)) {
        sqlite3_busy_handler(
            conn_,
            [](void *self, int tries) {
                auto *waits = static_cast<GivenUpWaits *>(self);
                if (tries == 0) {
                    ++waits->count_;
                    if (waits->atEachWait_)
                        waits->atEachWait_();
                }
                return 0;
            },
            this);
    }
    ~GivenUpWaits() { sqlite3_busy_timeout(conn_, timeoutMs_); }
    GivenUpWaits(const GivenUpWaits &) = delete;
    GivenUpWaits &operator=(const GivenUpWaits &) = delete;
    int Count() const { return count_; }

private:
    sqlite3 *conn_;
    int timeoutMs_;
    std::function<void()> atEachWait_;
    int count_ = 0;
};

// Another program takes the file at `path` with `lock` just as a connection opened while this
// lives (the game's) begins the first statement whose text holds `statement`: after the game's
// steps before it, before that statement asks for the file. Each such connection gives up its
// waits at once and counts them, as under GivenUpWaits (`timeoutMs` is put back as it closes or
// as this goes), so a test sees every wait a path would make the player sit through, the open's
// own check included, without sitting through one itself.
class TakenAtStatement {
public:
    TakenAtStatement(std::string path, SaveLock lock, std::string statement, int timeoutMs)
        : path_(std::move(path)), lock_(lock), statement_(std::move(statement)), timeoutMs_(timeoutMs) {
        Current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~TakenAtStatement() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        for (sqlite3 *conn : traced_) {
            sqlite3_trace_v2(conn, 0, nullptr, nullptr);
        }
        waits_.clear();
        Current() = nullptr;
    }
    TakenAtStatement(const TakenAtStatement &) = delete;
    TakenAtStatement &operator=(const TakenAtStatement &) = delete;

    // The statement came and the other program holds the file.
    bool Held() const { return other_ && other_->Held(); }
    void Release() {
        if (other_)
            other_->Release();
    }
    // The waits given up on every connection so far.
    int Waits() const {
        int count = closedWaits_;
        for (const auto &[conn, waits] : waits_)
            count += waits->Count();
        return count;
    }

private:
    static TakenAtStatement *&Current() {
        static TakenAtStatement *current = nullptr;
        return current;
    }
    static int Opened(sqlite3 *conn, const char **, const sqlite3_api_routines *) {
        TakenAtStatement *self = Current();
        // The other program's own connection is not the game's.
        if (self != nullptr && !self->taking_) {
            self->traced_.insert(conn);
            sqlite3_trace_v2(conn, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &Traced, self);
        }
        return SQLITE_OK;
    }
    static int Traced(unsigned type, void *context, void *subject, void *) {
        auto *self = static_cast<TakenAtStatement *>(context);
        if (type == SQLITE_TRACE_CLOSE) {
            auto *conn = static_cast<sqlite3 *>(subject);
            if (const auto found = self->waits_.find(conn); found != self->waits_.end()) {
                self->closedWaits_ += found->second->Count();
                self->waits_.erase(found);
            }
            self->traced_.erase(conn);
            return 0;
        }
        auto *statement = static_cast<sqlite3_stmt *>(subject);
        sqlite3 *conn = sqlite3_db_handle(statement);
        // Given up from the first statement on, not as the connection opens: the game sets its own
        // wait after that.
        if (!self->waits_.contains(conn)) {
            self->waits_.emplace(conn, std::make_unique<GivenUpWaits>(conn, self->timeoutMs_));
        }
        const char *sql = sqlite3_sql(statement);
        if (!self->other_ && sql != nullptr && std::string_view(sql).find(self->statement_) != std::string_view::npos) {
            self->taking_ = true;
            self->other_.emplace(self->path_, self->lock_);
            self->taking_ = false;
        }
        return 0;
    }

    std::string path_;
    SaveLock lock_;
    std::string statement_;
    int timeoutMs_;
    bool taking_ = false;
    std::set<sqlite3 *> traced_;
    std::map<sqlite3 *, std::unique_ptr<GivenUpWaits>> waits_;
    int closedWaits_ = 0;
    std::optional<SaveReader> other_;
};

} // namespace kvtest
