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

// Why an open quick-race file cannot be raced on; "" when it can.
std::string OpenProblem(int rc) {
    if (rc != SQLITE_OK) {
        return rc == SQLITE_CORRUPT ? "it is damaged" : "it cannot be opened";
    }
    if (db.ReadOnly()) {
        return "it cannot be written";
    }
    // One made from an empty template would pass for usable and give every quick race no cars.
    if (const std::string missing = MissingCareerRows(); !missing.empty()) {
        return "it " + missing;
    }
    TStatement label = db.Prepare("SELECT version FROM options WHERE id = 1");
    if (label.Step() != SQLITE_ROW || label.ColumnText("version").empty()) {
        return "it has no version label";
    }
    return {};
}

} // namespace

std::string QuickRaceDbPath() {
    if (gModLoc.empty()) {
        return gSaveloc + "Save/QuickRace.db";
    }
    return gSaveloc + "Save/QuickRace_" + ModName() + ".db";
}

bool CreateNewQuickRaceDb() {
    const std::string path = QuickRaceDbPath();
    const std::string source = TemplateDatabasePath();
    db.Close();
    if (!UsableTemplate()) {
        sys::LogLine("Quick race: no usable template database " + source);
        return false;
    }
    const std::string building = CopyTemplateBeside(source, path, "Quick race");
    if (building.empty()) {
        return false;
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
    return made;
}

bool OpenQuickRaceDb() {
    const std::string path = QuickRaceDbPath();
    if (io::FileType(path) == io::FILETYPE_NONE) {
        CreateNewQuickRaceDb();
    }
    const std::string problem = OpenProblem(db.Open(path, DbOpen::kExisting));
    if (problem.empty()) {
        return true;
    }
    db.Close();
    if (io::FileType(path) == io::FILETYPE_NONE) {
        return false; // not even a new one could be made: the log says why
    }
    // The player's file is kept for a look, one generation only, and a fresh one takes its place.
    const std::string aside = path + ".bad";
    DeleteWithJournal(aside);
    if (!io::RenameFile(path, aside)) {
        sys::LogLine("Quick race: " + path + " is unusable (" + problem + ") and could not be moved aside");
        return false;
    }
    io::DeleteFile(path + "-journal");
    sys::LogLine("Quick race: " + path + " is unusable (" + problem + "); kept as " + aside + " and made afresh");
    const bool made = CreateNewQuickRaceDb() && OpenProblem(db.Open(path, DbOpen::kExisting)).empty();
    if (!made) {
        db.Close();
    }
    GetCareerHooks().doMessage("CMESSAGE_QUICKRACEREBUILT", 0, io::StripDir(aside), "", "", "", 0);
    return made;
}

bool RefreshQuickRaceDb() {
    // Nothing could be opened or made (no usable template, the player told): a rebuild would only
    // fail again and tell again.
    if (!OpenQuickRaceDb() && io::FileType(QuickRaceDbPath()) == io::FILETYPE_NONE) {
        return false;
    }
    if (GetDatabaseString("version", "options", 1) == gVersion) {
        return true;
    }
    sys::LogLine("QuickRace db version doesn't match");
    db.Close();
    CopyTracks(1);
    CreateNewQuickRaceDb();
    return OpenQuickRaceDb();
}
