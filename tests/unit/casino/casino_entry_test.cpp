// Entering the casino from the hub: no free time left answers "no time" and does nothing else;
// the navigation bar asks nothing and spends the day at once; an invitation is a question whose
// Yes raises the relationship and spends the day and whose No goes home with nothing spent. The
// bet boxes are refilled with the stake table and leave no event behind; each game screen resets
// what it should.
#include "casino_fixture.h"

#include "casino/casino_entry.h"
#include "zel/gui.h"

namespace {

using casinotest::CasinoTest;

class CasinoEntry : public CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        GiveGadgets();
        for (const char *name : {"screen_home", "screen_casino", "screen_blackjack", "screen_roulette", "screen_slots"})
            zel_CreateScreen(name, "casino");
        zel_SetScreen("screen_home");
        CasinoHooks &hooks = GetCasinoHooks();
        hooks.freeTimeAvailable = [this] { return freeTime; };
        hooks.spendTime = [this] { calls.push_back("spend"); };
        hooks.saveGame = [this] { calls.push_back("save"); };
        hooks.showHome = [this] {
            calls.push_back("home");
            zel_SetScreen("screen_home");
        };
        GetCareerHooks().updateRelationship = [this](int id, float change, int save) {
            calls.push_back("relationship " + std::to_string(id) + " " + std::to_string(change) + " " +
                            std::to_string(save));
            return 0;
        };
    }
    bool freeTime = true;
    std::vector<std::string> calls;
};

TEST_F(CasinoEntry, WithTheDaySpentOnlyNoTimeIsAnswered) {
    freeTime = false;
    for (const char *invitation : {"", "CMESSAGE_CASINO_PITCREW", "CMESSAGE_CASINO_FRIENDS"}) {
        SetUpScreen_Casino(invitation);
        EXPECT_EQ(zel_ScreenName(), "screen_home") << invitation;
    }
    EXPECT_EQ(messages, std::vector<std::string>(3, "CMESSAGE_NOTIME"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(CasinoEntry, TheNavigationBarAsksNothingAndSpendsTheDay) {
    SetUpScreen_Casino("");
    EXPECT_EQ(zel_ScreenName(), "screen_casino");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"save", "spend"}));
    // The bet boxes hold the stake table from 50, and nothing of the refill reaches the pump.
    EXPECT_EQ(blackjackBox_->CountItems(), 10);
    EXPECT_EQ(rouletteBox_->CountItems(), 9);
    EXPECT_EQ(slotsBox_->CountItems(), 10);
    for (zel_TComboBox *box : {blackjackBox_, rouletteBox_, slotsBox_}) {
        EXPECT_EQ(box->SelectedItem(), 0);
        EXPECT_EQ(box->GetData(0), 0);
        EXPECT_EQ(box->GetText(0), TCurrency::GetString(OpCurrency, 50));
    }
    EXPECT_EQ(slotsBox_->GetText(9), TCurrency::GetString(OpCurrency, 50000));
    EXPECT_EQ(zel_PollEvent(), 0);
}

TEST_F(CasinoEntry, AnInvitationIsAQuestion) {
    struct Case {
        const char *invitation;
        int answer;
        std::vector<std::string> calls;
        const char *screen;
    };
    const Case cases[] = {
        {"CMESSAGE_CASINO_FRIENDS", 1, {"relationship 4 2.500000 1", "save", "spend"}, "screen_casino"},
        {"CMESSAGE_CASINO_PITCREW", 1, {"relationship 2 5.000000 1", "save", "spend"}, "screen_casino"},
        {"CMESSAGE_CASINO_FRIENDS", 0, {"home"}, "screen_home"},
        {"CMESSAGE_CASINO_PITCREW", 0, {"home"}, "screen_home"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.invitation) + (c.answer ? " yes" : " no"));
        calls.clear();
        messages.clear();
        answer = c.answer;
        SetUpScreen_Casino(c.invitation);
        EXPECT_EQ(messages, std::vector<std::string>{c.invitation});
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(zel_ScreenName(), c.screen);
    }
}

TEST_F(CasinoEntry, GameScreensResetWhatTheyShould) {
    gameRoulette->bet[5] = 100;
    SetUpScreen_Roulette();
    EXPECT_EQ(zel_ScreenName(), "screen_roulette");
    EXPECT_EQ(gameRoulette->GetBetTotal(), 0);
    gameSlotMachine->nudges = 2;
    gameSlotMachine->hiddennudges = 1;
    SetUpScreen_Slots();
    EXPECT_EQ(zel_ScreenName(), "screen_slots");
    EXPECT_EQ(gameSlotMachine->nudges, 0);
    EXPECT_EQ(gameSlotMachine->hiddennudges, 0);
    EXPECT_EQ(nudgeCount_.GetText(), "0");
    SetUpScreen_BlackJack();
    EXPECT_EQ(zel_ScreenName(), "screen_blackjack");
    EXPECT_TRUE(calls.empty()) << "moving between the games spends nothing";
}

} // namespace
