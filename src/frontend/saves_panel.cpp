#include "frontend/saves_panel.h"

#include <cerrno>
#include <cstring>

#include "career/career_creation.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/calendar.h"
#include "career/season/home_screen.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "career/team.h"
#include "config/config_reader.h"
#include "config/run_values.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_store.h"
#include "frontend/front_gadgets.h"
#include "frontend/start_screen.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/log.h"
#include "zel/event.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace {

// A file that passes the version gate may still be no career: without its calendar row or the
// player's driver nothing of the career could work.
bool HoldsACareer() {
    TStatement calendar = db.Prepare("SELECT count(*) FROM gamedata WHERE id = 1");
    TStatement player = db.Prepare("SELECT count(*) FROM driver WHERE id = 21");
    return calendar.Step() == SQLITE_ROW && sqlite3_column_int(calendar.Handle(), 0) == 1 &&
           player.Step() == SQLITE_ROW && sqlite3_column_int(player.Handle(), 0) == 1;
}

// "" when the open save takes writes; else why not, with the failure's code. A change made and
// rolled back at once shows a write-protected folder too, where the file itself opens for writing
// but no journal can be made beside it. The change must be a real one: SQLite writes nothing for a
// value set to itself.
std::string WriteProblem(int &code) {
    if (db.ReadOnly()) {
        code = SQLITE_READONLY;
        return "the file is read-only";
    }
    // A refused Begin is a level too: the Rollback ends it either way.
    const int begun = db.Begin();
    code = begun == SQLITE_OK ? db.Execute("UPDATE gamedata SET day = day + 1 WHERE id = 1") : begun;
    db.Rollback();
    return code == SQLITE_OK ? std::string() : std::string(sqlite3_errstr(code));
}

// Closed before the box: no other program waits on the save while the player reads it.
void Refuse(const char *key, std::string_view item = {}) {
    db.Close();
    DoMessage(key, 0, item, "", "", "", 0);
}

// Told once, by what refused the save. Another program's lock is no damage: the file is left as it
// is for when that program has let it go. Only a write the system refused as read-only or for
// permission is write protection, and only a file SQLite found malformed, or no database at all,
// is damaged: the player may delete a save called so. Whatever else the disk or the system would
// not do for the game (an I/O error, a file it may not open) leaves a whole file, told as not
// read, with SQLite's reason, naming the file.
void RefuseLoad(const std::string &path, int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        sys::LogLine("LoadGame: " + path + " is in use by another program (" + sqlite3_errstr(code) + ")");
        Refuse("CMESSAGE_SAVEINUSE", sqlite3_errstr(code));
        return;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        Refuse("CMESSAGE_SAVEREADONLY");
        return;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        Refuse("CMESSAGE_CANNOTLOADSAVE");
        return;
    default:
        Refuse("CMESSAGE_CANNOTREADSAVE", io::StripDir(path) + ": " + sqlite3_errstr(code));
    }
}

// Told, and the save closed, when it refused the reads of `what`. False when nothing was refused.
bool RefusedReads(const std::string &path, int refused, const char *what) {
    if (refused == SQLITE_OK) {
        return false;
    }
    sys::LogLine("LoadGame: " + path + " refused its " + what + " (" + sqlite3_errstr(refused) + ")");
    RefuseLoad(path, refused);
    return true;
}

} // namespace

int UpdateLoadTable() {
    if (tbl_LoadGame) {
        tbl_LoadGame->ClearItems();
    }
    // Whatever was clicked before the list changed under it is not acted on.
    while (zel_PollEvent() != 0) {
    }
    if (!tbl_LoadGame) {
        return 0;
    }
    for (const std::string &name : ListSaves()) {
        tbl_LoadGame->AddItem({name}, 0);
    }
    tbl_LoadGame->SelectItem(0);
    return 0;
}

std::string SelectedSaveName() {
    if (!tbl_LoadGame || tbl_LoadGame->SelectedItem() < 0) {
        return {};
    }
    return tbl_LoadGame->GetText(tbl_LoadGame->SelectedItem(), 0);
}

int ButtonDeleteGame() {
    if (!tbl_LoadGame || tbl_LoadGame->SelectedItem() < 0) {
        return 0;
    }
    if (DoMessage("CMESSAGE_DELETE", 1, SelectedSaveName(), "", "", "", 0) == 0) {
        return 0;
    }
    DeleteSaveFiles(SelectedSaveName());
    UpdateLoadTable();
    return 0;
}

int LoadGame(const std::string &name) {
    // Load pressed with no row chosen (none listed, or the last one deleted): there is no save to
    // tell of, and the panel already shows that there is none.
    if (name.empty()) {
        return 0;
    }
    sys::LogLine("LoadGame");
    const std::string path = SavePath(name);
    if (const int kind = io::FileType(path); kind != io::FILETYPE_FILE) {
        // Listed when the panel was drawn, and removed or renamed since by another program: the
        // player is told, and the list is drawn again as the folder holds it now.
        sys::LogLine("LoadGame: " + path + " is no longer there");
        DoMessage("CMESSAGE_CANNOTREADSAVE", 0,
                  io::StripDir(path) + ": " + std::strerror(kind == io::FILETYPE_DIR ? EISDIR : ENOENT), "", "", "", 0);
        UpdateLoadTable();
        return 0;
    }
    // An empty file would open as a database without tables and pass for an old save.
    if (io::FileSize(path) == 0) {
        sys::LogLine("LoadGame: " + path + " is empty");
        Refuse("CMESSAGE_CANNOTLOADSAVE");
        return 0;
    }
    if (const int opened = db.Open(path, DbOpen::kExisting); opened != SQLITE_OK) {
        RefuseLoad(path, opened);
        return 0;
    }
    float version = 0.0f;
    bool career = false;
    int refused = SQLITE_OK;
    {
        // The other program may take the lock just after the open: the checks' reads wait for it
        // once, and what they answer then is a default, which tells nothing of the save's version
        // or career.
        TReadGroup read(db);
        version = SaveVersionNumber(GetDatabaseString("version", "options", 1));
        career = HoldsACareer();
        refused = read.Refusal();
    }
    if (RefusedReads(path, refused, "checks")) {
        return 0;
    }
    sys::LogLine("Current Version:" + gVersion);
    sys::LogLine("   Save Version: " + FloatToText(version));
    if (!SaveVersionLoads(version)) {
        Refuse("CMESSAGE_CANNOTLOADSAVEVERSION");
        return 0;
    }
    if (!career) {
        sys::LogLine("LoadGame: " + path + " has no calendar row or no player driver");
        Refuse("CMESSAGE_CANNOTLOADSAVE");
        return 0;
    }
    // SQLite opens a write-protected file for reading: the career would play on while every
    // result, payment and day failed to be kept. A write that only waited in vain for another
    // program's lock, or that the disk failed, says nothing of protection.
    int unwritable = SQLITE_OK;
    if (const std::string why = WriteProblem(unwritable); !why.empty()) {
        sys::LogLine("LoadGame: " + path + " cannot be written: " + why);
        RefuseLoad(path, unwritable);
        return 0;
    }
    const int quickRace = gQuickRace;
    gQuickRace = 0;
    {
        // The rows, calendar and options keep what the game holds when the save refuses them: on
        // a load that is another career's, which the hub's save would then store into this one.
        TReadGroup read(db);
        TNation::SelectAll();
        TTeam::SelectAll();
        TDriver::SelectAll();
        LoadCalendar();
        LoadOptions();
        refused = read.Refusal();
    }
    if (RefusedReads(path, refused, "rows")) {
        gQuickRace = quickRace;
        return 0;
    }
    gMyDriverId = kPlayerDriverId;
    ResetHubViews();
    {
        // The hub, the boss's verdict, the calendar's store and the columns a first load adds are
        // one transaction: a read among them that the save refused would have the hub drawn from
        // defaults, and stored, so none of it is kept and the career is not opened.
        TWriteGroup hub(db);
        SetUpScreen_Home();
        // Later loads fail here without effect: the columns are there.
        AddColumnsALoadAdds();
        refused = hub.Finish();
    }
    if (refused != SQLITE_OK) {
        // The box is shown over the start screen, not over a hub drawn from defaults.
        SetUpScreen_Start();
        RefusedReads(path, refused, "hub");
        return 0;
    }
    // The buttons' state is the run's, and on day 1 of week 1 the rule keeps it: a quick race or
    // another career's day before this load may have spent it. A career's very first day has its
    // free activity, as it had when the career was new and as it has when loaded in a fresh run.
    if (gYear == 1 && gWeek == 1 && gDay == 1) {
        StartCareerFirstDay();
    }
    // The day's free activity; a career left on its contract offers opens there again.
    ResumeCareerDay();
    return 1;
}
