#pragma once
// The roulette table: the betting grid of 5 columns by 14 rows over the table picture, the
// chips on its 50 bet positions, the spin and its pay-out. One frame of it (Main) drives table,
// wheel and ball; the screen's Spin and Clear buttons call Spin and ClearBets between frames.
#include <array>
#include <memory>

#include "casino/roulette_wheel.h"
#include "platform/graphics.h"

class TRoulette {
public:
    gfx::ImageRef imgRouletteTable;
    // 50, 100, 250, 500, 750, 1000, 2500, 5000, 10000.
    std::array<gfx::ImageRef, 9> imgChips;
    std::unique_ptr<TRouletteWheel> wheel;
    std::unique_ptr<TRouletteBall> roulball;
    int tableX = 400;
    int tableY = 80;
    int tableW = 0;
    int tableH = 0;
    int tableColW = 0;
    int tableRowH = 0;
    int result = 1; // 1: open for bets; 0: a spin is running and has not been paid
    std::array<int, 50> bet{};

    TRoulette();
    // Places the table on the centred layout, centres the spinning pictures' handles and clears
    // the stakes.
    void SetUp();
    // One frame: table, wheel, ball, the mouse over the table, the chips, the pay-out of a ball
    // that has come to rest, then the hold to one step of the loops.
    void Main();
    // Takes the stakes from the cash and launches wheel and ball; nothing during a spin.
    void Spin();
    // A press over the table is remembered and turned into a stake in the first later frame that
    // sees the button released: the loop keeps drawing meanwhile.
    void CheckTableInput();
    // The grid column (1..5) of a pixel x from the table's left edge; a boundary pixel belongs
    // to the column on its right.
    int GetCol(int x) const;
    // The grid row (1..14) of a pixel y from the table's top edge; a boundary pixel belongs to
    // the row above.
    int GetRow(int y) const;
    void PlaceBet(int col, int row);
    // Takes a chip off, or puts one of the selected value on when the cash covers the new total.
    void SetBet(int index);
    long long GetBetTotal() const;
    // Removes every stake, unless a spin is running.
    void ClearBets();
    void DrawChips();
    void PlaceChip(int col, int row, int amount);
    // Pays every stake by the pocket the ball rests in and opens the table again. Returns the
    // amount credited.
    long long GetResult();

    // What the stakes win on a pocket number (0..36, 37 for "00"), stakes included.
    static long long Payout(const std::array<int, 50> &stakes, int number);

private:
    bool pressPending_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
};

extern std::unique_ptr<TRoulette> gameRoulette;
