/*
 * Checks what the player typed for a new career and builds its save. CreateCareerSave closes
 * whatever database is open, has the template copied beside the target, and lets FillSave write
 * into that copy through the shared db object in one transaction. Only a copy that was committed
 * and closed is renamed over the target. DriverNameTaken expects a name that has already been
 * through CleanDriverName, because it compares whole texts.
 */
#include "career/career_creation.h"

#include <sqlite3.h>

#include "career/database.h"
#include "career/driver.h"
#include "career/nation.h"
#include "career/save_schema.h"
#include "career/saves.h"
#include "career/shop_item.h"
#include "career/template_db.h"
#include "config/folders.h"
#include "config/run_values.h"
#include "platform/files.h"
#include "platform/log.h"
#include "zel/calendar.h"

// Invented champions of the game's own history; the two with initials and the one with a
// diacritic are also refused in their other spelling.
const std::array<std::string_view, 21> kReservedDriverNames = {
    "Aurelio Fontanelli", "Brannock Heale",   "Casimir Drevnik",  "Dario Vescovani", "Emeric Lachaume",
    "Fenwick Arrowsmith", "Gunnar Tollefsen", "Hallam Pryce",     "Ismael Ordóñez",  "Jory Castellan",
    "Kasimir Wendt",      "Lorcan Beaumont",  "Matthias Oberlin", "Niamh Corrigan",  "Osvaldo Perrault",
    "Piet van Haaren",    "Quentin Marsault", "Rufus Kettleby",   "A Fontanelli",    "H Pryce",
    "Ismael Ordonez",
};

std::string CleanDriverName(std::string_view typed) {
    std::string name = typed.empty() ? std::string("Player") : std::string(typed);
    std::erase_if(name, [](char c) { return c == ',' || c == '\''; });
    return name;
}

// Without a loaded driver list only the reserved names are checked. The comparison is byte for
// byte, so another spelling passes unless it has an entry of its own.
bool DriverNameTaken(std::string_view cleaned) {
    if (TDriver::list) {
        for (const TDriverRef &driver : *TDriver::list) {
            if (driver->name == cleaned) {
                return true;
            }
        }
    }
    for (const std::string_view reserved : kReservedDriverNames) {
        if (reserved == cleaned) {
            return true;
        }
    }
    return false;
}

// The entries count from 0, so entries 0 and 0 give 1 January 1989.
int PlayerBirthday(int dayEntry, int monthEntry) {
    constexpr int kBirthYear = 2010 - 21;
    return ZelDate::Create(dayEntry + 1, monthEntry + 1, kBirthYear)->GetJulian();
}

namespace {

// One write of the creation: it must succeed and, when it names rows, change exactly that many.
bool Wrote(int rc, const char *what, int rows = -1) {
    // sqlite3_changes tells of the latest INSERT, UPDATE or DELETE on the connection, so the check
    // must directly follow its statement. A CREATE TABLE does not reset that count, which is why
    // the callers that create tables leave rows at -1.
    const bool done = (rc == SQLITE_OK || rc == SQLITE_DONE) && (rows < 0 || sqlite3_changes(db.Handle()) == rows);
    if (!done) {
        sys::LogLine(std::string("New career: ") + what + " failed");
    }
    return done;
}

// Steps 14 to 23 of the creation, inside one transaction on the temporary file.
bool FillSave(const NewCareer &career, const TNation &nation, OptionRow options) {
    sys::LogLine("INSERT INTO driver VALUES");
    // No column names are given: the values go in by position, and SQLite refuses the insert when
    // their number differs from the table's columns. A change to the template's driver table must
    // be matched here.
    TStatement driver = db.Prepare("INSERT INTO driver VALUES(?1, ?2, ?3, ?4, ?5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                   "0, 0, 1, 0)");
    driver.BindInt(1, kPlayerDriverId);
    driver.BindText(2, career.name);
    driver.BindInt(3, nation.id);
    driver.BindInt(4, career.dob);
    driver.BindText(5, career.pob.empty() ? nation.name : career.pob);
    if (!Wrote(db.Run(driver), "the player's driver row", 1)) {
        return false;
    }
    sys::LogLine(career.seat == 1 ? "Update Driver1" : "Update Driver2");
    TStatement seat = db.Prepare(career.seat == 1 ? "UPDATE team SET driver1 = ?1 WHERE id = ?2"
                                                  : "UPDATE team SET driver2 = ?1 WHERE id = ?2");
    seat.BindInt(1, kPlayerDriverId);
    seat.BindInt(2, career.team);
    // An UPDATE that finds no team with this id still ends in SQLITE_DONE; the demand for one
    // changed row turns it into a failure.
    if (!Wrote(db.Run(seat), "the player's seat", 1)) {
        return false;
    }
    sys::LogLine("CREATE TABLE gamedata");
    if (!Wrote(db.Execute(kCreateGameDataTable), "the calendar table")) {
        return false;
    }
    sys::LogLine("INSERT INTO gamedata");
    // The values follow the column order of kCreateGameDataTable, so the two must change together.
    if (!Wrote(db.Execute("INSERT INTO gamedata VALUES(1, 1, 1, 1, " + std::to_string(kStartingCash) +
                          ", 0, 0, 0, 50, 50, 50, 50)"),
               "the calendar", 1)) {
        return false;
    }
    options.difficulty = 2;
    if (!Wrote(InsertOptionTable(options, gVersion), "the options row")) {
        return false;
    }
    sys::LogLine("INSERT INTO track VALUES");
    if (!Wrote(db.Execute("INSERT INTO track VALUES(0, 'Test Track', 61, 4.000, 0, 0, 0, 1)"), "the test track", 1)) {
        return false;
    }
    sys::LogLine("CREATE TABLE history");
    if (!Wrote(db.Execute(kCreateHistoryTable), "the history table")) {
        return false;
    }
    TShopItem::SetUpShopDatabase();
    TStatement shop = db.Prepare("SELECT count(*) FROM shopitems");
    // The count itself does not matter. count(*) gives one row even for an empty table, so
    // SQLITE_ROW shows that shopitems exists and can be read.
    return Wrote(shop.Step() == SQLITE_ROW ? SQLITE_OK : SQLITE_ERROR, "the shop table");
}

} // namespace

bool CreateCareerSave(const NewCareer &career, OptionRow options) {
    const std::string target = SavePath(career.saveName);
    const std::string source = TemplateDatabasePath();
    db.Close();
    // Looked up before the copy is made, so that an unknown nationality leaves no temporary file
    // to remove.
    const TNationRef nation = TNation::SelectByNationality(career.nationality);
    if (!nation) {
        sys::LogLine("New career: no nation of the nationality " + career.nationality);
        return false;
    }
    const std::string building = CopyTemplateBeside(source, target, "New career");
    if (building.empty()) {
        return false;
    }
    sys::LogLine("Copy options from QuickRace.db");
    // The chain stops at the first step that fails, so Commit is reached only when FillSave wrote
    // everything.
    bool made = db.Open(building, DbOpen::kExisting) == SQLITE_OK && db.Begin() == SQLITE_OK &&
                FillSave(career, *nation, options) && db.Commit() == SQLITE_OK;
    if (!made) {
        db.Rollback();
    }
    db.Close();
    if (made) {
        // A journal left by the old save must go before the rename: SQLite could otherwise take it
        // for the new file's own and roll old pages back into it.
        io::DeleteFile(target + "-journal");
        made = io::RenameFile(building, target);
        if (!made) {
            sys::LogLine("New career: could not put " + building + " in place of " + target);
        }
    }
    // Also reached when the rename failed, since made then turned false after the commit.
    if (!made) {
        DeleteWithJournal(building);
    }
    return made;
}

void AddColumnsALoadAdds() {
    // Each statement runs on its own and its result is dropped, so a column that is already there
    // does not stop the later ones from being added.
    for (const std::string_view column : kColumnsALoadAdds) {
        db.Execute(column);
    }
}
