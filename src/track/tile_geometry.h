#pragma once
// Where the race finds things on the special track tiles: the grid slots, the garages' bays
// and the no-contact tile. The tile generator paints the grid boxes and garage boards on these
// points, the track validator checks the built-in tracks against them and the grid and pit
// code put cars on them, so there is one table and nobody keeps a copy.
//
// Points are track pixels inside an unturned 256-px tile, x to the right and y downwards; a
// car on a grid slot of an unturned tile faces +x. Tile names carry their number in two digits
// ("Track_10.png"); the folder's byte order makes "Track_NN.png" tile id NN - 1.
#include <array>
#include <string>

namespace tilegeo {

inline constexpr int kTileSize = 256;

struct Spot {
    int x = 0, y = 0;
};

// Four slots per grid tile, pole first: left lane front, then alternating lanes 69 px apart.
inline constexpr std::array<Spot, 4> kGridSlots{{{236, 98}, {167, 157}, {98, 98}, {29, 157}}};
// Six grid tiles in a row, positions 1-4 on the first, 21-24 on the last.
inline constexpr int kGridTileCount = 6;
inline constexpr int kFirstGridTileNumber = 10;

// Six garage tiles, two teams each: the odd team in the left bay, the even team in the right.
inline constexpr int kGarageTileCount = 6;
inline constexpr int kFirstGarageTileNumber = 18;
inline constexpr std::array<Spot, 2> kBays{{{32, 61}, {163, 61}}};
// A team's second driver stands this far further along x than the first.
inline constexpr int kSecondDriverStep = 60;
// Every car spot of a garage tile, left to right: bay 1 first and second driver, then bay 2.
inline constexpr std::array<Spot, 4> kBaySpots{{{32, 61}, {92, 61}, {163, 61}, {223, 61}}};

// Over this tile a car makes no contacts with other cars.
inline constexpr int kNoContactTileNumber = 27;

inline constexpr int TileId(int number) {
    return number - 1;
}
inline constexpr int GridTileId(int index) {
    return TileId(kFirstGridTileNumber + index);
}
inline constexpr int GarageTileId(int index) {
    return TileId(kFirstGarageTileNumber + index);
}

inline std::string TileName(int number) {
    const std::string digits = std::to_string(number);
    return "Track_" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits + ".png";
}
inline std::string GridTileName(int index) {
    return TileName(kFirstGridTileNumber + index);
}
inline std::string GarageTileName(int index) {
    return TileName(kFirstGarageTileNumber + index);
}

// A point of an unturned tile turned with its cell: a quarter turn (x, y) -> (256 - y, x) for
// each of rotation > 0, > 90 and > 180, as the game turns tile patterns and grid slots.
inline constexpr Spot TurnInTile(Spot p, int rotation) {
    for (int limit : {0, 90, 180})
        if (rotation > limit)
            p = {kTileSize - p.y, p.x};
    return p;
}

} // namespace tilegeo
