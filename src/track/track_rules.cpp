#include "track/track_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "config/geometry.h"
#include "track/terrain_lookup.h"
#include "track/track.h"

namespace {

struct P {
    float x, y;
};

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
P TilePoint(int col, int row, int rotation, float x, float y) {
    DoXYRotation(x, y, static_cast<float>(rotation), 256);
    return {static_cast<float>(col) * 256 + x, static_cast<float>(row) * 256 + y};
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

std::string TileName(int n) {
    return "Track_" + std::to_string(n) + ".png";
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

} // namespace

float RacingLineLength(const TTrack &t) {
    float len = 0;
    const auto &w = t.l_waypoints;
    for (size_t i = 0; i < w.size(); ++i)
        len += std::hypot(static_cast<float>(w[(i + 1) % w.size()]->x - w[i]->x),
                          static_cast<float>(w[(i + 1) % w.size()]->y - w[i]->y));
    return len;
}

std::vector<std::string> CheckTrackRules(const TTrack &t, const TrackRuleOptions &options) {
    std::vector<std::string> out;
    if (!t.tileset) {
        out.push_back("no tile set");
        return out;
    }
    const int baseCount = static_cast<int>(t.tileset->basetile_array.size());
    const int trackCount = static_cast<int>(t.tileset->tracktile_array.size());
    const int objectCount = static_cast<int>(t.tileset->objecttile_array.size());

    // Tiles.
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            const TTileData &b = t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (b.id < 0 || b.id >= baseCount)
                out.push_back("cell " + std::to_string(c) + "," + std::to_string(r) + " has no base tile");
            const TTileData &k = t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (k.id >= trackCount)
                out.push_back("cell " + std::to_string(c) + "," + std::to_string(r) + " names no track tile");
            if (k.parentx > -1) {
                const TTileData &top = t.tile_level[1][static_cast<size_t>(k.parentx)][static_cast<size_t>(k.parenty)];
                if (top.id < 0 || k.id != -1)
                    out.push_back("cell " + std::to_string(c) + "," + std::to_string(r) + " has a broken parent");
            }
        }
    for (const TTileDataRef &o : t.l_objects)
        if (o->id < 0 || o->id >= objectCount || o->parentx < 0 || o->parenty < 0 || o->parentx >= 7680 ||
            o->parenty >= 6144 || o->rotation % 15 != 0 || o->rotation < 0 || o->rotation > 360)
            out.push_back("object " + std::to_string(o->id) + " at " + std::to_string(o->parentx) + "," +
                          std::to_string(o->parenty) + " is out of place");

    // Racing line.
    std::vector<P> racing;
    for (size_t i = 0; i < t.l_waypoints.size(); ++i) {
        racing.push_back(Pt(*t.l_waypoints[i]));
        if (t.l_waypoints[i]->id != static_cast<int>(i) + 1)
            out.push_back("racing point " + std::to_string(i + 1) + " has id " + std::to_string(t.l_waypoints[i]->id));
    }
    if (racing.size() < 3) {
        out.push_back("no racing line");
        return out;
    }
    for (size_t i = 0; i < racing.size(); ++i) {
        const P a = racing[i], b = racing[(i + 1) % racing.size()];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 60 || len > 260)
            out.push_back("racing points " + std::to_string(i + 1) + " and " +
                          std::to_string((i + 1) % racing.size() + 1) + " are " +
                          std::to_string(static_cast<int>(len)) + " px apart");
        for (float s = 0; s < len; s += 16) {
            // On the road itself: the track level, whatever ground lies under it.
            const int surface = TrackTerrainAt(t, 1, a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len, nullptr);
            if (surface != kTerrainTarmac && surface != kTerrainRumble) {
                out.push_back("racing line leaves the tarmac after point " + std::to_string(i + 1) + " (" +
                              std::to_string(static_cast<int>(a.x)) + "," + std::to_string(static_cast<int>(a.y)) +
                              ")");
                break;
            }
        }
    }
    const float km = RacingLineLength(t) / kPixelsPerMetre / 1000.0f;
    if (km < 3.0f || km > 7.0f)
        out.push_back("racing line is " + std::to_string(km) + " km long");

    // Checkpoint lines.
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
    CheckLapOrder(racing, t, "racing line", out);

    // Grid and garages.
    const auto named = TrackTilesByName(t);
    std::vector<P> slots;
    for (int n = 10; n <= 15; ++n) {
        const auto it = named.find(TileName(n));
        if (it == named.end() || it->second.size() != 1) {
            out.push_back("grid tile " + TileName(n) + " is missing or repeated");
            continue;
        }
        const NamedCell g = it->second.front();
        for (const auto &s : {P{236, 98}, P{167, 157}, P{98, 98}, P{29, 157}}) {
            const P p = TilePoint(g.col, g.row, g.rotation, s.x, s.y);
            slots.push_back(p);
            const int surface = TrackSurfaceAt(t, p.x, p.y);
            if (surface != kTerrainTarmac)
                out.push_back("grid slot on " + TileName(n) + " is off the tarmac");
        }
        if (n > 10 && named.count(TileName(n - 1)) && named.at(TileName(n - 1)).size() == 1) {
            const NamedCell f = named.at(TileName(n - 1)).front();
            const P ahead = TilePoint(g.col, g.row, g.rotation, 384, 128);
            if (f.rotation != g.rotation || static_cast<int>(ahead.x) / 256 != f.col ||
                static_cast<int>(ahead.y) / 256 != f.row)
                out.push_back("grid tile " + TileName(n) + " is not right behind " + TileName(n - 1));
        }
    }
    if (!slots.empty() && !t.l_waylines.empty()) {
        // Pole is upstream of checkpoint line 1 and close to it.
        const TWayLine &l1 = *t.l_waylines.front();
        const P pole = slots.front();
        const P a{static_cast<float>(l1.x1), static_cast<float>(l1.y1)},
            b{static_cast<float>(l1.x2), static_cast<float>(l1.y2)};
        if (SegDist(pole, a, b) > 300)
            out.push_back("checkpoint line 1 is not just ahead of the grid");
        for (const P &s : slots)
            if (SegDist(s, a, b) < 20)
                out.push_back("checkpoint line 1 runs through the grid");
    }
    std::vector<P> bays;
    for (int n = 18; n <= 23; ++n) {
        const auto it = named.find(TileName(n));
        if (it == named.end()) {
            out.push_back("garage tile " + TileName(n) + " is missing");
            continue;
        }
        for (const NamedCell &g : it->second)
            for (const auto &s : {P{32, 61}, P{92, 61}, P{163, 61}, P{223, 61}})
                bays.push_back(TilePoint(g.col, g.row, g.rotation, s.x, s.y));
    }

    // Pit lane.
    std::vector<P> pit;
    for (const TWayPointRef &p : t.l_pitwaypoints)
        pit.push_back(Pt(*p));
    if (pit.size() < 2) {
        out.push_back("no pit lane");
    } else {
        if (DistToLoop(pit.front(), racing) > 120)
            out.push_back("pit lane point 1 is far from the racing line");
        if (DistToLoop(pit.back(), racing) > 120)
            out.push_back("the last pit lane point is far from the racing line");
        for (const P &b : bays) {
            float best = 1e9f;
            for (size_t i = 0; i + 1 < pit.size(); ++i)
                best = std::min(best, SegDist(b, pit[i], pit[i + 1]));
            if (best > 200)
                out.push_back("a pit bay is out of reach of the pit lane");
        }
        // A lap through the pits: the racing line up to the pit entry, the pit lane, and the
        // racing line again from the pit exit.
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

    // Walls.
    std::vector<std::vector<P>> walls;
    for (const TWayPointRef &w : t.l_wallpoints) {
        if (walls.empty() || w->id == 0)
            walls.emplace_back();
        walls.back().push_back(Pt(*w));
    }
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
            for (const P &s : slots)
                if (SegDist(s, a, b) < 24)
                    out.push_back("a wall runs through a grid slot");
            for (const P &s : bays)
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

    if (options.builtInCounts) {
        auto range = [&](const char *what, size_t n, size_t lo, size_t hi) {
            if (n < lo || n > hi)
                out.push_back(std::string(what) + ": " + std::to_string(n) + " outside " + std::to_string(lo) + ".." +
                              std::to_string(hi));
        };
        // Stored ids are positions; a wall after the first starts with id 0.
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
    return out;
}
