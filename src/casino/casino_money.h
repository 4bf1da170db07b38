#pragma once
// The stakes and winnings of the three casino games, the bet amounts they offer and the buttons
// they hide while money is on the table. Every game takes its stake only through CasinoBet and
// pays only through CasinoWin, so the cash and the career's gambling total move together.
#include <cstddef>

// The stake table of the bet boxes, in the order of their entries; roulette offers the first
// nine.
inline constexpr int kBetAmounts[] = {50, 100, 250, 500, 750, 1000, 2500, 5000, 10000, 50000};
inline constexpr int kBetAmountCount = 10;
inline constexpr int kRouletteBetAmountCount = 9;

// The amount of a bet box's entry among the first `count` of the table; 0 for any other
// index (no selection).
int BetAmountAt(int index, int count = kBetAmountCount);

// Takes the stake from the cash and from the gambling total in one transaction. 1 when taken;
// 0 when the cash does not cover it (the player has seen "CMESSAGE_NOFUNDS") or when the save
// refused its read or write (the player has been told once, as of a purchase): then nothing has
// changed and the game must not start.
int CasinoBet(int stake);
// Pays an amount into the cash and the gambling total in one transaction, with the cash sound.
// At the stored cash ceiling the gambling total gets only what the cash took. A win that cannot
// be written changes nothing and is told as a stake is; the caller must have settled its game
// before, since the box draws the table's frames while it is up. Returns 0.
int CasinoWin(long long amount);

// 1 hides, 0 shows the exit button and the casino's four navigation buttons; any other value
// does nothing. Returns 0.
int HideCasinoButtons(int hide);
