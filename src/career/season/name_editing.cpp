#include "career/season/name_editing.h"

#include <string>

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/team_screen.h"
#include "career/team.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "zel/gadgets/label.h"

namespace {

std::string_view WithoutOuterBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string LabelText(const zel_TLabel *label) {
    return label ? label->GetText() : std::string();
}

// What one edit button renames: the table, column and row, the label with the current name and
// the word the question uses for it.
struct NameTarget {
    const char *table;
    const char *column;
    int id;
    std::string current;
    std::string item;
};

bool RowExists(const char *table, int id) {
    if (id < 1) {
        return false;
    }
    TStatement statement = db.Prepare(std::string("SELECT id FROM ") + table + " WHERE id=?1");
    statement.BindInt(1, id);
    return statement.Step() == SQLITE_ROW;
}

// The rows in memory follow the file at once: a race or contract that reads them before the
// next reload must not bring the old name back into the history.
void KeepListsInStep(const NameTarget &target, const std::string &name) {
    if (std::string_view(target.table) == "driver") {
        if (TDriver::list) {
            for (const TDriverRef &driver : *TDriver::list) {
                if (driver->id == target.id) {
                    driver->name = std::string(WithoutOuterBlanks(name));
                    const size_t space = name.find(' ');
                    driver->shortname = space == std::string::npos ? std::string() : name.substr(space);
                }
            }
        }
        return;
    }
    if (TTeam::list) {
        for (const TTeamRef &team : *TTeam::list) {
            if (team->id == target.id) {
                (std::string_view(target.column) == "name" ? team->name : team->principal) = name;
            }
        }
    }
}

// False when the save refused the rename (the player has been told): nothing changed.
bool AskAndStore(const NameTarget &target) {
    CareerHooks &hooks = GetCareerHooks();
    hooks.setMessageBoxText(target.current);
    const int answer =
        hooks.doMessage("CMESSAGE_EDITNAME", 1, target.item, GetLocaleText("OK"), GetLocaleText("Cancel"), "", 1);
    const std::string name = hooks.messageBoxText();
    if (answer != 1 || name.empty()) {
        return true;
    }
    // The check and the write are one transaction under the save's write lock, taken only now
    // that the box is closed: a name checked under another program's lock could not be looked
    // for, and the lock ending before the write would let a name another row has be stored.
    TWriteGroup rename(db, true);
    // Principals are found by no one, so only team and driver names must stay apart.
    if (rename.Ok() && std::string_view(target.column) == "name") {
        const NameUse use = NameTakenByAnother(target.table, name, target.id);
        if (use == NameUse::kTaken) {
            rename.Finish();
            hooks.doMessage("CMESSAGE_NAMETAKEN", 0, target.item, "", "", "", 0);
            return true;
        }
        if (use == NameUse::kUnknown) {
            rename.Check(db.LastError() != SQLITE_OK ? db.LastError() : SQLITE_ERROR);
        }
    }
    if (rename.Ok()) {
        rename.Check(UpdateDatabaseString(target.table, target.column, name, target.id));
    }
    if (const int failure = rename.Finish(); failure != SQLITE_OK) {
        sys::LogLine(std::string("EditName: the new name was not stored: ") + sqlite3_errstr(failure));
        TellNotStored("name", failure);
        return false;
    }
    KeepListsInStep(target, name);
    return true;
}

} // namespace

NameUse NameTakenByAnother(std::string_view table, std::string_view name, int ownId) {
    const std::string_view wanted = WithoutOuterBlanks(name);
    TStatement statement = db.Prepare(table == "team" ? "SELECT id, name FROM team" : "SELECT id, name FROM driver");
    int rc = statement.Step();
    for (; rc == SQLITE_ROW; rc = statement.Step()) {
        if (DbTextToInt(statement.ColumnText("id")) != ownId &&
            WithoutOuterBlanks(statement.ColumnText("name")) == wanted) {
            return NameUse::kTaken;
        }
    }
    // Rows the save did not give may carry the name.
    return rc == SQLITE_DONE ? NameUse::kFree : NameUse::kUnknown;
}

int EditName(int which) {
    if (which >= 1 && which <= 4) {
        NameTarget target{"team", "name", gViewTeam, LabelText(lbl_TeamProfile_Name), GetLocaleText("team")};
        bool ownOrEmptySeat = false;
        bool exists = false;
        int refused = SQLITE_OK;
        {
            // Ended before the question is up, so the box does not hold the save. A seat the save
            // refused to give is not an empty one: it is told, not passed over.
            TReadGroup read(db);
            if (which == 2) {
                target = {"team", "principal", gViewTeam, LabelText(lbl_TeamProfile_Principal),
                          GetLocaleText("principal")};
            } else if (which >= 3) {
                const int seat = GetDatabaseInt(which == 3 ? "driver1" : "driver2", "team", gViewTeam);
                // The player's own name is not edited here; an empty seat has no name to edit.
                ownOrEmptySeat = seat == gMyDriverId || !RowExists("driver", seat);
                target = {"driver", "name", seat,
                          LabelText(which == 3 ? lbl_TeamProfile_Driver1B : lbl_TeamProfile_Driver2B),
                          GetLocaleText("driver")};
            }
            // A team screen on a team that has no row renames nothing: an id of 0 would reach
            // every row.
            exists = !ownOrEmptySeat && RowExists(target.table, target.id);
            refused = read.Refusal();
        }
        if (refused != SQLITE_OK) {
            sys::LogLine(std::string("EditName: the save refused the row to rename: ") + sqlite3_errstr(refused));
            TellNotStored("name", refused);
            return 0;
        }
        if (ownOrEmptySeat) {
            return 0;
        }
        // Refused and told, nothing changed: the screen stays as it is, without a recount that
        // the same lock would refuse and tell again.
        if (exists && !AskAndStore(target)) {
            return 0;
        }
    }
    SetUpScreen_Team(gViewTeam);
    return 0;
}
