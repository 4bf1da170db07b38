#pragma once
// A career save read by another program, for tests of what the game does when it cannot write.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <utility>

namespace kvtest {

// What another program holds the save with.
enum class SaveLock {
    kRead,    // a read transaction: the file is locked against commits
    kWrite,   // an exclusive write transaction: the file is locked against reads too
    kReserve, // a write transaction begun that has written nothing yet: reads go on, writes wait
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
            const char *begin = lock == SaveLock::kWrite ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;";
            held_ = sqlite3_exec(conn_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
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

} // namespace kvtest
