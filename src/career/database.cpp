#include "career/database.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "career/career_hooks.h"
#include "config/key_value_file.h"
#include "platform/files.h"
#include "platform/log.h"

TDatabase db;

TStatement TStatement::Failed(int code) {
    TStatement statement;
    statement.status_ = code;
    return statement;
}

int TStatement::Step() {
    if (!handle_) {
        return SQLITE_MISUSE;
    }
    if (owner_ != nullptr) {
        if (sqlite3_db_handle(handle_.get()) == owner_->conn_.get() && sqlite3_stmt_readonly(handle_.get()) == 0) {
            const char *sql = sqlite3_sql(handle_.get());
            owner_->NoteWrite(sql != nullptr ? sql : "");
        }
        if (const int refused = owner_->RefuseWrite(handle_.get()); refused != SQLITE_OK) {
            return refused;
        }
    }
    const int rc = sqlite3_step(handle_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && owner_ != nullptr) {
        if (sqlite3_db_handle(handle_.get()) == owner_->conn_.get()) {
            owner_->NoteRefusal(rc);
        }
        const char *sql = sqlite3_sql(handle_.get());
        owner_->ReportFailure("step", rc, sql != nullptr ? sql : "", sqlite3_db_handle(handle_.get()));
    }
    return rc;
}

std::string TStatement::ColumnText(std::string_view column) const {
    if (!handle_) {
        return {};
    }
    const int count = sqlite3_column_count(handle_.get());
    for (int i = 0; i < count; ++i) {
        const char *name = sqlite3_column_name(handle_.get(), i);
        if (name != nullptr && column == name) {
            const unsigned char *text = sqlite3_column_text(handle_.get(), i);
            if (text == nullptr) {
                return {};
            }
            return std::string(reinterpret_cast<const char *>(text),
                               static_cast<size_t>(sqlite3_column_bytes(handle_.get(), i)));
        }
    }
    return {};
}

int TStatement::Bound(int rc) {
    if (rc != SQLITE_OK && owner_ != nullptr) {
        const char *sql = sqlite3_sql(handle_.get());
        owner_->ReportFailure("bind", rc, sql != nullptr ? sql : "", sqlite3_db_handle(handle_.get()));
    }
    return rc;
}

int TStatement::BindText(int index, std::string_view text) {
    if (!handle_) {
        return SQLITE_MISUSE;
    }
    return Bound(sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

int TStatement::BindInt(int index, long long value) {
    if (!handle_) {
        return SQLITE_MISUSE;
    }
    return Bound(sqlite3_bind_int64(handle_.get(), index, value));
}

int TStatement::BindDouble(int index, double value) {
    if (!handle_) {
        return SQLITE_MISUSE;
    }
    return Bound(sqlite3_bind_double(handle_.get(), index, value));
}

int TDatabase::Open(std::string_view path, DbOpen mode) {
    Close();
    sqlite3 *raw = nullptr;
    // Callers write folders with either separator.
    const std::string file = io::ResolvePath(path);
    // SQLite would wait for ever on a named pipe and fail late on a folder or a device; a save is
    // a plain file or nothing yet.
    struct stat st {};
    if (stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        sys::LogLine("Database open failed: " + file + " is not a regular file");
        lastError_ = SQLITE_CANTOPEN;
        return SQLITE_CANTOPEN;
    }
    if (mode == DbOpen::kExisting && io::FileType(file) != io::FILETYPE_FILE) {
        sys::LogLine("Database open failed: no database file " + file);
        lastError_ = SQLITE_CANTOPEN;
        return SQLITE_CANTOPEN;
    }
    const int flags = SQLITE_OPEN_READWRITE | (mode == DbOpen::kCreate ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // sqlite3_open_v2 hands back a handle even when it fails; it still has to be closed.
    conn_.reset(raw);
    if (rc != SQLITE_OK) {
        // The system's reason (permission denied, ...) says more than SQLite's code alone.
        const int system = raw ? sqlite3_system_errno(raw) : 0;
        sys::LogLine("Database open failed: " + file + " cannot be read: " +
                     (system != 0 ? std::string(std::strerror(system)) : std::string(sqlite3_errstr(rc))));
        conn_.reset();
        lastError_ = rc;
        return rc;
    }
    // Another program reading the save (a second copy of the game, a backup) holds it only for a
    // moment; a write waits for it, as the server's connections do, instead of failing at once.
    sqlite3_busy_timeout(raw, kSaveBusyTimeoutMs);
    path_ = file;
    ++openSerial_;
    lastError_ = SQLITE_OK;
    // A damaged file can make SQLite hand out rows without end, and any write could spread the
    // damage; it is refused before anyone reads it, so the player's copy stays as it was.
    int checked = SQLITE_OK;
    const std::string damage = QuickCheck(checked);
    if (damage.empty()) {
        return rc;
    }
    // Only a check that looked at every page and complained, or a file SQLite found malformed or
    // no database at all, is damaged. Another program holding the file's write lock past the wait,
    // or a disk that failed the reads, kept the check from looking, which says nothing of damage:
    // the player may delete a file called damaged, and this one is whole.
    const int checkedCode = checked & 0xff;
    const bool damaged = checked == SQLITE_OK || checkedCode == SQLITE_CORRUPT || checkedCode == SQLITE_NOTADB;
    const bool inUse = IsLockRefusal(checked);
    sys::LogLine("Database open failed: the save " + file +
                 (damaged ? " is damaged and was not loaded ("
                          : (inUse ? " is in use by another program (" : " could not be read (")) +
                 damage + "); the file is left as it is");
    conn_.reset();
    path_.clear();
    lastError_ = damaged ? SQLITE_CORRUPT : checked;
    return lastError_;
}

namespace {

// The code of a page the check could not get, from one line of its complaints; SQLITE_OK when the
// line tells of no such page, or of one SQLite found malformed. A page the disk would not give is
// no damage, and the pages the check never reached are then named unused, which is no damage
// either. The lists of free and overflow pages name no code: a page whose number the check has
// already found within the file is refused only by the disk or the memory.
int PageNotGot(std::string_view line) {
    constexpr std::string_view kTreePage = "unable to get the page. error code=";
    constexpr std::string_view kListPage = "failed to get page ";
    if (const size_t at = line.find(kTreePage); at != std::string_view::npos) {
        const int code = DbTextToInt(line.substr(at + kTreePage.size()));
        return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB ? SQLITE_OK : code;
    }
    return line.find(kListPage) != std::string_view::npos ? SQLITE_IOERR : SQLITE_OK;
}

} // namespace

std::string TDatabase::QuickCheck(int &code) {
    sqlite3_stmt *raw = nullptr;
    int rc = sqlite3_prepare_v2(conn_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, TStatement::Finalizer> statement(raw);
    code = rc;
    if (rc != SQLITE_OK) {
        return sqlite3_errmsg(conn_.get());
    }
    // Every complaint is read (the check stops at a hundred): any of them may tell that a page
    // could not be read at all.
    std::string complaints;
    int notGot = SQLITE_OK;
    bool answered = false;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        answered = true;
        const unsigned char *text = sqlite3_column_text(statement.get(), 0);
        const std::string_view row = text != nullptr ? reinterpret_cast<const char *>(text) : "";
        if (row == "ok") {
            continue;
        }
        complaints += complaints.empty() ? "" : "\n";
        complaints += row;
        for (size_t start = 0; start < row.size() && notGot == SQLITE_OK;) {
            const size_t end = std::min(row.find('\n', start), row.size());
            notGot = PageNotGot(row.substr(start, end - start));
            start = end + 1;
        }
    }
    if (rc != SQLITE_DONE) {
        code = rc;
        return sqlite3_errmsg(conn_.get());
    }
    code = notGot;
    return answered ? complaints : std::string("no answer to the check");
}

bool TDatabase::ReadOnly() const {
    return conn_ && sqlite3_db_readonly(conn_.get(), "main") == 1;
}

void TDatabase::Close() {
    conn_.reset();
    path_.clear();
    depth_ = 0;
    begun_ = false;
    failed_ = SQLITE_OK;
    rowWriteSent_ = false;
    tells_.clear();
}

bool TDatabase::TransactionLost() {
    if (!conn_ || depth_ == 0 || sqlite3_get_autocommit(conn_.get()) == 0) {
        return false;
    }
    if (failed_ == SQLITE_OK) {
        failed_ = SQLITE_ABORT;
    }
    return true;
}

int TDatabase::Refuse(std::string_view sql) {
    lastError_ = failed_;
    // Refused for another program's lock, a read answers a default too, not the save's.
    const bool locked = IsLockRefusal(failed_);
    if (locked) {
        CountRefusal(failed_);
    }
    std::string line = locked ? "Database read or write refused: the save refused this transaction ("
                              : "Database write refused: the open transaction was given up (";
    line += sqlite3_errstr(failed_);
    line += locked ? "); nothing more is asked of it" : "); nothing more is written";
    line += " until its outermost level ends -- in: ";
    line += sql;
    sys::LogLine(line);
    return failed_;
}

int TDatabase::RefuseWrite(sqlite3_stmt *statement) {
    if (sqlite3_db_handle(statement) != conn_.get()) {
        return SQLITE_OK;
    }
    // Refused the lock once, the transaction asks the file nothing more: each read would wait for
    // the same lock in vain, and what it answered would be a default, not the save's.
    const bool refused = LockRefused() || (sqlite3_stmt_readonly(statement) == 0 && TransactionLost());
    if (!refused) {
        return SQLITE_OK;
    }
    const char *sql = sqlite3_sql(statement);
    return Refuse(sql != nullptr ? sql : "");
}

bool TDatabase::IsRefusal(int code) {
    // What a statement answers of its own (no such column or table, as an older save lacks them;
    // a constraint; a wrong type or parameter) or of a file never opened: everything else is the
    // file failing it. A full disk or a read-only file belong there too: after a COMMIT that could
    // not be written SQLite answers every read with them until it can put the file back, and a
    // read answered so holds nothing of the save.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
    case SQLITE_ERROR:
    case SQLITE_MISUSE:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return false;
    default:
        return true;
    }
}

bool TDatabase::IsLockRefusal(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

void TDatabase::NoteRefusal(int code) {
    if (!IsRefusal(code)) {
        return;
    }
    CountRefusal(code);
    if (depth_ > 0 && failed_ == SQLITE_OK) {
        failed_ = code;
    }
}

void TDatabase::ReportFailure(const char *what, int code, std::string_view sql, sqlite3 *source) {
    lastError_ = code;
    // A full disk, an I/O error or a trigger's RAISE(ROLLBACK) may end the whole transaction: its
    // code is what every later write of it is refused with.
    if ((source == nullptr || source == conn_.get()) && depth_ > 0 && failed_ == SQLITE_OK && conn_ &&
        sqlite3_get_autocommit(conn_.get()) != 0) {
        failed_ = code;
    }
    std::string line = "Database ";
    line += what;
    line += " failed: ";
    // The connection's message names the column, table or damage; the code alone rarely does.
    if (source == nullptr) {
        source = conn_.get();
    }
    const std::string_view message = source != nullptr ? sqlite3_errmsg(source) : "no file open";
    const std::string_view general = sqlite3_errstr(code);
    line += message;
    if (message != general) {
        line += " (";
        line += general;
        line += ")";
    }
    line += " -- in: ";
    line += sql;
    sys::LogLine(line);
}

namespace {

// The statement text without blanks around it and without a closing ";", upper-cased.
std::string Keyword(std::string_view sql) {
    size_t a = 0;
    size_t b = sql.size();
    while (a < b && static_cast<unsigned char>(sql[a]) <= 32) {
        ++a;
    }
    while (b > a && (static_cast<unsigned char>(sql[b - 1]) <= 32 || sql[b - 1] == ';')) {
        --b;
    }
    std::string word(sql.substr(a, b - a));
    for (char &c : word) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return word;
}

// The table a statement that changes rows names, lower-cased: the word after UPDATE [OR ...],
// INSERT or REPLACE [OR ...] INTO, or DELETE FROM; "" for any other statement.
std::string WrittenTable(std::string_view sql) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= sql.size() && words.size() < 6; ++i) {
        const char c = i < sql.size() ? sql[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (words.empty() ||
        (words[0] != "update" && words[0] != "insert" && words[0] != "replace" && words[0] != "delete")) {
        return {};
    }
    size_t at = 1;
    if (at < words.size() && words[at] == "or") {
        at += 2;
    }
    if (at < words.size() && (words[at] == "into" || words[at] == "from")) {
        ++at;
    }
    return at < words.size() ? words[at] : std::string();
}

} // namespace

void TDatabase::NoteWrite(std::string_view sql) {
    if (depth_ == 0 || rowWriteSent_) {
        return;
    }
    // Each statement of the text, as Execute may be given several.
    for (size_t start = 0; start < sql.size();) {
        const size_t end = std::min(sql.find(';', start), sql.size());
        const std::string table = WrittenTable(sql.substr(start, end - start));
        if (table == "team" || table == "driver") {
            rowWriteSent_ = true;
            return;
        }
        start = end + 1;
    }
}

int TDatabase::Execute(std::string_view sql) {
    const std::string word = Keyword(sql);
    if (word == "BEGIN" || word == "BEGIN TRANSACTION") {
        return Begin();
    }
    if (word == "COMMIT" || word == "END" || word == "COMMIT TRANSACTION" || word == "END TRANSACTION") {
        return Commit();
    }
    if (word == "ROLLBACK" || word == "ROLLBACK TRANSACTION") {
        return Rollback();
    }
    if (!conn_) {
        return SQLITE_MISUSE;
    }
    NoteWrite(sql);
    if (LockRefused() || TransactionLost()) {
        return Refuse(sql);
    }
    const std::string text(sql);
    const int rc = sqlite3_exec(conn_.get(), text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Refused by the file, it fails the open transaction like a refused step does.
        NoteRefusal(rc);
        ReportFailure("exec", rc, text);
    }
    return rc;
}

TStatement TDatabase::Prepare(std::string_view sql) {
    // No file open is the normal state of a quick race: its reads answer defaults quietly.
    if (!conn_) {
        return TStatement::Failed(SQLITE_MISUSE);
    }
    sqlite3_stmt *raw = nullptr;
    const int rc = sqlite3_prepare_v2(conn_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    if (rc != SQLITE_OK) {
        NoteRefusal(rc);
        ReportFailure("prepare", rc, sql);
        sqlite3_finalize(raw);
        return TStatement::Failed(rc);
    }
    return TStatement(raw, this);
}

int TDatabase::Run(TStatement &statement) {
    if (!statement.Valid()) {
        return statement.Status();
    }
    int rc = statement.Step();
    while (rc == SQLITE_ROW) {
        rc = statement.Step();
    }
    return rc;
}

int TDatabase::Begin(bool lockNow) {
    if (!conn_) {
        return SQLITE_MISUSE;
    }
    // Every Begin is one level, refused or not, so that its own Commit or Rollback ends that
    // level and never the owner's: ended early, the owner's later writes would each be stored
    // alone while the owner reports that nothing was.
    if (depth_ > 0) {
        ++depth_;
        // SQLite may have rolled the transaction back behind our count. A fresh one here would
        // let the rest of the owner's writes through: the level is refused quietly instead, and
        // the writes that go on regardless are refused and logged one by one.
        if (TransactionLost()) {
            lastError_ = failed_;
            return failed_;
        }
        return SQLITE_OK;
    }
    depth_ = 1;
    failed_ = SQLITE_OK;
    rowWriteSent_ = false;
    const char *begin = lockNow ? "BEGIN IMMEDIATE;" : "BEGIN;";
    const int rc = sqlite3_exec(conn_.get(), begin, nullptr, nullptr, nullptr);
    begun_ = rc == SQLITE_OK;
    changesAtBegin_ = sqlite3_total_changes64(conn_.get());
    if (rc != SQLITE_OK) {
        NoteRefusal(rc);
        ReportFailure("exec", rc, begin);
        // Nothing is open: the level's writes are refused rather than stored one by one.
        failed_ = rc;
    }
    return rc;
}

int TDatabase::Rollback() {
    if (!conn_) {
        return SQLITE_MISUSE;
    }
    const bool open = sqlite3_get_autocommit(conn_.get()) == 0;
    // Rows are undone only where SQLite took the BEGIN and the transaction changed some, still
    // open or already ended by SQLite itself (an I/O error, a full disk). A refused BEGIN, or a
    // transaction that changed nothing (a read the save refused, say), undid nothing: the title
    // bar's cash stays as it is, unread (another program's lock would make that read wait, an
    // I/O error would fail it again).
    const bool undone = begun_ && sqlite3_total_changes64(conn_.get()) != changesAtBegin_;
    if (rowWriteSent_) {
        ++rowWritesUndone_;
        rowWriteSent_ = false;
    }
    int rc = SQLITE_OK;
    // A full disk may already have rolled it back.
    if (open) {
        rc = sqlite3_exec(conn_.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            ReportFailure("exec", rc, "ROLLBACK;");
        }
    }
    // Undone here, from whichever level, or by SQLite before: the outermost level's end has
    // nothing left to undo.
    begun_ = false;
    if (depth_ > 1) {
        // An inner level gives up the whole transaction, but ends only itself: the owner's later
        // writes are refused until its outermost level ends, so none is stored on its own.
        --depth_;
        if (failed_ == SQLITE_OK) {
            failed_ = SQLITE_ABORT;
        }
    } else {
        depth_ = 0;
        failed_ = SQLITE_OK;
        EndTells(false);
    }
    // The title bar's cash is refreshed as it is paid, inside the transaction just undone (a
    // purchase, a stake, a prize, a race's end): it shows what the save holds again. The refresh
    // reads in a group of its own; should that roll back too, it is not refreshed again from
    // inside itself.
    if (undone && !refreshingTitle_) {
        refreshingTitle_ = true;
        GetCareerHooks().updateProgressTitle();
        refreshingTitle_ = false;
    }
    return rc;
}

int TDatabase::Commit() {
    if (!conn_) {
        return SQLITE_MISUSE;
    }
    TransactionLost(); // a transaction SQLite gave up is marked failed, and rolled back below
    if (depth_ > 1) {
        --depth_;
        return failed_;
    }
    if (failed_ != SQLITE_OK) {
        const int code = failed_;
        sys::LogLine("Database transaction rolled back: one of its writes failed");
        Rollback();
        return code;
    }
    depth_ = 0;
    if (sqlite3_get_autocommit(conn_.get()) != 0) {
        rowWriteSent_ = false;
        EndTells(false);
        return SQLITE_ERROR; // nothing open to commit
    }
    const int rc = sqlite3_exec(conn_.get(), "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A group of reads whose COMMIT the file refused kept nothing it did inside it either.
        NoteRefusal(rc);
        ReportFailure("exec", rc, "COMMIT;");
        // A refused COMMIT (SQLITE_BUSY while another program reads the save) leaves SQLite's
        // transaction open: the game would read back values the file does not hold, and every
        // later BEGIN would fail. The writes are given up as with any other failure.
        sys::LogLine("Database transaction rolled back: it could not be committed");
        Rollback();
        return rc;
    }
    rowWriteSent_ = false;
    EndTells(true);
    return rc;
}

void TDatabase::AfterTransaction(std::function<void()> tell) {
    if (depth_ == 0) {
        tell();
        return;
    }
    tells_.push_back({std::move(tell), false});
}

void TDatabase::AfterLockLetGo(std::function<void()> tell) {
    if (depth_ == 0) {
        tell();
        return;
    }
    tells_.push_back({std::move(tell), true});
}

void TDatabase::EndTells(bool kept) {
    std::vector<Tell> tells;
    tells.swap(tells_);
    for (const Tell &tell : tells) {
        if (kept || tell.evenIfUndone) {
            tell.tell();
        }
    }
}

void TDatabase::MarkFailed(int code) {
    if (depth_ > 0 && failed_ == SQLITE_OK) {
        failed_ = code;
    }
}

TWriteGroup::TWriteGroup(TDatabase &database, bool lockNow) : database_(database), open_(database.IsOpen()) {
    if (!open_) {
        return;
    }
    // A refused Begin is a level too: Finish ends it.
    code_ = database_.Begin(lockNow);
}

TWriteGroup::~TWriteGroup() {
    Finish();
}

bool TWriteGroup::Check(int code) {
    if (!open_) {
        return true;
    }
    if (code != SQLITE_OK && code != SQLITE_DONE && code_ == SQLITE_OK) {
        code_ = code;
        database_.MarkFailed(code);
    }
    return code_ == SQLITE_OK;
}

int TWriteGroup::Finish() {
    if (!open_ || finished_) {
        return code_;
    }
    finished_ = true;
    const int rc = database_.Commit();
    if (code_ == SQLITE_OK) {
        code_ = rc;
    }
    return code_;
}

TReadGroup::TReadGroup(TDatabase &database, bool readNow)
    : database_(database), open_(database.IsOpen()), refusalsBefore_(database.Refusals()) {
    if (!open_) {
        return;
    }
    // A refused Begin is a level too: the destructor ends it.
    if (database_.Begin() == SQLITE_OK && readNow) {
        TStatement first = database_.Prepare("SELECT 1 FROM sqlite_master LIMIT 1");
        first.Step();
    }
}

TReadGroup::~TReadGroup() {
    if (!open_) {
        return;
    }
    if (Refused()) {
        database_.Rollback();
    } else {
        database_.Commit();
    }
}

int RefuseStaleRow(std::string_view table, std::string_view name) {
    sys::LogLine("Not written: the " + std::string(table) + " row of " + std::string(name) +
                 " may hold changes a transaction gave up since its list was read; the list is read again first");
    db.MarkFailed(SQLITE_ABORT);
    return SQLITE_ABORT;
}

int DbTextToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float DbTextToFloat(std::string_view text) {
    return kv::ParseNumber(text);
}

bool NextCareerRow(TStatement &statement, size_t &rows, std::string_view who, std::string_view what) {
    if (statement.Step() != SQLITE_ROW)
        return false;
    if (++rows > kMaxCareerRows) {
        sys::LogLine(std::string(who) + ": more than " + std::to_string(kMaxCareerRows) + " " + std::string(what) +
                     ", the rest are skipped");
        return false;
    }
    return true;
}
