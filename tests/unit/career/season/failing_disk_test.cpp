// The career's presses that store, on a disk that fails as they write: the save's reads, its
// own writes, its journal's writes or its syncs fail from the Nth of their kind on, with an I/O
// error or a full disk, and go on failing until the disk is healed. A COMMIT whose pages cannot
// be written leaves a journal SQLite cannot play back while the file fails, and every read of the
// save is refused until it can. For each N until the press runs untouched: the file passes
// SQLite's integrity check and holds what it held or the press's whole result; what the game
// holds (the calendar and relationships, the title bar, the team and driver lists, the options)
// is what the file holds; the player is told at most once, and of a press that stored nothing,
// once; and once the disk works again, the next Home press stores sound values, and a season's
// end given up is closed, once, by the next press of Play, as it is after the save is loaded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/cash.h"
#include "career/currency.h"
#include "career/finances_gadgets.h"
#include "career/season/calendar.h"
#include "career/season/contract_offers.h"
#include "career/season/finances_screen.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/race_news.h"
#include "career/season/team_screen.h"
#include "career/shop_item.h"
#include "casino/casino_entry.h"
#include "casino/casino_hooks.h"
#include "casino/casino_money.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/dialogs/options_store.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "race/race_model_hooks.h"
#include "race/session/editor_starters.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "season_fixture.h"
#include "support/failing_reads.h"
#include "unit/race/session_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

// Named, so that its helpers never meet another test file's in a unity build.
namespace failing_disk_test {
namespace {

using Op = kvtest::FailingReads::Op;

class FailingDisk : public seasontest::SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        dir_.Write("app/Media/Spend/ShopItems.ini", "Shop_Hatchback,1,16000\nShop_Cottage,2,185000\n");
        NewCareerIn(5, 1);
        // The season's own calls, as start-up wires them.
        CareerHooks &career = GetCareerHooks();
        career.updateProgressTitle = [] { return UpdateProgressTitle(); };
        career.updateRelationship = [](int id, float change, int save) { return UpdateRelationship(id, change, save); };
        career.setUpPanelBalance = [] { return SetUpPanel_Balance(); };
        career.screenMessage = [](int x, int y, std::string_view text, gfx::ImageRef picture, int duration, int font,
                                  int centre) {
            TScreenMessage::Create(x, y, std::string(text), picture, duration, font, centre);
            return 0;
        };
        StarterHooks &starters = GetStarterHooks();
        starters.day = [] { return gDay; };
        starters.week = [] { return gWeek; };
        starters.year = [] { return gYear; };
        starters.practiceAvailable = [] { return PracticeAvailable(); };
        starters.spendTime = [] { SpendTime(); };
        starters.judgeRace = [](int position) { JudgeRace(position); };
        starters.moveDay = [] { MoveDayAfterSession(); };
        starters.saveGame = [] { SaveGame(); };
        starters.showHome = [] { SetUpScreen_Home(); };
        starters.showHeldHome = [] { ShowHeldHub(); };
        starters.showNews = [](const std::string &winner, const std::string &trackName, int position,
                               const std::vector<ResultCells> &rows) {
            ShowRaceNews(winner, trackName, position, rows);
        };
        CasinoHooks &casino = GetCasinoHooks();
        casino.showHome = [] { SetUpScreen_Home(); };
        casino.freeTimeAvailable = [] { return btn_NavBar_Casino && btn_NavBar_Casino->gAlpha >= 1.0f; };
        casino.spendTime = [] { SpendTime(); };
        casino.saveGame = [] { SaveGame(); };
        TrackHooks &trackHooks = GetTrackHooks();
        trackHooks.netstatus = [] { return 0; };
        trackHooks.doMessage = [](const std::string &key, int kind, const std::string &item) {
            return GetCareerHooks().doMessage(key, kind, item, "", "", "", 0);
        };
        InstallRaceModelHooks();
        GetCarHooks().compare = sessiontest::CompareCars;
        pointsaward = {0, 25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
        track = TTrack::CreateWithTileSet(nullptr);
        kvtest::SetTestRaceOptions();
        savePath_ = db.Path();
        // The race loop of a drive steps at once and ends at its first look at the front end, as
        // the results screen's Continue ends it.
        sys::SetClockSource([this] { return wallClock_ += 25; });
        GetSessionHooks().frontEndEvents = [this] {
            QuitSession();
            if (sessionOver_) {
                sessionOver_();
            }
            return true;
        };
        sessions_ = GetWeekendSessions();
    }
    void TearDown() override {
        whileShown = nullptr;
        sessionOver_ = nullptr;
        GetWeekendSessions() = sessions_;
        sys::SetClockSource(nullptr);
        ResetSessionHooks();
        ResetSessionEndState();
        disk_.Heal();
        TCar::ClearAll();
        track.reset();
        ResetCarHooks();
        ResetTrackHooks();
        ResetStarterHooks();
        ResetCasinoHooks();
        ResetRaceOptions();
        SeasonTest::TearDown();
    }

    // What one press starts from: the save's rows as the test sets them, and the game as a loaded
    // career on the hub holds them.
    struct Start {
        int day = 3;
        int week = 5;
        int year = 1;
        int fans = 50;
        // Anything else of the save or the screens the press starts from.
        std::function<void()> more;
    };
    void StartFrom(const Start &start) {
        LoadFrom(dir_.Path("pristine.db"), [&start] {
            Sql("UPDATE gamedata SET cash = 100000, day = " + std::to_string(start.day) +
                ", week = " + std::to_string(start.week) + ", year = " + std::to_string(start.year) +
                ", relboss = 50, relpitcrew = 50, relfans = " + std::to_string(start.fans) + ", relfriends = 50");
        });
        if (start.more) {
            start.more();
        }
        boxes.clear();
    }
    // The save copied from `file` and loaded as a new run of the game loads it onto the hub, with
    // `change` made to the file first.
    void LoadFrom(const std::string &file, const std::function<void()> &change = nullptr) {
        db.Close();
        std::remove((savePath_ + "-journal").c_str());
        ASSERT_TRUE(io::CopyFile(file, savePath_));
        ASSERT_EQ(db.Open(savePath_, DbOpen::kExisting), SQLITE_OK);
        if (change) {
            change();
        }
        ResetCalendarState();
        LoadCalendar();
        Reload();
        TShopItem::SelectShopItems();
        LoadOptions();
        TScreenMessage::ClearAll();
        SetUpScreen_Home();
        UpdatePracticeButton();
    }

    // The week's session under way as its starter leaves it, the career kept as it began, and
    // what the session changed of it as it ran: practice's player alone, having lapped near the
    // record (the boss); qualifying's and the race's player second between two computer drivers,
    // with his time, and in the race a clean lap and a quarter of damage (the pit crew).
    static void SessionUnderWay(int status) {
        KeepAsTheSessionBegins(TKeptCareer());
        sessiontest::SessionUnderWay(status, gWeek);
        CareerHooks &career = GetCareerHooks();
        if (status == CRACE_PRACTICE) {
            sessiontest::AddCar(kPlayerDriverId, 0, 2).bestlaptime = 80000;
            career.updateRelationship(1, 2.0f, 0);
            return;
        }
        sessiontest::AddCar(1, 200000, 3).bestlaptime = 79000;
        TCar &mine = sessiontest::AddCar(kPlayerDriverId, 201000, 3);
        mine.bestlaptime = 80000;
        sessiontest::AddCar(3, 202000, 3).bestlaptime = 81000;
        if (status == CRACE_QUALIFYING) {
            mine.mydriver->lastracetime = 0;
            mine.mydriver->qualifyingtime = 80000;
        } else {
            mine.mydriver->iwaslapped = 1;
            career.updateRelationship(2, 10.0f / static_cast<float>(track->totallaps), 0);
            career.updateRelationship(2, -2.5f, 0);
        }
    }

    // A connection of another program's: it plays back a journal the game's could not, and
    // answers "" when the file does not pass the check or cannot be read.
    std::string FileHolds() const {
        sqlite3 *conn = nullptr;
        std::string all;
        if (sqlite3_open_v2(savePath_.c_str(), &conn, SQLITE_OPEN_READWRITE, disk_.RealLayer()) == SQLITE_OK) {
            const auto rows = [conn, &all](const char *sql) {
                sqlite3_stmt *s = nullptr;
                if (sqlite3_prepare_v2(conn, sql, -1, &s, nullptr) != SQLITE_OK) {
                    all += "?";
                }
                int rc = SQLITE_ROW;
                while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                    for (int i = 0; i < sqlite3_column_count(s); ++i) {
                        const unsigned char *text = sqlite3_column_text(s, i);
                        all += text ? reinterpret_cast<const char *>(text) : "NULL";
                        all += i + 1 < sqlite3_column_count(s) ? "|" : "\n";
                    }
                }
                all += rc == SQLITE_DONE ? "" : "!";
                sqlite3_finalize(s);
            };
            rows("PRAGMA integrity_check");
            if (all == "ok\n") {
                for (const char *sql :
                     {"SELECT * FROM gamedata", "SELECT * FROM team ORDER BY id", "SELECT * FROM driver ORDER BY id",
                      "SELECT * FROM history ORDER BY id", "SELECT * FROM shopitems ORDER BY id",
                      "SELECT * FROM options", "SELECT id, laprecord, lapholder FROM track ORDER BY id"}) {
                    rows(sql);
                }
            } else {
                all.clear();
            }
        }
        sqlite3_close(conn);
        return all;
    }
    // The values of `query`'s first row, joined by "|", as another program reads the file.
    std::string FileRow(const std::string &query) const {
        sqlite3 *conn = nullptr;
        std::string row;
        sqlite3_open_v2(savePath_.c_str(), &conn, SQLITE_OPEN_READONLY, disk_.RealLayer());
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(conn, query.c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const unsigned char *text = sqlite3_column_text(s, i);
                row += text ? reinterpret_cast<const char *>(text) : "";
                row += "|";
            }
            row += "\n";
        }
        sqlite3_finalize(s);
        sqlite3_close(conn);
        return row;
    }
    static std::string Cells(std::initializer_list<int> values) {
        std::string row;
        for (int value : values) {
            row += std::to_string(value) + "|";
        }
        return row;
    }
    // What the game holds of the save, in the form FileRow gives the same of the file.
    static std::string GameHolds() {
        std::string held = Cells({gDay, gWeek, gYear, gRelBoss, gRelPitCrew, gRelFans, gRelFriends}) + "\n";
        std::vector<TTeamRef> teams = TTeam::list.value_or(std::vector<TTeamRef>{});
        std::sort(teams.begin(), teams.end(), [](const TTeamRef &a, const TTeamRef &b) { return a->id < b->id; });
        for (const TTeamRef &t : teams) {
            held += Cells({t->id, t->driver1, t->driver2, t->seasonpts, t->seasonwins, t->seasonpoles, t->seasonpodiums,
                           t->careerwins, t->careerpoles}) +
                    "\n";
        }
        std::vector<TDriverRef> drivers = TDriver::list.value_or(std::vector<TDriverRef>{});
        std::sort(drivers.begin(), drivers.end(),
                  [](const TDriverRef &a, const TDriverRef &b) { return a->id < b->id; });
        for (const TDriverRef &d : drivers) {
            held += Cells({d->id, d->careerraces, d->careerpts, d->careerwins, d->careerpoles, d->careerpodiums,
                           d->seasonraces, d->seasonpts, d->seasonwins, d->seasonpoles, d->seasonpodiums,
                           d->qualifyingtime, d->lastracetime, d->iwaslapped}) +
                    "\n";
        }
        return held + Cells({OpLaps}) + "\n" + prg_Title->gText;
    }
    std::string FileHeldAsTheGameHoldsIt() const {
        const std::string cash = FileRow("SELECT cash FROM gamedata");
        return FileRow("SELECT day, week, year, relboss, relpitcrew, relfans, relfriends FROM gamedata") +
               FileRow("SELECT id, driver1, driver2, seasonpts, seasonwins, seasonpoles, seasonpodiums, careerwins, "
                       "careerpoles FROM team ORDER BY id") +
               FileRow("SELECT id, careerraces, careerpts, careerwins, careerpoles, careerpodiums, seasonraces, "
                       "seasonpts, seasonwins, seasonpoles, seasonpodiums, ifnull(qualifyingtime, 0), "
                       "ifnull(lastracetime, 0), ifnull(iwaslapped, 0) FROM driver ORDER BY id") +
               FileRow("SELECT laps FROM options") +
               TCurrency::GetString(OpCurrency, static_cast<float>(std::atoi(cash.c_str())));
    }

    // The boxes that told of something not done, as "<key> <item>".
    std::vector<std::string> Refusals() const {
        std::vector<std::string> told;
        for (const Box &box : boxes) {
            if (box.key != "CMESSAGE_FRIENDINVITE" && box.key != "CMESSAGE_CASINO_FRIENDS" &&
                box.key != "CMESSAGE_NEWSPONSOR" && box.key != "CMESSAGE_SHOP_SELFFRIEND" &&
                box.key != "CMESSAGE_BOSSDEMOTION" && box.key != "CMESSAGE_CHAMPIONSHIPWINNINGS1" &&
                box.key != "CMESSAGE_DRIVEORRACE") {
                told.push_back(box.key + " " + box.item);
            }
        }
        return told;
    }

    // The season's end as the file holds it: the cash, the prize money and the fans, and the
    // drivers' and teams' titles.
    std::string SeasonsEndInTheFile() const {
        return FileRow("SELECT cash, prizemoney, relfans FROM gamedata") +
               FileRow("SELECT id, championships FROM driver WHERE championships > 0 ORDER BY id") +
               FileRow("SELECT id, championships FROM team WHERE championships > 0 ORDER BY id");
    }
    // The next press of Play closes the season as the whole press did (`whole` the file it
    // stored, `wholeSeasonsEnd` its season's end), unless the press before had closed it
    // (`closed`): pressed in the game as it stands, and again from the same file loaded afresh, as
    // after the game was closed between.
    void ExpectTheNextPressClosesTheSeasonOnce(bool closed, const std::string &whole,
                                               const std::string &wholeSeasonsEnd) {
        ASSERT_TRUE(io::CopyFile(savePath_, dir_.Path("between.db")));
        for (const bool loadedAgain : {false, true}) {
            SCOPED_TRACE(loadedAgain ? "the save loaded again" : "the game as it stands");
            if (loadedAgain) {
                LoadFrom(dir_.Path("between.db"));
            }
            boxes.clear();
            Play();
            EXPECT_EQ(Refusals(), std::vector<std::string>{});
            EXPECT_EQ(SeasonsEndInTheFile(), wholeSeasonsEnd) << "the season is closed once, whole";
            const auto told = std::count_if(boxes.begin(), boxes.end(),
                                            [](const Box &box) { return box.key == "CMESSAGE_CHAMPIONSHIPWINNINGS1"; });
            EXPECT_EQ(told, closed ? 0 : 1) << "the season's prize is told with its end";
            if (!closed) {
                const std::string now = FileHolds();
                EXPECT_TRUE(now == whole) << "the file holds the whole press:" << Parting(now, whole);
                EXPECT_EQ(zel_ScreenName(), "screen_news");
            }
        }
    }

    // Where two dumps part, a line of each, so that a failure reads in a line or two.
    static std::string Parting(const std::string &a, const std::string &b) {
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            ++at;
        }
        const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        const auto line = [start](const std::string &s) { return s.substr(start, s.find('\n', start) - start); };
        return "\n  " + line(a) + "\n  " + line(b);
    }

    mutable kvtest::FailingReads disk_;
    std::string savePath_;
    int wallClock_ = 0;
    // Runs as a session run from the press is over (a drive's end, the weekend's race).
    std::function<void()> sessionOver_;
    WeekendSessions sessions_;
};

TEST_F(FailingDisk, APressOnAFailingDiskStoresAllOrNothingAndTheGameHoldsWhatTheFileHolds) {
    struct Path {
        const char *what;
        Start start;
        std::function<void()> press;
        // The box at which the disk begins to fail; nullptr: as the press begins, or as the
        // session it runs is over.
        const char *failWhenAsked = nullptr;
        // Whether the press, stored, leaves the player in the casino.
        bool entersCasino = false;
        bool failAfterTheSession = false;
        // What the press stores is the hub's own judgement: given up, the next Home press
        // stores it whole.
        bool homeStoresItToo = false;
        // The press writes the values the file holds already.
        bool storesNothingNew = false;
        // The press closes the season: what it stores is the next press's to store when it did
        // not, and nobody's when it did.
        bool closesTheSeason = false;
    };
    const auto onFinances = [] {
        SetUpScreen_Finances();
        TShopItem::RefreshTable(TShopItem::kCar);
        tbl_Finances_Cars->SelectItem(0);
    };
    const Path paths[] = {
        {"a race's end", {7, 5, 1, 50, [] { SessionUnderWay(CRACE_RUNNING); }}, [] { QuitSession(); }},
        {"qualifying's end", {6, 5, 1, 50, [] { SessionUnderWay(CRACE_QUALIFYING); }}, [] { QuitSession(); }},
        {"practice's end", {3, 5, 1, 50, [] { SessionUnderWay(CRACE_PRACTICE); }}, [] { QuitSession(); }},
        // The hub's own save as Play is pressed for qualifying judges a boss at 25: the lead
        // driver is demoted before the session starts.
        {.what = "the hub's save before qualifying",
         .start = {6, 5, 1, 50,
                   [] {
                       Sql("UPDATE gamedata SET relboss = 25");
                       LoadCalendar();
                       GetWeekendSessions().qualify = [] {};
                   }},
         .press = [] { Play(); },
         .homeStoresItToo = true},
        // The last race won the championship for the player: the season's end is the press that
        // follows it.
        {.what = "the season's end",
         .start = {7, 20, 1, 50,
                   [this] {
                       Sql("UPDATE driver SET seasonpts = 999 WHERE id = " + std::to_string(kPlayerDriverId));
                       Reload();
                       SetUpScreen_Home();
                       GetWeekendSessions().race = [this] {
                           MoveDayAfterSession();
                           sessionOver_();
                       };
                   }},
         .press = [] { Play(); },
         .failAfterTheSession = true,
         .closesTheSeason = true},
        {"a casino win", {3, 5, 1, 50, nullptr}, [] { CasinoWin(2500); }},
        // A drive raced against the friends, whose thanks (half a point, which the whole points
        // of the relationship do not show) store the calendar and relationships as they are.
        {.what = "the friends' thanks after a drive",
         .start = {3, 5, 1, 50,
                   [this] {
                       Sql("UPDATE shopitems SET owned = 1, friendowned = 2 WHERE name = 'Shop_Hatchback'");
                       TShopItem::SelectShopItems();
                       SetUpScreen_Finances();
                       TShopItem::RefreshTable(TShopItem::kCar);
                       tbl_Finances_Cars->SelectItem(0);
                       answerYes = false;
                   }},
         .press = [] { ButtonFinancesDrive(); },
         .failAfterTheSession = true,
         .storesNothingNew = true},
        // Monday into Tuesday: the hub's track moves on, and a sponsor pays into the cash.
        {"Next day", {1, 5, 1, 60, nullptr}, [] { Play(); }},
        {"a purchase", {3, 5, 1, 50, onFinances}, [] { TShopItem::Buy(TShopItem::kCar); }},
        {"a casino stake", {3, 5, 1, 50, nullptr}, [] { CasinoBet(500); }},
        {"options OK",
         {3, 5, 1, 50,
          [] {
              SetUpScreen_Options();
              sld_Options_Laps->SetValue(30);
              OptionsSlid(sld_Options_Laps, OpLaps);
          }},
         [] { OptionsProceed(); }},
        {"a contract's acceptance",
         {1, 1, 2, 50,
          [] {
              db.Execute("UPDATE driver SET seasonraces = 1");
              Reload();
              SetUpScreen_NewContract(0);
              cmb_NewContract_Team->SelectItem(cmb_NewContract_Team->CountItems() - 1);
          }},
         [] { Button_NewContractAccept(); }},
        // Tuesday into Wednesday, when the friends ask.
        {"the invitation's answer", {2, 5, 1, 50, nullptr}, [] { Play(); }, "CMESSAGE_FRIENDINVITE"},
        {"the casino entered with the friends",
         {3, 5, 1, 50, nullptr},
         [] { SetUpScreen_Casino("CMESSAGE_CASINO_FRIENDS"); },
         nullptr,
         true},
    };
    // The lap records counted as the team screen counts them, so that its recount changes
    // nothing of a save that holds no new record.
    ASSERT_EQ(RecountLapRecords(), SQLITE_OK);
    ASSERT_TRUE(io::CopyFile(savePath_, dir_.Path("pristine.db")));
    struct Failure {
        Op op;
        int code;
    };
    std::vector<Failure> failures;
    for (Op op : {Op::kRead, Op::kWrite, Op::kJournalWrite, Op::kSync}) {
        for (int code : {SQLITE_IOERR, SQLITE_FULL}) {
            failures.push_back({op, code});
        }
    }
    for (const Path &path : paths) {
        SCOPED_TRACE(path.what);
        // The press stored whole, on a disk that does not fail.
        std::string before;
        size_t messagesBefore = 0;
        const auto atTheFailure = [&](const Failure *failure, int nth) {
            // Every run starts from the same file and the same scripted draws: what the file holds
            // as the disk begins to fail is read once.
            if (before.empty()) {
                before = FileHolds();
            }
            messagesBefore = TScreenMessage::list ? TScreenMessage::list->size() : 0;
            if (failure != nullptr) {
                disk_.FailFrom(failure->op, nth, failure->code);
            }
        };
        const auto run = [&](const Failure *failure, int nth) {
            sessionOver_ = [&] { atTheFailure(failure, nth); };
            StartFrom(path.start);
            whileShown = [&](const Box &box) {
                if (path.failWhenAsked != nullptr && box.key == path.failWhenAsked) {
                    atTheFailure(failure, nth);
                }
            };
            if (path.failWhenAsked == nullptr && !path.failAfterTheSession) {
                atTheFailure(failure, nth);
            }
            path.press();
            whileShown = nullptr;
            sessionOver_ = nullptr;
            answerYes = true;
        };
        run(nullptr, 0);
        const std::string whole = FileHolds();
        const std::string wholeSeasonsEnd = SeasonsEndInTheFile();
        ASSERT_NE(whole == before, !path.storesNothingNew) << "what the press stores";
        ASSERT_EQ(Refusals(), std::vector<std::string>{});

        bool faulty = false;
        for (const Failure &failure : failures) {
            for (int nth = 1; !faulty; ++nth) {
                SCOPED_TRACE("operation " + std::to_string(static_cast<int>(failure.op)) + ", code " +
                             std::to_string(failure.code) + ", from the " + std::to_string(nth) + "th on");
                const int partsBefore =
                    testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
                run(&failure, nth);
                const bool failed = disk_.Seen() >= nth;
                disk_.Heal();
                ASSERT_EQ(db.TransactionDepth(), 0);

                const std::string held = FileHolds();
                ASSERT_FALSE(held.empty()) << "the file passes the integrity check";
                const bool stored = held == whole;
                EXPECT_TRUE(stored || held == before)
                    << "the file holds what it held or the whole press:" << Parting(held, before);
                const std::string game = GameHolds();
                const std::string file = FileHeldAsTheGameHoldsIt();
                EXPECT_TRUE(game == file) << "the game holds what the file holds:" << Parting(game, file);
                const std::vector<std::string> told = Refusals();
                EXPECT_LE(told.size(), 1u) << testing::PrintToString(told);
                if (!stored) {
                    EXPECT_EQ(told.size(), 1u) << "a press that stored nothing says so";
                    const size_t messages = TScreenMessage::list ? TScreenMessage::list->size() : 0;
                    EXPECT_LE(messages, messagesBefore) << "nothing of an undone press rises on the screen";
                }
                if (path.entersCasino) {
                    EXPECT_EQ(zel_ScreenName() == "screen_casino", stored);
                    EXPECT_EQ(PracticeAvailable(), !stored) << "the day's activity is spent with the entry stored";
                }

                // The disk works again: the team screen's recount of whole rows and the next Home
                // press store what the game holds, nothing of a press given up.
                boxes.clear();
                if (!stored) {
                    SetUpScreen_Team(0);
                }
                GoHome();
                EXPECT_EQ(Refusals(), std::vector<std::string>{});
                const std::string home = FileHolds();
                const std::string homeStores = path.homeStoresItToo ? whole : held;
                EXPECT_TRUE(home == homeStores)
                    << "the Home press stores the values the file held:" << Parting(home, homeStores);
                if (path.closesTheSeason) {
                    ExpectTheNextPressClosesTheSeasonOnce(stored, whole, wholeSeasonsEnd);
                }
                // One faulty N is enough to show a path's fault; the next path goes on.
                faulty =
                    testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != partsBefore;
                if (!failed) {
                    break;
                }
            }
        }
    }
}

} // namespace
} // namespace failing_disk_test
