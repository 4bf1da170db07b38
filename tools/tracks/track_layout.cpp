/*
 * Turns a circuit's string of move letters into tiles on the grid and a sampled centre-line, by
 * walking from cell to cell. BuildLayout reads the letters and keeps a Walker, whose position and
 * heading are the state that each laid piece picks up and moves on. Curves are searched for by
 * turn and side in Lay, while straights and the pit block go cell by cell through Straight. A
 * failure is put as text in the layout's error, which ends the walk. A walk that succeeds must
 * come back to its starting point and heading, since the centre-line is used as a closed loop.
 */
#include "track_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "track/tile_geometry.h"

namespace tracks {

namespace {

using tiles::Piece;
using tiles::TrackTileSpec;
using tiles::V2;

// Built once and then shared. A tile's id is its index in this list, so the ids put in the layout
// depend on its order.
const std::vector<TrackTileSpec> &Specs() {
    static const std::vector<TrackTileSpec> specs = tiles::TrackTileSpecs();
    return specs;
}

// The tile of a piece in the circuit's scheme; shared pieces serve every scheme.
int TileOf(Piece piece, int scheme) {
    const auto &specs = Specs();
    for (size_t i = 0; i < specs.size(); ++i)
        if (specs[i].piece == piece && (specs[i].scheme == -1 || specs[i].scheme == scheme))
            return static_cast<int>(i);
    return -1;
}

// Turns a point clockwise on screen (y runs down) by quarters, within a square of the given size.
// With size 256, the middle of the left side (0, 128) goes to (128, 0), the middle of the top.
// Each quarter adds 2 to a heading.
V2 Turn(V2 p, int quarters, float size) {
    for (int q = 0; q < quarters; ++q)
        p = {size - p.y, p.x};
    return p;
}

// Positive when b points to the right of a, because y runs down: east (1, 0) with south (0, 1)
// gives 1.
float Cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}

// A move of the walk: the pieces that may serve it, the turn it makes in eighths (right
// positive) and the side (+1 right, -1 left, 0 either) that its exit, or for a piece that comes
// back onto its line its middle, lies on.
struct Move {
    std::vector<Piece> pieces;
    int turn = 0;
    int side = 0;
    bool bySide = false; // side is that of the footprint's middle, not of the exit
};

bool MoveFor(char m, Move &out) {
    switch (m) {
    case 'R':
    case 'L':
        out = {{Piece::Tight}, m == 'R' ? 2 : -2, 0, false};
        return true;
    case 'r':
    case 'l':
        out = {{Piece::Wide}, m == 'r' ? 2 : -2, 0, false};
        return true;
    case '>':
    case '<':
        // Both bends are offered for either turn, since a piece may also be driven backwards; Lay
        // takes the first whose turn comes out right.
        out = {{Piece::Bend45R, Piece::Bend45L}, m == '>' ? 1 : -1, 0, false};
        return true;
    case 'H':
    case 'h':
        // A half turn is 4 eighths whichever way it goes, so only the side tells a right hairpin
        // from a left one.
        out = {{Piece::Hairpin}, 4, m == 'H' ? 1 : -1, false};
        return true;
    case 'C':
    case 'c':
        // The exit lies on the line of the entry and so has no side; the middle of the footprint
        // is tested instead.
        out = {{Piece::Chicane}, 0, m == 'C' ? 1 : -1, true};
        return true;
    case 'Z':
    case 'z':
        out = {{Piece::SBendR, Piece::SBendL}, 0, m == 'Z' ? 1 : -1, false};
        return true;
    case 'K':
    case 'k':
        out = {{Piece::Kink}, 0, 0, false};
        return true;
    default:
        return false;
    }
}

struct Walker {
    const CircuitDesc &d;
    Layout &L;
    V2 at;           // middle of the side the walk is about to cross
    int heading = 0; // eighths
    std::set<std::pair<int, int>> used;

    // The grid is 30 by 24 cells, and no cell may be used twice, so a circuit cannot cross itself.
    bool Free(int c, int r) const { return c >= 0 && r >= 0 && c < 30 && r < 24 && !used.count({c, r}); }

    // Keeps the set for quick tests in Free and the layout's list for later steps, such as keeping
    // scenery off these cells. The two must stay in step.
    void Take(int c, int r) {
        used.insert({c, r});
        L.used.push_back({c, r});
    }

    // The centre-line of a laid piece, from its start port to its end port, every 8 px or less,
    // with the run-off either side.
    void AddCentre(const TrackTileSpec &spec, int quarters, bool reverse, V2 origin, int pieceIndex) {
        const float size = 256.0f * static_cast<float>(spec.cells);
        std::vector<V2> local;
        local.push_back(spec.in.at);
        // Road points on or beyond the tile's edge are left out, so that the line starts and ends
        // exactly at the ports.
        for (const V2 &p : spec.road.front())
            if (p.x > 0.5f && p.y > 0.5f && p.x < size - 0.5f && p.y < size - 0.5f)
                local.push_back(p);
        local.push_back(spec.out.at);
        if (reverse)
            std::reverse(local.begin(), local.end());
        for (size_t i = 0; i + 1 < local.size(); ++i) {
            const V2 a = local[i], b = local[i + 1];
            // A stretch of 20 px gives n = 3, samples 6.7 px apart. The end of the stretch is not
            // added, as the next stretch or piece starts there; a repeated point would give a step
            // of zero length.
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 8.0f)));
            for (int k = 0; k < n; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(n);
                const V2 u{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                float left = 0, right = 0;
                // Run-off is looked up in the tile's own unturned coordinates, so this comes
                // before Turn. Driven backwards, the tile's left is the driver's right, hence the
                // swap.
                tiles::RunoffAt(spec, u.x, u.y, left, right);
                if (reverse)
                    std::swap(left, right);
                const V2 w = Turn(u, quarters, size);
                L.centre.push_back({origin.x + w.x, origin.y + w.y});
                L.centrePiece.push_back(pieceIndex);
                L.runoffLeft.push_back(left);
                L.runoffRight.push_back(right);
            }
        }
    }

    // Lays the first piece of the list that fits here with the move's turn and side.
    bool Lay(const Move &m) {
        const auto &specs = Specs();
        for (Piece piece : m.pieces) {
            const int tile = TileOf(piece, d.scheme);
            if (tile < 0)
                continue;
            const TrackTileSpec &spec = specs[static_cast<size_t>(tile)];
            const float size = 256.0f * static_cast<float>(spec.cells);
            for (int q = 0; q < 4; ++q)
                for (bool reverse : {false, true}) {
                    const tiles::Port a = reverse ? spec.out : spec.in, b = reverse ? spec.in : spec.out;
                    // Port headings follow the direction from in to out, so driving backwards adds
                    // 4, half a turn. A port heading of 0 on a tile turned once, driven forwards,
                    // gives 2.
                    const int hIn = ((reverse ? a.heading + 4 : a.heading) + 2 * q) % 8;
                    const int hOut = ((reverse ? b.heading + 4 : b.heading) + 2 * q) % 8;
                    // Adding 8 before the remainder makes left turns comparable: a turn of -2 and
                    // a change from heading 0 to 6 both give 6.
                    if (hIn != heading || (hOut - hIn + 8) % 8 != (m.turn + 8) % 8)
                        continue;
                    const V2 start = Turn(a.at, q, size), end = Turn(b.at, q, size);
                    // Placing the start port on the walk's position fixes the tile's corner, which
                    // must then fall on a cell corner to within half a pixel.
                    const V2 origin{at.x - start.x, at.y - start.y};
                    const int c0 = static_cast<int>(std::lround(origin.x / 256.0f)),
                              r0 = static_cast<int>(std::lround(origin.y / 256.0f));
                    if (std::fabs(origin.x - c0 * 256.0f) > 0.5f || std::fabs(origin.y - r0 * 256.0f) > 0.5f)
                        continue;
                    bool free = true;
                    for (int x = c0; x < c0 + spec.cells; ++x)
                        for (int y = r0; y < r0 + spec.cells; ++y)
                            free = free && Free(x, y);
                    if (!free)
                        continue;
                    const V2 exit{origin.x + end.x, origin.y + end.y};
                    const V2 dir = HeadingVector(heading);
                    const V2 probe = m.bySide ? V2{origin.x + size / 2 - at.x, origin.y + size / 2 - at.y}
                                              : V2{exit.x - at.x, exit.y - at.y};
                    const float side = Cross(dir, probe);
                    // Offsets within 1 on either side count as straight ahead, so rounding cannot
                    // give a side to an exit that lies on the line.
                    if (m.side != 0 && (side > 1.0f ? 1 : side < -1.0f ? -1 : 0) != m.side)
                        continue;
                    for (int x = c0; x < c0 + spec.cells; ++x)
                        for (int y = r0; y < r0 + spec.cells; ++y)
                            Take(x, y);
                    const int index = static_cast<int>(L.pieces.size());
                    // The index is read before the push, so the centre-line samples added below
                    // point at this piece.
                    L.pieces.push_back({piece, c0, r0, spec.cells, hIn, hOut, false});
                    L.tiles.push_back({c0, r0, tile, 90 * q, spec.cells});
                    AddCentre(spec, q, reverse, origin, index);
                    at = exit;
                    heading = hOut;
                    return true;
                }
        }
        return false;
    }

    // One cell straight on, with the tile given; the cell entered next.
    bool Straight(int tile, Piece piece, bool pitBlock, int laneTile) {
        const V2 dir = HeadingVector(heading);
        const auto &specs = Specs();
        const TrackTileSpec &spec = specs[static_cast<size_t>(tile)];
        // The cell the walk enters: a little past the side it crosses.
        const int c = static_cast<int>(std::floor((at.x + dir.x * 8) / 256.0f)),
                  r = static_cast<int>(std::floor((at.y + dir.y * 8) / 256.0f));
        // Stepping 8 px ahead settles which cell is meant on a shared edge: at x = 512 heading
        // west, 504 / 256 gives column 1, not 2.
        if (!Free(c, r))
            return false;
        int q = 0;
        bool reverse = false;
        if (heading % 2 == 0) {
            // Straight tiles run east when unturned, so heading 2 (south) needs one quarter turn.
            q = heading / 2;
        } else {
            // The diagonal piece cuts the corner between its left side and its bottom side.
            bool found = false;
            for (int tq = 0; tq < 4 && !found; ++tq)
                for (bool rev : {false, true}) {
                    // Of the eight ways to lay the piece, the one wanted has this heading and its
                    // start port where the walk stands.
                    const tiles::Port a = rev ? spec.out : spec.in;
                    const int h = ((rev ? a.heading + 4 : a.heading) + 2 * tq) % 8;
                    const V2 s = Turn(a.at, tq, 256);
                    if (h == heading && std::fabs(c * 256.0f + s.x - at.x) < 0.5f &&
                        std::fabs(r * 256.0f + s.y - at.y) < 0.5f) {
                        q = tq;
                        reverse = rev;
                        found = true;
                        break;
                    }
                }
            if (!found)
                return false;
        }
        Take(c, r);
        const int index = static_cast<int>(L.pieces.size());
        L.pieces.push_back({piece, c, r, 1, heading, heading, pitBlock});
        L.tiles.push_back({c, r, tile, 90 * q, 1});
        if (pitBlock) {
            // The lane cell is the one to the left of the driving direction: heading east it is
            // the row above. The cast needs a heading along the grid, which PitStraight checks
            // first.
            const int lc = c + static_cast<int>(dir.y), lr = r - static_cast<int>(dir.x);
            // The road cell is already taken here and is not given back; PitStraight turns this
            // into an error that ends the walk.
            if (!Free(lc, lr))
                return false;
            Take(lc, lr);
            L.tiles.push_back({lc, lr, laneTile, 90 * q, 1});
        }
        AddCentre(spec, q, reverse, {c * 256.0f, r * 256.0f}, index);
        const tiles::Port b = reverse ? spec.in : spec.out;
        const V2 e = Turn(b.at, q, 256);
        at = {c * 256.0f + e.x, r * 256.0f + e.y};
        return true;
    }

    // Lays 11 road cells, each with a lane cell on its left: entry, a plain cell, six grid cells,
    // the plain-numbered start cell, another plain cell and the exit.
    bool PitStraight() {
        if (heading % 2 != 0) {
            L.error = "the pit straight must run along the grid";
            return false;
        }
        if (!L.pitPieces.empty()) {
            L.error = "a second pit straight";
            return false;
        }
        // Taken before the first cell is laid, as these two values are the origin and direction of
        // the frame that PitFrameToWorld uses.
        L.pitHeading = heading;
        L.pitOrigin = at;
        auto id = [](Piece p) { return TileOf(p, 0); };
        const int shared = tilegeo::kGridTileCount - 1;
        for (int k = 0; k < 11; ++k) {
            int road = id(Piece::Straight), lane = id(Piece::PitStraight);
            Piece piece = Piece::Straight;
            if (k == 0) {
                road = id(Piece::PitEntryRoad);
                lane = id(Piece::PitEntryLane);
            } else if (k >= 2 && k <= 7) {
                // The numbers count down along the road, from shared at cell 2 to shared - 5 at
                // cell 7, just before the start line. Road and garage use the same number, so each
                // grid tile stands beside its own garage.
                road = tilegeo::GridTileId(shared - (k - 2));
                lane = tilegeo::GarageTileId(shared - (k - 2));
                piece = Piece::Grid;
            } else if (k == 8) {
                road = id(Piece::Start);
                lane = tilegeo::TileId(tilegeo::kNoContactTileNumber);
                piece = Piece::Start;
            } else if (k == 10) {
                road = id(Piece::PitExitRoad);
                lane = id(Piece::PitExitLane);
            }
            // Straight appends the piece, so its index is the current size and has to be noted
            // before the call.
            L.pitPieces.push_back(static_cast<int>(L.pieces.size()));
            if (k == 8)
                L.startPiece = static_cast<int>(L.pieces.size());
            if (!Straight(road, piece, true, lane)) {
                L.error = "no room for the pit straight";
                return false;
            }
        }
        return true;
    }
};

} // namespace

V2 HeadingVector(int heading) {
    static const V2 v[8] = {{1, 0},  {0.70710678f, 0.70710678f},   {0, 1},  {-0.70710678f, 0.70710678f},
                            {-1, 0}, {-0.70710678f, -0.70710678f}, {0, -1}, {0.70710678f, -0.70710678f}};
    // Any whole number works, negative ones too: -1 becomes 7, north-east.
    return v[((heading % 8) + 8) % 8];
}

// In the pit frame x runs along the driving direction from the start of the pit straight, and y
// runs to the right. The lane row covers y 0 to 256 and the road row 256 to 512, so y = 384 is the
// middle of the road. Heading east, (0, 370) lands 14 px above the origin.
V2 PitFrameToWorld(const Layout &l, V2 p) {
    const V2 f = HeadingVector(l.pitHeading);
    const V2 right{-f.y, f.x};
    const float across = p.y - 384.0f;
    return {l.pitOrigin.x + f.x * p.x + right.x * across, l.pitOrigin.y + f.y * p.x + right.y * across};
}

Layout BuildLayout(const CircuitDesc &d) {
    Layout L;
    Walker w{d, L, {}, 0, {}};
    // Any letter other than E, S or W means north.
    const int startHeading = d.dir == 'E' ? 0 : d.dir == 'S' ? 2 : d.dir == 'W' ? 4 : 6;
    w.heading = startHeading;
    const V2 f = HeadingVector(startHeading);
    // The walk stands on the side by which it enters the cell, not in its middle: column 3, row 5
    // heading east gives (768, 1408).
    w.at = {d.col * 256.0f + 128 - f.x * 128, d.row * 256.0f + 128 - f.y * 128};
    const V2 start = w.at;
    size_t i = 0;
    while (i < d.moves.size() && L.error.empty()) {
        const char m = d.moves[i++];
        if (m == ' ')
            continue;
        const std::string where = " at move " + std::to_string(i - 1) + " of " + d.moves;
        if (m == 'P') {
            // The result needs no check, because a failure has set the error that the loop tests.
            w.PitStraight();
            continue;
        }
        if (m == 'F') {
            int n = 0;
            // Reads the whole number after F, so F12 lays 12 cells; F with no digits lays none.
            while (i < d.moves.size() && std::isdigit(static_cast<unsigned char>(d.moves[i])))
                n = n * 10 + (d.moves[i++] - '0');
            for (int k = 0; k < n && L.error.empty(); ++k) {
                const bool diagonal = w.heading % 2 != 0;
                const Piece p = diagonal ? Piece::Diagonal : Piece::Straight;
                if (!w.Straight(TileOf(p, d.scheme), p, false, -1))
                    L.error = "no room for a straight" + where;
            }
            continue;
        }
        Move mv;
        if (!MoveFor(m, mv)) {
            L.error = std::string("unknown move ") + m + where;
            break;
        }
        if (!w.Lay(mv))
            L.error = std::string("no room for ") + m + where;
    }
    // The layout returned here is only partly filled, so the error must be looked at before the
    // rest is used.
    if (!L.error.empty())
        return L;
    // Position alone is not enough: arriving at the start with another heading would leave a
    // corner in the closed line.
    if (std::hypot(w.at.x - start.x, w.at.y - start.y) > 0.5f || w.heading != startHeading)
        L.error = "the walk ends at " + std::to_string(static_cast<int>(w.at.x)) + "," +
                  std::to_string(static_cast<int>(w.at.y)) + " heading " + std::to_string(w.heading) + " instead of " +
                  std::to_string(static_cast<int>(start.x)) + "," + std::to_string(static_cast<int>(start.y));
    else if (L.pitPieces.empty())
        L.error = "no pit straight";
    return L;
}

} // namespace tracks
