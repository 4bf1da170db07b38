#pragma once
// A save on a failing disk (a pulled USB stick, a lost network share, a bad sector): a file layer
// that forwards every call to SQLite's own and, while told to, fails each read of a database
// file with an I/O error. A database opened while it lives goes through it.
#include <sqlite3.h>

namespace kvtest {

class FailingReads {
public:
    // Becomes the default file layer; the one before it is the default again when this goes.
    FailingReads();
    ~FailingReads();
    FailingReads(const FailingReads &) = delete;
    FailingReads &operator=(const FailingReads &) = delete;

    void Fail(bool failing) { failing_ = failing; }
    // The reads refused so far.
    int Refused() const { return refused_; }

    // The file SQLite sees: the real layer's own file object follows it in the same block.
    struct File {
        sqlite3_file base;
        FailingReads *owner;
        bool database;
        sqlite3_file *Real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
    };

private:
    static int Open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags);
    static int Read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset);

    sqlite3_vfs vfs_{};
    sqlite3_vfs *real_ = nullptr;
    bool failing_ = false;
    int refused_ = 0;
};

} // namespace kvtest
