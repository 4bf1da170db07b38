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
constexpr float kWallOffset = 170.0f;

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

// The racing line: the centre-line pulled taut, so it runs from the outside into each apex
// and out again, kept within kLineReach of the centre (a car's half-width inside the road's
// edge), then thinned to points 90 to 165 px apart, closer where it turns.
constexpr float kLineReach = 56.0f;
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
            if (d > kLineReach) {
                p = {c.x + (p.x - c.x) * kLineReach / d, c.y + (p.y - c.y) * kLineReach / d};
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
        const float step = turn > 0.12f ? 90.0f : (turn > 0.04f ? 130.0f : 165.0f);
        if (run >= step) {
            out.push_back(line[i]);
            run = 0;
        }
    }
    // Close the loop evenly: the stretch from the last point back to the first is no shorter
    // and no longer than the others.
    size_t lastKept = 0;
    for (size_t i = 0; i < n; ++i)
        if (Dist(line[i], out.back()) < 0.01f)
            lastKept = i;
    while (out.size() > 3 && Dist(out.back(), out.front()) < 90) {
        out.pop_back();
        for (size_t i = 0; i < n; ++i)
            if (Dist(line[i], out.back()) < 0.01f)
                lastKept = i;
    }
    if (Dist(out.back(), out.front()) > 200)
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

// Where a wall runs beside the road: just beyond the kerb, or beyond the run-off where there
// is some, so a car that leaves the road has the run-off before it meets the barrier.
float WallOffset(float runoff) {
    return std::max(kWallOffset, tiles::kRoadHalf + tiles::kKerb + runoff + 14.0f);
}

// How far out from centre-line sample i, along the unit direction d, a wall may stand, at most
// want: only as far as the point stays no nearer any other stretch of the centre-line than the
// sample itself. Where two stretches run close (a hairpin, a section that doubles back) the
// wall so stands midway between them, rather than crossing the other stretch's wall and leaving
// a strip between two walls where a car pushed off the road is caught. The samples of the same
// bend (those within a few wall offsets along the line) are no other stretch.
float Clearance(const std::vector<V2> &centre, const std::vector<float> &along, size_t i, V2 d, float want) {
    const float loop = along.back() + Dist(centre.back(), centre.front());
    const float window = 1.5f * want;
    const V2 c = centre[i];
    auto fits = [&](float t) {
        const V2 p{c.x + d.x * t, c.y + d.y * t};
        for (size_t j = 0; j < centre.size(); ++j) {
            const float apart = std::fabs(along[j] - along[i]);
            if (std::min(apart, loop - apart) < window)
                continue;
            if (Dist(p, centre[j]) < t - 1.0f)
                return false;
        }
        return true;
    };
    if (fits(want))
        return want;
    float lo = 0, hi = want;
    for (int k = 0; k < 16; ++k) {
        const float mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

struct Wall {
    std::vector<V2> points;
    std::vector<bool> runoff; // the stretch from this point on has run-off in front of it
};

// Distance from p to the closed polyline.
float DistToLoop(V2 p, const std::vector<V2> &loop) {
    float best = 1e9f;
    for (size_t i = 0; i < loop.size(); ++i) {
        const V2 a = loop[i], b = loop[(i + 1) % loop.size()];
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Dist(p, {a.x + dx * t, a.y + dy * t}));
    }
    return best;
}

// A wall can reach out towards the racing line and come back: between the two stretches into a
// hairpin it stands midway and runs on into the hairpin's inside, a spike whose tip lies just
// off the apex; round the inside of a tight corner or a chicane it loops or dips towards the
// road. A car pushed off the apex in the pack lands beside such a tip and, steering for the
// road beyond it, is caught against it until the knocks wreck it. So a run of wall points
// nearer the racing line than kWallRoom is cut out where the wall goes out and back (the way
// round is more than twice the way across) and the way across keeps clear of the racing line
// and the road. The inside of a bend and the wall between two close stretches stay.
constexpr float kWallRoom = 110.0f;
void TrimSpikes(std::vector<V2> &run, std::vector<bool> &runOff, const std::vector<V2> &racing,
                const std::vector<V2> &centre) {
    const size_t n = run.size();
    std::vector<bool> tooNear(n);
    for (size_t i = 0; i < n; ++i)
        tooNear[i] = DistToLoop(run[i], racing) < kWallRoom;
    auto outAndBack = [&](size_t a, size_t b) {
        float path = 0;
        for (size_t k = a; k < b; ++k)
            path += Dist(run[k], run[k + 1]);
        return path > 2.0f * Dist(run[a], run[b]);
    };
    auto clearAcross = [&](V2 a, V2 b) {
        const int steps = std::max(1, static_cast<int>(Dist(a, b) / 8.0f));
        for (int k = 0; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const V2 p{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
            if (DistToLoop(p, racing) < kWallRoom - 8.0f)
                return false;
            for (const V2 &c : centre)
                if (Dist(p, c) < tiles::kRoadHalf + tiles::kKerb)
                    return false;
        }
        return true;
    };
    std::vector<bool> drop(n, false);
    for (size_t i = 1; i + 1 < n; ++i) {
        if (!tooNear[i] || tooNear[i - 1])
            continue;
        size_t j = i;
        while (j + 1 < n && tooNear[j + 1])
            ++j;
        if (j + 1 < n && outAndBack(i - 1, j + 1) && clearAcross(run[i - 1], run[j + 1]))
            std::fill(drop.begin() + static_cast<long>(i), drop.begin() + static_cast<long>(j) + 1, true);
        i = j;
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!drop[i]) {
            run[kept] = run[i];
            runOff[kept] = runOff[i];
            ++kept;
        }
    run.resize(kept);
    runOff.resize(kept);
}

// Ground of each setting: park, street, desert, forest, coast.
int BaseOf(const CircuitDesc &d) {
    static const int ground[5][2] = {{0, 5}, {50, 52}, {28, 30}, {10, 12}, {2, 7}};
    return ground[d.theme][d.base % 2];
}

} // namespace

void BuildTrack(const CircuitDesc &d, const Layout &l, TTrack &t) {
    t.ClearTrack();
    Rng rng(d.seed);

    // Base level: one ground for the whole setting, so nothing reads as a square patch.
    const int base = BaseOf(d);
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r)
            t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)] = {base, 0, -1, -1};
    for (const Placed &p : l.tiles) {
        auto &grid = t.tile_level[1];
        for (int x = p.c; x < p.c + p.cells; ++x)
            for (int y = p.r; y < p.r + p.cells; ++y)
                grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = TTileData{-1, 0, p.c, p.r};
        grid[static_cast<size_t>(p.c)][static_cast<size_t>(p.r)] = TTileData{p.tile, p.rotation, -1, -1};
    }

    // Racing line, from just past the start line.
    const size_t m = l.centre.size();
    size_t first = 0;
    while (first < m && l.centrePiece[first] != l.startPiece)
        ++first;
    const size_t rot = (first + 20) % m;
    std::vector<V2> centre = l.centre;
    std::rotate(centre.begin(), centre.begin() + static_cast<long>(rot), centre.end());
    const std::vector<V2> racing = RacingLine(centre);
    for (size_t i = 0; i < racing.size(); ++i)
        t.l_waypoints.push_back(
            TWayPoint::Create(static_cast<int>(i) + 1, static_cast<int>(racing[i].x), static_cast<int>(racing[i].y)));

    const std::vector<V2> pit = PitPath(l);
    for (size_t i = 0; i < pit.size(); ++i)
        t.l_pitwaypoints.push_back(
            TWayPoint::Create(static_cast<int>(i) + 1, static_cast<int>(pit[i].x), static_cast<int>(pit[i].y)));

    // How far along the centre-line each sample lies, for the walls' clearance.
    std::vector<float> along(m, 0.0f);
    for (size_t i = 1; i < m; ++i)
        along[i] = along[i - 1] + Dist(l.centre[i], l.centre[i - 1]);

    // Checkpoint lines: the start line first, then across the middle of a straight piece every
    // so often, reaching over the pit lane beside the pit straight.
    const std::set<int> pitBlock(l.pitPieces.begin(), l.pitPieces.end());
    const int pieces = static_cast<int>(l.pieces.size());
    std::vector<size_t> middle(static_cast<size_t>(pieces), 0);
    {
        std::vector<size_t> count(static_cast<size_t>(pieces), 0), firstOf(static_cast<size_t>(pieces), m);
        for (size_t i = 0; i < m; ++i) {
            const size_t p = static_cast<size_t>(l.centrePiece[i]);
            ++count[p];
            firstOf[p] = std::min(firstOf[p], i);
        }
        for (size_t p = 0; p < static_cast<size_t>(pieces); ++p)
            middle[p] = firstOf[p] + count[p] / 2;
    }
    const int spacing = std::max(3, pieces / 18);
    int lastLine = -100;
    for (int s = 0; s < pieces; ++s) {
        const int k = (l.startPiece + s) % pieces;
        const PieceUse &pc = l.pieces[static_cast<size_t>(k)];
        const bool straight = pc.piece == tiles::Piece::Straight || pc.piece == tiles::Piece::Diagonal ||
                              pc.piece == tiles::Piece::Start || pc.piece == tiles::Piece::Grid;
        const bool pitEdge = !l.pitPieces.empty() && (k == l.pitPieces.front() || k == l.pitPieces.back());
        if (s != 0 && (!straight || pitEdge || s - lastLine < spacing || pieces - s < 3))
            continue;
        const size_t i = middle[static_cast<size_t>(k)];
        const V2 p = l.centre[i], nrm = LeftNormal(l.centre, i);
        // A line reaches to just short of the walls, so a car that runs wide still crosses it;
        // beside the pits it reaches over the lane and the bays to just short of the pit wall
        // (380 px out), so a car leaving its bay crosses it too.
        const float leftReach =
            pitBlock.count(k) ? 368.0f : Clearance(l.centre, along, i, nrm, WallOffset(l.runoffLeft[i])) - 6;
        const float rightReach = Clearance(l.centre, along, i, {-nrm.x, -nrm.y}, WallOffset(l.runoffRight[i])) - 6;
        auto line =
            TWayLine::Create(static_cast<int>(t.l_waylines.size()) + 1, static_cast<int>(p.x + nrm.x * leftReach),
                             static_cast<int>(p.y + nrm.y * leftReach));
        line->x2 = static_cast<int>(p.x - nrm.x * rightReach);
        line->y2 = static_cast<int>(p.y - nrm.y * rightReach);
        t.l_waylines.push_back(line);
        lastLine = s;
    }

    // Walls: one loop on each side of the centre-line, beyond the run-off; on the pit side it
    // steps round the pit lane and the garages.
    int wallCount = 0;
    float perimeter = 0;
    for (size_t i = 0; i < m; ++i)
        perimeter += Dist(l.centre[i], l.centre[(i + 1) % m]);
    const float wallStep = std::max(120.0f, perimeter / 130.0f);
    std::vector<Wall> walls;
    for (int side : {1, -1}) {
        const bool pitSide = (side == 1);
        Wall wall;
        std::vector<V2> run;
        std::vector<bool> runOff;
        bool detoured = false;
        auto flush = [&] {
            TrimSpikes(run, runOff, racing, l.centre);
            // Thin each run, keeping the points where run-off starts or ends.
            float since = 0;
            for (size_t i = 0; i < run.size(); ++i) {
                if (i > 0)
                    since += Dist(run[i], run[i - 1]);
                const bool change = i > 0 && runOff[i] != runOff[i - 1];
                if (i == 0 || i + 1 == run.size() || change || since >= wallStep) {
                    wall.points.push_back(run[i]);
                    wall.runoff.push_back(runOff[i]);
                    since = 0;
                }
            }
            run.clear();
            runOff.clear();
        };
        for (size_t i = 0; i < m; ++i) {
            if (pitSide && pitBlock.count(l.centrePiece[i])) {
                if (!detoured) {
                    detoured = true;
                    flush();
                    for (V2 p : {V2{4, 272}, V2{4, 4}, V2{2812, 4}, V2{2812, 272}}) {
                        wall.points.push_back(PitFrameToWorld(l, p));
                        wall.runoff.push_back(false);
                    }
                }
                continue;
            }
            const float runoff = side == 1 ? l.runoffLeft[i] : l.runoffRight[i];
            const V2 nrm = LeftNormal(l.centre, i);
            const V2 out{nrm.x * static_cast<float>(side), nrm.y * static_cast<float>(side)};
            const float off = Clearance(l.centre, along, i, out, WallOffset(runoff));
            run.push_back({l.centre[i].x + out.x * off, l.centre[i].y + out.y * off});
            runOff.push_back(runoff > 8.0f);
        }
        flush();
        wall.points.push_back(wall.points.front());
        wall.runoff.push_back(false);
        for (size_t i = 0; i < wall.points.size(); ++i) {
            const int id = (i == 0 && wallCount > 0) ? 0 : wallCount + 1;
            t.l_wallpoints.push_back(
                TWayPoint::Create(id, static_cast<int>(wall.points[i].x), static_cast<int>(wall.points[i].y)));
            ++wallCount;
        }
        walls.push_back(std::move(wall));
    }

    // Scenery.
    static const std::vector<tiles::ObjectSpec> specs = tiles::ObjectSpecs();
    auto pick = [&](int kind) {
        return tiles::FirstObjectOfKind(specs, kind) + rng.Range(0, tiles::CountOfKind(specs, kind) - 1);
    };
    auto shortest = [&](int kind) {
        int best = tiles::FirstObjectOfKind(specs, kind);
        for (size_t i = 0; i < specs.size(); ++i)
            if (specs[i].kind == kind && specs[i].w < specs[static_cast<size_t>(best)].w)
                best = static_cast<int>(i);
        return best;
    };
    // Barriers drawn where the walls run: tyre walls behind the run-off of the bends, armco on
    // open circuits and concrete blocks on street circuits along the rest.
    const int barrier = shortest(d.theme == 1 ? tiles::kConcrete : tiles::kArmco);
    const int tyres = shortest(tiles::kTyreWall);
    for (const Wall &w : walls)
        for (size_t i = 0; i + 1 < w.points.size(); ++i) {
            const V2 a = w.points[i], b = w.points[i + 1];
            const float len = Dist(a, b);
            if (len < 1)
                continue;
            const float heading = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
            const int pieceCount = std::max(1, static_cast<int>(std::ceil(len / 120.0f)));
            for (int k = 0; k < pieceCount; ++k) {
                const float u = (static_cast<float>(k) + 0.5f) / static_cast<float>(pieceCount);
                AddObject(t, w.runoff[i] ? tyres : barrier, {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u},
                          Snap15(heading));
            }
        }

    // Cells the scenery keeps off: the road, the pits and a margin round them.
    std::set<std::pair<int, int>> busy;
    for (const auto &[c, r] : l.used)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                busy.insert({c + dx, r + dy});
    // The pit lane and garages run along a row beside the pit straight; scenery keeps off it.
    const V2 pitA = PitFrameToWorld(l, {-128, 128}), pitB = PitFrameToWorld(l, {2944, 128});
    auto nearPits = [&](V2 p, float clearance) {
        const float dx = pitB.x - pitA.x, dy = pitB.y - pitA.y;
        const float u = std::clamp(((p.x - pitA.x) * dx + (p.y - pitA.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return Dist(p, {pitA.x + u * dx, pitA.y + u * dy}) < 128 + clearance;
    };
    auto nearRoad = [&](V2 p, float clearance) {
        if (nearPits(p, clearance))
            return true;
        for (size_t i = 0; i < m; i += 2) {
            const float room = std::max(WallOffset(l.runoffLeft[i]), WallOffset(l.runoffRight[i])) + clearance;
            if (Dist(p, l.centre[i]) < room)
                return true;
        }
        return false;
    };

    // Grandstands along the pit straight, on the side away from the pits, and one on the
    // outside of the first slow corner after it.
    {
        const V2 f = HeadingVector(l.pitHeading);
        const int rotation = Snap15(std::atan2(f.y, f.x) * 180 / kPi);
        for (float x = 320; x < 2600; x += 520) {
            const V2 p = PitFrameToWorld(l, {x + 256, 384 + 300});
            if (!nearRoad(p, 60))
                AddObject(t, tiles::FirstObjectOfKind(specs, tiles::kGrandstand) + 2, p, rotation);
        }
        AddObject(t, tiles::FirstObjectOfKind(specs, tiles::kGantry), PitFrameToWorld(l, {8 * 256 + 128, 384}),
                  (rotation + 90) % 360);
    }
    for (int s = 1; s < pieces; ++s) {
        const int k = (l.startPiece + s) % pieces;
        const tiles::Piece pc = l.pieces[static_cast<size_t>(k)].piece;
        if (pc != tiles::Piece::Tight && pc != tiles::Piece::Hairpin)
            continue;
        const size_t i = middle[static_cast<size_t>(k)];
        const V2 nrm = LeftNormal(l.centre, i);
        const float side = l.runoffLeft[i] >= l.runoffRight[i] ? 1.0f : -1.0f;
        const float off = WallOffset(std::max(l.runoffLeft[i], l.runoffRight[i])) + 110;
        const V2 p{l.centre[i].x + nrm.x * off * side, l.centre[i].y + nrm.y * off * side};
        // The stand runs along the corner: both its ends must be clear of the road too.
        const V2 along{-nrm.y * 192, nrm.x * 192};
        if (nearRoad(p, 60) || nearRoad({p.x + along.x, p.y + along.y}, 40) ||
            nearRoad({p.x - along.x, p.y - along.y}, 40))
            continue;
        AddObject(t, tiles::FirstObjectOfKind(specs, tiles::kGrandstand) + 1, p,
                  Snap15(std::atan2(nrm.y * side, nrm.x * side) * 180 / kPi + 90));
        break;
    }

    // Tree lines along the straights, a little beyond the barrier, with gaps.
    if (d.theme != 1) {
        const int kind = d.theme == 2 ? tiles::kBush : tiles::kTree;
        for (size_t i = 0; i < m; i += 11) {
            const tiles::Piece pc = l.pieces[static_cast<size_t>(l.centrePiece[i])].piece;
            if (pc != tiles::Piece::Straight && pc != tiles::Piece::Diagonal)
                continue;
            if (tiles::SmoothNoise(l.centre[i].x / 700.0f, l.centre[i].y / 700.0f, d.seed, 0) < 0.45f)
                continue;
            const V2 nrm = LeftNormal(l.centre, i);
            for (float side : {1.0f, -1.0f}) {
                const float off = 200.0f + static_cast<float>(rng.Range(0, 40));
                const V2 p{l.centre[i].x + nrm.x * off * side, l.centre[i].y + nrm.y * off * side};
                if (!nearRoad(p, 50))
                    AddObject(t, pick(kind), p, rng.Range(0, 23) * 15);
            }
        }
    }

    // Clusters on the open ground, where a smooth noise field is high: woods, copses and
    // ponds in parkland, blocks of buildings in the city, rocks and scrub in the desert,
    // water along the shore.
    const float threshold[5] = {0.66f, 0.0f, 0.68f, 0.6f, 0.66f};
    // The built-in tracks keep their object lists within what every one of them holds.
    constexpr size_t kMostObjects = 1800;
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            if (t.l_objects.size() >= kMostObjects)
                break;
            const V2 cell{c * 256.0f, r * 256.0f};
            const float field = tiles::SmoothNoise(c / 3.5f, r / 3.5f, d.seed * 7 + 3, 0);
            auto jittered = [&](float spread) {
                return V2{cell.x + 128 + static_cast<float>(rng.Range(-100, 100)) * spread / 100.0f,
                          cell.y + 128 + static_cast<float>(rng.Range(-100, 100)) * spread / 100.0f};
            };
            if (d.theme == 1) {
                // City blocks: buildings in rows along the grid with a street between blocks,
                // and here and there a block left as a small park.
                if (busy.count({c, r}) || (c % 4 == 3) || (r % 3 == 2))
                    continue;
                const V2 p{cell.x + 128, cell.y + 128};
                const bool park = tiles::SmoothNoise(c / 4.0f, r / 3.0f, d.seed * 5 + 1, 0) > 0.62f;
                if (park) {
                    for (int k = 0; k < 4; ++k) {
                        const V2 q = jittered(90);
                        if (!nearRoad(q, 70))
                            AddObject(t, pick(tiles::kTree), q, rng.Range(0, 23) * 15);
                    }
                } else if (!nearRoad(p, 130)) {
                    AddObject(t, pick(tiles::kBuilding), p, (c + r) % 2 * 90);
                }
                continue;
            }
            // Water over the low ground: the sea along a coast, a lake or two in a park.
            const float low = tiles::SmoothNoise(c / 5.0f, r / 5.0f, d.seed * 11, 0);
            if ((d.theme == 4 && low < 0.33f) || (d.theme == 0 && low < 0.16f)) {
                for (int k = 0; k < 2; ++k) {
                    const V2 p = jittered(110);
                    if (!nearRoad(p, 120))
                        AddObject(t, pick(tiles::kPond), p, rng.Range(0, 1) * 180);
                }
                continue;
            }
            if (field < threshold[d.theme])
                continue;
            // Thick in the middle of a wood, thinning out at its edge.
            const int count = std::min(7, 2 + static_cast<int>((field - threshold[d.theme]) * 30));
            for (int k = 0; k < count; ++k) {
                const V2 p = jittered(150);
                if (nearRoad(p, 70))
                    continue;
                int kind = tiles::kTree;
                if (d.theme == 2)
                    kind = rng.Range(0, 2) == 0 ? tiles::kRock : tiles::kBush;
                else if (rng.Range(0, 5) == 0)
                    kind = tiles::kBush;
                AddObject(t, pick(kind), p, rng.Range(0, 23) * 15);
            }
        }
}

} // namespace tracks
