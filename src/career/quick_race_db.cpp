#include "career/quick_race_db.h"

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/option_row.h"
#include "career/saves.h"
#include "career/template_db.h"
#include "config/folders.h"
#include "config/run_values.h"
#include "config/user_folder.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

// The chosen mod's folder name: the last part of gModLoc.
std::string ModName() {
    std::string folder = gModLoc;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return io::StripDir(folder);
}

// How making the quick-race file came out. kNoTemplate: there is no usable template to make it
// from, and the template's own box has told the player why.
enum class Made { kMade, kNoTemplate, kFailed };

// Another program's lock is no damage: the player learns that the file is in use, and it is left
// as it is, with the journal of that program's unfinished write beside it, for when it lets go.
void TellInUse(const std::string &path, int code) {
    sys::LogLine("Quick race: " + path + " is in use by another program (" + sqlite3_errstr(code) +
                 "); it is left as it is");
    db.Close();
    GetCareerHooks().doMessage("CMESSAGE_QUICKRACEINUSE", 0, sqlite3_errstr(code), "", "", "", 0);
}

// No file to race on could be made (the log says why): the player learns that no quick race can
// start each time he asks for one, not only the first time.
void TellNotMade(const std::string &path) {
    db.Close();
    GetCareerHooks().doMessage("CMESSAGE_QUICKRACENOTMADE", 0, io::StripDir(path), "", "", "", 0);
}

// Why an open quick-race file cannot be raced on; "" when it can. `lock` takes the code of another
// program's lock when that kept the open's check or the reads out: the file has told nothing of
// itself then.
std::string OpenProblem(int rc, int &lock) {
    lock = SQLITE_OK;
    if (rc != SQLITE_OK) {
        if (TDatabase::IsLockRefusal(rc)) {
            lock = rc;
            return "it is in use";
        }
        return rc == SQLITE_CORRUPT ? "it is damaged" : "it cannot be opened";
    }
    if (db.ReadOnly()) {
        return "it cannot be written";
    }
    std::string missing;
    bool labelled = false;
    {
        // A read the lock refused answers a default: no nations, no label.
        TReadGroup read(db);
        // One made from an empty template would pass for usable and give every quick race no cars.
        missing = MissingCareerRows();
        if (missing.empty()) {
            TStatement label = db.Prepare("SELECT version FROM options WHERE id = 1");
            labelled = label.Step() == SQLITE_ROW && !label.ColumnText("version").empty();
        }
        if (TDatabase::IsLockRefusal(read.Refusal())) {
            lock = read.Refusal();
        }
    }
    if (lock != SQLITE_OK) {
        return "it is in use";
    }
    if (!missing.empty()) {
        return "it " + missing;
    }
    return labelled ? std::string() : "it has no version label";
}

// CreateNewQuickRaceDb, telling a template that could not serve (its own box has told the player
// why) from a file that could not be made (only logged so far).
Made MakeQuickRaceDb() {
    const std::string path = QuickRaceDbPath();
    const std::string source = TemplateDatabasePath();
    db.Close();
    if (!UsableTemplate()) {
        sys::LogLine("Quick race: no usable template database " + source);
        return Made::kNoTemplate;
    }
    const std::string building = CopyTemplateBeside(source, path, "Quick race");
    if (building.empty()) {
        return Made::kFailed;
    }
    bool made = db.Open(building, DbOpen::kExisting) == SQLITE_OK && db.Begin() == SQLITE_OK;
    made = made && InsertOptionTable(GetCareerHooks().storedOptions(), gVersion) == SQLITE_OK;
    made = made && db.Commit() == SQLITE_OK;
    if (!made) {
        db.Rollback();
    }
    db.Close();
    if (made) {
        io::DeleteFile(path + "-journal");
        made = io::RenameFile(building, path);
    }
    if (!made) {
        sys::LogLine("Quick race: could not make " + path);
        DeleteWithJournal(building);
    }
    return made ? Made::kMade : Made::kFailed;
}

} // namespace

bool OpenQuickRaceDb() {
    const std::string path = QuickRaceDbPath();
    if (io::FileType(path) == io::FILETYPE_NONE) {
        const Made made = MakeQuickRaceDb();
        if (made == Made::kFailed) {
            TellNotMade(path);
        }
        if (made != Made::kMade) {
            return false;
        }
    }
    int lock = SQLITE_OK;
    const std::string problem = OpenProblem(db.Open(path, DbOpen::kExisting), lock);
    if (problem.empty()) {
        return true;
    }
    if (lock != SQLITE_OK) {
        TellInUse(path, lock);
        return false;
    }
    db.Close();
    // Without a template no new file can be made: the template's own box has told the player so,
    // and the unusable file stays where it is, set aside for nothing.
    if (!UsableTemplate()) {
        return false;
    }
    // The player's file is kept for a look, one generation only, and a fresh one takes its place.
    const std::string aside = path + ".bad";
    DeleteWithJournal(aside);
    if (!io::RenameFile(path, aside)) {
        sys::LogLine("Quick race: " + path + " is unusable (" + problem + ") and could not be moved aside");
        TellNotMade(path);
        return false;
    }
    io::DeleteFile(path + "-journal");
    sys::LogLine("Quick race: " + path + " is unusable (" + problem + "); kept as " + aside + " and made afresh");
    if (CreateNewQuickRaceDb() && OpenProblem(db.Open(path, DbOpen::kExisting), lock).empty()) {
        GetCareerHooks().doMessage("CMESSAGE_QUICKRACEREBUILT", 0, io::StripDir(aside), "", "", "", 0);
        return true;
    }
    db.Close();
    sys::LogLine("Quick race: " + path + " could not be made afresh; the old file is kept as " + aside);
    // The box names the file and, from it, the copy kept beside it.
    GetCareerHooks().doMessage("CMESSAGE_QUICKRACENOTREBUILT", 0, io::StripDir(path), "", "", "", 0);
    return false;
}

std::string QuickRaceDbPath() {
    if (gModLoc.empty()) {
        return gSaveloc + "Save/QuickRace.db";
    }
    return gSaveloc + "Save/QuickRace_" + ModName() + ".db";
}

bool CreateNewQuickRaceDb() {
    return MakeQuickRaceDb() == Made::kMade;
}

bool RefreshQuickRaceDb() {
    // In use by another program, or nothing could be opened or made (no usable template, a new
    // file that could not be made): the player has been told, and a rebuild would only fail again
    // and tell again.
    if (!OpenQuickRaceDb()) {
        return false;
    }
    std::string version;
    int refused = SQLITE_OK;
    {
        // A label the lock refused reads as "", which is no other program's version.
        TReadGroup read(db);
        version = GetDatabaseString("version", "options", 1);
        refused = read.Refusal();
    }
    if (TDatabase::IsLockRefusal(refused)) {
        TellInUse(QuickRaceDbPath(), refused);
        return false;
    }
    if (version == gVersion) {
        return true;
    }
    sys::LogLine("QuickRace db version doesn't match");
    db.Close();
    CopyTracks(1);
    CreateNewQuickRaceDb();
    return OpenQuickRaceDb();
}
