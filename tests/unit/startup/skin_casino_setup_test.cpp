// The casino's start-up: the blackjack table's geometry, the card tables, the result banners and
// the game objects, loaded from the shipped pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "casino/banner.h"
#include "casino/blackjack_game.h"
#include "casino/cards.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/display.h"
#include "config/folders.h"
#include "platform/clock.h"
#include "startup/casino_setup.h"
#include "startup/game_window.h"
#include "support/gl_fixture.h"

namespace {

// Points the install folder at the shipped data and leaves the loading to the tests, since each
// needs other pieces of the casino.
class CasinoSetup : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        savedAppLoc_ = gAppLoc;
        gAppLoc = KV_SOURCE_DIR "/data/";
    }
    void TearDown() override {
        gAppLoc = savedAppLoc_;
        // The offsets are globals that the game test below changes, so they go back to 0 for
        // whatever runs next.
        gOffSetX = 0;
        gOffSetY = 0;
        RecordingDisplayTest::TearDown();
    }
    std::string savedAppLoc_;
};

TEST(BlackjackTable, CentreAndCardRowsFollowTheDisplaySize) {
    struct Case {
        int w, h;
        float midX, midY, dealer, player;
    };
    // The centre is half the display size in whole numbers, so 1025 x 601 gives 512 and 300. The
    // dealer's row lies 100 above the centre and the player's 100 below: a height of 768 gives
    // 384, then 284 and 484.
    const Case cases[] = {
        {800, 600, 400, 300, 200, 400},
        {1024, 768, 512, 384, 284, 484},
        {1025, 601, 512, 300, 200, 400},
    };
    for (const Case &c : cases) {
        SetBlackjackTableLayout(c.w, c.h);
        EXPECT_EQ(MidScreenX, c.midX) << c.w << "x" << c.h;
        EXPECT_EQ(MidScreenY, c.midY) << c.w << "x" << c.h;
        EXPECT_EQ(dealerY, c.dealer) << c.w << "x" << c.h;
        EXPECT_EQ(playerY, c.player) << c.w << "x" << c.h;
    }
}

TEST_F(CasinoSetup, CardIndicesRunBySuitThenValueWithEveryPictureLoaded) {
    LoadCardPictures();
    struct Case {
        int index;
        const char *suit;
        int value;
    };
    // Each suit takes 13 indices and its values run from 2 to 14, so the index is suit * 13 +
    // value - 2. Heart is the third suit, so heart 7 is 2 * 13 + 5 = 31.
    const Case cases[] = {{0, "club", 2},   {8, "club", 10},  {12, "club", 14}, {13, "diamond", 2},
                          {26, "heart", 2}, {31, "heart", 7}, {39, "spade", 2}, {51, "spade", 14}};
    for (const Case &c : cases) {
        EXPECT_EQ(AllSuit[static_cast<size_t>(c.index)], c.suit) << c.index;
        EXPECT_EQ(AllValue[static_cast<size_t>(c.index)], c.value) << c.index;
    }
    EXPECT_TRUE(Back);
    for (size_t i = 0; i < CardImg.size(); ++i) {
        EXPECT_TRUE(CardImg[i]) << "card " << i;
    }
    // Create takes the same index as the tables, and the card must come out with the suit, value
    // and picture stored there.
    const auto card = TCard::Create(31);
    EXPECT_EQ(card->Suit, "heart");
    EXPECT_EQ(card->Value, 7);
    EXPECT_EQ(card->Front, CardImg[31]);
}

TEST_F(CasinoSetup, BannersWaitInvisibleAndStillOnTheTable) {
    // The banners take their place from the table centre, so the layout must be set before they
    // are made.
    SetBlackjackTableLayout(800, 600);
    MakeResultBanners();
    struct Case {
        TButton *banner;
        const char *name;
        float y;
    };
    const Case cases[] = {{Bust.get(), "Bust", 0},
                          {Blackjack.get(), "Blackjack", 0},
                          {Win.get(), "Win", 300},
                          {Lose.get(), "Lose", 300},
                          {Tie.get(), "Tie", 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.banner, nullptr);
        EXPECT_EQ(c.banner->name, c.name);
        EXPECT_TRUE(c.banner->Image);
        EXPECT_EQ(c.banner->Image, c.banner->GlowImage);
        // The first two values are the place, with 400 being the centre of an 800 wide display.
        // The last one, index 5, starts at 0 and is the value raised at the end of the test.
        const TButton::Values start{400, c.y, 0, 1, 1, 0};
        EXPECT_EQ(c.banner->Pos, start);
        EXPECT_EQ(c.banner->Goal, start);
        // Update moves a banner towards its goal. With goal and position equal, even 50 updates
        // must not make it drift.
        for (int i = 0; i < 50; ++i) {
            c.banner->Update();
        }
        EXPECT_EQ(c.banner->Pos, start);
    }
    // The goal is held apart from the position: raising one leaves the other.
    Win->Goal[5] = 1;
    EXPECT_EQ(Win->Pos[5], 0);
    Win->Update();
    EXPECT_GT(Win->Pos[5], 0);
    // Raising the goal of one banner must not reach another, which would happen if they shared
    // their values.
    EXPECT_EQ(Lose->Goal[5], 0);
}

TEST_F(CasinoSetup, GamesStartWithAShuffledFullDeckAndEmptyHands) {
    // The shuffle is seeded from the clock, so a clock that stands still makes the card order
    // repeatable.
    sys::ManualClock clock(123456);
    SetBlackjackTableLayout(1024, 768);
    LoadCardPictures();
    // These offsets centre an 800 x 600 area in the display: (1024 - 800) / 2 = 112 and (768 -
    // 600) / 2 = 84.
    gOffSetX = 112;
    gOffSetY = 84;
    MakeCasinoGames();
    ASSERT_TRUE(gameBlackJack);
    EXPECT_EQ(gameBlackJack->Stage, "init");
    EXPECT_EQ(gameBlackJack->WinLose, 10);
    ASSERT_EQ(Deck->Cards.size(), 52u);
    std::set<std::string> seen;
    // Starts below the smallest key, so a first card with key 0 is accepted.
    int lastKey = -1;
    std::vector<std::string> order;
    for (const TCardRef &card : Deck->Cards) {
        // The deck lies in ascending order of the cards' keys. Equal neighbours are allowed, so
        // two cards may share a key.
        EXPECT_GE(card->Order, lastKey);
        EXPECT_LT(card->Order, 65000);
        lastKey = card->Order;
        // Suit and value together name a card, as in "heart7". A set drops repeats, so 52 entries
        // from 52 cards prove that no card occurs twice.
        seen.insert(card->Suit + std::to_string(card->Value));
        order.push_back(card->Suit + std::to_string(card->Value));
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_TRUE(Human->Cards.empty());
    EXPECT_EQ(Human->CPU, 0);
    EXPECT_EQ(Computer->CPU, 1);
    EXPECT_EQ(gameRoulette->tableX, 512);
    EXPECT_EQ(gameRoulette->tableY, 164);
    ASSERT_TRUE(gameRoulette->imgRouletteTable);
    // The table picture is divided into 5 columns and 14 rows by whole-number division, so a
    // remainder in the picture's size is dropped.
    EXPECT_EQ(gameRoulette->tableColW, gfx::ImageWidth(gameRoulette->imgRouletteTable) / 5);
    EXPECT_EQ(gameRoulette->tableRowH, gfx::ImageHeight(gameRoulette->imgRouletteTable) / 14);
    ASSERT_TRUE(gameSlotMachine);
    EXPECT_TRUE(gameSlotMachine->slot3->imgStripCasino);

    // The same clock reading at the seeding shuffles the same way.
    MakeCasinoGames();
    std::vector<std::string> again;
    for (const TCardRef &card : Deck->Cards) {
        again.push_back(card->Suit + std::to_string(card->Value));
    }
    EXPECT_EQ(again, order);
}

} // namespace
