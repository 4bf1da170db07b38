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
    const int begun = db.Begin();
    writes();
    const int result = begun == SQLITE_OK ? db.Commit() : begun;
    if (result == SQLITE_OK) {
        return true;
    }
    if (begun == SQLITE_OK) {
        db.Rollback();
    }
    sys::LogLine(std::string("Not stored (") + what + "): " + sqlite3_errstr(result));
    GetCareerHooks().doMessage("CMESSAGE_SEASONNOTSTORED", 0, std::string(what) + ": " + sqlite3_errstr(result), "", "",
                               "", 0);
    return false;
}

bool PayPrize(int amount) {
    return StoreTogether("prize money", [amount] {
        UpdateCash(amount, 1);
        const int total = GetDatabaseInt("prizemoney", "gamedata", 1);
        UpdateDatabaseInt("gamedata", "prizemoney", total + amount, 1);
    });
}
