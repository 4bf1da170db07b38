// The start screen on the shipped skin: its three panels and the dimming of the main buttons,
// the saved careers listed, loaded, refused and deleted, the quick-race panel's lists, and the
// new-career screen with the career it makes.
#include "frontend/start_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/career_state.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/calendar.h"
#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "career/season/team_screen.h"
#include "casino/casino_entry.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/event_dispatch.h"
#include "frontend/front_gadgets.h"
#include "frontend/new_player.h"
#include "frontend/quick_race.h"
#include "frontend/replay_list.h"
#include "frontend/saves_panel.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "skin_fixture.h"
#include "support/access_rules.h"
#include "support/failing_reads.h"
#include "support/save_reader.h"
#include "support/temp_folder.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

namespace {

class StartScreen : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        savedSaveloc_ = gSaveloc;
        gSaveloc = files.Root() + "/";
        for (const char *folder : {"Save", "Tracks", "Replays", "Database"}) {
            files.MakeDir(folder);
        }
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", files.Path("Database/KRVN.db"));
        ResetCareerState();
        SetUpScreen_Start();
    }
    void TearDown() override {
        ResetCareerState();
        ResetCareerCalendar();
        gSaveloc = savedSaveloc_;
        ShippedSkinTest::TearDown();
    }
    static std::vector<std::string> Rows(const zel_TTable *table) {
        std::vector<std::string> rows;
        for (int row = 0; row < table->CountItems(); ++row) {
            rows.push_back(table->GetText(row, 0));
        }
        return rows;
    }
    static std::vector<std::string> Entries(const zel_TComboBox *combo) {
        std::vector<std::string> entries;
        for (int i = 0; i < combo->CountItems(); ++i) {
            entries.push_back(combo->GetText(i));
        }
        return entries;
    }
    // Which panel is shown ("" for none) and the alphas of the seven main buttons, in the
    // order new, load, quick race, options, online, editor, replays ("1" full, "h" dimmed).
    static std::string PanelsAndAlphas() {
        std::string state = pan_LoadGame->gHidden == 0 ? "load" : "";
        state += pan_QuickRace->gHidden == 0 ? "quick" : "";
        state += pan_LoadReplay->gHidden == 0 ? "replay" : "";
        state += " ";
        for (const zel_TButton *b :
             {btn_NewGame, btn_LoadGame, btn_QuickRace, btn_Options, btn_Online, btn_Editor, btn_LoadReplay}) {
            state += b->gAlpha == 1.0f ? "1" : (b->gAlpha == 0.5f ? "h" : "?");
        }
        return state;
    }
    // Every message box of the test answered with the key, its text kept.
    void AnswerWith(int key) {
        onFrame = [this, key](int) {
            if (asked.empty() || asked.back() != lbl_MessageBox_Description->GetText()) {
                asked.push_back(lbl_MessageBox_Description->GetText());
            }
            input::TestFeed().KeyPress(key);
        };
    }
    static std::string Text(const char *key, const std::string &item = "") {
        std::string text = GetLocaleText(key);
        for (size_t at = text.find("$item"); at != std::string::npos; at = text.find("$item", at + item.size())) {
            text.replace(at, 5, item);
        }
        return text;
    }

    kvtest::TempFolder files;
    std::vector<std::string> asked;

private:
    std::string savedSaveloc_;
};

TEST_F(StartScreen, ThePanelButtonsOpenCloseAndSwitchOnePanelDimmingTheOtherButtons) {
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(lbl_Version->GetText(), "v1.34");
    EXPECT_EQ(gQuickRace, 1);
    EXPECT_EQ(gMyDriverId, 1);
    EXPECT_EQ(PanelsAndAlphas(), " 1111111");

    ButtonLoadGamePanel();
    EXPECT_EQ(PanelsAndAlphas(), "load h1hhhhh");
    // A dimmed button still works: the quick-race panel takes the load panel's place.
    ButtonQuickRacePanel();
    EXPECT_EQ(PanelsAndAlphas(), "quick hh1hhhh");
    EXPECT_EQ(db.Path(), files.Path("Save/QuickRace.db"));
    ButtonQuickRacePanel();
    EXPECT_EQ(PanelsAndAlphas(), " 1111111");
    EXPECT_TRUE(db.IsOpen()) << "the quick-race database stays open after the panel closes";
    EXPECT_GT(cmb_QuickRace_Driver->CountItems(), 0);

    ButtonLoadReplayPanel();
    EXPECT_EQ(PanelsAndAlphas(), "replay hhhhhh1");
    EXPECT_FALSE(db.IsOpen());
    ButtonLoadGamePanel();
    ButtonLoadGamePanel();
    EXPECT_EQ(PanelsAndAlphas(), " 1111111");
    EXPECT_FALSE(db.IsOpen());

    // New career while a panel is open, then Cancel: the start screen as it first shows.
    ButtonLoadGamePanel();
    ButtonNewGame();
    EXPECT_EQ(zel_ScreenName(), "screen_newplayer");
    EXPECT_EQ(gQuickRace, 0);
    NewPlayer_Cancel();
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(PanelsAndAlphas(), " 1111111");
    EXPECT_EQ(gQuickRace, 1);
}

TEST_F(StartScreen, TheQuickRacePanelListsTrackFilesAndTheDatabasesDrivers) {
    for (const char *name : {"Oval.trk", "Oval.TRK", "Oval.trk.bak", "My.Track.trk", ".trk"}) {
        files.Write(std::string("Tracks/") + name, "x");
    }
    files.MakeDir("Tracks/Folder.trk");
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_QuickRace_Race, 0, 0, 0);
    UpdateQuickRaceTable();
    while (zel_PollEvent() != 0) {
        EXPECT_NE(zel_EventSource(), btn_QuickRace_Race) << "a click waiting when the lists change is dropped";
    }
    EXPECT_EQ(Rows(tbl_QuickRace), (std::vector<std::string>{"My.Track", "Oval"}));
    EXPECT_EQ(tbl_QuickRace->SelectedItem(), 0);
    ASSERT_EQ(cmb_QuickRace_Driver->CountItems(), 24);
    EXPECT_EQ(cmb_QuickRace_Driver->SelectedItem(), 0);
    EXPECT_EQ(cmb_QuickRace_Driver->GetText(0), "Marcus Thorne");
    EXPECT_EQ(cmb_QuickRace_Driver->GetData(4), 5) << "each entry carries its driver's id";

    // No track: the race button does nothing, and the driver stays who he was.
    std::filesystem::remove_all(files.Path("Tracks"));
    files.MakeDir("Tracks");
    UpdateQuickRaceTable();
    gMyDriverId = 7;
    QuickRace();
    EXPECT_EQ(gMyDriverId, 7);
    EXPECT_EQ(frames, 0);
}

class Careers : public StartScreen {
protected:
    // A career made by the game itself, then changed by the test.
    void MakeSave(const std::string &name, const std::string &sql = "") {
        db.Open(files.Path("Database/KRVN.db"), DbOpen::kExisting);
        TNation::SelectAll();
        TDriver::SelectAll();
        db.Close();
        NewCareer career;
        career.name = "Test Driver";
        career.saveName = name;
        career.nationality = "English";
        career.dob = PlayerBirthday(0, 0);
        ASSERT_TRUE(CreateCareerSave(career, OptionRow()));
        if (!sql.empty()) {
            db.Open(SavePath(name), DbOpen::kExisting);
            db.Execute(sql);
            db.Close();
        }
    }
    static std::vector<std::string> Columns(const std::string &table) {
        std::vector<std::string> names;
        TStatement s = db.Prepare("SELECT name FROM pragma_table_info('" + table + "')");
        while (s.Step() == SQLITE_ROW) {
            names.push_back(s.ColumnText("name"));
        }
        return names;
    }
};

TEST_F(Careers, TheSavesPanelListsLoadsAndDeletesCareers) {
    MakeSave("Alpha", "UPDATE gamedata SET day = 4, week = 9, year = 2, relboss = 61, relfriends = 12");
    MakeSave("Beta");
    files.Write("Save/Alpha.bak", "x");
    files.Write("Save/QuickRace.db", "x");
    UpdateLoadTable();
    EXPECT_EQ(Rows(tbl_LoadGame), (std::vector<std::string>{"Alpha", "Beta"}));

    LoadGame(SelectedSaveName());
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    EXPECT_EQ(db.Path(), SavePath("Alpha"));
    EXPECT_EQ(gQuickRace, 0);
    EXPECT_EQ(gMyDriverId, 21);
    EXPECT_EQ(std::vector<int>({gDay, gWeek, gYear, gRelBoss, gRelPitCrew, gRelFans, gRelFriends}),
              std::vector<int>({4, 9, 2, 61, 50, 50, 12}));
    EXPECT_EQ(Columns("driver").back(), "iwaslapped");
    EXPECT_EQ(Columns("history").back(), "iwaslapped");
    EXPECT_EQ(Columns("gamedata").back(), "seasonend");
    // A second load adds nothing.
    LoadGame("Alpha");
    EXPECT_EQ(Columns("driver").size(), 22u);
    db.Close();

    tbl_LoadGame->SelectItem(1);
    AnswerWith(VKEY_ESCAPE);
    ButtonDeleteGame();
    EXPECT_EQ(asked, std::vector<std::string>{Text("CMESSAGE_DELETE", "Beta")});
    EXPECT_EQ(Rows(tbl_LoadGame), (std::vector<std::string>{"Alpha", "Beta"})) << "No keeps it";
    tbl_LoadGame->SelectItem(0);
    AnswerWith(VKEY_RETURN);
    ButtonDeleteGame();
    EXPECT_EQ(Rows(tbl_LoadGame), (std::vector<std::string>{"Beta"}));
    EXPECT_FALSE(files.Read("Save/Alpha.db"));
    EXPECT_FALSE(files.Read("Save/Alpha.bak"));
    EXPECT_EQ(tbl_LoadGame->SelectedItem(), 0);
}

TEST_F(Careers, SavesOfOldVersionsOrWithoutACareerAreRefusedWithAMessage) {
    struct Case {
        const char *label;
        const char *change;
        const char *message; // nullptr: accepted
    };
    const Case cases[] = {
        {"v1.17", "", "CMESSAGE_CANNOTLOADSAVEVERSION"},
        {"V1.34", "", "CMESSAGE_CANNOTLOADSAVEVERSION"},
        {"v1.100", "", "CMESSAGE_CANNOTLOADSAVEVERSION"},
        {"", "", "CMESSAGE_CANNOTLOADSAVEVERSION"},
        {"v1.18", "", nullptr},
        {"1.2", "", nullptr},
        {"v1.34", "DELETE FROM gamedata", "CMESSAGE_CANNOTLOADSAVE"},
        {"v1.34", "DELETE FROM driver WHERE id = 21", "CMESSAGE_CANNOTLOADSAVE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.change);
        MakeSave("Old", std::string("UPDATE options SET version = '") + c.label + "';" + c.change);
        const std::optional<std::string> before = files.Read("Save/Old.db");
        SetUpScreen_Start();
        asked.clear();
        AnswerWith(VKEY_RETURN);
        LoadGame("Old");
        if (c.message) {
            EXPECT_EQ(asked, std::vector<std::string>{Text(c.message)});
            EXPECT_FALSE(db.IsOpen());
            EXPECT_EQ(zel_ScreenName(), "screen_start");
            EXPECT_TRUE(files.Read("Save/Old.db") == before) << "a refused save is left as it was";
        } else {
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(zel_ScreenName(), "screen_home");
            EXPECT_TRUE(db.IsOpen());
        }
        db.Close();
    }
}

TEST_F(Careers, ASaveGoneSinceTheListWasDrawnIsToldAndTheListDrawnAgain) {
    MakeSave("Alpha");
    MakeSave("Beta");
    SetUpScreen_Start();
    ButtonLoadGamePanel();
    ASSERT_EQ(Rows(tbl_LoadGame), (std::vector<std::string>{"Alpha", "Beta"}));
    const std::optional<std::string> alpha = files.Read("Save/Alpha.db");
    // Another program takes the file away while the panel shows it.
    std::remove(SavePath("Beta").c_str());
    tbl_LoadGame->SelectItem(1);
    AnswerWith(VKEY_RETURN);
    LoadGame(SelectedSaveName());
    EXPECT_EQ(asked, std::vector<std::string>{
                         Text("CMESSAGE_CANNOTREADSAVE", "Beta.db: " + std::string(std::strerror(ENOENT)))});
    EXPECT_EQ(Rows(tbl_LoadGame), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(files.Read("Save/Alpha.db") == alpha) << "the other save is left as it was";

    // The next press loads the save the list now shows.
    asked.clear();
    LoadGame(SelectedSaveName());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    EXPECT_EQ(db.Path(), SavePath("Alpha"));
}

// Load pressed with no career listed, in a new user folder and once Delete has taken the last
// one: there is no save to tell of, and nothing is opened.
TEST_F(Careers, LoadWithNoCareerListedTellsOfNoFileAndOpensNothing) {
    const auto pressLoad = [this] {
        asked.clear();
        frames = 0;
        AnswerWith(VKEY_RETURN);
        zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadGame_Load, 0, 0, 0);
        CheckZelInput();
        EXPECT_EQ(asked, std::vector<std::string>{});
        EXPECT_EQ(frames, 0) << "no box at all";
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_FALSE(db.IsOpen());
    };
    ButtonLoadGamePanel();
    ASSERT_EQ(Rows(tbl_LoadGame), std::vector<std::string>{});
    {
        SCOPED_TRACE("a new user folder");
        pressLoad();
    }

    MakeSave("Alpha");
    UpdateLoadTable();
    AnswerWith(VKEY_RETURN);
    ButtonDeleteGame();
    ASSERT_EQ(Rows(tbl_LoadGame), std::vector<std::string>{});
    {
        SCOPED_TRACE("the last career deleted");
        pressLoad();
    }
}

// A save that cannot be kept is not played: a write-protected file or folder would lose every
// result while the career went on, and an empty or unreadable one is named for what it is.
TEST_F(Careers, SavesThatCannotBeWrittenOrReadAreRefusedSayingWhy) {
    struct Case {
        const char *what;
        std::filesystem::perms file, folder;
        bool empty;
        const char *message;
        const char *item;
        const char *logged;
    };
    using std::filesystem::perms;
    const perms rw = perms::owner_read | perms::owner_write;
    const perms rwx = perms::owner_all;
    const Case cases[] = {
        {"a read-only file", perms::owner_read, rwx, false, "CMESSAGE_SAVEREADONLY", "", "cannot be written"},
        {"a read-only folder", rw, perms::owner_read | perms::owner_exec, false, "CMESSAGE_SAVEREADONLY", "",
         "cannot be written"},
        // Whole, only kept from the game: not called damaged, which the player might delete.
        {"an unreadable file", perms::none, rwx, false, "CMESSAGE_CANNOTREADSAVE",
         "Locked.db: unable to open database file", "cannot be read: Permission denied"},
        {"an empty file", rw, rwx, true, "CMESSAGE_CANNOTLOADSAVE", "", "is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MakeSave("Locked");
        if (c.empty) {
            files.Write("Save/Locked.db", "");
        }
        const std::optional<std::string> before = files.Read("Save/Locked.db");
        SetUpScreen_Start();
        asked.clear();
        AnswerWith(VKEY_RETURN);
        const std::string savedLogPath = sys::LogPath();
        sys::SetLogPath(files.Path("test.log"));
        sys::SetLogging(true);
        {
            kvtest::PermissionsHoldForRoot strict;
            std::filesystem::permissions(files.Path("Save/Locked.db"), c.file);
            std::filesystem::permissions(files.Path("Save"), c.folder);
            LoadGame("Locked");
            std::filesystem::permissions(files.Path("Save"), rwx);
            std::filesystem::permissions(files.Path("Save/Locked.db"), rw);
        }
        const std::string log = sys::LogCapture();
        sys::SetLogging(false);
        sys::SetLogPath(savedLogPath);
        EXPECT_EQ(asked, std::vector<std::string>{Text(c.message, c.item)});
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_TRUE(files.Read("Save/Locked.db") == before) << "a refused save is left as it was";
        EXPECT_FALSE(files.Read("Save/Locked.db-journal"));
    }
}

// A disk that fails part-way through the load (a pulled stick, a lost share) keeps the game from
// reading a whole save: for each N, the first N - 1 reads of the file pass and every later one
// fails, until the load reads nothing more. The save is told once as not read, naming it, never as
// damaged (the player may delete a file called so) nor as write-protected; the career is not
// opened, no hub is drawn from reads that failed, and nothing is stored.
TEST_F(Careers, ASaveWhoseDiskFailsAtAnyReadOfTheLoadIsToldNotReadAndNotOpened) {
    GetCareerHooks().doMessage = DoMessage;
    MakeSave("Disk", "UPDATE gamedata SET day = 3, week = 4");
    const std::optional<std::string> before = files.Read("Save/Disk.db");
    // Each box counted, with the screen drawn under it: its text is taken once and cleared.
    std::vector<std::string> under;
    onFrame = [this, &under](int) {
        if (bMessageBoxIsUp != 0 && !lbl_MessageBox_Description->GetText().empty()) {
            asked.push_back(lbl_MessageBox_Description->GetText());
            under.push_back(zel_ScreenName());
            lbl_MessageBox_Description->SetText("");
        }
        input::TestFeed().KeyPress(VKEY_RETURN);
    };
    // Far more reads than the load makes: a load that never reads to its end fails the test.
    constexpr int kBound = 1000;
    int n = 1;
    for (bool failed = true; failed && n < kBound; ++n) {
        SCOPED_TRACE("reads failing from read " + std::to_string(n));
        SetUpScreen_Start();
        asked.clear();
        under.clear();
        std::string check;
        {
            kvtest::FailingReads disk;
            disk.FailFrom(kvtest::FailingReads::Op::kRead, n, SQLITE_IOERR);
            LoadGame("Disk");
            failed = disk.Refused() > 0;
            // As another program reads the file.
            sqlite3 *other = nullptr;
            sqlite3_open_v2(SavePath("Disk").c_str(), &other, SQLITE_OPEN_READONLY, disk.RealLayer());
            sqlite3_exec(
                other, "PRAGMA integrity_check",
                [](void *out, int, char **values, char **) {
                    *static_cast<std::string *>(out) += values[0] != nullptr ? values[0] : "NULL";
                    return 0;
                },
                &check, nullptr);
            sqlite3_close(other);
        }
        if (!failed) {
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(zel_ScreenName(), "screen_home");
            EXPECT_EQ(std::vector<int>({gDay, gWeek}), std::vector<int>({3, 4}));
            EXPECT_TRUE(db.IsOpen());
            continue;
        }
        EXPECT_EQ(asked, std::vector<std::string>{Text("CMESSAGE_CANNOTREADSAVE", "Disk.db: disk I/O error")});
        EXPECT_EQ(under, std::vector<std::string>(asked.size(), "screen_start"));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_EQ(check, "ok");
        EXPECT_TRUE(files.Read("Save/Disk.db") == before) << "nothing is stored";
        EXPECT_FALSE(files.Read("Save/Disk.db-journal"));
    }
    EXPECT_TRUE(n > 10 && n < kBound) << n << " reads: the load reads more than the file's first pages, and ends";
    db.Close();
    ResetCareerHooks();
}

// Where a case takes the save as the load reads its first rows: a trace on every connection the
// game opens starts the other program's write there, before the read asks for its lock.
struct TakeAtTheRows {
    std::optional<kvtest::SaveReader> *other = nullptr;
    std::string path;
} gTakeAtTheRows;

int TakeTheSaveAtTheRows(unsigned, void *, void *statement, void *) {
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    if (gTakeAtTheRows.other != nullptr && !*gTakeAtTheRows.other && sql != nullptr &&
        std::string_view(sql).find("FROM nation") != std::string_view::npos) {
        gTakeAtTheRows.other->emplace(gTakeAtTheRows.path, kvtest::SaveLock::kWrite);
    }
    return 0;
}

int TraceEveryConnection(sqlite3 *conn, const char **, const sqlite3_api_routines *) {
    sqlite3_trace_v2(conn, SQLITE_TRACE_STMT, TakeTheSaveAtTheRows, nullptr);
    return SQLITE_OK;
}

// Another program holding the save (a second copy of the game, a backup tool) is no damage: the
// load is refused as the save being in use, with SQLite's reason, and the file is left as it was,
// whether the lock keeps the game from reading it or only from writing it.
TEST_F(Careers, ASaveAnotherProgramHoldsIsToldInUseAndLeftAsItWas) {
    const struct {
        const char *what;
        kvtest::SaveLock lock;
        // Taken only as the load reads its rows, after every check passed: what the game kept
        // from the career before would be another career's.
        bool atTheRows = false;
    } cases[] = {
        {"another program writing the save", kvtest::SaveLock::kWrite},
        {"another program about to write it", kvtest::SaveLock::kReserve},
        {"another program taking it as the rows are read", kvtest::SaveLock::kWrite, true},
    };
    MakeSave("Busy");
    const std::optional<std::string> before = files.Read("Save/Busy.db");
    const auto saveFolder = [this] {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(files.Path("Save"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> entries = saveFolder();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUpScreen_Start();
        asked.clear();
        AnswerWith(VKEY_RETURN);
        {
            std::optional<kvtest::SaveReader> other;
            if (c.atTheRows) {
                gTakeAtTheRows = {&other, SavePath("Busy")};
                sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceEveryConnection));
            } else {
                other.emplace(SavePath("Busy"), c.lock);
            }
            LoadGame("Busy");
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(TraceEveryConnection));
            gTakeAtTheRows = {};
            ASSERT_TRUE(other && other->Held());
            EXPECT_FALSE(db.IsOpen());
            EXPECT_EQ(zel_ScreenName(), "screen_start");
        }
        EXPECT_EQ(asked, std::vector<std::string>{Text("CMESSAGE_SAVEINUSE", "database is locked")});
        EXPECT_TRUE(files.Read("Save/Busy.db") == before) << "a save in use is left as it was";
        EXPECT_EQ(saveFolder(), entries) << "and nothing is set aside or left beside it";
    }
    // Let go, the same save loads.
    asked.clear();
    LoadGame("Busy");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    db.Close();
}

// The day's free activity lives in the hub's buttons, which the run keeps from one career or quick
// race to the next, and on day 1 of week 1 the day's rule leaves them as they are. A career loaded
// on its very first day has the activity, as the new career had and as the same save has in a
// fresh run; on every other day the rule decides, whatever the run did before.
TEST_F(Careers, ACareerLoadedOnItsFirstDayHasItsFreeActivityWhateverTheRunSpent) {
    ASSERT_NE(btn_NavBar_Practice, nullptr);
    MakeSave("RaceDay", "UPDATE gamedata SET day = 7, week = 3");
    MakeSave("Weekday", "UPDATE gamedata SET day = 3, week = 3");
    const auto quickRace = [] { SpendTime(); }; // as a quick race's end does
    const auto anotherCareer = [](const char *name) {
        return [name] {
            LoadGame(name);
            db.Close();
        };
    };
    const struct {
        const char *what;
        int day, week, year;
        std::function<void()> before;
        bool available;
    } cases[] = {
        {"its first day, after a quick race", 1, 1, 1, quickRace, true},
        {"its first day, after another career's race day", 1, 1, 1, anotherCareer("RaceDay"), true},
        {"a later season's first day, after a quick race", 1, 1, 2, quickRace, false},
        {"a later season's first day, after another career's weekday", 1, 1, 2, anotherCareer("Weekday"), true},
        {"a later week's first day, after another career's weekday", 1, 2, 1, anotherCareer("Weekday"), false},
        {"a weekday of the first week, after a quick race", 4, 1, 1, quickRace, true},
        {"qualifying day of the first week, after another career's weekday", 6, 1, 1, anotherCareer("Weekday"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeSave("Career", "UPDATE gamedata SET day = " + std::to_string(c.day) + ", week = " + std::to_string(c.week) +
                               ", year = " + std::to_string(c.year));
        SetUpScreen_Start();
        c.before();
        LoadGame("Career");
        ASSERT_EQ(zel_ScreenName(), "screen_home");
        EXPECT_EQ(PracticeAvailable(), c.available);
        EXPECT_EQ(btn_NavBar_Casino->gAlpha, btn_NavBar_Practice->gAlpha) << "the casino goes with practice";
        db.Close();
    }
}

// A refusal says what did not happen (could not be read, did not start, could not be made), names
// the file or what of it it concerns, and is told once.
TEST_F(Careers, EachRefusalIsToldOnceSayingWhatDidNotHappenAndNamingWhatItConcerns) {
    GetCareerHooks().doMessage = DoMessage;
    files.Write("Tracks/Oval.trk", "x");
    // No database at all from its first page on: SQLite finds it damaged.
    const std::string damaged(8192, 'x');
    // A career loaded on its hub, then `press` while another program holds its save.
    const auto whileAnotherProgramHolds = [this](const char *save, const char *change, std::function<void()> press) {
        return [this, save, change, press] {
            MakeSave(save, change);
            LoadGame(save);
            const kvtest::SaveReader other(db.Path(), kvtest::SaveLock::kWrite);
            const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
            press();
        };
    };
    const struct {
        const char *what;
        std::function<void()> press;
        const char *key;
        std::string item;
    } cases[] = {
        {"the team screen, another program holding the career's save",
         whileAnotherProgramHolds("Held", "", [] { SetUpScreen_Team(0); }), "CMESSAGE_SAVENOTREAD",
         "lap records: database is locked"},
        // Nothing of the player's was to be stored: the weekend's session did not start.
        {"qualifying pressed from the hub, another program holding the career's save",
         whileAnotherProgramHolds("Saturday", "UPDATE gamedata SET day = 6", [] { Play(); }), "CMESSAGE_NOTSTARTED",
         "qualifying: database is locked"},
        // The visit is not let in and the day's free activity is kept: nothing started.
        {"the casino entered from the hub, another program holding the career's save",
         whileAnotherProgramHolds("Casino", "", [] { SetUpScreen_Casino(""); }), "CMESSAGE_NOTSTARTED",
         "casino: database is locked"},
        {"the race pressed from the hub, the career's save on a disk that fails its reads",
         [this] {
             MakeSave("Sunday", "UPDATE gamedata SET day = 7");
             kvtest::FailingReads disk;
             LoadGame("Sunday");
             disk.Fail(true);
             Play();
             db.Close();
         },
         "CMESSAGE_NOTSTARTED", "race: disk I/O error"},
        {"a quick race, another program holding the quick-race file",
         [] {
             UpdateQuickRaceTable();
             track = TTrack::CreateWithTileSet(nullptr);
             {
                 const kvtest::SaveReader other(db.Path(), kvtest::SaveLock::kWrite);
                 const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
                 QuickRace();
             }
             track.reset();
         },
         "CMESSAGE_QUICKRACENOTSTARTED", "QuickRace.db: database is locked"},
        {"a career on a disk that fails its reads",
         [this] {
             MakeSave("Disk");
             kvtest::FailingReads disk;
             disk.Fail(true);
             LoadGame("Disk");
         },
         "CMESSAGE_CANNOTREADSAVE", "Disk.db: disk I/O error"},
        // A template that already holds an options table (a career's save put in its place) passes
        // for one, but no quick-race file can be made from it.
        {"a damaged quick-race file whose new one cannot be made",
         [this, &damaged] {
             const std::optional<std::string> stock = files.Read("Database/KRVN.db");
             db.Open(files.Path("Database/KRVN.db"), DbOpen::kExisting);
             db.Execute("CREATE TABLE options (id INTEGER PRIMARY KEY)");
             db.Close();
             files.Write("Save/QuickRace.db", damaged);
             UpdateQuickRaceTable();
             files.Write("Database/KRVN.db", *stock);
         },
         "CMESSAGE_QUICKRACENOTREBUILT", "QuickRace.db"},
        {"a mod's damaged quick-race file, the mod bringing no template to make it from",
         [this, &damaged] {
             files.MakeDir("Mods/Bare");
             gModLoc = files.Path("Mods/Bare/");
             files.Write("Save/QuickRace_Bare.db", damaged);
             UpdateQuickRaceTable();
             gModLoc.clear();
         },
         "CMESSAGE_TEMPLATEUNUSABLE", files.Path("Mods/Bare/") + "Database/KRVN.db"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUpScreen_Start();
        asked.clear();
        AnswerWith(VKEY_RETURN);
        c.press();
        EXPECT_EQ(asked, std::vector<std::string>{Text(c.key, c.item)});
        db.Close();
    }
    ResetCareerHooks();
}

// New career follows the template rule of Quick race: a damaged template is set aside and the
// stock one restored with a message; with none to be had the player is told and stays on the
// start screen. The program never ends.
TEST_F(Careers, NewCareerWithADamagedTemplateRestoresItOrStaysOnTheStartScreen) {
    namespace fs = std::filesystem;
    std::vector<std::string> told;
    GetCareerHooks().doMessage = [&told](std::string_view key, int, std::string_view, std::string_view,
                                         std::string_view, std::string_view, int) {
        told.push_back(std::string(key));
        return 1;
    };
    const std::string path = files.Path("Database/KRVN.db");
    fs::remove(path);
    fs::create_directory(path);
    ButtonNewGame();
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_TEMPLATEREBUILT"});
    EXPECT_EQ(zel_ScreenName(), "screen_newplayer");
    EXPECT_EQ(cmb_NewPlayer_Nationality->CountItems(), 210);
    EXPECT_EQ(io::FileType(path + ".bad"), io::FILETYPE_DIR);

    // Not even the stock one can be written: told, and back on the start screen.
    SetUpScreen_Start();
    told.clear();
    fs::resize_file(path, 0);
    fs::permissions(files.Path("Database"), fs::perms::owner_read | fs::perms::owner_exec);
    {
        kvtest::PermissionsHoldForRoot strict;
        ButtonNewGame();
    }
    fs::permissions(files.Path("Database"), fs::perms::owner_all);
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_TEMPLATEUNUSABLE"});
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_FALSE(db.IsOpen());
    ResetCareerHooks();
}

// A template another program holds (a second copy of the game, a backup tool) keeps New career on
// the start screen, the player told once, after one wait, that it is in use, whether the lock
// keeps out the check or comes as the screen reads the nations; the template and the other
// program's journal are left as they are.
TEST_F(Careers, NewCareerWithATemplateAnotherProgramHoldsIsToldInUseAndLeftAsItWas) {
    GetCareerHooks().doMessage = DoMessage;
    AnswerWith(VKEY_RETURN);
    for (const char *takenAt : {"PRAGMA quick_check", "SELECT * FROM nation"}) {
        SCOPED_TRACE(takenAt);
        SetUpScreen_Start();
        asked.clear();
        const std::optional<std::string> before = files.Read("Database/KRVN.db");
        kvtest::TakenAtStatement other(files.Path("Database/KRVN.db"), kvtest::SaveLock::kWriting, takenAt,
                                       TDatabase::kSaveBusyTimeoutMs);
        ButtonNewGame();
        ASSERT_TRUE(other.Held());
        EXPECT_EQ(asked, std::vector<std::string>{Text("CMESSAGE_TEMPLATEINUSE", "database is locked")});
        EXPECT_EQ(other.Waits(), 1);
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_FALSE(db.IsOpen());
        EXPECT_TRUE(files.Read("Database/KRVN.db") == before);
        EXPECT_TRUE(files.Read("Database/KRVN.db-journal")) << "the other program's journal stays";
        EXPECT_FALSE(files.Read("Database/KRVN.db.bad"));
    }
    ResetCareerHooks();
}

class NewPlayer : public Careers {
protected:
    void SetUp() override {
        Careers::SetUp();
        ButtonNewGame();
    }
    void Type(zel_TTextField *field, const std::string &text) { field->SetText(text); }
};

TEST_F(NewPlayer, TheScreenOffersTheTemplatesNationsTeamsAndTheChosenTeamsDrivers) {
    EXPECT_EQ(zel_ScreenName(), "screen_newplayer");
    EXPECT_FALSE(db.IsOpen());
    const std::vector<std::string> nations = Entries(cmb_NewPlayer_Nationality);
    EXPECT_EQ(nations.size(), 210u);
    EXPECT_TRUE(std::is_sorted(nations.begin(), nations.end()));
    EXPECT_EQ(cmb_NewPlayer_Nationality->SelectedText(), "British") << "the language's own nation";
    EXPECT_EQ(cmb_NewPlayer_Team->CountItems(), 12);
    EXPECT_EQ(cmb_NewPlayer_Team->SelectedItem(), 0);
    EXPECT_EQ(Entries(cmb_NewPlayer_Driver), (std::vector<std::string>{"Marcus Thorne", "Elias Brandtner"}));
    EXPECT_EQ(cmb_NewPlayer_DOBDay->CountItems(), 31);
    EXPECT_EQ(cmb_NewPlayer_DOBMonth->GetText(0), "January");
    EXPECT_EQ(txt_NewPlayer_SaveName->GetText(), "MySave");

    cmb_NewPlayer_Team->SelectItem(1);
    UpdateReplaceDriver();
    EXPECT_EQ(Entries(cmb_NewPlayer_Driver), (std::vector<std::string>{"Enzo Castiglio", "Pierre Vaudrelle"}));
    EXPECT_EQ(cmb_NewPlayer_Driver->SelectedItem(), 0);

    // A second visit rebuilds every list without doubles.
    ButtonNewGame();
    EXPECT_EQ(Entries(cmb_NewPlayer_Nationality).size(), 210u);
    EXPECT_EQ(cmb_NewPlayer_Team->SelectedItem(), 0);
}

TEST_F(NewPlayer, ProceedMakesTheCareerOpensItAndTakesTheSecondSeatWhenNoDriverIsChosen) {
    Type(txt_NewPlayer_Name, "Ola, Nowak");
    Type(txt_NewPlayer_SaveName, "Kariera");
    cmb_NewPlayer_Team->SelectItem(2);
    UpdateReplaceDriver();
    cmb_NewPlayer_Driver->ClearItems();
    cmb_NewPlayer_DOBDay->SelectItem(30);
    cmb_NewPlayer_DOBMonth->SelectItem(1);
    SpendTime(); // as a quick race driven before does at its end
    NewPlayer_Proceed();
    EXPECT_TRUE(PracticeAvailable()) << "the career's first day has its free activity";
    EXPECT_EQ(zel_ScreenName(), "screen_options") << "the new career's options come first";
    EXPECT_NE(btn_Options_Cancel->gHidden, 0) << "and are left only by confirming them";
    EXPECT_EQ(db.Path(), SavePath("Kariera"));
    EXPECT_EQ(GetDatabaseString("name", "driver", 21), "Ola Nowak");
    EXPECT_EQ(GetDatabaseInt("dob", "driver", 21), 2447589);
    EXPECT_EQ(GetDatabaseInt("driver2", "team", 3), 21);
    EXPECT_EQ(gRelFans, 50);
    EXPECT_EQ(gDay, 1);
}

// The new career is made, but its first load refused (here another program takes the save as the
// load reads its rows): the refusal is told once and the career is not opened, so no options
// screen asks for options that would be stored nowhere.
TEST_F(NewPlayer, ACareerWhoseFirstLoadIsRefusedIsNotOpened) {
    Type(txt_NewPlayer_Name, "Ola Nowak");
    Type(txt_NewPlayer_SaveName, "Kariera");
    AnswerWith(VKEY_RETURN);
    {
        std::optional<kvtest::SaveReader> other;
        gTakeAtTheRows = {&other, SavePath("Kariera")};
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceEveryConnection));
        NewPlayer_Proceed();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(TraceEveryConnection));
        gTakeAtTheRows = {};
        ASSERT_TRUE(other && other->Held());
    }
    EXPECT_EQ(asked, std::vector<std::string>{Text("CMESSAGE_SAVEINUSE", "database is locked")});
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(ListSaves(), std::vector<std::string>{"Kariera"}) << "the career is made, to be loaded later";
}

TEST_F(NewPlayer, RefusedNamesAndADeclinedOverwriteLeaveEveryFileAsItWas) {
    MakeSave("Kariera");
    ButtonNewGame();
    const std::optional<std::string> old = files.Read("Save/Kariera.db");
    const std::optional<std::string> templateBytes = files.Read("Database/KRVN.db");
    struct Case {
        const char *name;
        const char *save;
        std::string message;
    };
    const Case cases[] = {
        {"Marcus Thorne", "Kariera2", Text("CMESSAGE_INVALIDNAME")},
        {"Hallam Pryce", "Kariera2", Text("CMESSAGE_INVALIDNAME")},
        {"Ola", "../Database/KRVN", Text("CMESSAGE_INVALIDSAVENAME", "../Database/KRVN")},
        {"Ola", "", Text("CMESSAGE_INVALIDSAVENAME", "")},
        {"Ola", "quickrace", Text("CMESSAGE_INVALIDSAVENAME", "quickrace")},
        {"Ola", ".hidden", Text("CMESSAGE_INVALIDSAVENAME", ".hidden")},
        {"Ola", "Kariera", Text("CMESSAGE_OVERWRITE", "Kariera.db")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.save);
        Type(txt_NewPlayer_Name, c.name);
        Type(txt_NewPlayer_SaveName, c.save);
        asked.clear();
        AnswerWith(VKEY_ESCAPE);
        NewPlayer_Proceed();
        EXPECT_EQ(asked, std::vector<std::string>{c.message});
        EXPECT_EQ(zel_ScreenName(), "screen_newplayer");
        EXPECT_EQ(txt_NewPlayer_Name->GetText(), c.name) << "the entries stay as typed";
        EXPECT_TRUE(files.Read("Save/Kariera.db") == old);
        EXPECT_TRUE(files.Read("Database/KRVN.db") == templateBytes);
        EXPECT_FALSE(db.IsOpen());
    }
    EXPECT_EQ(ListSaves(), std::vector<std::string>{"Kariera"});

    // A creation that fails midway says so and keeps the old save.
    db.Open(files.Path("Database/KRVN.db"), DbOpen::kExisting);
    db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON track BEGIN SELECT RAISE(ABORT, 'no'); END");
    db.Close();
    Type(txt_NewPlayer_Name, "Ola");
    Type(txt_NewPlayer_SaveName, "Kariera");
    asked.clear();
    AnswerWith(VKEY_RETURN);
    NewPlayer_Proceed();
    EXPECT_EQ(asked, (std::vector<std::string>{Text("CMESSAGE_OVERWRITE", "Kariera.db"),
                                               Text("CMESSAGE_CAREERFAILED", "Kariera")}));
    EXPECT_EQ(zel_ScreenName(), "screen_newplayer");
    EXPECT_TRUE(files.Read("Save/Kariera.db") == old);
    EXPECT_FALSE(files.Read("Save/Kariera.db.tmp"));
}

} // namespace
