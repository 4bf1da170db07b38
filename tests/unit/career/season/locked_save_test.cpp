// The career's paths that read the save and write back what they worked out from it, while
// another program holds the file's write lock and lets go just as the game's first wait for it
// gives up: that read was refused, and everything after it finds the file free. The file must
// keep what it held or take the path's whole change, never one worked out from the refused
// read's default; the game holds what the file holds, and the player is told at most once.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/cash.h"
#include "career/season/hub_views.h"
#include "career/season/name_editing.h"
#include "career/season/season_store.h"
#include "career/season/team_screen.h"
#include "career/shop_item.h"
#include "casino/casino_money.h"
#include "season_fixture.h"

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
        SeasonTest::TearDown();
    }

    // Another program takes the save's write lock and lets go of it the first time the game's
    // connection would wait for it; that wait gives up at once, as one past the busy timeout does.
    void LockUntilTheFirstWait() {
        other_ = std::make_unique<kvtest::SaveReader>(db.Path(), kvtest::SaveLock::kWrite);
        ASSERT_TRUE(other_->Held());
        waits_.emplace(db.Handle(), TDatabase::kSaveBusyTimeoutMs, [this] { other_->Release(); });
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

} // namespace
} // namespace locked_save_test
