/*
 * Puts a layer between SQLite and its default VFS that can make chosen reads, writes and syncs
 * fail. While an object lives it is the default VFS, so databases opened without naming another go
 * through it. Open marks each file as main database, main journal or neither, and the read, write
 * and sync calls ask Refuse, on the file's owner, before they reach the real file. The rest is
 * forwarded unchanged. Connections opened through the layer must be closed before the object goes,
 * since their files point back to it.
 */
#include "support/failing_reads.h"

namespace kvtest {

namespace {

// SQLite knows only the sqlite3_file at the start of the File, so the cast gets back the whole.
FailingReads::File *Of(sqlite3_file *file) {
    return reinterpret_cast<FailingReads::File *>(file);
}

// Every call but those that may fail goes straight through to the real layer's file.
template <auto Method, typename... Args> int Forward(sqlite3_file *file, Args... args) {
    // The real methods must receive the real file, not the wrapper, since they read their own
    // state from it.
    sqlite3_file *real = Of(file)->Real();
    return (real->pMethods->*Method)(real, args...);
}

} // namespace

// Starts the count afresh, but refused_ keeps its total from earlier calls.
void FailingReads::FailFrom(Op op, int nth, int code) {
    armed_ = true;
    op_ = op;
    nth_ = nth;
    code_ = code;
    seen_ = 0;
}

int FailingReads::Refuse(Op op, int ownIoError) {
    // The order of the tests matters: only calls of the armed kind are counted. With nth 3, the
    // first two pass (1 < 3, 2 < 3), and the third and all later ones fail until FailFrom is
    // called again.
    if (!armed_ || op != op_ || ++seen_ < nth_) {
        return SQLITE_OK;
    }
    ++refused_;
    // Plain SQLITE_IOERR becomes the extended code that fits the operation, such as
    // SQLITE_IOERR_READ; another code, such as SQLITE_FULL, is returned as given.
    return code_ == SQLITE_IOERR ? ownIoError : code_;
}

int FailingReads::Read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset) {
    File *self = Of(file);
    // Reads of journals and temporary files are neither counted nor refused.
    if (self->database) {
        if (const int refused = self->owner->Refuse(Op::kRead, SQLITE_IOERR_READ); refused != SQLITE_OK) {
            return refused;
        }
    }
    return self->Real()->pMethods->xRead(self->Real(), buffer, amount, offset);
}

int FailingReads::Write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset) {
    File *self = Of(file);
    if (self->database || self->journal) {
        const Op op = self->database ? Op::kWrite : Op::kJournalWrite;
        // A refused write never reaches the real file, so nothing of it is stored, not even a
        // part.
        if (const int refused = self->owner->Refuse(op, SQLITE_IOERR_WRITE); refused != SQLITE_OK) {
            return refused;
        }
    }
    return self->Real()->pMethods->xWrite(self->Real(), buffer, amount, offset);
}

int FailingReads::Sync(sqlite3_file *file, int flags) {
    File *self = Of(file);
    // Database and journal syncs share one count, so the nth sync may fall on either file.
    if (self->database || self->journal) {
        if (const int refused = self->owner->Refuse(Op::kSync, SQLITE_IOERR_FSYNC); refused != SQLITE_OK) {
            return refused;
        }
    }
    return self->Real()->pMethods->xSync(self->Real(), flags);
}

int FailingReads::Open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags) {
    // Version 1 of the methods leaves out the shared memory and memory-mapped reads a rollback
    // journal does not use.
    using M = sqlite3_io_methods;
    // One table serves all files; what differs between them, the owner and the two marks, is kept
    // in each File.
    static const sqlite3_io_methods kMethods = {1,
                                                &Forward<&M::xClose>,
                                                &FailingReads::Read,
                                                &FailingReads::Write,
                                                &Forward<&M::xTruncate, sqlite3_int64>,
                                                &FailingReads::Sync,
                                                &Forward<&M::xFileSize, sqlite3_int64 *>,
                                                &Forward<&M::xLock, int>,
                                                &Forward<&M::xUnlock, int>,
                                                &Forward<&M::xCheckReservedLock, int *>,
                                                &Forward<&M::xFileControl, int, void *>,
                                                &Forward<&M::xSectorSize>,
                                                &Forward<&M::xDeviceCharacteristics>,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr};
    auto *owner = static_cast<FailingReads *>(vfs->pAppData);
    File *self = Of(file);
    self->owner = owner;
    self->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    self->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    // The real layer opens its own file in the space behind the wrapper, with the name and flags
    // unchanged.
    const int rc = owner->real_->xOpen(owner->real_, name, self->Real(), flags, outFlags);
    // SQLite closes a file only when its methods are set.
    self->base.pMethods = self->Real()->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

// The real layer must be looked up before this one is registered as default, or the lookup would
// find this one.
FailingReads::FailingReads() : real_(sqlite3_vfs_find(nullptr)) {
    // The layer's own calls (the clock, randomness, sleeping) are the real layer's; those that
    // name files go to it with its own description.
    vfs_ = *real_;
    // SQLite allocates this many bytes per file: the wrapper first, then room for the real layer's
    // file.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "kvtest-failing-reads";
    vfs_.pNext = nullptr;
    // Gives the static callbacks their way back to this object, so it must stay at the same
    // address while registered.
    vfs_.pAppData = this;
    vfs_.xOpen = &FailingReads::Open;
    vfs_.xDelete = [](sqlite3_vfs *vfs, const char *name, int syncDir) {
        sqlite3_vfs *real = static_cast<FailingReads *>(vfs->pAppData)->real_;
        return real->xDelete(real, name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs *vfs, const char *name, int flags, int *out) {
        sqlite3_vfs *real = static_cast<FailingReads *>(vfs->pAppData)->real_;
        return real->xAccess(real, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs *vfs, const char *name, int size, char *out) {
        sqlite3_vfs *real = static_cast<FailingReads *>(vfs->pAppData)->real_;
        return real->xFullPathname(real, name, size, out);
    };
    sqlite3_vfs_register(&vfs_, 1);
}

FailingReads::~FailingReads() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real layer again with 1 makes it the default once more.
    sqlite3_vfs_register(real_, 1);
}

} // namespace kvtest
