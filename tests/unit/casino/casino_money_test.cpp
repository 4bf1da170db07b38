// Stakes and wins move the cash and the gambling total together, in one transaction each: a
// stake the cash cannot cover or the file cannot take is refused with nothing changed, a stake or
// win the file cannot take is told as a purchase is, and at the cash ceiling the gambling total
// gets only what the cash took.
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

// Another program reading the save when a table writes a stake or a win: the commit is refused,
// the player is told once, as the shop tells a purchase, and neither the file nor the game moves.
// The box draws the table's frames while it is up, as the real one does.
TEST_F(CasinoMoney, EveryTableTellsAStakeOrAWinTheBusySaveRefusesAndChangesNothing) {
    GiveGadgets();
    SetMoney(5000, 7);
    // The test does not wait for the reader the connection would wait seconds for.
    sqlite3_busy_timeout(db.Handle(), 0);
    careertest::SaveReader reader(db.Path());
    ASSERT_TRUE(reader.Held());
    for (TSlotStrip *reel :
         {gameSlotMachine->slot1.get(), gameSlotMachine->slot2.get(), gameSlotMachine->slot3.get()}) {
        reel->reelH = 512;
        reel->fruitCount = 8;
    }
    struct Case {
        const char *what;
        std::function<void()> play;  // the table's step that writes
        std::function<void()> frame; // one frame of the table, drawn under the box
        std::function<bool()> idle;  // the table as it was: nothing started, nothing to pay
        const char *told;
    };
    const Case cases[] = {
        {"blackjack's deal",
         [] {
             gameBlackJack->Stage = "ready";
             gameBlackJack->HitButton();
         },
         [] { gameBlackJack->Main(); }, [] { return gameBlackJack->Stage == "ready"; }, "stake: database is locked"},
        {"blackjack's pay-out",
         [] {
             gameBlackJack->bet = 250;
             gameBlackJack->WinLose = 1;
             gameBlackJack->Stage = "result";
             gameBlackJack->Main();
         },
         [] { gameBlackJack->Main(); }, [] { return gameBlackJack->Stage == "ready"; }, "win: database is locked"},
        {"roulette's spin",
         [] {
             gameRoulette->bet[5] = 100;
             gameRoulette->Spin();
         },
         [] { gameRoulette->Main(); }, [] { return gameRoulette->result == 1; }, "stake: database is locked"},
        {"roulette's pay-out",
         [] {
             gameRoulette->bet = {};
             gameRoulette->bet[0] = 100; // pocket index 38 is index 0 again
             gameRoulette->result = 0;
             gameRoulette->roulball->fPocket = 38.6f;
             gameRoulette->GetResult();
         },
         [] { gameRoulette->Main(); }, [] { return gameRoulette->result == 1; }, "win: database is locked"},
        {"the slot machine's spin", [] { gameSlotMachine->Spin(); }, [] { gameSlotMachine->Main(); },
         [] { return gameSlotMachine->spinning == 0; }, "stake: database is locked"},
        {"the slot machine's pay-out",
         [] {
             gameSlotMachine->stake = 500;
             gameSlotMachine->slot1->fruit = gameSlotMachine->slot2->fruit = gameSlotMachine->slot3->fruit = 2;
             gameSlotMachine->DoPrize();
         },
         [] { gameSlotMachine->Main(); }, [] { return gameSlotMachine->spinning == 0; }, "win: database is locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        items.clear();
        whileUp = c.frame;
        c.play();
        whileUp = nullptr;
        EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED"});
        EXPECT_EQ(items, std::vector<std::string>{c.told});
        EXPECT_TRUE(c.idle());
        EXPECT_TRUE(NavigationShown());
        EXPECT_EQ(reader.Int("SELECT cash FROM gamedata WHERE id = 1"), 5000);
        EXPECT_EQ(reader.Int("SELECT gamblingmoney FROM gamedata WHERE id = 1"), 7);
        EXPECT_EQ(Cash(), 5000) << "the game reads what the file holds";
        EXPECT_EQ(shownCash, 5000) << "the title bar shows it too";
    }

    // Once the reader lets go the same stake goes through, untold.
    reader.Release();
    messages.clear();
    gameSlotMachine->Spin();
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(gameSlotMachine->spinning, 1);
    EXPECT_EQ(Cash(), 4950);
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
