#pragma once
// A save on a failing disk (a pulled USB stick, a lost network share, a bad sector, a disk that
// fills up): a file layer that forwards every call to SQLite's own and, while told to, fails one
// kind of operation on a database file and its rollback journal, from the Nth of that kind on,
// with a chosen code. A database opened while it lives goes through it; a connection opened with
// RealLayer() does not, as another program's would not.
#include <sqlite3.h>

namespace kvtest {

class FailingReads {
public:
    // The operations that can be made to fail.
    enum class Op {
        kRead,         // reads of the database file
        kWrite,        // writes of the database file itself
        kJournalWrite, // writes of its rollback journal
        kSync,         // syncs of either
    };

    // Becomes the default file layer; the one before it is the default again when this goes.
    FailingReads();
    ~FailingReads();
    FailingReads(const FailingReads &) = delete;
    FailingReads &operator=(const FailingReads &) = delete;

    // Every read of the database file fails with an I/O error, or none does.
    void Fail(bool failing) {
        if (failing) {
            FailFrom(Op::kRead, 1, SQLITE_IOERR);
        } else {
            Heal();
        }
    }
    // From the nth operation of the kind counted from now (1: the next one) on, every one fails
    // with `code` until Heal. SQLITE_IOERR stands for the operation's own I/O error
    // (SQLITE_IOERR_READ, _WRITE or _FSYNC).
    void FailFrom(Op op, int nth, int code);
    void Heal() { armed_ = false; }
    // The operations refused so far.
    int Refused() const { return refused_; }
    // Operations of the armed kind seen since FailFrom; fewer than nth means none failed.
    int Seen() const { return seen_; }
    // The name of SQLite's own layer, for a connection of another program's.
    const char *RealLayer() const { return real_->zName; }

    // The file SQLite sees: the real layer's own file object follows it in the same block.
    struct File {
        sqlite3_file base;
        FailingReads *owner;
        bool database;
        bool journal;
        sqlite3_file *Real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
    };

private:
    static int Open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags);
    static int Read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset);
    static int Write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset);
    static int Sync(sqlite3_file *file, int flags);
    // 0 to go on with the real call, else the code it fails with.
    int Refuse(Op op, int ownIoError);

    sqlite3_vfs vfs_{};
    sqlite3_vfs *real_ = nullptr;
    bool armed_ = false;
    Op op_ = Op::kRead;
    int nth_ = 1;
    int code_ = SQLITE_IOERR;
    int seen_ = 0;
    int refused_ = 0;
};

} // namespace kvtest
