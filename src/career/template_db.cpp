#include "career/template_db.h"

#include <filesystem>
#include <system_error>

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/saves.h"
#include "config/folders.h"
#include "config/user_folder.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/user_file.h"

namespace {

constexpr const char *kTemplateTarget = "Database/KRVN.db";

void Tell(const char *key, const std::string &item) {
    GetCareerHooks().doMessage(key, 0, item, "", "", "", 0);
}

// What stands at the path, when it is no regular file; "" for a regular file.
std::string KindProblem(const std::string &path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(io::ResolvePath(path), error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "is missing";
    }
    if (error) {
        return "cannot be read: " + error.message();
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return "is a folder";
    }
    return status.type() == std::filesystem::file_type::regular ? std::string() : "is not a regular file";
}

// What TemplateProblem finds, and the code of another program's lock when that kept the check out:
// then the problem says nothing of the file itself.
struct TemplateCheck {
    std::string problem;
    int lock = SQLITE_OK;
};

TemplateCheck InUse(int code) {
    return {std::string("is in use by another program (") + sqlite3_errstr(code) + ")", code};
}

TemplateCheck CheckTemplate(const std::string &path) {
    if (std::string kind = KindProblem(path); !kind.empty()) {
        return {kind};
    }
    const int64_t size = io::FileSize(path);
    if (size == 0) {
        return {"is empty"};
    }
    if (size > kMaxTemplateBytes) {
        return {"is " + std::to_string(size) + " bytes, more than " + std::to_string(kMaxTemplateBytes) + " allowed"};
    }
    const int opened = db.Open(path, DbOpen::kExisting);
    if (opened != SQLITE_OK) {
        db.Close();
        if (TDatabase::IsLockRefusal(opened)) {
            return InUse(opened);
        }
        return {opened == SQLITE_CORRUPT ? "is damaged" : std::string("cannot be read: ") + sqlite3_errstr(opened)};
    }
    std::string missing;
    int refused = SQLITE_OK;
    {
        // A count another program's lock refused reads as none: the file must not be called empty
        // for it.
        TReadGroup read(db);
        missing = MissingCareerRows();
        refused = read.Refusal();
    }
    db.Close();
    if (TDatabase::IsLockRefusal(refused)) {
        return InUse(refused);
    }
    return {missing};
}

} // namespace

std::string MissingCareerRows() {
    struct Table {
        const char *name;
        const char *what;
    };
    for (const Table &table :
         {Table{"nation", "nations"}, Table{"team", "teams"}, Table{"driver", "drivers"}, Table{"track", "tracks"}}) {
        // A table that is missing fails to prepare (and is logged): the count stays 0.
        TStatement count = db.Prepare(std::string("SELECT count(*) FROM ") + table.name);
        if (count.Step() != SQLITE_ROW || sqlite3_column_int64(count.Handle(), 0) <= 0) {
            return std::string("holds no ") + table.what;
        }
    }
    return {};
}

std::string TemplateProblem(const std::string &path) {
    return CheckTemplate(path).problem;
}

bool UsableTemplate() {
    const std::string path = TemplateDatabasePath();
    const TemplateCheck check = CheckTemplate(path);
    const std::string &problem = check.problem;
    if (problem.empty()) {
        return true;
    }
    sys::LogLine("The template database " + path + " " + problem);
    // Another program's lock is no damage: the file, and the journal of that program's unfinished
    // write, are left as they are for when it lets go.
    if (check.lock != SQLITE_OK) {
        Tell("CMESSAGE_TEMPLATEINUSE", sqlite3_errstr(check.lock));
        return false;
    }
    // A mod brings its own template; ours is no stand-in for it.
    if (!gModLoc.empty()) {
        Tell("CMESSAGE_TEMPLATEUNUSABLE", path);
        return false;
    }
    const std::string aside = path + ".bad";
    const bool missing = problem == "is missing";
    std::error_code error;
    if (!missing) {
        std::filesystem::remove_all(io::ResolvePath(aside), error);
        std::filesystem::rename(io::ResolvePath(path), io::ResolvePath(aside), error);
        if (error) {
            sys::LogLine("The template database " + path + " could not be set aside: " + error.message());
            Tell("CMESSAGE_TEMPLATEUNUSABLE", path);
            return false;
        }
        io::DeleteFile(path + "-journal");
    }
    const std::string why = RestoreStockFile(kTemplateTarget);
    const std::string after = why.empty() ? TemplateProblem(path) : "could not be written: " + why;
    if (!after.empty()) {
        sys::LogLine("The stock template database " + path + " " + after);
        Tell("CMESSAGE_TEMPLATEUNUSABLE", path);
        return false;
    }
    // A missing template is simply put back, as start-up does; a set-aside one is told.
    if (missing) {
        sys::LogLine("The stock template database was written to " + path);
        return true;
    }
    sys::LogLine("The template database " + path + " was kept as " + aside + " and the stock one restored");
    Tell("CMESSAGE_TEMPLATEREBUILT", io::StripDir(aside));
    return true;
}

void DeleteWithJournal(const std::string &path) {
    io::DeleteFile(path);
    io::DeleteFile(path + "-journal");
}

std::string CopyTemplateBeside(const std::string &source, const std::string &target, const std::string &who) {
    const std::string building = io::MakeTempFileBeside(target);
    if (building.empty()) {
        sys::LogLine(who + ": no temporary file can be made beside " + target);
        return "";
    }
    if (!io::CopyFile(source, building, kMaxTemplateBytes)) {
        DeleteWithJournal(building);
        sys::LogLine(who + ": could not copy the template " + source + " to " + building);
        return "";
    }
    return building;
}
