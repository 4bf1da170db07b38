#pragma once
// The one SQLite connection of the game. It holds at most one open file; every career reader
// and writer goes through it. A failed prepare, step or exec changes nothing and is logged with
// SQLite's message and the statement text; its code is returned, and also kept as LastError()
// for callers whose helper answers with a value (a damaged save must leave a trace).
#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDatabase;

// A prepared statement, finalized when it goes out of scope. An empty one (a text that did
// not compile, or no file open) steps straight to "no row".
class TStatement {
public:
    TStatement() = default;
    // A compiled statement of the connection; its failures are reported through it.
    TStatement(sqlite3_stmt *handle, TDatabase *owner)
        : handle_(handle), owner_(owner), status_(handle ? SQLITE_OK : SQLITE_MISUSE) {}
    // An empty statement that remembers why it is empty.
    static TStatement Failed(int code);

    bool Valid() const { return handle_ != nullptr; }
    // SQLITE_OK for a compiled statement; else the code of the failed prepare (SQLITE_MISUSE
    // when no file was open).
    int Status() const { return status_; }
    // SQLITE_ROW (100) while a row is ready, SQLITE_DONE at the end, else the failure (logged);
    // SQLITE_MISUSE for an empty statement, whose prepare has already been reported.
    int Step();
    // The text of the first result column named exactly `column`; "" for NULL or no such column.
    std::string ColumnText(std::string_view column) const;
    // Parameters count from 1. Returns the SQLite code; a failure is logged like a failed step.
    int BindText(int index, std::string_view text);
    int BindInt(int index, long long value);
    int BindDouble(int index, double value);
    sqlite3_stmt *Handle() const { return handle_.get(); }

private:
    friend class TDatabase;
    int Bound(int rc);
    struct Finalizer {
        void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
    TDatabase *owner_ = nullptr;
    int status_ = SQLITE_MISUSE;
};

// Whether opening may make a new, empty file. The game's own files (saves, the template, the
// quick-race database) are opened with kExisting: an empty file made by mistake would pass for
// a database and hide that the real one is missing.
enum class DbOpen { kCreate, kExisting };

class TDatabase {
public:
    // Closes the file that was open before, so no handle is left behind. A file that fails
    // SQLite's quick integrity check, or that SQLite finds malformed or no database, is logged by
    // name as damaged, left unchanged and not kept open (SQLITE_CORRUPT). With kExisting a missing
    // path (or one that is no regular file) is refused with SQLITE_CANTOPEN and logged, and nothing
    // is created. A file whose check another program's write lock kept out is logged as in use and
    // refused with that lock's code (SQLITE_BUSY); one whose check the file could not be read for
    // (an I/O error, at its first page or any later one) is logged as not read and refused with
    // that code: neither is called damaged.
    // The connection waits up to kSaveBusyTimeoutMs for another program's lock before a read or
    // write fails.
    int Open(std::string_view path, DbOpen mode = DbOpen::kCreate);
    // The open file can be read but not written (a read-only file or folder).
    bool ReadOnly() const;
    void Close();
    bool IsOpen() const { return conn_ != nullptr; }
    const std::string &Path() const { return path_; }
    // Counts every open, so that caches of rows can tell that another file took over.
    unsigned long long OpenSerial() const { return openSerial_; }

    // Runs one or more statements. "BEGIN;", "COMMIT;" and "ROLLBACK;" go through Begin, Commit
    // and Rollback, so a helper's own transaction nests inside a caller's instead of ending it
    // early.
    int Execute(std::string_view sql);
    TStatement Prepare(std::string_view sql);
    // Executes a prepared write (INSERT, UPDATE ...) to its end: SQLITE_DONE, else the failure
    // (an empty statement answers the code its prepare failed with).
    int Run(TStatement &statement);

    // Opens a transaction, or one more level of the open one. Every Begin, refused or not, is
    // one level, and only its own Commit or Rollback ends it. When SQLite has rolled the open
    // transaction back by itself (a full disk, an I/O error, a trigger's RAISE(ROLLBACK)), or a
    // BEGIN fails, the level is refused (the answer is that failure) and no new transaction is
    // begun: every write sent until the outermost level ends (Execute, or a statement that is
    // not read-only) is refused and logged, answers the code of the failure, and none is stored
    // on its own. With lockNow the outermost level takes the file's write lock at once (BEGIN
    // IMMEDIATE): while another program writes the file, the refusal comes before anything is
    // read, not after every read has waited for the lock in vain.
    int Begin(bool lockNow = false);
    // Ends one level of Begin. The outermost Commit writes the transaction, unless a write
    // inside it was marked failed, an inner level rolled back or SQLite gave it up: then it
    // rolls everything back and answers that failure. A COMMIT that fails (SQLITE_BUSY while
    // another program reads the file) rolls back too, so no transaction is left open behind a
    // depth of 0. An inner Commit answers the failure seen so far.
    int Commit();
    // Ends one level of Begin and abandons the whole open transaction, so the file keeps what
    // it held before the outermost Begin, and refreshes the title bar's cash once when rows it
    // changed were undone (its cash may have been shown from inside it); a refresh that itself
    // rolls back refreshes nothing more. Rolled back from an inner level, the transaction stays
    // counted until its outermost level ends: the owner's writes in between are refused
    // (SQLITE_ABORT) and its Commit answers that failure. Execute("ROLLBACK;") comes here.
    int Rollback();
    int TransactionDepth() const { return depth_; }
    // A write of the open transaction failed (it has been logged): the outermost Commit rolls
    // the whole transaction back, so the writes that went through before it are undone too.
    void MarkFailed(int code);

    // Counts the transactions given up (rolled back, refused at COMMIT, or ended by SQLite itself)
    // after a write of the team or driver rows was sent in them. The game keeps those rows in
    // lists, and a caller changes the rows in memory before it writes them: changed inside such a
    // transaction, they may now differ from the file, and a list read before the count last moved
    // must be read again before its rows are written back whole. A transaction that wrote other
    // rows only (the options, the calendar) changes nothing of the lists when it is undone.
    unsigned long long RowWritesUndone() const { return rowWritesUndone_; }

    // Runs `tell` (a message box, or what rises on the screen of a change) once the game holds no
    // lock on the file: at once when no transaction is open, else just after the outermost level
    // is committed. A box waits for the player as long as he likes, and shown inside a transaction
    // it would keep every other program out of the save meanwhile. A transaction that is rolled
    // back drops what it was to tell: that told of something undone, and the failure is told
    // instead.
    void AfterTransaction(std::function<void()> tell);
    // As AfterTransaction, but told however the outermost level ends, stored or rolled back: for
    // what no transaction undoes (a track file that cannot be loaded), which its caller may well
    // answer by giving the transaction up.
    void AfterLockLetGo(std::function<void()> tell);

    // The first failure marked in the open transaction (a write, or a read the file refused);
    // SQLITE_OK when none, or when no transaction is open.
    int Failure() const { return depth_ > 0 ? failed_ : SQLITE_OK; }
    // Counts every read or write the file refused (another program's lock, an I/O error,
    // damage): a caller that must not act on a default read in its place compares the count
    // before and after (TReadGroup).
    unsigned long long Refusals() const { return refusals_; }
    // The code of the latest of them.
    int LastRefusal() const { return lastRefusal_; }
    // The file itself refused the statement (busy, locked, I/O, a full disk, read-only, damage,
    // out of memory, ...), as opposed to a statement that is wrong for it (no such column or
    // table, as an older save may lack them; a constraint) or no file open.
    static bool IsRefusal(int code);
    // Of those, another program's lock on the file (busy or locked).
    static bool IsLockRefusal(int code);

    // The code of the latest failed prepare, step or exec (SQLITE_OK when none failed since the
    // file was opened or the error was cleared).
    int LastError() const { return lastError_; }
    void ClearLastError() { lastError_ = SQLITE_OK; }
    // Logs a failure with SQLite's message and the statement. The message comes from the
    // connection the failed call used (a statement may outlive the file it was made on).
    void ReportFailure(const char *what, int code, std::string_view sql, sqlite3 *source = nullptr);

    sqlite3 *Handle() const { return conn_.get(); }

    // How long a write waits for another program's lock on the file before it fails.
    static constexpr int kSaveBusyTimeoutMs = 3000;

private:
    friend class TStatement;
    // True when levels are open but SQLite's transaction is not (SQLite ended it by itself, its
    // BEGIN failed, or an inner level rolled it back); marks it failed (SQLITE_ABORT when no
    // failure was seen).
    bool TransactionLost();
    // Another program's lock has refused the open transaction a statement.
    bool LockRefused() const { return depth_ > 0 && IsLockRefusal(failed_); }
    // Logs a statement refused in a lost or lock-refused transaction and answers its failure.
    int Refuse(std::string_view sql);
    // SQLITE_OK unless the statement would write into a lost transaction, or another program's
    // lock has refused the transaction a statement (then refused at once, read or write).
    int RefuseWrite(sqlite3_stmt *statement);
    // A prepare or step on this connection that the file refused: counted, and the open
    // transaction is marked failed, so nothing computed from a default read in its place is
    // stored with it.
    void NoteRefusal(int code);
    void CountRefusal(int code) {
        ++refusals_;
        lastRefusal_ = code;
    }
    // "" when the open file passes SQLite's quick check, else its complaints; `code` is SQLITE_OK
    // when the check read every page to its answer, else why it could not: its own failure, or
    // the code of a page it could not get.
    std::string QuickCheck(int &code);
    // A statement was sent in the open transaction (refused or not): it counts when it writes the
    // team or driver rows.
    void NoteWrite(std::string_view sql);
    // The outermost level has ended: what it was to tell is told, or dropped with it unless it
    // is told either way.
    void EndTells(bool kept);
    struct Closer {
        void operator()(sqlite3 *c) const { sqlite3_close_v2(c); }
    };
    std::unique_ptr<sqlite3, Closer> conn_;
    std::string path_;
    unsigned long long openSerial_ = 0;
    int depth_ = 0;
    // SQLite took the outermost BEGIN: only then can a rollback have anything to undo.
    bool begun_ = false;
    // The connection's count of changed rows when the outermost level began: a rollback of a
    // transaction that changed none undid nothing.
    long long changesAtBegin_ = 0;
    int lastError_ = SQLITE_OK;
    unsigned long long refusals_ = 0;
    int lastRefusal_ = SQLITE_OK;
    // The first write failure marked in the open transaction, SQLITE_OK when none.
    int failed_ = SQLITE_OK;
    // A write of the team or driver rows was sent in the open transaction.
    bool rowWriteSent_ = false;
    unsigned long long rowWritesUndone_ = 0;
    // The title bar's refresh after a rollback runs, and reads inside a group of its own.
    bool refreshingTitle_ = false;
    struct Tell {
        std::function<void()> tell;
        bool evenIfUndone = false;
    };
    std::vector<Tell> tells_;
};

// Writes that stand or fall together: the group begins a transaction (nested in the caller's,
// when one is open), each write's result goes through Check, and Finish commits only when
// every write went through; else the outermost transaction rolls back, as it does when the
// commit itself is refused, so a half-done group never reaches the file. With no file open (a
// quick race keeps no career) the writes go nowhere and the group answers SQLITE_OK, as writes
// always have.
class TWriteGroup {
public:
    // lockNow: as TDatabase::Begin's; a group refused the lock is not Ok from the start.
    explicit TWriteGroup(TDatabase &database, bool lockNow = false);
    // A group left without Finish (an early return) finishes here.
    ~TWriteGroup();
    TWriteGroup(const TWriteGroup &) = delete;
    TWriteGroup &operator=(const TWriteGroup &) = delete;

    // Takes one write's code (SQLITE_OK or SQLITE_DONE is success); true while all went through.
    bool Check(int code);
    // No write failed, and the transaction it belongs to was not refused a read.
    bool Ok() const { return code_ == SQLITE_OK && (!open_ || database_.Failure() == SQLITE_OK); }
    // SQLITE_OK when the writes were kept; else the first failure's code.
    int Finish();

private:
    TDatabase &database_;
    bool open_ = false;
    bool finished_ = false;
    int code_ = SQLITE_OK;
};

// Reads that make one picture of the save, for a caller that keeps what it holds when the file
// refuses them (another program holds the save's write lock): one transaction level, so that the
// first refused read waits for the lock once and every read after it is refused at once. Nested
// in a caller's transaction, a refusal fails that transaction too. With no file open nothing is
// read and nothing is refused.
class TReadGroup {
public:
    // readNow: the outermost group takes the file's read lock at once, with a read of its own,
    // so that a screen learns whether the save will be read before it shows anything; once
    // taken, no other program can take the file from under the group's later reads.
    explicit TReadGroup(TDatabase &database, bool readNow = false);
    // Ends the level: kept when nothing was refused (writes made inside it are committed with
    // it), else rolled back. A COMMIT the file refuses counts as a refused read.
    ~TReadGroup();
    TReadGroup(const TReadGroup &) = delete;
    TReadGroup &operator=(const TReadGroup &) = delete;

    // A read since the group began was refused: what it answered is a default, not the save's.
    bool Refused() const { return database_.Refusals() != refusalsBefore_; }
    // The refused read's code, SQLITE_OK when none was refused.
    int Refusal() const { return Refused() ? database_.LastRefusal() : SQLITE_OK; }

private:
    TDatabase &database_;
    bool open_ = false;
    unsigned long long refusalsBefore_ = 0;
};

// The connection, made with the program and kept for the whole run.
extern TDatabase db;

// A row held in a list that may differ from the file (see TTeam::Stale) is not written back: it
// is logged, the open transaction fails with it, and the refusal's code is answered.
int RefuseStaleRow(std::string_view table, std::string_view name);

// The leading whole number of a column's text: blanks skipped, optional sign, digits; 0 when
// there is none. Values beyond the int range are clamped to it.
int DbTextToInt(std::string_view text);
// The text's decimal number, 0 when there is none.
float DbTextToFloat(std::string_view text);

// The most rows a career list (drivers, teams, nations, shop items) reads from one table: far
// above any real season, low enough that a file claiming more cannot exhaust memory.
inline constexpr size_t kMaxCareerRows = 10000;

// Steps a list's SELECT to its next row while fewer than kMaxCareerRows have been read; past
// the bound it logs "<who>: more than 10000 <what>, the rest are skipped" and answers false.
bool NextCareerRow(TStatement &statement, size_t &rows, std::string_view who, std::string_view what);
