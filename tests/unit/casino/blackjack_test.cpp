// Blackjack: the value of a hand, the comparison's nine rules in their order, whole games from
// scripted decks paying twice, once and nothing, and the casino's buttons hidden from the moment
// the stake is taken until the result is paid.
#include "casino_fixture.h"

#include <initializer_list>

#include "casino/casino_entry.h"

namespace {

using casinotest::CasinoTest;

// A hand of the given card values (2..14), all hearts.
THand HandOf(std::initializer_list<int> values, int cpu = 0) {
    // The cards are made fresh for each hand, so changing one cannot touch the shared Deck or
    // another hand. A cpu of 1 marks the dealer's hand, as the fixture does for Computer.
    THand hand;
    hand.CPU = cpu;
    for (int value : values) {
        auto card = std::make_shared<TCard>();
        card->Value = value;
        card->Suit = "heart";
        hand.Cards.push_back(card);
    }
    return hand;
}

// An ace (14) counts 11 until that would take the hand over 21, then 1. So {14, 14} is 11 + 1 =
// 12, {14, 6, 10} falls from 27 to 17, and four aces make 11 + 1 + 1 + 1 = 14. An empty hand is
// worth 0.
TEST(BlackjackHand, ValuesCountAcesHighWhileTheyFit) {
    struct Case {
        std::initializer_list<int> cards;
        int value;
    };
    const Case cases[] = {
        {{}, 0},           {{14, 10}, 21}, {{14, 11}, 21},        {{14, 12}, 21},
        {{14, 13}, 21},    {{14, 14}, 12}, {{14, 6, 10}, 17},     {{14, 14, 9}, 21},
        {{10, 10, 2}, 22}, {{13, 12}, 20}, {{2, 3, 4, 5, 6}, 20}, {{14, 14, 14, 14}, 14},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HandOf(c.cards).Evaluate(), c.value);
    }
}

// Codes are seen from the hand CompareHands is called on: positive when it wins, negative when it
// loses, 0 for a tie. Several rows fit more than one rule, which is what fixes the order: 25
// against 23 gives -3 although the other hand is over 21 too, and the same two 21s give 2 with
// firstDeal 1 but 0 without it.
TEST(BlackjackHand, ComparisonTakesTheFirstRuleThatHolds) {
    struct Case {
        const char *rule;
        std::initializer_list<int> mine, theirs;
        int firstDeal, code;
    };
    const Case cases[] = {
        {"21 on the deal wins, even against the dealer's 21", {14, 13}, {14, 10}, 1, 2},
        {"the dealer's 21 on the deal", {10, 9}, {14, 12}, 1, -2},
        {"two 21s after the deal tie", {14, 13}, {14, 10}, 0, 0},
        {"over 21 loses, even when both are", {10, 10, 5}, {10, 10, 3}, 0, -3},
        {"the dealer over 21", {10, 2}, {10, 6, 9}, 0, 3},
        {"five cards win over a higher hand", {2, 3, 4, 2, 3}, {10, 10}, 0, 1},
        {"five cards against five cards", {2, 3, 4, 2, 3}, {2, 2, 2, 2, 2}, 0, 1},
        {"the dealer's five cards", {10, 10}, {2, 3, 4, 2, 3}, 0, -1},
        {"the higher hand", {10, 9}, {10, 8}, 0, 1},
        {"the lower hand", {10, 7}, {10, 8}, 0, -1},
        {"equal hands", {10, 8}, {9, 9}, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HandOf(c.mine).CompareHands(HandOf(c.theirs, 1), c.firstDeal), c.code) << c.rule;
    }
}

// Equal keys answer -1 from both sides, so a 0 cannot be relied on to mean "same place in the
// order".
TEST(BlackjackDeck, ShuffleKeysStayInRangeAndEqualKeysNeverCompareEqual) {
    sys::SeedRnd(7);
    auto deck = TDeck::Create();
    deck->Shuffle();
    for (const TCardRef &card : deck->Cards) {
        EXPECT_GE(card->Order, 0);
        EXPECT_LE(card->Order, 64999);
    }
    TCard a, b;
    a.Order = b.Order = 12;
    EXPECT_EQ(a.Compare(b), -1);
    EXPECT_EQ(b.Compare(a), -1);
    // A full deck has indices 0 to 51. One step past either end gives a null reference rather than
    // a card.
    EXPECT_EQ(deck->GetCard(52), nullptr);
    EXPECT_EQ(deck->GetCard(-1), nullptr);
}

class BlackjackGame : public CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // GiveGadgets creates the bet boxes and leaves entry 0 (50) selected, so the stake can
        // only be chosen after it.
        GiveGadgets();
        blackjackBox_->SelectItem(1); // 100
    }
    // Frames until the stage is one of those given (or a limit that fails the test).
    void RunUntil(std::initializer_list<const char *> stages) {
        // The stage is tested before each frame, so a table already in a wanted stage runs no
        // frame at all, and on return the stage that was reached has not yet had a frame of its
        // own.
        for (int frame = 0; frame < 2000; ++frame) {
            for (const char *stage : stages) {
                if (gameBlackJack->Stage == stage)
                    return;
            }
            gameBlackJack->Main();
        }
        ADD_FAILURE() << "the table stuck in " << gameBlackJack->Stage;
    }
    // Puts cards of these values on top of the deck, in this order.
    static void StackDeck(std::initializer_list<int> values) {
        // Cards are moved, not copied, so the deck keeps its 52. Each one is erased before the
        // next search, which lets a repeated value such as {10, 10, 8, 8} find different cards. A
        // value that has run out fails the ASSERT, which leaves only this helper, with the cards
        // already taken still out of the deck.
        std::vector<TCardRef> top;
        for (int value : values) {
            auto it = std::find_if(Deck->Cards.begin(), Deck->Cards.end(),
                                   [value](const TCardRef &card) { return card->Value == value; });
            ASSERT_NE(it, Deck->Cards.end());
            top.push_back(*it);
            Deck->Cards.erase(it);
        }
        Deck->Cards.insert(Deck->Cards.begin(), top.begin(), top.end());
    }
};

// Each deck is read in dealing order. In {10, 2, 7, 2, 2, 3, 4} the dealer holds 10 and 7, the
// player 2 and 2, and three hits draw 2, 3 and 4: five cards worth 13, which beat the dealer's 17
// with code 1.
TEST_F(BlackjackGame, ScriptedDecksPayTwiceOnceOrNothing) {
    struct Case {
        const char *what;
        std::initializer_list<int> deck; // dealer down, player, dealer up, player, then draws
        const char *plays;               // 'H' hit, 'S' hold
        int code;
        int paid; // multiples of the stake
    };
    const Case cases[] = {
        {"a blackjack on the deal", {10, 14, 7, 13}, "", 2, 2},
        {"the dealer's blackjack on the deal", {14, 10, 13, 9}, "", -2, 0},
        {"the dealer stands on 17 below the player", {10, 10, 7, 9}, "S", 1, 2},
        {"a tie gives the stake back", {10, 10, 8, 8}, "S", 0, 1},
        {"the dealer draws to 16 and busts", {10, 10, 6, 8, 13}, "S", 3, 2},
        {"the dealer draws past the player", {10, 10, 6, 8, 3}, "S", -1, 0},
        {"the player busts", {10, 10, 7, 6, 13}, "H", -3, 0},
        {"five cards without busting", {10, 2, 7, 2, 2, 3, 4}, "HHH", 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Money and stage are set anew for every case, because all the cases share one table and
        // one save.
        SetMoney(10000, 0);
        gameBlackJack->Stage = "init";
        RunUntil({"ready"});
        // At "ready" the Hit button deals: it takes the stake of 100 from 10000 at once, before
        // any card moves.
        gameBlackJack->HitButton();
        ASSERT_EQ(gameBlackJack->Stage, "reset");
        EXPECT_EQ(Cash(), 9900);
        RunUntil({"deal"});
        // The deck is stacked on reaching "deal", before that stage's first frame, so these are
        // the next cards out.
        StackDeck(c.deck);
        // A 21 on the deal leaves the player no turn, so the table may go past "hit" and the other
        // two stages are accepted as well. Those cases have no plays.
        RunUntil({"hit", "result", "ready"});
        for (const char *play = c.plays; *play != '\0'; ++play) {
            // No frame runs between two hits, so this also checks that a hit that does not end the
            // hand leaves the table in "hit" at once.
            ASSERT_EQ(gameBlackJack->Stage, "hit");
            *play == 'H' ? gameBlackJack->HitButton() : gameBlackJack->HoldButton();
            if (*play == 'S')
                RunUntil({"result", "ready"});
        }
        RunUntil({"ready"});
        // One more frame at "ready" comes before the checks, so a result paid twice would show in
        // the cash.
        gameBlackJack->Main();
        EXPECT_EQ(gameBlackJack->WinLose, c.code);
        // The paid multiple includes the stake coming back. A win gives 9900 + 200 = 10100 and a
        // gambling total of +100; a tie gives 10000 and 0.
        EXPECT_EQ(Cash(), 9900 + 100 * c.paid);
        EXPECT_EQ(Gambling(), -100 + 100 * c.paid);
        // The cards on the table and in the deck must still add up to one pack, with none lost or
        // doubled by the deal.
        EXPECT_EQ(Deck->GetSize() + Human->GetSize() + Computer->GetSize(), 52);
    }
}

TEST_F(BlackjackGame, ButtonsHideFromTheDealPressUntilThePayOut) {
    gameBlackJack->Main();
    ASSERT_EQ(gameBlackJack->Stage, "ready");
    gameBlackJack->HitButton();
    EXPECT_TRUE(NavigationHidden()) << "hidden with the stake taken, before the cards are cleared";
    RunUntil({"deal"});
    EXPECT_TRUE(NavigationHidden());
    StackDeck({10, 10, 7, 9});
    RunUntil({"hit"});
    EXPECT_TRUE(NavigationHidden());
    gameBlackJack->HoldButton();
    RunUntil({"ready"});
    EXPECT_TRUE(NavigationShown());
    gameBlackJack->Main();
}

TEST_F(BlackjackGame, ARefusedStakeStartsNothingAndClicksOutOfTurnDoNothing) {
    blackjackBox_->SelectItem(9); // 50000
    // One short of the stake is refused with a message and no change of stage; further down,
    // exactly 50000 is accepted and leaves nothing.
    SetMoney(49999, 0);
    gameBlackJack->Main();
    gameBlackJack->HitButton();
    EXPECT_EQ(gameBlackJack->Stage, "ready");
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_NOFUNDS"});
    EXPECT_TRUE(NavigationShown());
    gameBlackJack->HoldButton();
    EXPECT_EQ(gameBlackJack->Stage, "ready");
    SetMoney(50000, 0);
    gameBlackJack->HitButton();
    EXPECT_EQ(gameBlackJack->Stage, "reset");
    EXPECT_EQ(Cash(), 0);
    gameBlackJack->HitButton();
    gameBlackJack->HoldButton();
    EXPECT_EQ(gameBlackJack->Stage, "reset") << "Deal and Hold mean nothing while the cards clear";
}

TEST_F(BlackjackGame, ReturningToTheScreenClearsTheTableIntoReady) {
    gameBlackJack->Main();
    gameBlackJack->HitButton();
    RunUntil({"hit"});
    SetUpScreen_BlackJack(); // the first showing of the run leaves the table alone
    EXPECT_EQ(gameBlackJack->Stage, "hit");
    // The second showing abandons the hand in play: all cards are back in the deck, and WinLose
    // becomes 10, which lies outside the comparison's codes of -3 to 3.
    SetUpScreen_BlackJack();
    EXPECT_EQ(gameBlackJack->Stage, "ready");
    EXPECT_EQ(gameBlackJack->WinLose, 10);
    EXPECT_EQ(Deck->GetSize(), 52);
}

} // namespace
