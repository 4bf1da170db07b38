#include "career/read_from_save.h"

#include <string>

#include "career/career_hooks.h"
#include "career/database.h"
#include "platform/log.h"

bool ReadFromSave(std::string_view what, const std::function<void()> &read) {
    const bool nested = db.TransactionDepth() > 0;
    int refused = SQLITE_OK;
    {
        TReadGroup group(db, true);
        if (!group.Refused()) {
            read();
        }
        // Taken before the group ends: what runs once it lets go of the save is not its own.
        refused = group.Refusal();
    }
    if (refused == SQLITE_OK) {
        return true;
    }
    sys::LogLine("Not read (" + std::string(what) + "): " + sqlite3_errstr(refused));
    // The group has ended: no box is up while the game holds the save.
    if (!nested) {
        TellNotRead(what, refused);
    }
    return false;
}
