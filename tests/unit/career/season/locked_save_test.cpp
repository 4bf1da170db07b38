// The career's paths that read the save and write back what they worked out from it, while
// another program holds the file's write lock and lets go just as the game's first wait for it
// gives up: that read was refused, and everything after it finds the file free. The file must
// keep what it held or take the path's whole change, never one worked out from the refused
// read's default; the game holds what the file holds, and the player is told at most once.
// Then the screens that only show the save, under a lock held for longer than the game waits.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/cash.h"
#include "career/finances_gadgets.h"
#include "career/season/finances_screen.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/hub_views.h"
#include "career/season/name_editing.h"
#include "career/season/season_store.h"
#include "career/season/team_screen.h"
#include "career/shop_item.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dispatch_rows.h"
#include "leaderboard/leaderboard_screen.h"
#include "leaderboard/leaderboard_table.h"
#include "platform/keys.h"
#include "race/session/lap_records.h"
#include "season_fixture.h"
#include "support/server_process.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

// Named, so that its helpers never meet another test file's in a unity build.
namespace locked_save_test {
namespace {

class LockedSave : public seasontest::SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        dir_.Write("app/Media/Spend/ShopItems.ini", "Shop_Hatchback,1,16000\nShop_Cottage,2,185000\n");
        NewCareerIn(5, 1);
    }
    void TearDown() override {
        whileShown = nullptr;
        FreeTheSave();
        ResetHubHooks();
        ResetLeaderboardState();
        SeasonTest::TearDown();
    }

    // Another program takes the save's write lock and lets go of it the first time the game's
    // connection would wait for it; that wait gives up at once, as one past the busy timeout does.
    void LockUntilTheFirstWait() {
        HoldTheSave([this] { other_->Release(); });
    }
    // Another program takes the save's write lock and holds it until FreeTheSave: each of the
    // game's waits for it gives up at once, as one past the busy timeout does, and is counted.
    void HoldTheSave(std::function<void()> atEachWait = {}) {
        other_ = std::make_unique<kvtest::SaveReader>(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(other_->Held());
        waits_.emplace(db.Handle(), TDatabase::kSaveBusyTimeoutMs, std::move(atEachWait));
    }
    void FreeTheSave() {
        waits_.reset();
        other_.reset();
    }

    // The query's one text value as another program reads the file; "" when it cannot.
    static std::string Stored(const std::string &query) {
        sqlite3 *conn = nullptr;
        sqlite3_open_v2(db.Path().c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(conn, query.c_str(), -1, &statement, nullptr);
        std::string value;
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_close(conn);
        return value;
    }

    std::unique_ptr<kvtest::SaveReader> other_;
    std::optional<kvtest::GivenUpWaits> waits_;
};

TEST_F(LockedSave, AReadThenWriteKeepsTheFileOrStoresItWholeAndTellsAtMostOnce) {
    constexpr int kCash = 20000;
    TShopItem::RefreshTable(TShopItem::kCar);
    const TShopItemRef car = TShopItem::GetSelectedItemFromList(0, TShopItem::kCar);
    ASSERT_TRUE(car);
    ASSERT_LE(car->m_Value, kCash);
    const std::string carRow = " FROM gamedata, shopitems WHERE shopitems.id = " + std::to_string(car->m_Id);
    const std::string carAfter = std::to_string(kCash - car->m_Value) + "/0/1";
    const auto carHeld = [id = car->m_Id] {
        const TShopItemRef item = TShopItem::GetSelectedItemFromList(0, TShopItem::kCar);
        return item && item->m_Id == id ? std::to_string(GetCash()) + "/" + std::to_string(item->m_Owned) + "/" +
                                              std::to_string(item->m_FriendOwned)
                                        : std::string("another row");
    };
    const int teammate = Int("SELECT driver2 FROM team WHERE id = 5");
    const auto lapsOf = [](const char *table, int id) {
        return "(SELECT careerlaps FROM " + std::string(table) + " WHERE id = " + std::to_string(id) + ")";
    };
    const std::string laps = "SELECT " + lapsOf("driver", kPlayerDriverId) + " || '/' || " +
                             lapsOf("driver", teammate) + " || '/' || " + lapsOf("team", 5);
    GetCareerHooks().setMessageBoxText = [](std::string_view) {};
    GetCareerHooks().messageBoxText = [] { return std::string("Veloran GP"); };

    struct Case {
        const char *what;
        // The box at which the other program takes the lock; nullptr: before the path starts.
        const char *lockWhenAsked;
        int cash;
        std::function<void()> run;
        std::string stored; // a query of what the path writes
        std::string before, whole;
        // What the game holds of the same values, read as the file's are; nullptr: nothing.
        std::function<std::string()> held;
        bool tells; // a path that stores nothing tells the player
    };
    const Case cases[] = {
        {"a payment alone", nullptr, kCash, [] { UpdateCash(250, 1); }, "SELECT cash FROM gamedata", "20000", "20250",
         nullptr, false},
        {"a race's prize", nullptr, kCash, [] { PayPrize(250); }, "SELECT cash || '/' || prizemoney FROM gamedata",
         "20000/500", "20250/750", nullptr, true},
        {"a casino stake", nullptr, kCash, [] { CasinoBet(100); }, "SELECT cash || '/' || gamblingmoney FROM gamedata",
         "20000/70", "19900/-30", nullptr, true},
        // Past the ceiling the gambling total takes only what the cash could.
        {"a casino win at the cash ceiling", nullptr, INT_MAX - 100, [] { CasinoWin(250); },
         "SELECT cash || '/' || gamblingmoney FROM gamedata", std::to_string(INT_MAX - 100) + "/70",
         std::to_string(INT_MAX) + "/170", nullptr, true},
        {"a shop purchase for a friend, the save held from the start", nullptr, kCash,
         [] { TShopItem::Buy(TShopItem::kCar); }, "SELECT cash || '/' || owned || '/' || friendowned" + carRow,
         std::to_string(kCash) + "/0/0", carAfter, carHeld, true},
        {"a shop purchase for a friend, the save taken while asked", "CMESSAGE_SHOP_SELFFRIEND", kCash,
         [] { TShopItem::Buy(TShopItem::kCar); }, "SELECT cash || '/' || owned || '/' || friendowned" + carRow,
         std::to_string(kCash) + "/0/0", carAfter, carHeld, true},
        {"the lap records' recount", nullptr, kCash, [] { RecountLapRecords(); }, laps, "9/9/9", "2/1/3",
         [teammate] {
             return std::to_string(TDriver::GetDriverById(kPlayerDriverId)->careerlaps) + "/" +
                    std::to_string(TDriver::GetDriverById(teammate)->careerlaps) + "/" +
                    std::to_string(TTeam::GetById(5)->careerlaps);
         },
         true},
        // The name is another team's: checked, it is refused as taken.
        {"a team renamed, the save taken while the name is typed", "CMESSAGE_EDITNAME", kCash,
         [this] {
             answerYes = true;
             gViewTeam = 2;
             EditName(1);
         },
         "SELECT count(*) || '/' || min(id) FROM team WHERE name = 'Veloran GP'", "1/1", "1/1",
         [] {
             int count = 0;
             for (const TTeamRef &team : *TTeam::list) {
                 count += team->name == "Veloran GP" ? 1 : 0;
             }
             return std::to_string(count) + "/" + (TTeam::GetById(1)->name == "Veloran GP" ? "1" : "?");
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Sql("UPDATE gamedata SET cash = " + std::to_string(c.cash) + ", prizemoney = 500, gamblingmoney = 70");
        Sql("UPDATE shopitems SET owned = 0, friendowned = 0");
        Sql("UPDATE driver SET careerlaps = 9");
        Sql("UPDATE team SET careerlaps = 9");
        Sql("UPDATE track SET lapholder = CASE id WHEN 1 THEN 21 WHEN 2 THEN 21 WHEN 3 THEN " +
            std::to_string(teammate) + " ELSE 0 END");
        Reload();
        TShopItem::SelectShopItems();
        TShopItem::RefreshTable(TShopItem::kCar);
        answerYes = false; // "Friend" for a purchase
        boxes.clear();
        whileShown = [this, &c](const Box &box) {
            if (c.lockWhenAsked != nullptr && box.key == c.lockWhenAsked) {
                LockUntilTheFirstWait();
            }
        };
        if (c.lockWhenAsked == nullptr) {
            LockUntilTheFirstWait();
        }

        c.run();
        whileShown = nullptr;
        ASSERT_TRUE(other_) << "the other program took the save";
        EXPECT_FALSE(other_->Held()) << "the path met its lock";
        FreeTheSave();

        EXPECT_EQ(db.TransactionDepth(), 0);
        const std::string stored = Stored(c.stored);
        EXPECT_TRUE(stored == c.before || stored == c.whole)
            << "the file holds " << stored << ", not " << c.before << " nor " << c.whole;
        if (c.held) {
            EXPECT_EQ(c.held(), stored) << "the game holds what the file holds";
        }
        std::vector<std::string> told;
        for (const Box &box : boxes) {
            if (box.key != "CMESSAGE_SHOP_SELFFRIEND" && box.key != "CMESSAGE_EDITNAME") {
                told.push_back(box.key + " " + box.item);
            }
        }
        EXPECT_LE(told.size(), 1u) << testing::PrintToString(told);
        for (const std::string &message : told) {
            EXPECT_EQ(message.find("CMESSAGE_NOFUNDS"), std::string::npos) << "the cash was never short";
        }
        if (c.tells && stored == c.before) {
            EXPECT_EQ(told.size(), 1u) << "a path that stored nothing says so";
        }
    }
}

// Short of cash, a purchase or a stake says so once the game has let go of the save: their
// payment is worked out under the save's lock, and a box shown there would keep every other
// program out of the file for as long as the player leaves it up.
TEST_F(LockedSave, ShortOfCashThePlayerIsToldOnceTheSaveIsFree) {
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"a purchase", [] { TShopItem::Buy(TShopItem::kCar); }},
        {"a stake", [] { CasinoBet(100); }},
    };
    for (const auto &[what, run] : cases) {
        SCOPED_TRACE(what);
        Sql("UPDATE gamedata SET cash = 50, gamblingmoney = 70");
        TShopItem::SelectShopItems();
        TShopItem::RefreshTable(TShopItem::kCar);
        boxes.clear();
        bool othersCouldWrite = false;
        whileShown = [&othersCouldWrite](const Box &) {
            kvtest::SaveReader other(db.Path(), kvtest::SaveLock::kReserve);
            othersCouldWrite = other.Held();
        };
        run();
        whileShown = nullptr;
        EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_NOFUNDS"});
        EXPECT_TRUE(othersCouldWrite) << "another program could write the save while the box was up";
        EXPECT_EQ(Stored("SELECT cash || '/' || gamblingmoney FROM gamedata"), "50/70");
    }
}

// Every row of a table, its cells between bars.
std::string Rows(const zel_TTable *table) {
    std::string rows;
    for (int row = 0; table && row < table->CountItems(); ++row) {
        for (const std::string &cell : table->GetAllText(row)) {
            rows += cell + "|";
        }
        rows += "\n";
    }
    return rows;
}

std::string Text(const zel_TLabel *label) {
    return label ? label->GetText() + "\n" : std::string("-\n");
}

// A press of the player's, as the front end's event pump hands it to its row.
void Press(zel_TButton *button) {
    PumpCall call;
    ASSERT_TRUE(Dispatch(ClickRows(), button, call));
}

// The season's values on show: none of them is a default a refused read answers (0, "").
class LockedScreens : public LockedSave {
protected:
    void SetUp() override {
        LockedSave::SetUp();
        gYear = 2;
        gWeek = 5;
        gDay = 2;
        gViewTrack = kTrack;
        SaveGame();
        Sql("UPDATE gamedata SET prizemoney = 1500, gamblingmoney = 70, sponsormoney = 3000");
        Sql("UPDATE shopitems SET owned = 1, friendowned = 2");
        Sql("UPDATE team SET seasonwins = 2, careerwins = 7, seasonpts = 40");
        Sql("UPDATE driver SET seasonraces = 4, careerraces = 30, seasonpts = 12");
        Sql("INSERT INTO history (year, track, position, driver, team, time, iwaslapped, points) VALUES (2, " +
            std::to_string(kTrack) + ", 1, 'Ada Player', 'Pannonia', 5401000, 0, 25)");
        Reload();
        const TDriverRef me = TDriver::GetDriverById(kPlayerDriverId);
        TStatement record = db.Prepare("UPDATE track SET playerlaprecord = ?1 WHERE id = ?2");
        record.BindText(1, EncodePlayerLapRecord(83456, kTrack, me->dob, TTeam::GetById(5).get()));
        record.BindInt(2, kTrack);
        ASSERT_EQ(db.Run(record), SQLITE_DONE);
        GetCareerHooks().updateProgressTitle = [] { return UpdateProgressTitle(); };
        GetCareerHooks().setUpPanelBalance = [] { return SetUpPanel_Balance(); };
        GetHubHooks().setUpPanelLeaderboardControls = [] { SetUpPanel_LeaderboardControls(); };
        // The online list is not fetched: the player switched it off.
        gConnectToLeaderboards = 0;
    }
    static constexpr int kTrack = 5;
};

// The screens that only show the save, entered as the player enters them while another program
// holds the file's write lock for longer than the game waits: each waits for it once at most,
// and the player, told once, stays where he was with what he saw there, never the defaults of
// refused reads (a balance of 0, blank names, a track of 0.000 km).
TEST_F(LockedScreens, AScreenThatOnlyShowsTheSaveWaitsOnceAndKeepsWhatItShowed) {
    const auto finances = [] {
        return Rows(tbl_Finances_Balance) + Rows(tbl_Finances_Cars) + Rows(tbl_Finances_Property);
    };
    const auto team = [] {
        return std::to_string(gViewTeam) + "\n" + Text(lbl_TeamProfile_Name) + Text(lbl_TeamProfile_Principal) +
               Text(lbl_TeamProfile_Driver1B) + Text(lbl_TeamProfile_Driver2B) + Rows(tbl_TeamProfile) +
               Rows(tbl_DriverProfile1) + Rows(tbl_DriverProfile2);
    };
    const auto leaderboards = [] {
        return std::to_string(gViewTrack) + " " + std::to_string(gViewHistory) + "\n" +
               Text(lbl_LeaderBoard_TrackName) + Text(lbl_TrackProfile_Name) + Text(lbl_TrackProfile_Length) +
               Text(lbl_LeaderBoard_PersonalBest) + Text(lbl_History) + Rows(tbl_History);
    };
    const auto hub = [] {
        return (prg_Title ? prg_Title->gText : std::string("-")) + "\n" + Text(lbl_TrackProfile_Name) +
               Rows(tbl_Championship_Drivers) + Rows(tbl_Championship_Teams);
    };
    const std::vector<std::string> notRead = {"CMESSAGE_SAVENOTREAD"};
    struct Case {
        const char *what;
        zel_TButton *const *shows; // pressed with the save free: what the player sees
        const char *from;          // the screen he then goes to; nullptr: he stays
        zel_TButton *const *press; // pressed under the lock
        std::function<std::string()> view;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"finances", &btn_NavBar_Finances, "screen_home", &btn_NavBar_Finances, finances, notRead},
        // The recount of the lap records before it is refused first, and says so itself.
        {"the team", &btn_NavBar_Team, "screen_home", &btn_NavBar_Team, team, notRead},
        {"the next team", &btn_NavBar_Team, nullptr, &btn_TeamProfile_Fwd, team, notRead},
        {"the leaderboards", &btn_NavBar_Leaderboards, "screen_home", &btn_NavBar_Leaderboards, leaderboards, notRead},
        {"the next track", &btn_NavBar_Leaderboards, nullptr, &btn_Track_Fwd, leaderboards, notRead},
        {"the season before", &btn_NavBar_Leaderboards, nullptr, &btn_History_Back, leaderboards, notRead},
        {"the hub", &btn_NavBar_Home, "screen_finances", &btn_NavBar_Home, hub, notRead},
        {"the hub after the news", &btn_NavBar_Home, "screen_news", &btn_News_Proceed, hub, notRead},
        {"the hub from the casino", &btn_NavBar_Home, "screen_casino", &btn_Casino_Home, hub, notRead},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Press(*c.shows);
        if (c.from != nullptr) {
            zel_SetScreen(std::string(c.from));
        }
        const std::string screen = zel_ScreenName();
        const std::string shown = c.view();
        // Opened again, as a career is loaded: the shop's rows are read afresh at the next look.
        const std::string path = db.Path();
        ASSERT_EQ(db.Open(path, DbOpen::kExisting), SQLITE_OK);
        boxes.clear();
        HoldTheSave();

        Press(*c.press);
        const int waits = waits_->Count();
        FreeTheSave();

        EXPECT_LE(waits, 1) << "each wait freezes the game for " << TDatabase::kSaveBusyTimeoutMs << " ms";
        EXPECT_EQ(BoxKeys(), c.told);
        EXPECT_EQ(zel_ScreenName(), screen) << "the player stays where he was";
        EXPECT_EQ(c.view(), shown) << "what he saw is kept";
        EXPECT_EQ(db.TransactionDepth(), 0);
    }
}

// Another program takes the save while the player answers whom a car is for: the purchase waits
// for the lock once and says it was not stored, and the finances screen keeps what it showed,
// which is what the save still holds, rather than a balance of 0.
TEST_F(LockedScreens, APurchaseTheSaveRefusedLeavesTheFinancesAsShown) {
    Sql("UPDATE gamedata SET cash = 500000");
    Press(btn_NavBar_Finances);
    tbl_Finances_Cars->SelectItem(0);
    const auto finances = [] {
        return Rows(tbl_Finances_Balance) + Rows(tbl_Finances_Cars) + Rows(tbl_Finances_Property);
    };
    const std::string shown = finances();
    boxes.clear();
    whileShown = [this](const Box &box) {
        if (box.key == "CMESSAGE_SHOP_SELFFRIEND") {
            HoldTheSave();
        }
    };
    Press(btn_Finances_CarsBuy);
    whileShown = nullptr;
    ASSERT_TRUE(waits_);
    const int waits = waits_->Count();
    FreeTheSave();
    EXPECT_LE(waits, 1);
    EXPECT_EQ(BoxKeys(), (std::vector<std::string>{"CMESSAGE_SHOP_SELFFRIEND", "CMESSAGE_SEASONNOTSTORED"}));
    EXPECT_EQ(finances(), shown);
    EXPECT_EQ(Cash(), 500000);
}

// An upload whose personal best the save refuses sends nothing and says so once; with the save
// free again the same press uploads the lap.
TEST_F(LockedScreens, ARefusedUploadSendsNothingAndIsToldOnce) {
    const std::string salt = "abcdefghij";
    kvtest::ServerProcess server(dir_.Path("leaderboard.db"), {"--leaderboard-salt", salt});
    ASSERT_TRUE(server.Running()) << server.Log();
    dir_.MakeDir("user/Settings");
    dir_.Write("user/Settings/Network.ini", "leaderboardserver=" + server.BaseUrl() + "\r\nleaderboardsalt=" + salt +
                                                "\r\nownaddress=127.0.0.1\r\n");
    Press(btn_NavBar_Leaderboards);
    ASSERT_EQ(btn_Leaderboard_Upload->gAlpha, 1.0f) << "the personal best can be uploaded";
    // The boxes of the leaderboard's own answers, read and closed with Enter.
    std::vector<std::string> answered;
    onFrame = [&answered](int frame) {
        if (bMessageBoxIsUp != 0 && frame % 2 == 0) {
            answered.push_back(lbl_MessageBox_Description->GetText());
            input::TestFeed().KeyPress(VKEY_RETURN);
        } else {
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
    };

    boxes.clear();
    HoldTheSave();
    Press(btn_Leaderboard_Upload);
    const int waits = waits_->Count();
    FreeTheSave();
    EXPECT_LE(waits, 1);
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{"CMESSAGE_SAVENOTREAD"});
    EXPECT_EQ(answered, std::vector<std::string>{});
    EXPECT_EQ(server.Log().find("krvn_submittime"), std::string::npos) << "nothing was sent:\n" << server.Log();

    boxes.clear();
    Press(btn_Leaderboard_Upload);
    EXPECT_EQ(BoxKeys(), std::vector<std::string>{});
    EXPECT_NE(server.Log().find(std::to_string(kTrack) + " 83456 ms: Time submitted!"), std::string::npos)
        << server.Log();
    input::TestFeed().KeyRelease(VKEY_RETURN);
}

} // namespace
} // namespace locked_save_test
