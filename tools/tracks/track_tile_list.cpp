/*
 * Builds the ordered catalogue of track tiles as data, without drawing a pixel. Small functions
 * give the road and pit lane shapes as centre-lines in tile units, 256 to a cell with y pointing
 * down. TrackTileSpecs wraps those lines in specs with size, ports, decor and kerb settings and
 * appends them in a fixed order. A tile's number is its position in that list, so inserting or
 * moving an entry renames the tiles after it. The kerbed bends are repeated once per entry of
 * KerbSchemes.
 */
#include <cmath>
#include <cstdio>

#include "track/tile_geometry.h"
#include "track_tiles.h"

namespace tiles {

namespace {

// Runs 20 units past both sides of the cell. The bend shapes do the same, and Taper relies on it
// when it takes 20 units off each end of a line's length.
Line Straight() {
    return {{-20, 128}, {276, 128}};
}

Line Diagonal() {
    return {{-20, 108}, {148, 276}};
}

// The arc is centred on the cell's lower left corner, so it goes from (0, 128) at -90 degrees to
// (128, 256) at 0 degrees and meets both sides squarely.
Line Corner() {
    Line l = Arc(0, 256, 128, -90, 0, 48);
    l.insert(l.begin(), V2{-20, 128});
    l.push_back({128, 276});
    return l;
}

Line Sweep() {
    Line l = Arc(0, 512, 384, -90, 0, 96);
    l.insert(l.begin(), V2{-20, 128});
    l.push_back({384, 532});
    return l;
}

// The 45-degree bend: an arc from the middle of the left side whose end lies on the diagonal
// that leaves through the middle of the lower right cell's right side.
Line Bend45() {
    // An arc of radius r ends after 45 degrees at x = 0.7071r, y = 128 + 0.2929r. Putting that
    // point on the diagonal y = x - 128 gives 256 = 0.4142r, so r is about 618 and the arc ends
    // near (437, 309).
    const float r = 256.0f / (2.0f * 0.70710678f - 1.0f);
    Line l = Arc(0, 128 + r, r, -90, -45, 64);
    l.insert(l.begin(), V2{-20, 128});
    l.push_back({512, 384});
    // 14.14 on each axis is 20 units along the diagonal, the same overrun as at the entry.
    l.push_back({526.14f, 398.14f});
    return l;
}

Line Hairpin() {
    Line l{{-20, 128}};
    const Line a = Arc(224, 256, 128, -90, 90, 96);
    l.insert(l.end(), a.begin(), a.end());
    l.push_back({-20, 384});
    return l;
}

// Off the straight to the right by a car's width and a half, and back onto it.
Line Chicane() {
    Line l{{-20, 128}};
    for (int i = 0; i <= 128; ++i) {
        const float x = static_cast<float>(i) * 4.0f;
        float k = 0;
        if (x > 96 && x < 416) {
            // Ramps up over x 96 to 192, holds 1 until 320 and ramps down to 416. The smoothstep
            // below flattens both ends of each ramp: at x = 144, u and k are 0.5 and the road is
            // at y = 172.
            const float u = x < 256 ? std::min(1.0f, (x - 96) / 96) : std::min(1.0f, (416 - x) / 96);
            k = u * u * (3 - 2 * u);
        }
        l.push_back({x, 128.0f + 88.0f * k});
    }
    l.push_back({532, 128});
    return l;
}

Line SBend() {
    Line l{{-20, 128}};
    // Each control point is level with its own end, so the curve starts and finishes horizontal
    // and joins the straight lead-ins without a corner.
    const Line b = Bezier({48, 128}, {256, 128}, {256, 384}, {464, 384}, 96);
    l.insert(l.end(), b.begin(), b.end());
    l.push_back({532, 384});
    return l;
}

Line Kink() {
    Line l{{-20, 128}};
    for (int i = 0; i <= 64; ++i) {
        const float x = static_cast<float>(i) * 4.0f;
        // One full cosine wave: no offset and no slope at x = 0 and 256, and the whole kKinkDepth
        // at x = 128, so neighbouring straights join smoothly.
        l.push_back({x, 128.0f + kKinkDepth * (1.0f - std::cos(2.0f * kPi * x / 256.0f)) / 2.0f});
    }
    l.push_back({276, 128});
    return l;
}

// Flips top and bottom but keeps the driving order, so a right-hand shape becomes a left-hand one.
// The ports passed with it must be flipped too.
Line MirrorY(Line l, float size) {
    for (V2 &p : l)
        p.y = size - p.y;
    return l;
}

// The pit entry runs over two cells: the road's cell (lower) and the pit lane's cell (upper).
Line PitEntry(float shiftY) {
    // Drawn in a frame two cells high. The lane's tile uses shift 0, the road's tile -256, which
    // turns y = 370 into 114; both tiles thus cut their part from one curve and match along the
    // shared side.
    Line l = Bezier({-20, 370}, {140, 370}, {120, 150}, {256, 150}, 64);
    l.push_back({300, 150});
    for (V2 &p : l)
        p.y += shiftY;
    return l;
}

Line PitExit(float shiftY) {
    Line l{{-44, 150}};
    const Line b = Bezier({0, 150}, {136, 150}, {116, 370}, {276, 370}, 64);
    l.insert(l.end(), b.begin(), b.end());
    for (V2 &p : l)
        p.y += shiftY;
    return l;
}

// Each port is a point on the tile's edge and a heading in eighths of a turn clockwise on screen:
// 0 right, 1 down-right, 2 down, 4 left, 7 up-right.
TrackTileSpec Road(Piece piece, Line l, int cells, Port in, Port out) {
    TrackTileSpec s;
    s.piece = piece;
    s.road = {std::move(l)};
    s.cells = cells;
    s.in = in;
    s.out = out;
    return s;
}

TrackTileSpec StraightSpec(Piece piece = Piece::Straight) {
    return Road(piece, Straight(), 1, {{0, 128}, 0}, {{256, 128}, 0});
}

} // namespace

const std::vector<KerbScheme> &KerbSchemes() {
    // The position in this list becomes the spec's scheme number and decides which block of tile
    // numbers the scheme gets, so the order matters.
    static const std::vector<KerbScheme> schemes = {
        {"classic", {{200, 28, 30, 255}, {236, 236, 232, 255}}, Runoff::Gravel, Runoff::Tarmac},
        {"street", {{34, 84, 190, 255}, {236, 236, 232, 255}}, Runoff::Tarmac, Runoff::Tarmac},
        {"desert", {{40, 140, 66, 255}, {236, 236, 232, 255}}, Runoff::Tarmac, Runoff::Tarmac},
        {"forest", {{200, 28, 30, 255}, {236, 236, 232, 255}}, Runoff::Gravel, Runoff::Gravel},
    };
    return schemes;
}

std::vector<TrackTileSpec> TrackTileSpecs() {
    std::vector<TrackTileSpec> out;
    auto add = [&](TrackTileSpec s) {
        char buf[32];
        // Names count from 1 while the list counts from 0, so the number is taken before the push:
        // the first spec becomes Track_01.png.
        std::snprintf(buf, sizeof buf, "Track_%02d.png", static_cast<int>(out.size()) + 1);
        s.name = buf;
        out.push_back(std::move(s));
    };
    auto decorated = [](TrackTileSpec s, int decor) {
        s.decor = decor;
        return s;
    };

    add(StraightSpec());                                                       // 01, also the minimap's fallback
    add(Road(Piece::Diagonal, Diagonal(), 1, {{0, 128}, 1}, {{128, 256}, 1})); // 02
    add(decorated(StraightSpec(Piece::None), 5));                              // 03 braking marks
    add(decorated(StraightSpec(Piece::Start), 1));                             // 04
    TrackTileSpec entryRoad = StraightSpec(Piece::PitEntryRoad);
    entryRoad.pit = {PitEntry(-256)};
    add(entryRoad); // 05
    TrackTileSpec entryLane;
    entryLane.piece = Piece::PitEntryLane;
    entryLane.pit = {PitEntry(0)};
    add(entryLane); // 06
    TrackTileSpec exitRoad = StraightSpec(Piece::PitExitRoad);
    exitRoad.pit = {PitExit(-256)};
    add(exitRoad); // 07
    TrackTileSpec exitLane;
    exitLane.piece = Piece::PitExitLane;
    exitLane.pit = {PitExit(0)};
    add(exitLane); // 08
    TrackTileSpec pitStraight;
    pitStraight.piece = Piece::PitStraight;
    pitStraight.decor = 4;
    add(pitStraight); // 09
    // Fills up with pit straights until the next tile gets the first grid number. If that number
    // is already next, nothing is added.
    while (static_cast<int>(out.size()) + 1 < tilegeo::kFirstGridTileNumber)
        add(pitStraight);
    for (int i = 0; i < tilegeo::kGridTileCount; ++i) // 10..15
        add(decorated(StraightSpec(Piece::Grid), 2));
    // Plain pieces for the editor, outside any scheme.
    TrackTileSpec kerbed = StraightSpec(Piece::None);
    // With Piece::None, KerbAt skips the taper, so these kerbs run the full length of the tile.
    kerbed.kerbs = true;
    add(kerbed);                                                         // 16
    add(Road(Piece::None, Corner(), 1, {{0, 128}, 0}, {{128, 256}, 2})); // 17
    for (int i = 0; i < tilegeo::kGarageTileCount; ++i) {                // 18..23
        TrackTileSpec g;
        g.piece = Piece::Garage;
        g.decor = 3;
        // One garage tile holds two teams, this one and the next: the first tile has teams 1 and
        // 2, the second 3 and 4.
        g.team = 1 + 2 * i;
        add(g);
    }
    add(Road(Piece::None, Sweep(), 2, {{0, 128}, 0}, {{384, 512}, 2}));    // 24
    add(Road(Piece::None, Diagonal(), 1, {{0, 128}, 1}, {{128, 256}, 1})); // 25
    pitStraight.piece = Piece::None;
    add(pitStraight); // 26
    while (static_cast<int>(out.size()) + 1 < tilegeo::kNoContactTileNumber)
        add(pitStraight);
    TrackTileSpec noContact = pitStraight;
    noContact.piece = Piece::NoContact;
    noContact.noContact = true;
    add(noContact); // 27

    const std::vector<KerbScheme> &schemes = KerbSchemes();
    // Nine tiles per scheme, in the same order each time. With the no-contact tile as 27, scheme 0
    // starts at 28 and scheme 1 at 37.
    for (int k = 0; k < static_cast<int>(schemes.size()); ++k) {
        const KerbScheme &sc = schemes[static_cast<size_t>(k)];
        auto bend = [&](TrackTileSpec s, bool fast, float bulge) {
            s.scheme = k;
            s.kerb = sc.kerb;
            s.kerbs = true;
            s.runoff = fast ? sc.fast : sc.slow;
            s.bulge = bulge;
            return s;
        };
        add(bend(Road(Piece::Tight, Corner(), 1, {{0, 128}, 0}, {{128, 256}, 2}), false, 70));
        add(bend(Road(Piece::Wide, Sweep(), 2, {{0, 128}, 0}, {{384, 512}, 2}), true, 170));
        add(bend(Road(Piece::Bend45R, Bend45(), 2, {{0, 128}, 0}, {{512, 384}, 1}), true, 70));
        // Mirroring in a height of 512 moves the entry from y = 128 to 384 and the exit from 384
        // to 128, and turns heading 1 into 7.
        add(bend(Road(Piece::Bend45L, MirrorY(Bend45(), 512), 2, {{0, 384}, 0}, {{512, 128}, 7}), true, 70));
        add(bend(Road(Piece::Hairpin, Hairpin(), 2, {{0, 128}, 0}, {{0, 384}, 4}), false, 50));
        add(bend(Road(Piece::Chicane, Chicane(), 2, {{0, 128}, 0}, {{512, 128}, 0}), false, 50));
        add(bend(Road(Piece::SBendR, SBend(), 2, {{0, 128}, 0}, {{512, 384}, 0}), true, 40));
        add(bend(Road(Piece::SBendL, MirrorY(SBend(), 512), 2, {{0, 384}, 0}, {{512, 128}, 0}), true, 40));
        TrackTileSpec kink = bend(Road(Piece::Kink, Kink(), 1, {{0, 128}, 0}, {{256, 128}, 0}), true, 0);
        // A kink keeps its kerbs but has no run-off on either side.
        kink.runoff = Runoff::None;
        add(kink);
    }
    return out;
}

} // namespace tiles
