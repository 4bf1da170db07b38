#include "frontend/quick_race.h"

#include <string>

#include "career/database.h"
#include "career/nation.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "race/session/starters.h"

// The quick-race database is a copy of the template; it is made once and then kept, so lap
// records set in quick races stay.
bool OpenQuickRaceDatabase() {
    const std::string path = gSaveloc + "Save/QuickRace.db";
    if (io::FileType(path) != io::FILETYPE_FILE && !io::CopyFile(gSaveloc + "Database/KRVN.db", path)) {
        sys::LogLine("Quick race: no template database to copy to " + path);
        return false;
    }
    return db.Open(path) == SQLITE_OK;
}

namespace {

int FirstDriverId() {
    TStatement first = db.Prepare("SELECT id FROM driver ORDER BY id LIMIT 1;");
    return first.Step() == SQLITE_ROW ? DbTextToInt(first.ColumnText("id")) : 0;
}

} // namespace

int StartDefaultQuickRace() {
    if (!OpenQuickRaceDatabase())
        return 0;
    const int driver = FirstDriverId();
    if (driver <= 0) {
        sys::LogLine("Quick race: the quick-race database has no driver");
        db.Close();
        return 0;
    }
    gQuickRace = 1;
    gMyDriverId = driver;
    TNation::SelectAll();
    Race(DefaultQuickRaceTrack());
    return 0;
}
