// The finances screen's balance against the cash, and the history panel of one track through
// the seasons played.
#include <gtest/gtest.h>

#include "career/career_creation.h"
#include "career/cash.h"
#include "career/finances_gadgets.h"
#include "career/season/finances_screen.h"
#include "career/season/history_panel.h"
#include "career/season/hub_gadgets.h"
#include "career/shop_item.h"
#include "hub_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

namespace {

// A money text of the display currency back to its whole number.
long long Amount(const std::string &text) {
    std::string digits;
    for (char ch : text) {
        if ((ch >= '0' && ch <= '9') || ch == '-') {
            digits += ch;
        }
    }
    return digits.empty() ? 0 : std::stoll(digits);
}

class Finances : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        GetCareerHooks().setUpPanelBalance = [] { return SetUpPanel_Balance(); };
    }
    // Money earned as the race news, the casino and the sponsors pay it: into the cash and into
    // its source's running total.
    static void Earn(const char *source, int amount) {
        UpdateCash(amount, 1);
        db.Execute(std::string("UPDATE gamedata SET ") + source + " = " + source + " + " + std::to_string(amount));
    }
    static long long BalanceSum() {
        long long sum = 0;
        for (int row = 0; row < tbl_Finances_Balance->CountItems(); ++row) {
            sum += Amount(tbl_Finances_Balance->GetText(row, 1));
        }
        return sum;
    }
};

// Five sources in their order and no total: the start money is in the cash but on no line.
TEST_F(Finances, TheBalanceListsFiveSourcesThatAddUpToTheCashLessTheStartMoney) {
    SetUpScreen_Finances();
    EXPECT_EQ(zel_ScreenName(), "screen_finances");
    ASSERT_EQ(tbl_Finances_Balance->CountItems(), 5);
    EXPECT_EQ(Cells(tbl_Finances_Balance, 0),
              (std::vector<std::string>{"Prize money", "Gambling", "Cars", "Property", "Sponsorship"}));
    EXPECT_EQ(Cells(tbl_Finances_Balance, 1), (std::vector<std::string>{"€0", "€0", "€0", "€0", "€0"}));
    EXPECT_EQ(GetCash(), kStartingCash);

    Earn("prizemoney", 150000);
    Earn("sponsormoney", 120000);
    Earn("gamblingmoney", 3000);
    Earn("gamblingmoney", -7500);
    // The cheapest car for the player, the cheapest house as a gift; each purchase refreshes the
    // balance at once.
    tbl_Finances_Cars->SelectItem(0);
    answer = 1;
    TShopItem::Buy(TShopItem::kCar);
    EXPECT_EQ(tbl_Finances_Balance->GetText(2, 1), "€-16,000");
    tbl_Finances_Property->SelectItem(0);
    answer = 0;
    TShopItem::Buy(TShopItem::kProperty);
    EXPECT_EQ(tbl_Finances_Balance->GetText(3, 1), "€-95,000");
    EXPECT_EQ(tbl_Finances_Balance->GetText(1, 1), "€-4,500");
    EXPECT_EQ(GetCash(), kStartingCash + 150000 + 120000 - 4500 - 16000 - 95000);
    EXPECT_EQ(BalanceSum(), GetCash() - kStartingCash);
    EXPECT_EQ(tbl_Finances_Balance->CountItems(), 5) << "still no total after a purchase";

    SetUpScreen_Finances();
    EXPECT_EQ(BalanceSum(), GetCash() - kStartingCash) << "rebuilt from the file, the same";
}

class History : public hubtest::HubTest {
protected:
    // One stored race: the drivers in the given order, times from 90 minutes on; the rows go in
    // last driver first, so that only the panel's own ordering can put them right.
    static void StoreRace(int year, int track, const std::vector<std::string> &drivers) {
        for (int position = static_cast<int>(drivers.size()); position >= 1; --position) {
            const std::string &driver = drivers[static_cast<size_t>(position - 1)];
            TStatement row = db.Prepare("INSERT INTO history (year, track, position, driver, team, time, iwaslapped, "
                                        "points) VALUES (?1, ?2, ?3, ?4, 'Pannonia', ?5, 0, ?6)");
            row.BindInt(1, year);
            row.BindInt(2, track);
            row.BindInt(3, position);
            row.BindText(4, driver);
            row.BindInt(5, 5400000 + position * 1000);
            row.BindInt(6, position <= 10 ? 11 - position : 0);
            db.Run(row);
        }
    }
    static std::string Dimmed() {
        return std::string(btn_History_Back->gAlpha < 1.0f ? "<" : "") + (btn_History_Fwd->gAlpha < 1.0f ? ">" : "");
    }
};

TEST_F(History, TheArrowsStayWithinTheSeasonsPlayedAndDimAtTheEnds) {
    gYear = 3;
    gViewTrack = 4;
    gViewHistory = 1;
    SetUpPanel_History();
    EXPECT_EQ(lbl_History->GetText(), "Season 1");
    EXPECT_EQ(Dimmed(), "<");
    HistoryBack();
    EXPECT_EQ(gViewHistory, 1);
    EXPECT_EQ(tbl_History->CountItems(), 0) << "no race stored: an empty table, the arrows still work";
    HistoryFwd();
    EXPECT_EQ(Dimmed(), "");
    HistoryFwd();
    HistoryFwd();
    EXPECT_EQ(gViewHistory, 3);
    EXPECT_EQ(lbl_History->GetText(), "Season 3");
    EXPECT_EQ(Dimmed(), ">");
    HistoryBack();
    EXPECT_EQ(gViewHistory, 2);

    // A season beyond those played (left over from a longer career) is brought back at the fill.
    gViewHistory = 9;
    SetUpPanel_History();
    EXPECT_EQ(gViewHistory, 3);
    gViewHistory = -4;
    SetUpPanel_History();
    EXPECT_EQ(gViewHistory, 1);
    // Opening a career starts its history at the first season.
    gViewHistory = 3;
    db.Close();
    LoadGame("Hub");
    EXPECT_EQ(gViewHistory, 1);
}

TEST_F(History, TheStoredRaceIsListedInOrderWithThePlayersRowInView) {
    std::vector<std::string> drivers;
    for (int n = 1; n <= 24; ++n) {
        drivers.push_back(n == 12 ? "Test Driver" : "Driver " + std::to_string(n));
    }
    StoreRace(2, 4, drivers);
    StoreRace(1, 4, {"Driver 1", "Test Driver"});
    StoreRace(2, 5, {"Test Driver"});
    db.Execute("UPDATE history SET position = position * 10 WHERE year = 2 AND track = 4");
    db.Execute("UPDATE history SET time = 0, iwaslapped = 3 WHERE driver = 'Driver 24'");
    db.Execute("UPDATE history SET iwaslapped = 1 WHERE driver = 'Driver 22'");
    db.Execute("UPDATE history SET iwaslapped = 2 WHERE driver = 'Driver 23'");
    gYear = 2;
    gViewTrack = 4;
    gViewHistory = 2;
    SetUpPanel_History();
    ASSERT_EQ(tbl_History->CountItems(), 24);
    EXPECT_EQ(tbl_History->GetAllText(0), (std::vector<std::string>{"1", "Driver 1", "Pannonia", "90:01:000", "10"}))
        << "numbered from 1, not the stored position";
    EXPECT_EQ(tbl_History->GetText(21, 3), "+1 Lap");
    EXPECT_EQ(tbl_History->GetText(22, 3), "+2 Laps");
    EXPECT_EQ(tbl_History->GetText(23, 3), "DNF") << "a retirement reads so however many laps down";
    EXPECT_EQ(tbl_History->SelectedItem(), 11);
    EXPECT_EQ(TopRow(tbl_History), 7);

    HistoryBack();
    EXPECT_EQ(Cells(tbl_History, 1), (std::vector<std::string>{"Driver 1", "Test Driver"}));
    EXPECT_EQ(tbl_History->SelectedItem(), 1);
}

} // namespace
