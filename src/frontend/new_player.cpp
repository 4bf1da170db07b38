/*
 * Turns the player's choices on the new-career screen into a saved, running career. The template
 * database is opened only long enough to read nations, teams and drivers into their static lists;
 * the combo boxes are then filled from those lists with the database closed. Choices are carried
 * as row numbers, so the order of the lists matters as much as their contents. Changing the team
 * rebuilds the driver box, and proceeding checks the names, writes the save, sets the career
 * globals and loads the save back. A refusal either keeps the player on the screen or returns to
 * the start screen.
 */
#include "frontend/new_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/calendar.h"
#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "career/season/team_drawing.h"
#include "career/team.h"
#include "career/template_db.h"
#include "config/config_reader.h"
#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/dialogs/options_store.h"
#include "frontend/front_gadgets.h"
#include "frontend/saves_panel.h"
#include "frontend/start_screen.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/log.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

// England in the template: the nationality offered when the language names none.
constexpr int kDefaultNationId = 61;

// Locale keys in calendar order: the row chosen in the month box is handed on as a zero-based
// month, so March must stay at index 2.
const char *const kMonthKeys[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// A list that was never filled is null, which counts as empty here.
bool Empty(const auto &list) {
    return !list || list->empty();
}

// Discards waiting GUI events, so that a click or selection made on the old rows is not applied to
// the new ones.
void DrainEvents() {
    while (zel_PollEvent() != 0) {
    }
}

// The chosen mod's folder name, "" without a mod.
std::string ModName() {
    std::string folder = gModLoc;
    // Trailing separators go first, otherwise nothing would follow the last one: "Mods/Retro/" is
    // cut to "Mods/Retro", which gives "Retro".
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder.empty() ? std::string() : io::StripDir(folder);
}

// Gives -1 for a missing box, the same as for no selection; callers add 1 or clamp it.
int SelectedIndex(const zel_TComboBox *combo) {
    return combo ? combo->SelectedItem() : -1;
}

std::string FieldText(const zel_TTextField *field) {
    return field ? field->GetText() : std::string();
}

void Tell(const char *key, const std::string &item = "") {
    DoMessage(key, 0, item, "", "", "", 0);
}

} // namespace

// The open database is closed first because the screen opens the same db object on the template.
int ButtonNewGame() {
    db.Close();
    // The quick race's options, which the new career takes over.
    LoadOptions();
    gQuickRace = 0;
    SetUpScreen_NewPlayer();
    return 0;
}

int SetUpScreen_NewPlayer() {
    sys::LogLine("SetUpScreen_NewPlayer");
    // Without a template of nations, teams and drivers no career can be made: the player is told
    // and stays on the start screen.
    if (!UsableTemplate()) {
        SetUpScreen_Start();
        return 0;
    }
    zel_SetScreen("screen_newplayer", 1);
    for (zel_TGadget *header : {static_cast<zel_TGadget *>(prg_Title), static_cast<zel_TGadget *>(btn_Header_Options),
                                static_cast<zel_TGadget *>(btn_Header_Quit)}) {
        if (header) {
            header->Hide();
        }
    }
    if (cmb_NewPlayer_Nationality) {
        cmb_NewPlayer_Nationality->ClearItems();
    }
    // Holds the first refusal: the read group is asked for its own only if opening succeeded, so
    // an error from opening is not overwritten.
    int refused = db.Open(TemplateDatabasePath(), DbOpen::kExisting);
    {
        // Another program may take the template just after the check: the lists' reads wait for it
        // once, and what they answer then is a default, no sign of an empty template.
        TReadGroup read(db);
        TNation::SelectAll();
        TTeam::SelectAll();
        TDriver::SelectAll();
        if (refused == SQLITE_OK) {
            refused = read.Refusal();
        }
    }
    db.Close();
    sys::LogLine("db.Close");
    // Must come before the test for empty lists: a locked template also leaves them without rows,
    // and the player would be told that it is unusable rather than in use.
    if (TDatabase::IsLockRefusal(refused)) {
        sys::LogLine("New career: the template database " + TemplateDatabasePath() + " is in use by another program (" +
                     sqlite3_errstr(refused) + ")");
        Tell("CMESSAGE_TEMPLATEINUSE", sqlite3_errstr(refused));
        SetUpScreen_Start();
        return 0;
    }
    // Past this check all three lists are non-null and hold at least one entry, which the loops
    // below rely on when they dereference them.
    if (Empty(TNation::list) || Empty(TTeam::list) || Empty(TDriver::list)) {
        sys::LogLine("New career: the template database holds no nations, teams or drivers");
        Tell("CMESSAGE_TEMPLATEUNUSABLE", TemplateDatabasePath());
        SetUpScreen_Start();
        return 0;
    }
    // Sorted before the box is filled, so that index i in the list is also the row to preselect.
    TNation::sortby = 1;
    TNation::SortList(true);
    int preferred = DbTextToInt(GetLocaleText("Tag_NationId", ""));
    if (preferred == 0) {
        preferred = kDefaultNationId;
    }
    // Stays on the first row if no nation has the preferred id.
    int preselect = 0;
    if (cmb_NewPlayer_Nationality) {
        for (size_t i = 0; i < TNation::list->size(); ++i) {
            const TNation &nation = *(*TNation::list)[i];
            cmb_NewPlayer_Nationality->AddItem(nation.nationality, 0);
            if (nation.id == preferred) {
                preselect = static_cast<int>(i);
            }
        }
        cmb_NewPlayer_Nationality->SelectItem(preselect);
    }
    if (cmb_NewPlayer_Team) {
        cmb_NewPlayer_Team->ClearItems();
    }
    DrainEvents();
    if (cmb_NewPlayer_Team) {
        for (const TTeamRef &team : *TTeam::list) {
            cmb_NewPlayer_Team->AddItem(team->name, 0);
        }
        cmb_NewPlayer_Team->SelectItem(0);
    }
    // Needs the team selected just above, since the driver box is built from that row.
    UpdateReplaceDriver();
    if (cmb_NewPlayer_DOBDay) {
        cmb_NewPlayer_DOBDay->ClearItems();
    }
    DrainEvents();
    if (cmb_NewPlayer_DOBMonth) {
        cmb_NewPlayer_DOBMonth->ClearItems();
    }
    DrainEvents();
    if (cmb_NewPlayer_DOBDay) {
        for (int day = 1; day <= 31; ++day) {
            cmb_NewPlayer_DOBDay->AddItem(std::to_string(day), 0);
        }
        cmb_NewPlayer_DOBDay->SelectItem(0);
    }
    if (cmb_NewPlayer_DOBMonth) {
        for (const char *month : kMonthKeys) {
            cmb_NewPlayer_DOBMonth->AddItem(GetLocaleText(month, ""), 0);
        }
        cmb_NewPlayer_DOBMonth->SelectItem(0);
    }
    if (txt_NewPlayer_SaveName) {
        const std::string mod = ModName();
        txt_NewPlayer_SaveName->SetText(mod.empty() ? "MySave" : "MySave_" + mod);
    }
    return 0;
}

// Works from the lists already in memory, so it can run again for another team without opening the
// database. With no drivers loaded it leaves the box empty and the picture and ratings as they
// were.
int UpdateReplaceDriver() {
    sys::LogLine("UpdateReplaceDriver");
    if (cmb_NewPlayer_Driver) {
        cmb_NewPlayer_Driver->ClearItems();
    }
    DrainEvents();
    if (Empty(TDriver::list)) {
        return 0;
    }
    // Rows count from 0 and team ids from 1: row 3 means team 4. This holds only while the teams
    // are listed in id order without gaps. No selection gives 0.
    const int teamId = SelectedIndex(cmb_NewPlayer_Team) + 1;
    std::vector<TDriverRef> seated;
    for (const TDriverRef &driver : *TDriver::list) {
        if (driver->team == teamId) {
            seated.push_back(driver);
        }
    }
    // Puts the lowest driver number in row 0, which is later read as the first seat; equal numbers
    // keep their list order.
    std::stable_sort(seated.begin(), seated.end(),
                     [](const TDriverRef &a, const TDriverRef &b) { return a->drivernumber < b->drivernumber; });
    if (cmb_NewPlayer_Driver) {
        for (const TDriverRef &driver : seated) {
            cmb_NewPlayer_Driver->AddItem(driver->name, 0);
        }
        cmb_NewPlayer_Driver->SelectItem(0);
    }
    // An id without a team clears the picture and passes null to the ratings.
    const TTeamRef team = TTeam::GetById(teamId);
    imgTeamProfile = team ? team->img : nullptr;
    ShowTeamRatings(team.get());
    return 0;
}

int NewPlayer_Cancel() {
    SetUpScreen_Start();
    return 0;
}

// Nothing is written until every check has passed, so each early return leaves the screen and its
// entries for another try.
int NewPlayer_Proceed() {
    NewCareer career;
    career.name = CleanDriverName(FieldText(txt_NewPlayer_Name));
    if (DriverNameTaken(career.name)) {
        Tell("CMESSAGE_INVALIDNAME");
        return 0;
    }
    career.saveName = FieldText(txt_NewPlayer_SaveName);
    if (!SaveNameAllowed(career.saveName)) {
        Tell("CMESSAGE_INVALIDSAVENAME", career.saveName);
        return 0;
    }
    // Looked up only after the name is allowed, as the path is built from it. Anything already at
    // that path, not just a file, brings up the question, and an answer of 0 stops here.
    if (io::FileType(SavePath(career.saveName)) != io::FILETYPE_NONE &&
        DoMessage("CMESSAGE_OVERWRITE", 1, career.saveName + ".db", "", "", "", 0) == 0) {
        return 0;
    }
    career.nationality = cmb_NewPlayer_Nationality ? cmb_NewPlayer_Nationality->SelectedText() : std::string();
    // Both values are zero-based rows: 5 March is passed as 4 and 2. A missing selection, -1, is
    // raised to 0, the first row.
    career.dob = PlayerBirthday(std::max(SelectedIndex(cmb_NewPlayer_DOBDay), 0),
                                std::max(SelectedIndex(cmb_NewPlayer_DOBMonth), 0));
    career.pob = FieldText(txt_NewPlayer_POB);
    career.team = SelectedIndex(cmb_NewPlayer_Team) + 1;
    // Without a chosen driver the player takes the second seat, so no career starts seatless.
    career.seat = SelectedIndex(cmb_NewPlayer_Driver) == 0 ? 1 : 2;
    if (!CreateCareerSave(career, GetCareerHooks().storedOptions())) {
        Tell("CMESSAGE_CAREERFAILED", career.saveName);
        return 0;
    }
    // The career's starting values are set before its first day is started: day, week and year 1,
    // and all four relationships at 50.
    gMyDriverId = kPlayerDriverId;
    gDay = gWeek = gYear = 1;
    gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 50;
    StartCareerFirstDay();
    // Refused, the load has told why; the career is made but not open, and its options would be
    // stored nowhere.
    if (LoadGame(career.saveName) == 0) {
        SetUpScreen_Start();
        return 0;
    }
    // A new career is left only by confirming its options.
    SetUpScreen_Options();
    if (btn_Options_Cancel) {
        btn_Options_Cancel->Hide();
    }
    return 0;
}
