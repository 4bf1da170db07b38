// The shop: the catalogue file into the career's table, counts and values, and the finances
// screen's tables with their purchases.
#include <gtest/gtest.h>

#include "career/cash.h"
#include "career/database_values.h"
#include "career/finances_gadgets.h"
#include "career/save_schema.h"
#include "career_fixture.h"
#include "unit/zel/zel_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

// Tests the shop at two levels: the catalogue and its sums on a bare database, then purchases
// through the finances screen. A catalogue text goes through SetUpShopDatabase into the shopitems
// table, SelectShopItems or RefreshTable reads it back in price order, and Buy takes the selected
// row of one item type. Ids follow the file while rows follow the price, so the id and the row of
// an item must not be mixed up. The screen tests put recorders in the career hooks and compare the
// stored cash and counts with what the tables and the title bar show.
class ShopCatalogue : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
    }
    // The file has to be there first, since SetUpShopDatabase fills the table from it;
    // SelectShopItems then loads the lists from that table.
    void Build(const std::string &catalogue) {
        dir_.Write("app/Media/Spend/ShopItems.ini", catalogue);
        TShopItem::SetUpShopDatabase();
        TShopItem::SelectShopItems();
    }
    // Writes to the table behind the loaded lists. The counts and values checked after it follow
    // the new numbers without another select, so they come from the table.
    static void Own(int id, int owned, int friendowned) {
        db.Execute("UPDATE shopitems SET owned = " + std::to_string(owned) +
                   ", friendowned = " + std::to_string(friendowned) + " WHERE id = " + std::to_string(id));
    }
};

// Ids are given to accepted lines without gaps: the comment, the empty line, the line without a
// type and the value 12x are skipped, so Shop_Blanks gets 3. Blanks around numbers do no harm, but
// those in a name are kept. A semicolon starts a comment only as the very first character. The
// names with quotes must arrive as plain text, and the last one must not run as SQL. Both line
// endings are accepted.
TEST_F(ShopCatalogue, LinesBecomeRowsInFileOrderAndListsInPriceOrder) {
    Build(";name,type,value\r\n"
          "Shop_Car's Best,1,300\r\n"
          "Shop_House,2,100\r\n"
          "\r\n"
          "Shop_NoType\n"
          "Shop_BadValue,1,12x\n"
          "Shop_Blanks , 1 , 300 \n"
          " ;not a comment,2,50\n"
          "Shop_Odd,3,10\n"
          "x'); DROP TABLE shopitems; --,1,5\n");
    // The two counts are joined without a separator, so the closing 00 means none owned and none
    // given to friends.
    EXPECT_EQ(Column("SELECT id || '|' || name || '|' || itemtype || '|' || value || '|' || owned || friendowned FROM "
                     "shopitems ORDER BY id"),
              (std::vector<std::string>{"1|Shop_Car's Best|1|300|00", "2|Shop_House|2|100|00",
                                        "3|Shop_Blanks |1|300|00", "4| ;not a comment|2|50|00", "5|Shop_Odd|3|10|00",
                                        "6|x'); DROP TABLE shopitems; --|1|5|00"}));
    std::vector<int> listed;
    for (const TShopItemRef &item : *TShopItem::list) {
        listed.push_back(item->m_Id);
    }
    // The prices in this order are 5, 10, 50, 100, 300 and 300.
    EXPECT_EQ(listed, (std::vector<int>{6, 5, 4, 2, 1, 3})); // by price, equal prices by id
    // These lists hold ids as text, in price order too. Item 5 has type 3 and so appears in
    // neither of them.
    EXPECT_EQ(*TShopItem::idlist_cars, (std::vector<std::string>{"6", "1", "3"}));
    EXPECT_EQ(*TShopItem::idlist_property, (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(TShopItem::list->back()->m_Name, "Shop_Blanks ");
    // A rebuild sets every count back to 0.
    Own(1, 3, 1);
    TShopItem::SetUpShopDatabase();
    EXPECT_EQ(TShopItem::CountItemsOwned(1), 0);
}

TEST_F(ShopCatalogue, CountsAndValues) {
    // The file opens with a UTF-8 byte order mark, which must not become part of the first name.
    Build("\xEF\xBB\xBF"
          "CarA,1,250001\nCarB,1,1000\nHouse,2,100000\nOther,3,999\n");
    EXPECT_EQ(Column("SELECT name FROM shopitems WHERE id = 1"), (std::vector<std::string>{"CarA"}));
    Own(1, 3, 0);
    Own(2, 1, 2);
    Own(3, 2, 1);
    Own(4, 5, 5);
    // Counts the player's own items and leaves out gifts: 3 + 1 for the cars, although friends
    // hold 2 more.
    EXPECT_EQ(TShopItem::CountItemsOwned(1), 4);
    EXPECT_EQ(TShopItem::CountItemsOwned(2), 2);
    // A car adds half its value, rounded down, and adds it once: 250001 gives 125000 although
    // three are owned. The type 3 item adds nothing here.
    EXPECT_EQ(TShopItem::GetValueOfItemsAll(), 125000 + 500 + 100000);
    // Unlike the sum above, this one takes the full value and includes gifts: (2 + 1) * 100000.
    EXPECT_EQ(TShopItem::GetValueOfItemsOwned(2), 300000);
    EXPECT_EQ(TShopItem::GetValueOfItemsOwned(1), 750003 + 3000);
    // Type 0 sums all types, so the type 3 item now counts with (5 + 5) * 999 = 9990.
    EXPECT_EQ(TShopItem::GetValueOfItemsOwned(0), 300000 + 753003 + 9990);
    // Sums that pass the int range stop at its end.
    Own(1, 100000, 100000);
    // 200000 cars at 250001 each come to about 50 billion, so the sum must be formed in a wider
    // type or checked before it is returned as an int.
    EXPECT_EQ(TShopItem::GetValueOfItemsOwned(1), 2147483647);
}

TEST_F(ShopCatalogue, AFailedRebuildLeavesTheShopAsItWas) {
    struct Case {
        const char *fault;
        const char *plant; // makes the rebuild fail part-way
        const char *clear;
        int code;
    };
    // The rollback must also bring back the temp table that the rebuild dropped, or the first
    // clear would fail. SQLite does not lower max_page_count below the present size of the file,
    // so 1 here means no growth at all.
    const Case cases[] = {
        // A table of that name in the connection's own schema takes the drop, so the shop's
        // table is still there when the rebuild makes it again.
        {"the table cannot be made again", "CREATE TEMP TABLE shopitems (x)", "DROP TABLE temp.shopitems",
         SQLITE_ERROR},
        // The file may not grow: the first rows go in, a later one does not fit.
        {"the file fills up among the rows", "PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1000000",
         SQLITE_FULL},
    };
    Build("CarA,1,250\nHouse,2,1000\n");
    Own(1, 3, 1);
    // Naming main keeps a temp table of the same name from being read instead.
    const std::vector<std::string> before = Column("SELECT id || name || itemtype || value || owned || friendowned "
                                                   "FROM main.shopitems ORDER BY id");
    // Enough long rows that the file would have to grow by several pages.
    std::string bigger;
    for (int i = 0; i < 40; ++i) {
        bigger += "Item" + std::to_string(i) + std::string(1000, 'x') + ",1," + std::to_string(i) + "\n";
    }
    // The new catalogue is in place before either fault is planted, so finding the old rows
    // afterwards proves that they were kept and not just built again.
    dir_.Write("app/Media/Spend/ShopItems.ini", bigger);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(db.Execute(c.plant), SQLITE_OK);
        // Drops what was logged so far, so that the rollback message looked for below belongs to
        // this rebuild.
        TakeLog();
        EXPECT_EQ(TShopItem::SetUpShopDatabase(), c.code);
        EXPECT_NE(TakeLog().find("Database transaction rolled back"), std::string::npos);
        // A transaction left open would swallow the clear below and the next case.
        EXPECT_EQ(db.TransactionDepth(), 0);
        ASSERT_EQ(db.Execute(c.clear), SQLITE_OK);
        EXPECT_EQ(Column("SELECT id || name || itemtype || value || owned || friendowned FROM main.shopitems "
                         "ORDER BY id"),
                  before);
    }
    // With the fault gone the same rebuild goes through.
    EXPECT_EQ(TShopItem::SetUpShopDatabase(), SQLITE_OK);
    EXPECT_EQ(Column("SELECT count(*) FROM shopitems"), (std::vector<std::string>{"40"}));
}

TEST_F(ShopCatalogue, TheShippedCatalogueHasCarsAndPropertyWithPictures) {
    // Points the game at the shipped data folder, so both the catalogue and the pictures come from
    // there.
    gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
    TShopItem::SetUpShopDatabase();
    TShopItem::SelectShopItems();
    EXPECT_EQ(TShopItem::idlist_cars->size(), 8u);
    EXPECT_EQ(TShopItem::idlist_property->size(), 8u);
    for (const TShopItemRef &item : *TShopItem::list) {
        // The item's name is also the file name of its picture, so renaming one in the catalogue
        // means renaming the other.
        const std::string folder = item->m_ItemType == 1 ? "Cars/" : "Property/";
        EXPECT_EQ(io::FileType(gAppLoc + "Media/Spend/" + folder + item->m_Name + ".jpg"), io::FILETYPE_FILE)
            << item->m_Name;
        EXPECT_GT(item->m_Value, 0);
    }
}

// The finances screen: two panels with a table, a Buy button and a picture canvas each.
class ShopScreen : public careertest::CareerTestOn<zeltest::ZelTest> {
protected:
    void SetUp() override {
        CareerTestOn::SetUp();
        OpenEmpty();
        db.Execute(kCreateGameDataTable);
        db.Execute("INSERT INTO gamedata (id, cash) VALUES (1, 1000)");
        // Ids follow this order: Shop_Dear is 1, Shop_Cheap 2 and Shop_Flat 3. The car table sorts
        // by price, so its row 0 is Shop_Cheap with id 2 and its row 1 is Shop_Dear with id 1.
        dir_.Write("app/Media/Spend/ShopItems.ini", "Shop_Dear,1,900\nShop_Cheap,1,100\nShop_Flat,2,400\n");
        // A rate of 1.0 keeps the shown prices equal to the stored values.
        dir_.Write("app/Media/Spend/Currencies.ini", "EUR,Euro,1.0,E\n");
        TCurrency::SetUpCurrencies();
        TShopItem::SetUpShopDatabase();
        zel_TGadget *cars = zel_CreatePanel("pan_financescars", 0, 0, 400, 300, nullptr);
        zel_TGadget *property = zel_CreatePanel("pan_financesproperty", 400, 0, 400, 300, nullptr);
        // Both tables carry the same name and differ by their panel, so the code under test has to
        // reach them through the two references bound below.
        zel_TTable *carTable = zel_CreateTable("tbl_shopitems", 10, 140, 120, "", 100, nullptr, 0, 20, 1, cars);
        zel_TTable *propertyTable =
            zel_CreateTable("tbl_shopitems", 10, 140, 120, "", 100, nullptr, 0, 20, 1, property);
        for (zel_TTable *t : {carTable, propertyTable}) {
            // The table comes with its first column, and these three make up the four that Row
            // reads: name, price, owned, and given to friends.
            for (int k = 0; k < 3; ++k) {
                t->AddColumn(60, "");
            }
        }
        // Start-up binds these references and makes the two canvases.
        tbl_Finances_Cars = carTable;
        tbl_Finances_Property = propertyTable;
        btn_Finances_CarsBuy = zel_CreateButton("btn_carbuy", "", 10, 270, 80, 20, cars);
        btn_Finances_CarsDrive = zel_CreateButton("btn_cardrive", "", 100, 270, 80, 20, cars);
        btn_Finances_PropertyBuy = zel_CreateButton("btn_propertybuy", "", 10, 270, 80, 20, property);
        can_Finances_CarImg = zel_CreateCanvas("can_Finances_CarImg", 49, 30, 152, 102, cars);
        can_Finances_PropertyImg = zel_CreateCanvas("can_Finances_PropertyImg", 49, 30, 152, 102, property);
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view, std::string_view,
                                            std::string_view, std::string_view, int) {
            asked.push_back(std::string(key));
            return answer;
        };
        // Notes each call as id, change and save flag. The change is cut to three characters, so
        // 0.5 reads as "0.5" and not "0.500000".
        GetCareerHooks().updateRelationship = [this](int id, float change, int save) {
            relationships.push_back(std::to_string(id) + ":" + std::to_string(change).substr(0, 3) + ":" +
                                    std::to_string(save));
            return 0;
        };
        GetCareerHooks().setUpPanelBalance = [this] {
            ++balanceRebuilds;
            return 0;
        };
        // The title bar shows the cash it reads when it is refreshed.
        GetCareerHooks().updateProgressTitle = [this] {
            shownCash = GetCash();
            return 0;
        };
    }
    static std::vector<std::string> Row(zel_TTable *table, int row) {
        return {table->GetText(row, 0), table->GetText(row, 1), table->GetText(row, 2), table->GetText(row, 3)};
    }
    // The reply to every box: 1 buys for the player himself, 0 gives the item to a friend.
    int answer = 1;
    std::vector<std::string> asked, relationships;
    int balanceRebuilds = 0;
    // Keeps the cash as it was at the last title refresh, so a refresh made before a rollback
    // would leave the wrong amount here. -1 means no refresh yet.
    int shownCash = -1;
};

TEST_F(ShopScreen, OpeningSelectsTheCheapestAndBuyingForYourselfDebitsOnce) {
    TShopItem::RefreshTable(1);
    TShopItem::RefreshTable(2);
    EXPECT_EQ(tbl_Finances_Cars->SelectedItem(), 0);
    EXPECT_EQ(Row(tbl_Finances_Cars, 0), (std::vector<std::string>{"@Shop_Cheap", "€100", "0", "0"}));
    EXPECT_EQ(Row(tbl_Finances_Property, 0), (std::vector<std::string>{"@Shop_Flat", "€400", "0", "0"}));
    // The Drive button is half transparent until the player owns a car.
    EXPECT_FLOAT_EQ(btn_Finances_CarsDrive->gAlpha, 0.5f);

    TShopItem::Buy(1);
    EXPECT_EQ(GetCash(), 900);
    EXPECT_EQ(asked, (std::vector<std::string>{"CMESSAGE_SHOP_SELFFRIEND"}));
    EXPECT_EQ(Row(tbl_Finances_Cars, 0), (std::vector<std::string>{"@Shop_Cheap", "€100", "1", "0"}));
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 2), 1);
    EXPECT_EQ(TShopItem::carowned, 1);
    EXPECT_FLOAT_EQ(btn_Finances_CarsDrive->gAlpha, 1.0f);
    EXPECT_EQ(balanceRebuilds, 1);
    EXPECT_TRUE(relationships.empty());
}

// The payment, the item and a gift's thanks are one write, made after the question: a program
// killed while "yourself or a friend?" is open has paid nothing, and a write that fails takes the
// payment back with it and is told.
TEST_F(ShopScreen, APurchaseIsPaidAndStoredTogetherAfterTheQuestion) {
    TShopItem::RefreshTable(1);
    int cashWhileAsked = -1;
    // Replaces the fixture's recorder to read the cash at the moment the question is up.
    GetCareerHooks().doMessage = [this, &cashWhileAsked](std::string_view key, int, std::string_view, std::string_view,
                                                         std::string_view, std::string_view, int) {
        asked.push_back(std::string(key));
        if (key == "CMESSAGE_SHOP_SELFFRIEND") {
            cashWhileAsked = GetCash();
        }
        return answer;
    };
    TShopItem::Buy(1);
    EXPECT_EQ(cashWhileAsked, 1000) << "nothing is paid while the question is open";
    EXPECT_EQ(GetCash(), 900);

    // Lets the payment through and refuses the item, which is the half-done purchase that must be
    // undone. One car is already owned by now, so the expected values are 900 and 1, not the
    // starting ones.
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE OF owned ON shopitems "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    asked.clear();
    TShopItem::Buy(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"CMESSAGE_SHOP_SELFFRIEND", "CMESSAGE_SEASONNOTSTORED"}));
    EXPECT_EQ(GetCash(), 900) << "the payment went back with the item";
    EXPECT_EQ(shownCash, 900) << "the title bar shows what the save holds";
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 2), 1);
    EXPECT_EQ(Row(tbl_Finances_Cars, 0)[2], "1") << "the table shows what the save holds";
}

// Another program reading the save when the purchase commits: the commit is refused, and the
// purchase must be undone in the file, in what the game reads back and on the screen alike; once
// the reader lets go the player can buy again.
TEST_F(ShopScreen, APurchaseThatCannotBeCommittedCostsNothingAnywhere) {
    TShopItem::RefreshTable(1);
    // The test does not wait for the reader the connection would wait seconds for.
    sqlite3_busy_timeout(db.Handle(), 0);
    // A second connection that holds a read on the save. The game can still write inside its
    // transaction, but the commit fails while this read lasts.
    careertest::SaveReader reader(db.Path());
    ASSERT_TRUE(reader.Held());
    // Asks through the reader's connection, which sees what is committed in the file and not what
    // the game's connection has pending.
    const auto storedCash = [&reader] { return reader.Int("SELECT cash FROM gamedata WHERE id = 1"); };

    TShopItem::Buy(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"CMESSAGE_SHOP_SELFFRIEND", "CMESSAGE_SEASONNOTSTORED"}));
    EXPECT_EQ(storedCash(), 1000);
    EXPECT_EQ(GetCash(), 1000) << "the game reads what the file holds";
    EXPECT_EQ(shownCash, 1000) << "the title bar shows it too";
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 2), 0);
    EXPECT_EQ(Row(tbl_Finances_Cars, 0)[2], "0");

    reader.Release();
    asked.clear();
    // The same purchase now has to work, which shows that the failed one left no open transaction
    // and no stale state behind.
    TShopItem::Buy(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"CMESSAGE_SHOP_SELFFRIEND"}));
    EXPECT_EQ(storedCash(), 900);
    EXPECT_EQ(shownCash, 900);
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 2), 1);
}

TEST_F(ShopScreen, ThePictureShowsDarkUntilOwned) {
    dir_.MakeDir("app/Media/Spend/Cars");
    // The shipped picture is stored under the name of the cheapest car, the one RefreshTable
    // selects.
    io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Media/Spend/Cars/Shop_Roadster.jpg",
                 gAppLoc + "Media/Spend/Cars/Shop_Cheap.jpg");
    // Draws once and returns the first image call, or null if no image was drawn. The result
    // points into the recorder's calls, which the next run clears, so check each one before
    // drawing again.
    const auto drawnPicture = [this]() -> const gfx::RecordedCall * {
        Recorder().ClearCalls();
        TShopItem::DrawFinancesCarImg();
        for (const gfx::RecordedCall &call : Recorder().Calls()) {
            if (call.kind == gfx::RecordedCall::Kind::Image) {
                return &call;
            }
        }
        return nullptr;
    };
    TShopItem::RefreshTable(1);
    ASSERT_NE(TShopItem::imgFinancesCar, nullptr);
    const gfx::RecordedCall *dark = drawnPicture();
    ASSERT_NE(dark, nullptr);
    // The picture is tinted to a quarter of its brightness, 64 of 255, and measures 150 by 100
    // inside a canvas of 152 by 102.
    EXPECT_EQ(dark->state.r, 64);
    EXPECT_FLOAT_EQ(dark->w, 150.0f);
    EXPECT_FLOAT_EQ(dark->h, 100.0f);
    TShopItem::Buy(1);
    const gfx::RecordedCall *bright = drawnPicture();
    ASSERT_NE(bright, nullptr);
    EXPECT_EQ(bright->state.r, 255);
    // A picture that is missing leaves the canvas to its grey.
    tbl_Finances_Cars->SelectItem(1);
    // Row 1 is Shop_Dear, for which no picture was copied; the image of the row before must not
    // stay on show.
    TShopItem::UpdateShopImages(1);
    EXPECT_EQ(drawnPicture(), nullptr);
}

TEST_F(ShopScreen, GiftsRaiseTheFriendsColumnAndTheRelationship) {
    TShopItem::RefreshTable(1);
    tbl_Finances_Cars->SelectItem(1);
    answer = 0; // "Friend", or Escape
    TShopItem::Buy(1);
    EXPECT_EQ(GetCash(), 100);
    EXPECT_EQ(Row(tbl_Finances_Cars, 1), (std::vector<std::string>{"@Shop_Dear", "€900", "0", "1"}));
    EXPECT_EQ(tbl_Finances_Cars->SelectedItem(), 1);
    // One gift raises relationship 4 by 0.5 and asks for it to be saved.
    EXPECT_EQ(relationships, (std::vector<std::string>{"4:0.5:1"}));
    EXPECT_EQ(TShopItem::CountCarsOwnedByFriends(), 1);
    // A car given away does not count as the player's own, so Drive stays dimmed.
    EXPECT_FLOAT_EQ(btn_Finances_CarsDrive->gAlpha, 0.5f);

    // With too little cash nothing changes but the refresh.
    asked.clear();
    // The remaining 100 does not cover the 900, so the player is told before any question about a
    // friend. The balance panel is still rebuilt, which makes two rebuilds with the gift.
    TShopItem::Buy(1);
    EXPECT_EQ(GetCash(), 100);
    EXPECT_EQ(asked, (std::vector<std::string>{"CMESSAGE_NOFUNDS"}));
    EXPECT_EQ(GetDatabaseInt("friendowned", "shopitems", 1), 1);
    EXPECT_EQ(tbl_Finances_Cars->SelectedItem(), 1);
    EXPECT_EQ(balanceRebuilds, 2);
}

TEST_F(ShopScreen, AfterNineteenGiftsNothingIsAsked) {
    // With 19 given away the item goes to the player without a question, and 1000 - 400 leaves
    // 600.
    db.Execute("UPDATE shopitems SET friendowned = 19 WHERE id = 3");
    TShopItem::RefreshTable(2);
    TShopItem::Buy(2);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 3), 1);
    EXPECT_EQ(GetCash(), 600);
}

TEST_F(ShopScreen, NoSelectionBuysNothing) {
    TShopItem::RefreshTable(1);
    tbl_Finances_Cars->ClearItems(); // no rows, so no selection
    EXPECT_EQ(TShopItem::Buy(1), 0);
    EXPECT_EQ(GetCash(), 1000);
    EXPECT_TRUE(asked.empty());
    // A negative row, a row past the end and a type without a list all give null, so callers have
    // to check the result.
    EXPECT_EQ(TShopItem::GetSelectedItemFromList(-1, 1), nullptr);
    EXPECT_EQ(TShopItem::GetSelectedItemFromList(7, 1), nullptr);
    EXPECT_EQ(TShopItem::GetSelectedItemFromList(0, 3), nullptr);
}

TEST_F(ShopScreen, AnotherCareersFileIsReadAfresh) {
    TShopItem::RefreshTable(1);
    TShopItem::Buy(1);
    const std::string first = db.Path();
    // The new file needs its own cash row and shop table, while the screen and the currencies stay
    // as they are. A count remembered from the first career would show 1 here and store 2 after
    // the purchase, instead of 4 and 5.
    OpenEmpty("other.db");
    db.Execute(kCreateGameDataTable);
    db.Execute("INSERT INTO gamedata (id, cash) VALUES (1, 5000)");
    TShopItem::SetUpShopDatabase();
    db.Execute("UPDATE shopitems SET owned = 4 WHERE id = 2");
    TShopItem::RefreshTable(1);
    EXPECT_EQ(Row(tbl_Finances_Cars, 0)[2], "4");
    TShopItem::Buy(1);
    EXPECT_EQ(GetDatabaseInt("owned", "shopitems", 2), 5);
}

} // namespace
