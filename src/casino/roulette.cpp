/*
 * Runs the roulette table from placing chips to paying out. Main is called once a frame: it moves
 * the wheel and ball, reads the mouse, draws the chips and settles the round once the ball has
 * stopped. The field result is the switch between the phases: 0 while a paid spin is running,
 * anything else while bets may change. Spin takes the whole stake and sets it to 0; GetResult sets
 * it back to 1 and credits the win. Bets stay on the table after a round, so the same layout can
 * be spun again.
 */
#include "casino/roulette.h"

#include "career/career_hooks.h"
#include "career/cash.h"
#include "career/currency.h"
#include "career/database.h"
#include "casino/casino_constants.h"
#include "casino/casino_hooks.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "casino/frame_hold.h"
#include "config/display.h"
#include "config/resource_loaders.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"

std::unique_ptr<TRoulette> gameRoulette;

namespace {

// Matched by index with imgChips, and by value with the stakes in PlaceChip; a new stake amount
// needs an entry and a picture here or its chip is not drawn.
constexpr int kChipValues[] = {50, 100, 250, 500, 750, 1000, 2500, 5000, 10000};

void CentreHandle(const gfx::ImageRef &image) {
    if (image) {
        gfx::MidHandleImage(image);
    }
}

// Whether a bet position wins on a pocket number, and what it pays per unit of stake.
int Multiple(int position, int number) {
    // The multiples include the stake, which Spin has already taken: 50 on the winning number
    // credits 1800, a gain of 1750.
    if (position <= 37) {
        return position == number ? 36 : 0;
    }
    if (number < 1 || number > 36) {
        return 0; // 0 and "00" win no outside bet
    }
    switch (position) {
    case 38:
        return number <= 18 ? 2 : 0;
    case 39:
        return number % 2 == 0 ? 2 : 0;
    case 40:
        return casino::RouletteColour(number) == 1 ? 2 : 0;
    case 41:
        return casino::RouletteColour(number) == 0 ? 2 : 0;
    case 42:
        return number % 2 == 1 ? 2 : 0;
    case 43:
        return number >= 19 ? 2 : 0;
    case 44:
    case 45:
    case 46:
        // Integer division numbers the dozens from 0: 13 to 24 give 1, which matches position 45.
        return (number - 1) / 12 == position - 44 ? 3 : 0;
    case 47:
    case 48:
    case 49:
        // The remainder picks the column: 5 gives 4 % 3 = 1, which matches position 48.
        return (number - 1) % 3 == position - 47 ? 3 : 0;
    default:
        return 0;
    }
}

} // namespace

TRoulette::TRoulette()
    : imgRouletteTable(LoadMyImageOnDemand("Media/Casino/Roulette/Table.png")),
      wheel(std::make_unique<TRouletteWheel>()), roulball(std::make_unique<TRouletteBall>()) {
    for (size_t i = 0; i < imgChips.size(); ++i) {
        imgChips[i] = LoadMyImageOnDemand("Media/Casino/Roulette/Chip_" + std::to_string(kChipValues[i]) + ".png");
    }
    if (imgRouletteTable) {
        tableW = gfx::ImageWidth(imgRouletteTable);
        tableH = gfx::ImageHeight(imgRouletteTable);
    }
    // Division drops any remainder. A table 252 wide has columns of 50, and the spare pixels at
    // the edge fall to the last column in GetCol.
    tableColW = tableW / casino::kTableCols;
    tableRowH = tableH / casino::kTableRows;
}

void TRoulette::SetUp() {
    tableX = gOffSetX + 400;
    tableY = gOffSetY + 80;
    CentreHandle(wheel->imageOuter);
    CentreHandle(wheel->imageInner);
    CentreHandle(roulball->imBallIm);
    for (const gfx::ImageRef &chip : imgChips) {
        CentreHandle(chip);
    }
    ClearBets();
}

void TRoulette::Main() {
    const int start = sys::Millisecs();
    if (imgRouletteTable) {
        gfx::DrawImage(imgRouletteTable, static_cast<float>(tableX), static_cast<float>(tableY));
    }
    wheel->Update();
    wheel->Draw();
    // The ball moves after the wheel, so it works from the wheel's position for this frame.
    roulball->Update(*wheel);
    roulball->Draw();
    CheckTableInput();
    DrawChips();
    // The ball remains stopped after landing; testing result as well makes each spin settle once.
    if (result == 0 && roulball->bStopped == 1) {
        GetResult();
    }
    HoldCasinoFrame(start);
}

void TRoulette::Spin() {
    if (result == 0) {
        return;
    }
    const long long total = GetBetTotal();
    // The cast cannot overflow with stakes placed through SetBet: 50 positions at no more than
    // 10000 come to 500000.
    if (CasinoBet(static_cast<int>(total)) == 0) {
        return;
    }
    // Reached only once the stake is taken, so a refused stake leaves the bets open to change.
    result = 0;
    wheel->Reset();
    roulball->Reset(*wheel);
    HideCasinoButtons(1);
}

void TRoulette::CheckTableInput() {
    if (GetCasinoHooks().messageBoxUp() || result == 0) {
        return;
    }
    // A bet is placed when the button is released, at the point where it was pressed, so holding
    // the button does not toggle the bet every frame.
    if (pressPending_) {
        if (!input::MouseDown(1)) {
            pressPending_ = false;
            PlaceBet(GetCol(pressX_), GetRow(pressY_));
        }
        return;
    }
    const int x = input::MouseX() - tableX;
    const int y = input::MouseY() - tableY;
    if (x > 0 && x < tableW && y > 0 && y < tableH && input::MouseDown(1)) {
        pressPending_ = true;
        pressX_ = x;
        pressY_ = y;
    }
}

int TRoulette::GetCol(int x) const {
    for (int col = casino::kTableCols; col > 1; --col) {
        if (x + 1 > (col - 1) * tableColW) {
            return col;
        }
    }
    return 1;
}

int TRoulette::GetRow(int y) const {
    for (int row = casino::kTableRows; row > 1; --row) {
        // A pixel exactly on a border belongs to the row above, whereas GetCol gives it to the
        // column on the right.
        if (y > (row - 1) * tableRowH) {
            return row;
        }
    }
    return 1;
}

void TRoulette::PlaceBet(int col, int row) {
    int position = casino::CellBet(col, row);
    if (position == casino::kZeroSplit) {
        // The two zeros share this cell; the pointer's place now decides which.
        const int x = input::MouseX() - tableX;
        position = x < 3 * tableColW + tableColW / 2 ? 0 : 37;
    }
    if (position >= 0) {
        SetBet(position);
    }
}

void TRoulette::SetBet(int index) {
    if (index < 0 || index >= casino::kBetPositions) {
        return;
    }
    const int amount =
        BetAmountAt(cmb_RouletteBetAmount ? cmb_RouletteBetAmount->SelectedItem() : -1, kRouletteBetAmountCount);
    while (zel_PollEvent() != 0) {
    }
    int &stake = bet[static_cast<size_t>(index)];
    // A second click on a position removes its chip whatever amount is selected; changing a stake
    // therefore takes two clicks.
    if (stake > 0) {
        stake = 0;
        return;
    }
    // Entered before the check so that GetBetTotal includes it, and taken out again if the cash
    // falls short.
    stake = amount;
    bool covered = true;
    {
        // Ended before the box is up. A cash the save refused to give says nothing of the funds:
        // the chip stays, and the spin, which takes the stake, checks them against the file.
        TReadGroup read(db);
        covered = GetCash() >= GetBetTotal() || read.Refused();
    }
    if (!covered) {
        GetCareerHooks().doMessage("CMESSAGE_NOFUNDS", 0, "", "", "", "", 0);
        stake = 0;
    }
}

long long TRoulette::GetBetTotal() const {
    long long total = 0;
    for (int stake : bet) {
        total += stake;
    }
    return total;
}

void TRoulette::ClearBets() {
    // During a spin the bets are paid for and GetResult still needs them, so the call is ignored.
    if (result != 0) {
        bet.fill(0);
        // A press left over from an earlier visit of the screen places nothing.
        pressPending_ = false;
    }
}

void TRoulette::DrawChips() {
    for (int i = 0; i < casino::kBetPositions; ++i) {
        const int stake = bet[static_cast<size_t>(i)];
        if (stake <= 0) {
            continue;
        }
        int col = 0;
        int row = 0;
        // Inverts casino::CellBet, and the two must change together. Bet 17 gives column 4, row 7,
        // and CellBet(4, 7) gives 3 * 5 + 2 = 17.
        if (i == 0) {
            col = 3, row = 1;
        } else if (i <= 36) {
            col = 3 + (i - 1) % 3, row = 2 + (i - 1) / 3;
        } else if (i == 37) {
            col = 5, row = 1;
        } else if (i <= 43) {
            col = 1, row = 2 + 2 * (i - 38);
        } else if (i <= 46) {
            col = 2, row = 3 + 4 * (i - 44);
        } else {
            col = 3 + (i - 47), row = 14;
        }
        PlaceChip(col, row, stake);
    }
    if (lbl_RouletteTotal) {
        lbl_RouletteTotal->SetText(TCurrency::GetString(OpCurrency, static_cast<float>(GetBetTotal())));
    }
}

void TRoulette::PlaceChip(int col, int row, int amount) {
    int x = tableX + col * tableColW - tableColW / 2;
    int y = tableY + row * tableRowH - tableRowH / 2;
    if (row == 1) {
        x += tableColW / 2;
    }
    // Outside bets span several rows, and DrawChips names the one just above their middle; half a
    // row down centres the chip.
    if (col == 1 || col == 2) {
        y += tableRowH / 2;
    }
    for (size_t i = 0; i < imgChips.size(); ++i) {
        if (kChipValues[i] == amount && imgChips[i]) {
            gfx::DrawImage(imgChips[i], static_cast<float>(x), static_cast<float>(y));
        }
    }
}

// Winning positions add up: on 17, a straight 50 and 100 on black credit 1800 + 200 = 2000.
long long TRoulette::Payout(const std::array<int, 50> &stakes, int number) {
    long long credit = 0;
    for (int i = 0; i < casino::kBetPositions; ++i) {
        const int stake = stakes[static_cast<size_t>(i)];
        if (stake > 0) {
            credit += static_cast<long long>(stake) * Multiple(i, number);
        }
    }
    return credit;
}

long long TRoulette::GetResult() {
    // Set before paying, because a failed win opens a box that keeps drawing the table; with
    // result still 0 those frames would settle the round again.
    result = 1;
    // Drops the fraction and wraps into 0 to 37: 39.6 becomes 1, and -1 becomes 37.
    int index = static_cast<int>(roulball->fPocket) % 38;
    if (index < 0) {
        index += 38;
    }
    const long long credit = Payout(bet, TRouletteWheel::PocketNum[static_cast<size_t>(index)]);
    if (credit > 0) {
        CasinoWin(credit);
    }
    HideCasinoButtons(0);
    return credit;
}
