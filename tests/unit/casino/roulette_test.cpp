// Roulette: the grid of 5 x 14 cells over the table picture with its boundary pixels, the cell
// of every bet position and the split of 0 and "00", stakes placed on the release of a press
// while the frames go on, the pay table, a rest paid once, and balls that always rest in one of
// the 38 pockets.
#include "casino_fixture.h"

#include <set>

#include "casino/casino_constants.h"
#include "platform/input.h"

namespace {

using casinotest::CasinoTest;

// Clicks come from the test input feed in screen coordinates, so a table pixel has tableX and
// tableY added to it before it is sent.
class Roulette : public CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        GiveGadgets();
        input::UseFeed(true);
        TRoulette &table = *gameRoulette;
        // The shipped table's size: 40 x 30 cells.
        table.tableW = 200;
        // Size and cells must agree: 5 columns of 40 make 200, and 14 rows of 30 make 420.
        table.tableH = 420;
        table.tableColW = 40;
        table.tableRowH = 30;
        table.tableX = 400;
        table.tableY = 80;
    }
    void TearDown() override {
        // The feed is switched on for the whole program, not for this table, so it is switched off
        // again before the next test.
        input::UseFeed(false);
        CasinoTest::TearDown();
    }
    // A press and release at a table pixel, with frames between as the player's hand takes.
    void Click(int x, int y) {
        // The press and the release each get frames of their own. Sent together before a single
        // Main, the table might not see the button held.
        input::TestFeed().MouseMove(gameRoulette->tableX + x, gameRoulette->tableY + y);
        input::TestFeed().MousePress(1);
        gameRoulette->Main();
        gameRoulette->Main();
        input::TestFeed().MouseRelease(1);
        gameRoulette->Main();
        gameRoulette->Main();
    }
    // Positions come out in ascending order, so a test can compare the whole list and also catch a
    // chip placed where none was wanted.
    std::vector<int> StakedPositions() const {
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            if (gameRoulette->bet[static_cast<size_t>(i)] > 0)
                out.push_back(i);
        }
        return out;
    }
};

// Each number is tried both as x and as y. Columns change on the multiple itself (39 is column 1,
// 40 is column 2), rows one pixel after it (30 is row 1, 31 is row 2). Pixel 0 still counts as the
// first cell, and 500, beyond the table, is held to column 5 and row 14.
TEST_F(Roulette, PixelsOnABoundaryBelongToTheRightColumnAndTheUpperRow) {
    const TRoulette &t = *gameRoulette;
    struct Case {
        int pixel, col, row;
    };
    const Case cases[] = {{0, 1, 1},    {1, 1, 1},    {30, 1, 1},   {31, 1, 2},  {38, 1, 2},  {39, 1, 2},
                          {40, 2, 2},   {79, 2, 3},   {80, 3, 3},   {159, 4, 6}, {160, 5, 6}, {199, 5, 7},
                          {390, 5, 13}, {391, 5, 14}, {419, 5, 14}, {500, 5, 14}};
    for (const Case &c : cases) {
        EXPECT_EQ(t.GetCol(c.pixel), c.col) << "x " << c.pixel;
        EXPECT_EQ(t.GetRow(c.pixel), c.row) << "y " << c.pixel;
    }
}

TEST_F(Roulette, EveryCellStakesItsOwnPosition) {
    // The table as the artwork lays it out, row by row; -1 places nothing, -2 is the zeros' split.
    const int cells[14][5] = {
        {-1, -1, 0, -2, 37},  {38, 44, 1, 2, 3},    {38, 44, 4, 5, 6},    {39, 44, 7, 8, 9},    {39, 44, 10, 11, 12},
        {40, 45, 13, 14, 15}, {40, 45, 16, 17, 18}, {41, 45, 19, 20, 21}, {41, 45, 22, 23, 24}, {42, 46, 25, 26, 27},
        {42, 46, 28, 29, 30}, {43, 46, 31, 32, 33}, {43, 46, 34, 35, 36}, {-1, -1, 47, 48, 49},
    };
    for (int row = 1; row <= 14; ++row) {
        for (int col = 1; col <= 5; ++col) {
            gameRoulette->ClearBets();
            // The cell's middle, and its first and last pixel that count for it.
            for (const auto &[x, y] :
                 {std::pair{col * 40 - 20, row * 30 - 15}, std::pair{(col - 1) * 40 + 1, (row - 1) * 30 + 1},
                  std::pair{col * 40 - 1, row * 30}}) {
                // This drops just one kind of point, the last pixel of row 14, where y is 14 * 30
                // = 420 and so already off the table.
                if (x <= 0 || y <= 0 || x >= 200 || y >= 420)
                    continue;
                // A click on a staked cell takes the chip off, so without clearing here the second
                // point of a cell would undo the first.
                gameRoulette->ClearBets();
                Click(x, y);
                const int expected = cells[row - 1][col - 1];
                std::vector<int> want;
                // The fourth column runs from 120 to 159 and splits at 3 * 40 + 20 = 140. Of the
                // three points, 121 stakes 0, while 140 and 159 stake 37, the position of "00".
                if (expected == -2)
                    want = {x < 3 * 40 + 20 ? 0 : 37};
                else if (expected >= 0)
                    want = {expected};
                EXPECT_EQ(StakedPositions(), want) << "col " << col << " row " << row << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Roulette, ZerosSplitHalfWayAcrossTheFourthColumn) {
    Click(139, 10);
    EXPECT_EQ(StakedPositions(), std::vector<int>{0});
    gameRoulette->ClearBets();
    Click(140, 10);
    EXPECT_EQ(StakedPositions(), std::vector<int>{37});
    gameRoulette->ClearBets();
    Click(0, 100); // the table's own edge line counts for nothing
    Click(100, 0);
    // Both pixels do lie in staking cells by GetCol and GetRow, positions 39 and 0, so it is the
    // click handling that must turn the edge away.
    EXPECT_TRUE(StakedPositions().empty());
}

// The press at (140, 45) is column 4, row 2, which is number 2. The release at (20, 400) is column
// 1, row 14, which places nothing, so a chip on 2 can only come from the remembered press.
TEST_F(Roulette, APressIsPlacedOnReleaseAtWhereItWasPressedWhileFramesGoOn) {
    input::TestFeed().MouseMove(400 + 140, 80 + 45); // number 2
    input::TestFeed().MousePress(1);
    const int before = sys::Millisecs();
    gameRoulette->Main();
    gameRoulette->Main();
    // The clock is driven by hand, so the 50 ms can only have come from the two calls to Main
    // holding their frames.
    EXPECT_GE(sys::Millisecs() - before, 50) << "the frames go on while the button is held";
    EXPECT_TRUE(StakedPositions().empty());
    input::TestFeed().MouseMove(400 + 20, 80 + 400); // moved off before letting go
    input::TestFeed().MouseRelease(1);
    gameRoulette->Main();
    gameRoulette->Main();
    EXPECT_EQ(StakedPositions(), std::vector<int>{2});
    EXPECT_EQ(gameRoulette->bet[2], 50);
}

// The limit is on the total of all chips. With 100 in cash and 50 on position 5, a further 100
// would make 150 and is refused, while a second 50 makes exactly 100 and is allowed.
TEST_F(Roulette, ChipsToggleAndStayWithinTheCash) {
    SetMoney(100, 0);
    gameRoulette->SetBet(5);
    EXPECT_EQ(gameRoulette->bet[5], 50);
    rouletteBox_->SelectItem(1); // 100
    gameRoulette->SetBet(7);
    EXPECT_EQ(messages, std::vector<std::string>{"CMESSAGE_NOFUNDS"});
    EXPECT_EQ(gameRoulette->bet[7], 0);
    gameRoulette->SetBet(5);
    EXPECT_EQ(gameRoulette->bet[5], 0) << "a click on a chip takes it off whatever is selected";
    rouletteBox_->SelectItem(0);
    gameRoulette->SetBet(5);
    gameRoulette->SetBet(9);
    EXPECT_EQ(gameRoulette->GetBetTotal(), 100) << "a total equal to the cash is allowed";
    rouletteBox_->SelectItem(9); // past the nine chips: nothing
    gameRoulette->SetBet(11);
    EXPECT_EQ(gameRoulette->bet[11], 0);
}

// Credits include the stake: a single number pays 36 times, low, high, even, odd, red and black
// pay 2 times, dozens and columns 3 times. For 12 with 50 on each position that is 1800 + 3 * 100
// + 2 * 150 = 2400.
TEST(RoulettePayout, PaysEachPositionByThePocketNumber) {
    auto stakes = [](std::initializer_list<std::pair<int, int>> list) {
        std::array<int, 50> bet{};
        for (const auto &[position, stake] : list)
            bet[static_cast<size_t>(position)] = stake;
        return bet;
    };
    // Positions 38 to 49 are all the bets that are not on a single number. Both zeros lose every
    // one of them, so 0 does not count as even or low.
    std::array<int, 50> everyOutside{};
    for (int i = 38; i < 50; ++i)
        everyOutside[static_cast<size_t>(i)] = 100;
    struct Case {
        const char *what;
        std::array<int, 50> bet;
        int number;
        long long credit;
    };
    const Case cases[] = {
        {"0 with 100 on 0 and on red", stakes({{0, 100}, {40, 100}}), 0, 3600},
        {"12 with 50 on 12, low, even, red, 1st dozen, 3rd column",
         stakes({{12, 50}, {38, 50}, {39, 50}, {40, 50}, {44, 50}, {49, 50}}), 12, 2400},
        {"00 with every outside bet", everyOutside, 37, 0},
        {"0 with every outside bet", everyOutside, 0, 0},
        {"00 straight up", stakes({{37, 10}}), 37, 360},
        {"18 is low", stakes({{38, 100}, {43, 100}}), 18, 200},
        {"19 is high", stakes({{38, 100}, {43, 100}}), 19, 200},
        {"2 with black, even and the 2nd column", stakes({{41, 100}, {39, 100}, {48, 100}}), 2, 700},
        {"36 with odd, black, 3rd dozen, 3rd column", stakes({{42, 100}, {41, 100}, {46, 100}, {49, 100}}), 36, 600},
        {"nothing staked", stakes({}), 5, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TRoulette::Payout(c.bet, c.number), c.credit) << c.what;
    }
}

TEST_F(Roulette, ARestingBallIsPaidOnceAndTheButtonsReturn) {
    SetMoney(10000, 0);
    gameRoulette->bet[0] = 100;
    gameRoulette->bet[40] = 100;
    // Spin takes the total of all chips in one stake, 10000 - 200 = 9800, and sets result to 0,
    // which marks a spin under way until the ball is paid.
    gameRoulette->Spin();
    EXPECT_EQ(gameRoulette->result, 0);
    EXPECT_EQ(Cash(), 9800);
    EXPECT_TRUE(NavigationHidden());
    gameRoulette->Spin();
    gameRoulette->ClearBets();
    EXPECT_EQ(Cash(), 9800) << "no second stake during a spin";
    EXPECT_EQ(gameRoulette->GetBetTotal(), 200) << "Clear does nothing during a spin";
    // The ball comes to rest in pocket index 0 (number 0) of a wheel that has stopped.
    gameRoulette->wheel->fSpeed = 0;
    // With wheel and ball both at a standstill, the angle alone decides the pocket. A pocket is
    // about 360 / 38 = 9.473 degrees wide, so 0.6 of that lies inside index 0.
    gameRoulette->wheel->fRot = 0;
    gameRoulette->roulball->fSpeed = 0;
    gameRoulette->roulball->fLineRot = 0.6f * 9.473f;
    gameRoulette->roulball->bStopped = 1;
    gameRoulette->Main();
    // The second frame would pay again if the first had not closed the spin. The 100 on 0 returns
    // 3600 and the 100 on red is lost, so the gambling total is 3600 - 200 = 3400.
    gameRoulette->Main();
    EXPECT_EQ(Cash(), 9800 + 3600);
    EXPECT_EQ(Gambling(), 3400);
    EXPECT_TRUE(NavigationShown());
    EXPECT_EQ(gameRoulette->result, 1);
    EXPECT_EQ(gameRoulette->GetBetTotal(), 200) << "the chips stay for the next spin";
}

TEST_F(Roulette, UnderAMessageBoxTheTableIgnoresClicksButTheBallIsStillPaid) {
    bool boxUp = true;
    GetCasinoHooks().messageBoxUp = [&boxUp] { return boxUp; };
    Click(140, 45);
    EXPECT_TRUE(StakedPositions().empty());
    // The chip is set directly because clicks are ignored while the box is up.
    gameRoulette->bet[0] = 100;
    gameRoulette->Spin();
    int frames = 0;
    // The frame limit turns a ball that never rests into a failed check below instead of an
    // endless loop.
    while (gameRoulette->result == 0 && frames++ < 2000)
        gameRoulette->Main();
    EXPECT_EQ(gameRoulette->result, 1) << "the ball came to rest and was paid";
    boxUp = false;
    // The chip on 0 stays after the pay-out and would otherwise appear next to the 2.
    gameRoulette->ClearBets();
    Click(140, 45);
    EXPECT_EQ(StakedPositions(), std::vector<int>{2});
}

// The fraction is dropped and the index wraps at 38, so 38.6 becomes 38 and then 0. The bet on 27
// would win only if the index were held at the last pocket instead.
TEST_F(Roulette, APocketPastTheLastIsTakenRoundTheWheel) {
    gameRoulette->bet[27] = 100; // pocket index 37 holds 27; index 38 is index 0 again
    gameRoulette->result = 0;
    gameRoulette->roulball->fPocket = 38.6f;
    EXPECT_EQ(gameRoulette->GetResult(), 0);
    gameRoulette->bet[0] = 100;
    // Paying closes the spin, so result must go back to 0 before GetResult can be asked to pay a
    // second time.
    gameRoulette->result = 0;
    EXPECT_EQ(gameRoulette->GetResult(), 3600);
}

TEST_F(Roulette, SeededSpinsRestInOneOfThe38Pockets) {
    std::set<int> numbers;
    TRouletteWheel &wheel = *gameRoulette->wheel;
    TRouletteBall &ball = *gameRoulette->roulball;
    for (int spin = 0; spin < 1000; ++spin) {
        wheel.Reset();
        // The ball is reset from the wheel and updated against it, so the wheel goes first both
        // here and in every frame.
        ball.Reset(wheel);
        int frames = 0;
        while (ball.bStopped == 0 && frames < 5000) {
            wheel.Update();
            ball.Update(wheel);
            ++frames;
        }
        ASSERT_EQ(ball.bStopped, 1) << "spin " << spin;
        ASSERT_GE(ball.fPocket, 0.0f);
        ASSERT_LT(ball.fPocket, 38.0f);
        // The part after the point is the place inside the pocket. Every ball must settle close to
        // 0.6 of the way across, clear of the borders where rounding could change the number.
        const float fraction = ball.fPocket - static_cast<float>(static_cast<int>(ball.fPocket));
        EXPECT_GE(fraction, 0.579f);
        EXPECT_LE(fraction, 0.621f);
        numbers.insert(TRouletteWheel::PocketNum[static_cast<size_t>(ball.fPocket)]);
        // The ball starts to fall once the wheel is below 4 degrees a frame.
        EXPECT_GE(frames, 168);
    }
    // The random source is seeded in the fixture, so the spread is the same on each run and this
    // bound cannot fail by chance.
    EXPECT_GT(numbers.size(), 30u) << "the spins spread over the wheel";
}

// fPocket is a place on the wheel, not the number: index 19 holds "00", index 20 holds 2 and index
// 37 holds 27. The fraction plays no part, as 1.2 and 20.5 show. Both zeros are green, and the
// other numbers are red or black.
TEST_F(Roulette, TheLabelShowsTheNumberUnderTheBallInItsColour) {
    struct Case {
        float pocket;
        const char *text;
        std::array<int, 3> colour;
    };
    const Case cases[] = {{0.6f, "0", {0, 200, 0}},
                          {19.6f, "00", {0, 200, 0}},
                          {37.6f, "27", {230, 0, 0}},
                          {1.2f, "1", {230, 0, 0}},
                          {20.5f, "2", {0, 0, 0}}};
    for (const Case &c : cases) {
        gameRoulette->roulball->fPocket = c.pocket;
        // Draw is what writes to lbl_RouletteBall, which GiveGadgets has pointed at ball_, so the
        // label can be read without running a spin.
        gameRoulette->roulball->Draw();
        EXPECT_EQ(ball_.GetText(), c.text);
        EXPECT_EQ(ball_.gTextColour, c.colour) << c.text;
    }
}

} // namespace
