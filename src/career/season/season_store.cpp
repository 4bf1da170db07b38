#include "career/season/season_store.h"

#include <string>

#include "career/career_hooks.h"
#include "career/cash.h"
#include "career/database.h"
#include "career/database_values.h"
#include "platform/log.h"

bool StoreTogether(const char *what, const std::function<void()> &writes) {
    if (!db.IsOpen()) {
        writes();
        return true;
    }
    // Inside a caller's transaction (the end of a session) the group is part of it: a failure
    // marks the whole of it, and the caller rolls back and tells the player once.
    const bool nested = db.TransactionDepth() > 0;
    const int begun = db.Begin();
    writes();
    // The level is ended even when it was refused; an outermost Commit that fails has rolled
    // everything back.
    const int committed = db.Commit();
    const int result = begun != SQLITE_OK ? begun : committed;
    if (result == SQLITE_OK) {
        return true;
    }
    sys::LogLine(std::string("Not stored (") + what + "): " + sqlite3_errstr(result));
    if (!nested) {
        TellNotStored(what, result);
    }
    return false;
}

bool PayPrize(int amount) {
    return StoreTogether("prize money", [amount] {
        UpdateCash(amount, 1);
        const int total = GetDatabaseInt("prizemoney", "gamedata", 1);
        UpdateDatabaseInt("gamedata", "prizemoney", total + amount, 1);
    });
}
