// Stakes and wins move the cash and the gambling total together, in one transaction each: a
// stake the cash cannot cover or the file cannot take is refused with nothing changed, and at
// the cash ceiling the gambling total gets only what the cash took.
#include "casino_fixture.h"

#include "casino/casino_money.h"

namespace {

using casinotest::CasinoTest;

using CasinoMoney = CasinoTest;

TEST_F(CasinoMoney, StakesAndWinsMoveCashAndGamblingTotalTogether) {
    struct Case {
        const char *what;
        long long cash;
        bool win;
        long long amount;
        int result; // CasinoBet's answer; wins always answer 0
        long long cashAfter, gamblingAfter;
        bool refused;
    };
    const Case cases[] = {
        {"the whole cash staked", 100, false, 100, 1, 0, -100, false},
        {"one more than the cash", 100, false, 101, 0, 100, 0, true},
        {"a stake of nothing", 100, false, 0, 1, 100, 0, false},
        {"a win", 100, true, 250, 0, 350, 250, false},
        {"a win past the ceiling", INT_MAX - 100LL, true, 250, 0, INT_MAX, 100, false},
        {"a win at the ceiling", INT_MAX, true, 50, 0, INT_MAX, 0, false},
        {"a win past the int range", 0, true, 5000000000LL, 0, INT_MAX, INT_MAX, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetMoney(c.cash, 0);
        messages.clear();
        const int result = c.win ? CasinoWin(c.amount) : CasinoBet(static_cast<int>(c.amount));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Cash(), c.cashAfter);
        EXPECT_EQ(Gambling(), c.gamblingAfter);
        EXPECT_EQ(messages, c.refused ? std::vector<std::string>{"CMESSAGE_NOFUNDS"} : std::vector<std::string>{});
    }
}

TEST_F(CasinoMoney, GamblingTotalIsSummedInSixtyFourBitsAndKeptInRange) {
    SetMoney(1000, INT_MIN + 10LL);
    EXPECT_EQ(CasinoBet(100), 1);
    EXPECT_EQ(Gambling(), INT_MIN) << "a total below the range stays at its floor instead of wrapping";
    SetMoney(0, INT_MAX - 10LL);
    CasinoWin(100);
    EXPECT_EQ(Gambling(), INT_MAX);
}

TEST_F(CasinoMoney, AFailedWriteChangesNothingAndStartsNothing) {
    GiveGadgets();
    SetMoney(5000, 7);
    // The gambling total can no longer be written: the cash written before it must go back too.
    db.Execute("CREATE TRIGGER no_gambling BEFORE UPDATE OF gamblingmoney ON gamedata "
               "BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    TakeLog();
    EXPECT_EQ(CasinoBet(500), 0);
    EXPECT_EQ(Cash(), 5000);
    EXPECT_EQ(Gambling(), 7);
    EXPECT_EQ(shownCash, 5000) << "the title bar shows what the save holds";
    EXPECT_NE(TakeLog().find("could not be written"), std::string::npos);

    // No game starts on a refused stake.
    blackjackBox_->SelectItem(2);
    gameBlackJack->Stage = "ready";
    gameBlackJack->HitButton();
    EXPECT_EQ(gameBlackJack->Stage, "ready");
    EXPECT_TRUE(NavigationShown());
    gameRoulette->bet[5] = 100;
    gameRoulette->Spin();
    EXPECT_EQ(gameRoulette->result, 1);
    gameSlotMachine->slot1->reelH = gameSlotMachine->slot2->reelH = gameSlotMachine->slot3->reelH = 512;
    for (TSlotStrip *reel : {gameSlotMachine->slot1.get(), gameSlotMachine->slot2.get(), gameSlotMachine->slot3.get()})
        reel->fruitCount = 8;
    gameSlotMachine->Spin();
    EXPECT_EQ(gameSlotMachine->spinning, 0);
    EXPECT_EQ(Cash(), 5000);

    // A win that cannot be written leaves both values as they were.
    CasinoWin(300);
    EXPECT_EQ(Cash(), 5000);
    EXPECT_EQ(Gambling(), 7);
    EXPECT_EQ(shownCash, 5000);
}

TEST_F(CasinoMoney, BetAmountsFollowTheEntryIndex) {
    const int expected[] = {50, 100, 250, 500, 750, 1000, 2500, 5000, 10000, 50000};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(BetAmountAt(i), expected[i]) << i;
    }
    EXPECT_EQ(BetAmountAt(-1), 0) << "no selection";
    EXPECT_EQ(BetAmountAt(10), 0);
    EXPECT_EQ(BetAmountAt(8, kRouletteBetAmountCount), 10000);
    EXPECT_EQ(BetAmountAt(9, kRouletteBetAmountCount), 0) << "roulette has no 50000 chip";
}

TEST_F(CasinoMoney, HideCasinoButtonsTakesOnlyZeroAndOne) {
    GiveGadgets();
    HideCasinoButtons(1);
    EXPECT_TRUE(NavigationHidden());
    HideCasinoButtons(2);
    EXPECT_TRUE(NavigationHidden());
    HideCasinoButtons(0);
    EXPECT_TRUE(NavigationShown());
    HideCasinoButtons(-1);
    EXPECT_TRUE(NavigationShown());
}

} // namespace
