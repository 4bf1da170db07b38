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

void AskAndStore(const NameTarget &target) {
    CareerHooks &hooks = GetCareerHooks();
    hooks.setMessageBoxText(target.current);
    const int answer =
        hooks.doMessage("CMESSAGE_EDITNAME", 1, target.item, GetLocaleText("OK"), GetLocaleText("Cancel"), "", 1);
    const std::string name = hooks.messageBoxText();
    if (answer != 1 || name.empty()) {
        return;
    }
    // Principals are found by no one, so only team and driver names must stay apart.
    if (std::string_view(target.column) == "name" && NameTakenByAnother(target.table, name, target.id)) {
        hooks.doMessage("CMESSAGE_NAMETAKEN", 0, target.item, "", "", "", 0);
        return;
    }
    if (UpdateDatabaseString(target.table, target.column, name, target.id) == SQLITE_OK) {
        KeepListsInStep(target, name);
    }
}

} // namespace

bool NameTakenByAnother(std::string_view table, std::string_view name, int ownId) {
    const std::string_view wanted = WithoutOuterBlanks(name);
    TStatement statement = db.Prepare(table == "team" ? "SELECT id, name FROM team" : "SELECT id, name FROM driver");
    while (statement.Step() == SQLITE_ROW) {
        if (DbTextToInt(statement.ColumnText("id")) != ownId &&
            WithoutOuterBlanks(statement.ColumnText("name")) == wanted) {
            return true;
        }
    }
    return false;
}

int EditName(int which) {
    if (which >= 1 && which <= 4) {
        NameTarget target{"team", "name", gViewTeam, LabelText(lbl_TeamProfile_Name), GetLocaleText("team")};
        if (which == 2) {
            target = {"team", "principal", gViewTeam, LabelText(lbl_TeamProfile_Principal), GetLocaleText("principal")};
        } else if (which >= 3) {
            const int seat = GetDatabaseInt(which == 3 ? "driver1" : "driver2", "team", gViewTeam);
            // The player's own name is not edited here; an empty seat has no name to edit.
            if (seat == gMyDriverId || !RowExists("driver", seat)) {
                return 0;
            }
            target = {"driver", "name", seat,
                      LabelText(which == 3 ? lbl_TeamProfile_Driver1B : lbl_TeamProfile_Driver2B),
                      GetLocaleText("driver")};
        }
        // A team screen on a team that has no row renames nothing: an id of 0 would reach
        // every row.
        if (RowExists(target.table, target.id)) {
            AskAndStore(target);
        }
    }
    SetUpScreen_Team(gViewTeam);
    return 0;
}
