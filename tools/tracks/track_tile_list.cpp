#include <cmath>
#include <cstdio>

#include "track_tiles.h"

namespace tiles {

namespace {

Line Straight() {
    return {{-20, 128}, {276, 128}};
}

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

Line Kink() {
    Line l{{-20, 128}};
    for (int i = 0; i <= 64; ++i) {
        const float x = static_cast<float>(i) * 4.0f;
        l.push_back({x, 128.0f + kKinkDepth * (1.0f - std::cos(2.0f * 3.14159265f * x / 256.0f)) / 2.0f});
    }
    l.push_back({276, 128});
    return l;
}

// The pit entry runs over two cells: the road's cell (lower) and the pit lane's cell (upper).
Line PitEntry(float shiftY) {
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

std::string Name(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Track_%02d.png", n);
    return buf;
}

} // namespace

std::vector<TrackTileSpec> TrackTileSpecs() {
    std::vector<TrackTileSpec> out;
    auto add = [&](TrackTileSpec s) {
        s.name = Name(static_cast<int>(out.size()) + 1);
        out.push_back(std::move(s));
    };
    auto road = [](Line l, int cells = 1) {
        TrackTileSpec s;
        s.road = {std::move(l)};
        s.cells = cells;
        return s;
    };
    // Corners and sweeps turn right from their first point: the inside is on the right.
    auto kerbed = [](TrackTileSpec s) {
        s.kerbLeft = s.kerbRight = true;
        return s;
    };
    auto gravelOut = [](TrackTileSpec s) {
        s.kerbLeft = s.kerbRight = true;
        s.runoffLeft = Runoff::Gravel;
        return s;
    };
    auto tarmacOut = [](TrackTileSpec s) {
        s.kerbLeft = s.kerbRight = true;
        s.runoffLeft = Runoff::Tarmac;
        return s;
    };
    auto both = [](TrackTileSpec s, Runoff r) {
        s.runoffLeft = s.runoffRight = r;
        return s;
    };

    add(road(Straight()));            // 01
    add(kerbed(road(Straight())));    // 02
    add(kerbed(road(Corner())));      // 03
    add(gravelOut(road(Corner())));   // 04
    add(kerbed(road(Sweep(), 2)));    // 05
    add(gravelOut(road(Sweep(), 2))); // 06
    TrackTileSpec start = road(Straight());
    start.decor = 1;
    add(start);                                  // 07
    add(both(road(Straight()), Runoff::Tarmac)); // 08
    add(both(road(Straight()), Runoff::Gravel)); // 09
    for (int i = 0; i < 6; ++i) {                // 10..15 the starting grid
        TrackTileSpec g = road(Straight());
        g.decor = 2;
        add(g);
    }
    TrackTileSpec entryRoad = road(Straight());
    entryRoad.pit = {PitEntry(-256)};
    add(entryRoad); // 16
    TrackTileSpec entryPit;
    entryPit.pit = {PitEntry(0)};
    add(entryPit);                // 17
    for (int i = 0; i < 6; ++i) { // 18..23 garages, two teams each
        TrackTileSpec g;
        g.decor = 3;
        g.team = 1 + 2 * i;
        add(g);
    }
    TrackTileSpec exitRoad = road(Straight());
    exitRoad.pit = {PitExit(-256)};
    add(exitRoad); // 24
    TrackTileSpec exitPit;
    exitPit.pit = {PitExit(0)};
    add(exitPit); // 25
    TrackTileSpec pitStraight;
    pitStraight.decor = 4;
    add(pitStraight); // 26
    pitStraight.noContact = true;
    pitStraight.tarmacShade = 6;
    add(pitStraight);                 // 27 pit lane without car-to-car contact
    add(road(Corner()));              // 28
    add(road(Sweep(), 2));            // 29
    add(tarmacOut(road(Corner())));   // 30
    add(tarmacOut(road(Sweep(), 2))); // 31
    TrackTileSpec skid = road(Straight());
    skid.decor = 5;
    add(skid);                                       // 32
    add(kerbed(road(Kink())));                       // 33
    add(both(kerbed(road(Kink())), Runoff::Gravel)); // 34
    const KerbStyle styles[3] = {{{30, 70, 190, 255}, {236, 236, 232, 255}},
                                 {{40, 150, 60, 255}, {236, 236, 232, 255}},
                                 {{230, 190, 30, 255}, {30, 30, 30, 255}}};
    const int shades[3] = {-10, 8, 0};
    for (int v = 0; v < 3; ++v) { // 35..58 the same pieces in three kerb styles
        std::vector<TrackTileSpec> set = {kerbed(road(Straight())),
                                          kerbed(road(Corner())),
                                          gravelOut(road(Corner())),
                                          kerbed(road(Sweep(), 2)),
                                          gravelOut(road(Sweep(), 2)),
                                          kerbed(road(Kink())),
                                          both(road(Straight()), Runoff::Tarmac),
                                          road(Corner())};
        for (TrackTileSpec &s : set) {
            s.kerb = styles[v];
            s.tarmacShade = shades[v];
            add(s);
        }
    }
    return out;
}

} // namespace tiles
