#include "track/track_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "config/geometry.h"
#include "track/terrain_lookup.h"
#include "track/tile_geometry.h"
#include "track/track.h"

namespace {

struct P {
    float x, y;
};

// Points come from the file as any int: a distance between two of them can pass INT_MAX, so
// distances stay in floats and only clamped values become whole numbers again (for messages).
int Whole(float f) {
    return static_cast<int>(std::clamp(f, -2.0e9f, 2.0e9f));
}

// No segment that stays on the 30 x 24 tile map is longer than its diagonal; a longer one is
// reported by its length and not walked sample by sample.
constexpr float kMapDiagonal = 9840.0f;

P Pt(const TWayPoint &w) {
    return {static_cast<float>(w.x), static_cast<float>(w.y)};
}

bool Crosses(P a, P b, P c, P d) {
    return Lines_Intersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y).intercept == 1;
}

float SegDist(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float DistToLoop(P p, const std::vector<P> &loop) {
    float best = 1e9f;
    for (size_t i = 0; i < loop.size(); ++i)
        best = std::min(best, SegDist(p, loop[i], loop[(i + 1) % loop.size()]));
    return best;
}

bool Inside(P p, const std::vector<P> &poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// A point inside an unturned tile, turned with the cell and placed in the world.
P TilePoint(int col, int row, int rotation, tilegeo::Spot s) {
    const tilegeo::Spot q = tilegeo::TurnInTile(s, rotation);
    return {static_cast<float>(col * tilegeo::kTileSize + q.x), static_cast<float>(row * tilegeo::kTileSize + q.y)};
}

struct NamedCell {
    int col, row, rotation;
};

std::map<std::string, std::vector<NamedCell>> TrackTilesByName(const TTrack &t) {
    std::map<std::string, std::vector<NamedCell>> out;
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            const TTileData &cell = t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
            const std::string name = TrackTileName(t.tileset.get(), cell.id);
            if (!name.empty())
                out[name].push_back({c, r, cell.rotation});
        }
    return out;
}

// Along a closed path: every checkpoint line crossed exactly once, and in id order from line 1.
void CheckLapOrder(const std::vector<P> &path, const TTrack &t, const std::string &what,
                   std::vector<std::string> &out) {
    std::vector<std::pair<float, int>> crossings;
    for (const TWayLineRef &l : t.l_waylines) {
        const P a{static_cast<float>(l->x1), static_cast<float>(l->y1)};
        const P b{static_cast<float>(l->x2), static_cast<float>(l->y2)};
        int count = 0;
        for (size_t i = 0; i < path.size(); ++i) {
            const P s = path[i], e = path[(i + 1) % path.size()];
            const TInterceptPoint hit = Lines_Intersect(s.x, s.y, e.x, e.y, a.x, a.y, b.x, b.y);
            // A point lying on the line belongs to the segment that starts there, not to both.
            if (hit.intercept == 1 && hit.intercept_AB < 1.0f) {
                ++count;
                crossings.push_back({static_cast<float>(i) + hit.intercept_AB, l->id});
            }
        }
        if (count != 1)
            out.push_back(what + " crosses checkpoint line " + std::to_string(l->id) + " " + std::to_string(count) +
                          " times");
    }
    if (!out.empty() || crossings.empty())
        return;
    std::sort(crossings.begin(), crossings.end());
    const auto first = std::find_if(crossings.begin(), crossings.end(), [](auto &c) { return c.second == 1; });
    std::rotate(crossings.begin(), first, crossings.end());
    for (size_t i = 0; i < crossings.size(); ++i)
        if (crossings[i].second != static_cast<int>(i) + 1) {
            out.push_back(what + " meets checkpoint line " + std::to_string(crossings[i].second) + " out of order");
            return;
        }
}

// What the rules below share: the racing line, the pit lane, the grid slots and the bays, each
// read once from the track.
struct Seen {
    std::vector<P> racing;
    std::vector<P> pit;
    std::vector<P> slots;
    std::vector<P> bays;
};

bool Drivable(int surface) {
    return surface == kTerrainTarmac || surface == kTerrainRumble || surface == kTerrainPitLane;
}

std::string CellText(int c, int r) {
    return std::to_string(c) + "," + std::to_string(r);
}

void CheckTiles(const TTrack &t, std::vector<std::string> &out) {
    const int baseCount = static_cast<int>(t.tileset->basetile_array.size());
    const int trackCount = static_cast<int>(t.tileset->tracktile_array.size());
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            const TTileData &b = t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (b.id < 0 || b.id >= baseCount)
                out.push_back("cell " + CellText(c, r) + " has no base tile");
            const TTileData &k = t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (k.id >= trackCount)
                out.push_back("cell " + CellText(c, r) + " names no track tile");
            if (k.parentx > -1) {
                const bool inside = k.parentx < kTrackW && k.parenty >= 0 && k.parenty < kTrackH;
                const TTileData *top =
                    inside ? &t.tile_level[1][static_cast<size_t>(k.parentx)][static_cast<size_t>(k.parenty)] : nullptr;
                if (!top || top->id < 0 || k.id != -1)
                    out.push_back("cell " + CellText(c, r) + " has a broken parent");
            }
        }
}

// The cell that holds the tile covering (c, r): itself, or the top-left cell of its tile.
std::pair<int, int> Owner(const TTrack &t, int c, int r) {
    const TTileData &k = t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
    return k.parentx > -1 ? std::make_pair(k.parentx, k.parenty) : std::make_pair(c, r);
}

// Every piece meets its neighbours in the middle of a cell's side, whatever its angle, so road
// that reaches the middle of a side must carry on into the next cell, and none may run off the
// map. Sampled a little inside each cell, at the middle and 24 px either side of it.
void CheckJoins(const TTrack &t, std::vector<std::string> &out) {
    auto roadAt = [&](int c, int r, int side) {
        if (c < 0 || r < 0 || c >= kTrackW || r >= kTrackH)
            return false;
        // side: 0 right, 1 bottom, 2 left, 3 top of cell (c, r).
        const float x0 = static_cast<float>(c * tilegeo::kTileSize), y0 = static_cast<float>(r * tilegeo::kTileSize);
        const float in = 2.0f, far = static_cast<float>(tilegeo::kTileSize) - in, mid = tilegeo::kTileSize / 2.0f;
        for (float along : {mid - 24.0f, mid, mid + 24.0f}) {
            const float x = side == 0 ? far : side == 2 ? in : along;
            const float y = side == 1 ? far : side == 3 ? in : along;
            if (!Drivable(TrackTerrainAt(t, 1, x0 + x, y0 + y, nullptr)))
                return false;
        }
        return true;
    };
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r)
            for (int side : {0, 1, 2, 3}) {
                const int nc = c + (side == 0 ? 1 : side == 2 ? -1 : 0), nr = r + (side == 1 ? 1 : side == 3 ? -1 : 0);
                const bool outside = nc < 0 || nr < 0 || nc >= kTrackW || nr >= kTrackH;
                if (!outside && (side == 2 || side == 3))
                    continue; // each shared side once
                if (!outside && Owner(t, c, r) == Owner(t, nc, nr))
                    continue;
                const bool here = roadAt(c, r, side);
                if (outside) {
                    if (here)
                        out.push_back("the road runs off the map at cell " + CellText(c, r));
                    continue;
                }
                if (here != roadAt(nc, nr, (side + 2) % 4))
                    out.push_back("the road of cell " + CellText(c, r) + " does not join cell " + CellText(nc, nr));
            }
}

void CheckObjects(const TTrack &t, std::vector<std::string> &out) {
    const int objectCount = static_cast<int>(t.tileset->objecttile_array.size());
    for (const TTileDataRef &o : t.l_objects)
        if (o->id < 0 || o->id >= objectCount || o->parentx < 0 || o->parenty < 0 || o->parentx >= 7680 ||
            o->parenty >= 6144 || o->rotation % 15 != 0 || o->rotation < 0 || o->rotation > 360)
            out.push_back("object " + std::to_string(o->id) + " at " + std::to_string(o->parentx) + "," +
                          std::to_string(o->parenty) + " is out of place");
}

// Numbered in order, points 60 to 260 px apart, on tarmac or kerb all the way, 3 to 7 km.
void CheckRacingLine(const TTrack &t, const Seen &seen, std::vector<std::string> &out) {
    const std::vector<P> &racing = seen.racing;
    for (size_t i = 0; i < t.l_waypoints.size(); ++i)
        if (t.l_waypoints[i]->id != static_cast<int>(i) + 1)
            out.push_back("racing point " + std::to_string(i + 1) + " has id " + std::to_string(t.l_waypoints[i]->id));
    for (size_t i = 0; i < racing.size(); ++i) {
        const P a = racing[i], b = racing[(i + 1) % racing.size()];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 60 || len > 260)
            out.push_back("racing points " + std::to_string(i + 1) + " and " +
                          std::to_string((i + 1) % racing.size() + 1) + " are " + std::to_string(Whole(len)) +
                          " px apart");
        for (float s = 0; len <= kMapDiagonal && s < len; s += 16) {
            // On the road itself: the track level, whatever ground lies under it.
            const int surface = TrackTerrainAt(t, 1, a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len, nullptr);
            if (surface != kTerrainTarmac && surface != kTerrainRumble) {
                out.push_back("racing line leaves the tarmac after point " + std::to_string(i + 1) + " (" +
                              std::to_string(Whole(a.x)) + "," + std::to_string(Whole(a.y)) + ")");
                break;
            }
        }
    }
    const float km = RacingLineLength(t) / kPixelsPerMetre / 1000.0f;
    if (km < 3.0f || km > 7.0f)
        out.push_back("racing line is " + std::to_string(km) + " km long");
}

// Complete, numbered, reaching off the road at both ends, met once each and in order.
void CheckCheckpointLines(const TTrack &t, const Seen &seen, std::vector<std::string> &out) {
    if (t.l_waylines.empty())
        out.push_back("no checkpoint lines");
    for (size_t i = 0; i < t.l_waylines.size(); ++i) {
        const TWayLine &l = *t.l_waylines[i];
        if (l.id != static_cast<int>(i) + 1 || l.x2 < 0 || l.y2 < 0)
            out.push_back("checkpoint line " + std::to_string(i + 1) + " is incomplete or misnumbered");
        for (P e : {P{static_cast<float>(l.x1), static_cast<float>(l.y1)},
                    P{static_cast<float>(l.x2), static_cast<float>(l.y2)}}) {
            const int s = TrackTerrainAt(t, 1, e.x, e.y, nullptr);
            if (s == kTerrainTarmac || s == kTerrainRumble)
                out.push_back("checkpoint line " + std::to_string(l.id) + " ends on the road");
        }
    }
    CheckLapOrder(seen.racing, t, "racing line", out);
}

// Six grid tiles, each once, one behind the other, every slot on tarmac, with checkpoint line
// 1 just ahead of pole and clear of every slot.
void CheckGrid(const TTrack &t, const std::map<std::string, std::vector<NamedCell>> &named, Seen &seen,
               std::vector<std::string> &out) {
    for (int g = 0; g < tilegeo::kGridTileCount; ++g) {
        const std::string name = tilegeo::GridTileName(g);
        const auto it = named.find(name);
        if (it == named.end() || it->second.size() != 1) {
            out.push_back("grid tile " + name + " is missing or repeated");
            continue;
        }
        const NamedCell cell = it->second.front();
        for (const tilegeo::Spot &s : tilegeo::kGridSlots) {
            const P p = TilePoint(cell.col, cell.row, cell.rotation, s);
            seen.slots.push_back(p);
            if (TrackSurfaceAt(t, p.x, p.y) != kTerrainTarmac)
                out.push_back("grid slot on " + name + " is off the tarmac");
        }
        if (g == 0)
            continue;
        const auto ahead = named.find(tilegeo::GridTileName(g - 1));
        if (ahead == named.end() || ahead->second.size() != 1)
            continue;
        const NamedCell f = ahead->second.front();
        const P next = TilePoint(cell.col, cell.row, cell.rotation, {384, 128});
        if (f.rotation != cell.rotation || static_cast<int>(next.x) / tilegeo::kTileSize != f.col ||
            static_cast<int>(next.y) / tilegeo::kTileSize != f.row)
            out.push_back("grid tile " + name + " is not right behind " + tilegeo::GridTileName(g - 1));
    }
    if (seen.slots.empty() || t.l_waylines.empty())
        return;
    const TWayLine &l1 = *t.l_waylines.front();
    const P a{static_cast<float>(l1.x1), static_cast<float>(l1.y1)},
        b{static_cast<float>(l1.x2), static_cast<float>(l1.y2)};
    if (SegDist(seen.slots.front(), a, b) > 300)
        out.push_back("checkpoint line 1 is not just ahead of the grid");
    for (const P &s : seen.slots)
        if (SegDist(s, a, b) < 20)
            out.push_back("checkpoint line 1 runs through the grid");
}

void CollectBays(const std::map<std::string, std::vector<NamedCell>> &named, Seen &seen,
                 std::vector<std::string> &out) {
    for (int g = 0; g < tilegeo::kGarageTileCount; ++g) {
        const auto it = named.find(tilegeo::GarageTileName(g));
        if (it == named.end()) {
            out.push_back("garage tile " + tilegeo::GarageTileName(g) + " is missing");
            continue;
        }
        for (const NamedCell &cell : it->second)
            for (const tilegeo::Spot &s : tilegeo::kBaySpots)
                seen.bays.push_back(TilePoint(cell.col, cell.row, cell.rotation, s));
    }
}

// Leaves and rejoins the racing line, passes every bay, and a lap through it meets the
// checkpoint lines in order as a lap on the racing line does.
void CheckPitLane(const TTrack &t, const Seen &seen, std::vector<std::string> &out) {
    const std::vector<P> &pit = seen.pit, &racing = seen.racing;
    if (pit.size() < 2) {
        out.push_back("no pit lane");
        return;
    }
    if (DistToLoop(pit.front(), racing) > 120)
        out.push_back("pit lane point 1 is far from the racing line");
    if (DistToLoop(pit.back(), racing) > 120)
        out.push_back("the last pit lane point is far from the racing line");
    for (const P &b : seen.bays) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < pit.size(); ++i)
            best = std::min(best, SegDist(b, pit[i], pit[i + 1]));
        if (best > 200)
            out.push_back("a pit bay is out of reach of the pit lane");
    }
    auto project = [&](P p) {
        size_t best = 0;
        float bestDist = 1e9f;
        for (size_t i = 0; i < racing.size(); ++i) {
            const float d = SegDist(p, racing[i], racing[(i + 1) % racing.size()]);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        return best;
    };
    // The racing line up to the pit entry, the pit lane, and the racing line from the exit on.
    const size_t entry = project(pit.front()), exit = project(pit.back());
    std::vector<P> pitLap;
    for (size_t i = (exit + 1) % racing.size();; i = (i + 1) % racing.size()) {
        pitLap.push_back(racing[i]);
        if (i == entry)
            break;
    }
    pitLap.insert(pitLap.end(), pit.begin(), pit.end());
    CheckLapOrder(pitLap, t, "a lap through the pits", out);
}

// Closed loops that put exactly one wall round every racing point, crossing none of the racing
// line, the pit lane, the grid slots or the bays.
void CheckWalls(const TTrack &t, const Seen &seen, std::vector<std::string> &out) {
    std::vector<std::vector<P>> walls;
    for (const TWayPointRef &w : t.l_wallpoints) {
        if (walls.empty() || w->id == 0)
            walls.emplace_back();
        walls.back().push_back(Pt(*w));
    }
    const std::vector<P> &racing = seen.racing, &pit = seen.pit;
    std::vector<std::vector<P>> closed;
    for (const auto &w : walls) {
        if (w.size() > 3 && std::hypot(w.front().x - w.back().x, w.front().y - w.back().y) < 1)
            closed.push_back(w);
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            const P a = w[i], b = w[i + 1];
            for (size_t k = 0; k < racing.size(); ++k)
                if (Crosses(a, b, racing[k], racing[(k + 1) % racing.size()])) {
                    out.push_back("a wall crosses the racing line near point " + std::to_string(k + 1));
                    break;
                }
            for (size_t k = 0; k + 1 < pit.size(); ++k)
                if (Crosses(a, b, pit[k], pit[k + 1])) {
                    out.push_back("a wall crosses the pit lane near point " + std::to_string(k + 1));
                    break;
                }
            for (const P &s : seen.slots)
                if (SegDist(s, a, b) < 24)
                    out.push_back("a wall runs through a grid slot");
            for (const P &s : seen.bays)
                if (SegDist(s, a, b) < 24)
                    out.push_back("a wall runs through a pit bay");
        }
    }
    for (size_t i = 0; i < racing.size(); ++i) {
        int around = 0;
        for (const auto &w : closed)
            around += Inside(racing[i], w) ? 1 : 0;
        if (around != 1) {
            out.push_back("the walls do not enclose racing point " + std::to_string(i + 1));
            break;
        }
    }
}

// What the built-in tracks hold: ids that are positions (a wall after the first starts with
// id 0) and element counts in the ranges every one of them keeps.
void CheckBuiltInCounts(const TTrack &t, std::vector<std::string> &out) {
    auto range = [&](const char *what, size_t n, size_t lo, size_t hi) {
        if (n < lo || n > hi)
            out.push_back(std::string(what) + ": " + std::to_string(n) + " outside " + std::to_string(lo) + ".." +
                          std::to_string(hi));
    };
    for (size_t i = 0; i < t.l_pitwaypoints.size(); ++i)
        if (t.l_pitwaypoints[i]->id != static_cast<int>(i) + 1) {
            out.push_back("pit lane point " + std::to_string(i + 1) + " is misnumbered");
            break;
        }
    for (size_t i = 0; i < t.l_wallpoints.size(); ++i) {
        const int id = t.l_wallpoints[i]->id;
        if (id != static_cast<int>(i) + 1 && !(id == 0 && i > 0)) {
            out.push_back("wall point " + std::to_string(i + 1) + " is misnumbered");
            break;
        }
    }
    range("checkpoint lines", t.l_waylines.size(), 11, 33);
    range("racing points", t.l_waypoints.size(), 80, 194);
    range("pit lane points", t.l_pitwaypoints.size(), 11, 37);
    range("wall points", t.l_wallpoints.size(), 101, 290);
    range("objects", t.l_objects.size(), 365, 1821);
}

} // namespace

float RacingLineLength(const TTrack &t) {
    float len = 0;
    const auto &w = t.l_waypoints;
    for (size_t i = 0; i < w.size(); ++i)
        len += std::hypot(static_cast<float>(w[(i + 1) % w.size()]->x) - static_cast<float>(w[i]->x),
                          static_cast<float>(w[(i + 1) % w.size()]->y) - static_cast<float>(w[i]->y));
    return len;
}

std::vector<std::string> CheckTrackRules(const TTrack &t, const TrackRuleOptions &options) {
    std::vector<std::string> out;
    if (!t.tileset) {
        out.push_back("no tile set");
        return out;
    }
    CheckTiles(t, out);
    CheckJoins(t, out);
    CheckObjects(t, out);

    Seen seen;
    for (const TWayPointRef &p : t.l_waypoints)
        seen.racing.push_back(Pt(*p));
    for (const TWayPointRef &p : t.l_pitwaypoints)
        seen.pit.push_back(Pt(*p));
    if (seen.racing.size() < 3) {
        out.push_back("no racing line");
        return out;
    }
    CheckRacingLine(t, seen, out);
    CheckCheckpointLines(t, seen, out);
    const auto named = TrackTilesByName(t);
    CheckGrid(t, named, seen, out);
    CollectBays(named, seen, out);
    CheckPitLane(t, seen, out);
    CheckWalls(t, seen, out);
    if (options.builtInCounts)
        CheckBuiltInCounts(t, out);
    return out;
}
