#include "track_build.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "object_tiles.h"
#include "track/track.h"

namespace tracks {

namespace {

using tiles::V2;

constexpr float kPi = 3.14159265358979f;
constexpr float kWallOffset = 112.0f;

float Dist(V2 a, V2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A small deterministic generator so that every track repeats exactly.
struct Rng {
    uint32_t s;
    explicit Rng(int seed) : s(static_cast<uint32_t>(seed) * 2654435761u + 12345u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

// Unit normal pointing to the left of the driving direction at sample i of a closed line.
V2 LeftNormal(const std::vector<V2> &line, size_t i) {
    const V2 a = line[(i + line.size() - 1) % line.size()], b = line[(i + 1) % line.size()];
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-3f, std::hypot(dx, dy));
    return {dy / len, -dx / len};
}

// The racing line: the centre-line relaxed towards the inside of every corner, kept within
// 45 px of the centre, then thinned to points 100 to 230 px apart, closer where it turns.
std::vector<V2> RacingLine(const std::vector<V2> &centre) {
    std::vector<V2> line = centre;
    const size_t n = line.size();
    for (int it = 0; it < 400; ++it) {
        std::vector<V2> next = line;
        for (size_t i = 0; i < n; ++i) {
            const V2 a = line[(i + n - 3) % n], b = line[(i + 3) % n];
            V2 p{(a.x + b.x) / 2, (a.y + b.y) / 2};
            const V2 c = centre[i];
            const float d = Dist(p, c);
            if (d > 45) {
                p = {c.x + (p.x - c.x) * 45 / d, c.y + (p.y - c.y) * 45 / d};
            }
            next[i] = p;
        }
        line.swap(next);
    }
    std::vector<V2> out{line[0]};
    float run = 0;
    for (size_t i = 1; i < n; ++i) {
        run += Dist(line[i], line[i - 1]);
        // Turn over the next 12 samples (about 100 px) decides the spacing.
        const V2 a = line[i], b = line[(i + 6) % n], c = line[(i + 12) % n];
        const float h1 = std::atan2(b.y - a.y, b.x - a.x), h2 = std::atan2(c.y - b.y, c.x - b.x);
        float turn = std::fabs(h2 - h1);
        if (turn > kPi)
            turn = 2 * kPi - turn;
        const float step = turn > 0.12f ? 100.0f : (turn > 0.04f ? 140.0f : 180.0f);
        if (run >= step) {
            out.push_back(line[i]);
            run = 0;
        }
    }
    // Close the loop evenly: no gap between the last point and the first wider than the rest.
    size_t lastKept = 0;
    for (size_t i = 0; i < n; ++i)
        if (Dist(line[i], out.back()) < 0.01f)
            lastKept = i;
    if (Dist(out.back(), out.front()) < 90)
        out.pop_back();
    else if (Dist(out.back(), out.front()) > 200)
        out.push_back(line[(lastKept + n) / 2]);
    return out;
}

// Points along a polyline every `step` px, the first and last included.
std::vector<V2> Resample(const std::vector<V2> &line, float step) {
    std::vector<V2> out{line.front()};
    float run = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        run += Dist(line[i], line[i - 1]);
        if (run >= step) {
            out.push_back(line[i]);
            run = 0;
        }
    }
    if (Dist(out.back(), line.back()) > step / 3)
        out.push_back(line.back());
    else
        out.back() = line.back();
    return out;
}

std::vector<V2> PitPath(const Layout &l) {
    std::vector<V2> frame = tiles::Bezier({0, 370}, {140, 370}, {120, 150}, {256, 150}, 24);
    for (float x = 320; x < 2560; x += 128)
        frame.push_back({x, 150});
    const std::vector<V2> exit = tiles::Bezier({2560, 150}, {2696, 150}, {2676, 370}, {2816, 370}, 24);
    frame.insert(frame.end(), exit.begin(), exit.end());
    for (V2 &p : frame)
        p = PitFrameToWorld(l, p);
    return Resample(frame, 150);
}

int Snap15(float degrees) {
    int r = static_cast<int>(std::lround(degrees / 15.0f)) * 15;
    r = ((r % 360) + 360) % 360;
    return r;
}

void AddObject(TTrack &t, int id, V2 p, int rotation) {
    if (p.x < 0 || p.y < 0 || p.x >= 7680 || p.y >= 6144)
        return;
    auto o = std::make_shared<TTileData>();
    o->id = id;
    o->rotation = rotation;
    o->parentx = static_cast<int>(p.x);
    o->parenty = static_cast<int>(p.y);
    t.l_objects.push_back(o);
}

} // namespace

void BuildTrack(const CircuitDesc &d, const Layout &l, TTrack &t) {
    t.ClearTrack();
    Rng rng(d.seed);
    const int n = static_cast<int>(l.path.size());
    auto at = [&](int k) -> const Cell & { return l.path[static_cast<size_t>(((k % n) + n) % n)]; };

    // Base level: the ground of the circuit's setting, with a few patches of other ground.
    // Base ids: grass 0-19, gravel 20-27, sand 28-35, dirt 36-41, tarmac 42-49, concrete 50-55.
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            int base = d.base;
            const int roll = rng.Range(0, 19);
            switch (d.theme) {
            case 1:
                base = roll < 3 ? 42 + rng.Range(0, 3) : 50 + (d.base % 2) * 2 + rng.Range(0, 1);
                break;
            case 2:
                base = roll < 2 ? 36 + rng.Range(0, 5) : 28 + (d.base % 4) + rng.Range(0, 1) * 4;
                break;
            default:
                if (roll == 0)
                    base = 20 + rng.Range(0, 15);
                break;
            }
            // Mowing stripes run one way across the whole field; other ground is turned at random.
            const int turn = rng.Range(0, 3) * 90;
            t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)] = {base, base < 20 ? 0 : turn, -1, -1};
        }
    for (const Placed &p : l.tiles) {
        auto &grid = t.tile_level[1];
        for (int x = p.c; x < p.c + p.cells; ++x)
            for (int y = p.r; y < p.r + p.cells; ++y)
                grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = TTileData{-1, 0, p.c, p.r};
        grid[static_cast<size_t>(p.c)][static_cast<size_t>(p.r)] = TTileData{p.tile, p.rotation, -1, -1};
    }

    // Under the road and the pits the ground stays that of the field round it, without patches.
    if (d.theme == 0 || d.theme == 3)
        for (int c = 0; c < kTrackW; ++c)
            for (int r = 0; r < kTrackH; ++r) {
                const TTileData &top = t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
                if (top.id >= 0 || top.parentx >= 0)
                    t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)] = {d.base, 0, -1, -1};
            }

    // Racing line, starting at the start line.
    std::vector<V2> centre = l.centre;
    const int startIndex = ((d.grid + 1) % n + n) % n;
    size_t rot = 0;
    while (rot < l.centreCell.size() && l.centreCell[rot] != startIndex)
        ++rot;
    // Point 1 lies just past the start line, so the line is crossed between the last point and the first.
    rot += (l.centreCell.size() > rot) ? 20 : 0;
    std::rotate(centre.begin(), centre.begin() + static_cast<long>(rot % centre.size()), centre.end());
    const std::vector<V2> racing = RacingLine(centre);
    for (size_t i = 0; i < racing.size(); ++i)
        t.l_waypoints.push_back(
            TWayPoint::Create(static_cast<int>(i) + 1, static_cast<int>(racing[i].x), static_cast<int>(racing[i].y)));

    const std::vector<V2> pit = PitPath(l);
    for (size_t i = 0; i < pit.size(); ++i)
        t.l_pitwaypoints.push_back(
            TWayPoint::Create(static_cast<int>(i) + 1, static_cast<int>(pit[i].x), static_cast<int>(pit[i].y)));

    // Checkpoint lines: the start line first, then about every fourth straight cell, across the
    // road and its run-off, and across the pit lane where it runs beside the road.
    std::set<int> pitCells;
    for (int k = d.grid - 7; k <= d.grid + 3; ++k)
        pitCells.insert(((k % n) + n) % n);
    const int spacing = std::max(3, n / 16);
    int lastLine = -100;
    for (int s = 0; s < n; ++s) {
        const int k = (startIndex + s) % n;
        const Cell &c = at(k);
        const bool edge = k == (((d.grid - 7) % n) + n) % n || k == (((d.grid + 3) % n) + n) % n;
        const bool straight = c.din == c.dout && !c.kink && c.sweepPart < 0;
        if (s != 0 && (!straight || edge || s - lastLine < spacing || n - s < 3))
            continue;
        const float cx = c.c * 256.0f + 128, cy = c.r * 256.0f + 128;
        const float lx = static_cast<float>(kDy[c.din]), ly = static_cast<float>(-kDx[c.din]);
        const float leftReach = pitCells.count(k) ? 300.0f : 124.0f;
        auto line = TWayLine::Create(static_cast<int>(t.l_waylines.size()) + 1, static_cast<int>(cx + lx * leftReach),
                                     static_cast<int>(cy + ly * leftReach));
        line->x2 = static_cast<int>(cx - lx * 124);
        line->y2 = static_cast<int>(cy - ly * 124);
        t.l_waylines.push_back(line);
        lastLine = s;
    }

    // Walls: one loop on each side of the centre-line; on the pit side it steps round the pit
    // lane and the garages.
    const size_t m = l.centre.size();
    int wallCount = 0;
    float perimeter = 0;
    for (size_t i = 0; i < m; ++i)
        perimeter += Dist(l.centre[i], l.centre[(i + 1) % m]);
    const float wallStep = std::max(150.0f, perimeter / 130.0f);
    for (int side : {1, -1}) {
        const bool pitSide = (side == 1);
        // Runs of offset points are thinned; the corners of the pit detour are kept exactly.
        std::vector<V2> wall;
        std::vector<V2> run;
        bool detoured = false;
        auto flush = [&] {
            if (run.size() > 1) {
                const std::vector<V2> thin = Resample(run, wallStep);
                wall.insert(wall.end(), thin.begin(), thin.end());
            } else {
                wall.insert(wall.end(), run.begin(), run.end());
            }
            run.clear();
        };
        for (size_t i = 0; i < m; ++i) {
            if (pitSide && pitCells.count(l.centreCell[i])) {
                if (!detoured) {
                    detoured = true;
                    flush();
                    for (V2 p : {V2{4, 272}, V2{4, 4}, V2{2812, 4}, V2{2812, 272}})
                        wall.push_back(PitFrameToWorld(l, p));
                }
                continue;
            }
            const V2 nrm = LeftNormal(l.centre, i);
            run.push_back({l.centre[i].x + nrm.x * kWallOffset * side, l.centre[i].y + nrm.y * kWallOffset * side});
        }
        flush();
        wall.push_back(wall.front());
        for (size_t i = 0; i < wall.size(); ++i) {
            const int id = (i == 0 && wallCount > 0) ? 0 : wallCount + 1;
            t.l_wallpoints.push_back(TWayPoint::Create(id, static_cast<int>(wall[i].x), static_cast<int>(wall[i].y)));
            ++wallCount;
        }
    }

    // Scenery.
    static const std::vector<tiles::ObjectSpec> specs = tiles::ObjectSpecs();
    auto pick = [&](int kind) {
        return tiles::FirstObjectOfKind(specs, kind) + rng.Range(0, tiles::CountOfKind(specs, kind) - 1);
    };
    std::set<std::pair<int, int>> busy;
    for (const Cell &c : l.path)
        busy.insert({c.c, c.r});
    for (const Cell &c : l.path)
        if (c.sweepPart >= 0) {
            const Cell &p = at(c.sweepPart - 1), &q = at(c.sweepPart + 1), &s = at(c.sweepPart);
            busy.insert({p.c + q.c - s.c, p.r + q.r - s.r});
        }
    for (int k : pitCells)
        busy.insert({at(k).c, l.pitRow});
    // Grandstands face the start straight from the side away from the pits.
    const int standRow = l.mainRow + (l.east ? 1 : -1);
    for (int k = d.grid - 5; k <= d.grid + 1; k += 2) {
        const Cell &c = at(k);
        if (standRow >= 0 && standRow < kTrackH && !busy.count({c.c, standRow}) &&
            !busy.count({c.c + (l.east ? 1 : -1), standRow})) {
            const float x = c.c * 256.0f + (l.east ? 256.0f : 0.0f);
            busy.insert({c.c, standRow});
            busy.insert({c.c + (l.east ? 1 : -1), standRow});
            AddObject(t, tiles::FirstObjectOfKind(specs, tiles::kGrandstand) + 2 + rng.Range(0, 2) * 5,
                      {x, standRow * 256.0f + (l.east ? 96.0f : 160.0f)}, l.east ? 0 : 180);
        }
    }
    AddObject(t, tiles::FirstObjectOfKind(specs, tiles::kGantry),
              {at(d.grid + 1).c * 256.0f + 128, l.mainRow * 256.0f + 128}, 90);
    // Tyre walls on the outside of corners, adverts along the straights, marshal posts.
    for (int k = 0; k < n; ++k) {
        const Cell &c = at(k);
        if (pitCells.count(k))
            continue;
        for (size_t i = 0; i < m; ++i) {
            if (l.centreCell[i] != k)
                continue;
            const V2 nrm = LeftNormal(l.centre, i);
            const V2 p = l.centre[i];
            const float heading = std::atan2(nrm.x, -nrm.y) * 180 / kPi;
            if (c.din != c.dout && i % 6 == 0) {
                const int turn = (c.dout - c.din + 4) % 4; // 1 right: the outside is on the left
                const float side = turn == 1 ? 1.0f : -1.0f;
                AddObject(t, pick(tiles::kTyreWall), {p.x + nrm.x * 124 * side, p.y + nrm.y * 124 * side},
                          Snap15(heading));
            } else if (c.din == c.dout && i % 16 == 8) {
                const float side = (k % 2) ? 1.0f : -1.0f;
                AddObject(t, pick(tiles::kAdvert), {p.x + nrm.x * 122 * side, p.y + nrm.y * 122 * side},
                          Snap15(heading));
            }
        }
        const auto sample = std::find(l.centreCell.begin(), l.centreCell.end(), k);
        if (k % 7 == 3 && sample != l.centreCell.end()) {
            const V2 p = l.centre[static_cast<size_t>(sample - l.centreCell.begin())];
            const int side = (c.din + 3) % 4;
            const int nc = c.c + kDx[side], nr = c.r + kDy[side];
            if (nc >= 0 && nr >= 0 && nc < kTrackW && nr < kTrackH && !busy.count({nc, nr}))
                AddObject(t, pick(tiles::kMarshal), {p.x + kDx[side] * 170.0f, p.y + kDy[side] * 170.0f}, 0);
        }
    }
    // The free cells: parkland trees and ponds, city blocks, desert rocks, dense forest.
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            if (busy.count({c, r}))
                continue;
            const int roll = rng.Range(0, 99);
            const V2 cell{c * 256.0f, r * 256.0f};
            auto scatter = [&](int count, int kind) {
                for (int i = 0; i < count; ++i)
                    AddObject(t, pick(kind),
                              {cell.x + static_cast<float>(rng.Range(48, 208)),
                               cell.y + static_cast<float>(rng.Range(48, 208))},
                              rng.Range(0, 23) * 15);
            };
            switch (d.theme) {
            case 1:
                if (roll < 70)
                    AddObject(t, pick(tiles::kBuilding), {cell.x + 128, cell.y + 128}, rng.Range(0, 1) * 90);
                else if (roll < 80)
                    scatter(2, tiles::kParkedCar);
                else
                    scatter(2, tiles::kTree);
                break;
            case 2:
                scatter(1 + rng.Range(0, 1), roll < 60 ? tiles::kRock : tiles::kBush);
                break;
            case 3:
                scatter(2 + rng.Range(0, 1), roll < 15 ? tiles::kBush : tiles::kTree);
                break;
            default:
                if (roll < 4)
                    AddObject(t, pick(tiles::kBuilding), {cell.x + 128, cell.y + 128}, rng.Range(0, 1) * 90);
                else if (roll < 6)
                    AddObject(t, pick(tiles::kPond), {cell.x + 128, cell.y + 128}, 0);
                else
                    scatter(1 + rng.Range(0, 2), rng.Range(0, 3) == 0 ? tiles::kBush : tiles::kTree);
                break;
            }
        }
}

} // namespace tracks
