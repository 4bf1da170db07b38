#pragma once
// The numbers the casino's games and their pictures share: the wheel's pockets and colours, the
// betting table's grid, the reel strip's fruits and the reel windows. The picture generator in
// tools/ draws from these same constants, so the art cannot drift from the rules. No includes
// beyond the standard library: the generator is built without the game.
#include <array>

namespace casino {

// The number in each pocket of the wheel, clockwise from pocket index 0; 37 is "00".
inline constexpr std::array<int, 38> kPocketNum = {0,  1,  13, 36, 24, 3,  15, 34, 22, 5,  17, 32, 20,
                                                   7,  11, 30, 26, 9,  28, 37, 2,  14, 35, 23, 4,  16,
                                                   33, 21, 6,  18, 31, 19, 8,  12, 29, 25, 10, 27};
// One pocket's share of the wheel in degrees, and where pocket 0 begins in the unrotated
// picture of the turning wheel (the wheel is drawn turned by its angle + 280).
inline constexpr float kPocketDegrees = 9.473f;
inline constexpr float kPocketZeroAngle = 80.0f;
inline constexpr float kWheelDrawTurn = 280.0f;
// The ring the ball rests on and the rim it is launched on, as diameters.
inline constexpr int kWheelSize = 150;
inline constexpr int kRimSize = 270;

// 1 red, 0 black, -1 green (0 and "00"); anything outside 0..37 is black.
constexpr int RouletteColour(int number) {
    if (number == 0 || number == 37) {
        return -1;
    }
    constexpr int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int red : reds) {
        if (red == number) {
            return 1;
        }
    }
    return 0;
}

// The betting table: 5 columns by 14 rows. Bet positions: 0..36 straight up, 37 "00", 38 low,
// 39 even, 40 red, 41 black, 42 odd, 43 high, 44..46 the dozens, 47..49 the columns.
inline constexpr int kTableCols = 5;
inline constexpr int kTableRows = 14;
inline constexpr int kBetPositions = 50;
inline constexpr int kNoBet = -1;
// Row 1 of column 4 is split: see CellBet.
inline constexpr int kZeroSplit = -2;

// The bet position of a cell (columns and rows from 1): kNoBet for the empty corners, kZeroSplit
// for row 1 of column 4, which 0 and "00" share.
constexpr int CellBet(int col, int row) {
    if (col < 1 || col > kTableCols || row < 1 || row > kTableRows) {
        return kNoBet;
    }
    if (row == 1) {
        return col == 3 ? 0 : col == 4 ? kZeroSplit : col == 5 ? 37 : kNoBet;
    }
    if (row == kTableRows) {
        return col >= 3 ? 47 + (col - 3) : kNoBet;
    }
    if (col == 1) {
        return 38 + (row - 2) / 2; // low, even, red, black, odd, high: two rows each
    }
    if (col == 2) {
        return 44 + (row - 2) / 4; // the dozens: four rows each
    }
    return 3 * (row - 2) + (col - 2);
}

// The reel strip: eight fruits of equal height, by index, with their language keys and what
// three of them pay per unit of stake.
inline constexpr int kFruitCount = 8;
inline constexpr std::array<const char *, kFruitCount> kFruitKeys = {"Orange", "Plum",     "Banana",    "Apple",
                                                                     "Grapes", "Cherries", "Pineapple", "Strawberry"};
inline constexpr std::array<int, kFruitCount> kFruitMultiplier = {3, 5, 10, 15, 20, 25, 30, 35};
// Each fruit's body colour (0xRRGGBB): the strip paints it at the centre of the fruit, so the
// fruit on the pay line can be told from the screen.
inline constexpr std::array<unsigned, kFruitCount> kFruitColour = {0xF28A1B, 0x7B3F9E, 0xF5D51B, 0x5DBB3F,
                                                                   0x3D2C8F, 0xD0202E, 0xC8962A, 0xF0507A};
// The three reel windows of the cabinet in the 800 x 600 layout.
inline constexpr std::array<int, 3> kReelX = {256, 357, 458};
inline constexpr int kReelY = 203;
inline constexpr int kReelW = 86;
inline constexpr int kReelH = 192;

// The strip cell that shows on the pay line (the middle of the window) while a reel of the given
// height rests on `fruit`: a reel resting on fruit i has its strip's top at y = i * cell, so the
// middle of the window meets cell (kReelY + kReelH / 2 - i * cell) / cell, wrapped.
constexpr int PayLineCell(int fruit, int stripHeight) {
    const int cell = stripHeight / kFruitCount;
    if (cell <= 0) {
        return 0;
    }
    int y = (kReelY + kReelH / 2 - fruit * cell) % stripHeight;
    if (y < 0) {
        y += stripHeight;
    }
    return y / cell;
}

} // namespace casino
