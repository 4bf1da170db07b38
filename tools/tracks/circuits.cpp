#include "circuits.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace tracks {

namespace {

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 977u) {}
    int Range(int lo, int hi) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return lo + static_cast<int>(s % static_cast<uint32_t>(hi - lo + 1));
    }
};

using Grid = std::vector<std::vector<bool>>; // [x][y]

bool Filled(const Grid &g, int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(g.size()) && y < static_cast<int>(g[0].size()) &&
           g[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// One piece, no two blocks touching only at a corner, so the outline is one simple loop.
bool Sound(const Grid &g) {
    const int nx = static_cast<int>(g.size()), ny = static_cast<int>(g[0].size());
    for (int x = -1; x < nx; ++x)
        for (int y = -1; y < ny; ++y) {
            const bool a = Filled(g, x, y), b = Filled(g, x + 1, y), c = Filled(g, x, y + 1),
                       d = Filled(g, x + 1, y + 1);
            if ((a && d && !b && !c) || (b && c && !a && !d))
                return false;
        }
    int total = 0, sx = -1, sy = -1;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            if (g[static_cast<size_t>(x)][static_cast<size_t>(y)]) {
                ++total;
                sx = x;
                sy = y;
            }
    if (total == 0)
        return false;
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    std::map<std::pair<int, int>, bool> seen{{{sx, sy}, true}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        for (int k = 0; k < 4; ++k) {
            const int ax = x + kDx[k], ay = y + kDy[k];
            if (Filled(g, ax, ay) && !seen[{ax, ay}]) {
                seen[{ax, ay}] = true;
                stack.push_back({ax, ay});
            }
        }
    }
    return static_cast<int>(seen.size()) == total;
}

// Outline corners clockwise from the top-left corner, in block-corner coordinates.
std::vector<std::pair<int, int>> Outline(const Grid &g, std::pair<int, int> start) {
    std::map<std::pair<int, int>, std::pair<int, int>> next;
    const int nx = static_cast<int>(g.size()), ny = static_cast<int>(g[0].size());
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            if (!g[static_cast<size_t>(x)][static_cast<size_t>(y)])
                continue;
            if (!Filled(g, x, y - 1))
                next[{x, y}] = {x + 1, y};
            if (!Filled(g, x + 1, y))
                next[{x + 1, y}] = {x + 1, y + 1};
            if (!Filled(g, x, y + 1))
                next[{x + 1, y + 1}] = {x, y + 1};
            if (!Filled(g, x - 1, y))
                next[{x, y + 1}] = {x, y};
        }
    std::vector<std::pair<int, int>> pts{start};
    auto cur = next[start];
    while (cur != start && pts.size() < 1000) {
        pts.push_back(cur);
        cur = next[cur];
    }
    // Keep only the corners.
    std::vector<std::pair<int, int>> corners;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const auto a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        if ((b.first - a.first) * (c.second - b.second) != (b.second - a.second) * (c.first - b.first))
            corners.push_back(b);
    }
    return corners;
}

int DirOf(std::pair<int, int> a, std::pair<int, int> b) {
    if (b.first > a.first)
        return 0;
    if (b.second > a.second)
        return 1;
    if (b.first < a.first)
        return 2;
    return 3;
}

// Circuits drawn by hand as a walk, for the shapes the block outline cannot give: long
// straights, sweeping curves, chicanes, hairpins and S-bends. They replace the outline of the
// plan with the same name; everything else (kerbs, run-off, ground, theme) still comes from it.
struct DrawnCircuit {
    const char *name;
    int col, row;
    char dir;
    const char *moves;
};

const std::vector<DrawnCircuit> &DrawnCircuits() {
    static const std::vector<DrawnCircuit> drawn = {
        // Fast: a long start straight and a longer back straight joined by sweeps, a chicane
        // on the way down and a twisty infield to finish.
        // A step down from the start straight, a long bottom straight and a kink out and back.
        {"Track_2", 4, 2, 'E', "F13rF6lF7rF12rF21rF6rF3lF4lF3rF8RF1"},
        // Wide and fast: a step out on the right and an inward dog-leg of sweeps on the left.
        {"Track_5", 5, 3, 'E', "F18rF5lF3rF8rF22rF4rF3lF3lF3rF6RF1"},
        // Street: short straights between square corners, a dog-leg and a tight infield loop.
        {"Track_6", 4, 3, 'E', "F14RF3LF4RF5RF2LF4RF6RF3LF4LF5RF7RF14RF1"},
        // Street: a harbour-front run with a twisting climb, a loop and a square bottom section.
        {"Track_8", 4, 3, 'E', "F12RF2LF6RF3RF2LF2LF5RF8RF6RF3LF8LF3RF8RF15RF1"},
        // Hairpin: a long run out, back along a parallel straight and round a hairpin.
        {"Track_10", 4, 3, 'E', "F20rF4rF12LF3LF10rF6rF16rF4lF3rF9RF1"},
        // Flowing: S-bends of sweeping curves all the way round.
        {"Track_12", 6, 3, 'E', "F14rF4lF4rF6rF4lF3rF12rF3lF4rF10rF2"},
        // Long forest circuit: a bus-stop chicane on the way down and a hairpin at the far end.
        {"Track_13", 5, 2, 'E', "F19rF7LF1RF2RF1LF9rF6RF6LF2LF6RF10rF5lF3rF13RF2"},
        {"Track_14", 5, 3, 'E', "F20rF7LF1RF8rF20rF4rF3lF5lF6rF6rF2"},
        // Anticlockwise: sweeps, a dip on the bottom straight and a long climb back.
        {"Track_17", 23, 3, 'W', "F17lF5rF3lF10lF8lF4rF4rF4lF10lF15lF2"},
        // Desert: a staircase of esses cuts the corner between two long straights.
        {"Track_19", 4, 3, 'E', "F20rF14rF6RF2LF2RF2LF2RF2LF8rF5lF3rF3RF1"},
        // Anticlockwise street: square corners all round, a step on each side and a block to
        // drive round at the bottom.
        {"Track_15", 22, 4, 'W', "F14LF4RF4LF10LF5LF3RF5RF3LF10LF6LF3RF4RF3LF4LF2"},
        // Anticlockwise desert: long straights all round and a square loop off the bottom one.
        {"Track_20", 22, 3, 'W', "F16lF14lF6LF4RF3RF4LF9lF14lF2"},
    };
    return drawn;
}

float CentreLength(const Layout &l) {
    float len = 0;
    for (size_t i = 0; i < l.centre.size(); ++i) {
        const auto &a = l.centre[i], &b = l.centre[(i + 1) % l.centre.size()];
        len += std::hypot(b.x - a.x, b.y - a.y);
    }
    return len;
}

bool LengthFits(float len) {
    return len >= 12800 && len <= 27500;
}

} // namespace

const std::vector<CircuitPlan> &CircuitPlans() {
    static const std::vector<CircuitPlan> plans = {
        {"Track_0", 7, 4, 5, 3, 0, 0, 0, 0, false, 0, 0, 0, 0},
        {"Track_1", 11, 3, 6, 5, 3, 1, 3, 2, false, 0, 2, 0, 2},
        {"Track_2", 12, 4, 5, 4, 1, 2, 7, 0, false, 1, 1, 1, 0},
        {"Track_3", 13, 4, 6, 4, 2, 1, 4, 3, true, 0, 1, 2, 0},
        {"Track_4", 14, 3, 7, 5, 4, 1, 2, 1, false, 2, 2, 3, 0},
        {"Track_5", 15, 4, 5, 4, 2, 2, 6, 0, false, 0, 1, 4, 0},
        {"Track_6", 16, 3, 5, 4, 3, 1, 0, 0, true, 3, 0, 5, 1},
        {"Track_7", 17, 3, 6, 5, 4, 1, 5, 2, true, 1, 2, 6, 0},
        {"Track_8", 18, 4, 6, 3, 1, 0, 1, 8, false, 0, 0, 7, 1},
        {"Track_9", 19, 3, 6, 4, 3, 2, 2, 2, false, 2, 0, 8, 1},
        {"Track_10", 20, 4, 6, 4, 2, 2, 8, 1, false, 0, 1, 9, 0},
        {"Track_11", 21, 3, 7, 4, 3, 1, 3, 3, true, 1, 1, 10, 3},
        {"Track_12", 22, 3, 5, 5, 4, 1, 3, 0, false, 0, 2, 11, 3},
        {"Track_13", 23, 4, 6, 5, 3, 1, 6, 2, false, 0, 1, 12, 3},
        {"Track_14", 24, 4, 6, 4, 0, 0, 5, 9, false, 0, 1, 13, 0},
        {"Track_15", 25, 3, 6, 5, 4, 2, 0, 1, true, 3, 0, 14, 1},
        {"Track_16", 26, 3, 7, 5, 2, 2, 7, 1, false, 1, 1, 15, 3},
        {"Track_17", 27, 4, 6, 4, 3, 1, 2, 3, true, 2, 2, 16, 0},
        {"Track_18", 28, 3, 6, 5, 3, 2, 4, 1, true, 0, 1, 17, 0},
        {"Track_19", 29, 3, 7, 4, 4, 1, 3, 2, false, 3, 2, 18, 2},
        {"Track_20", 30, 4, 5, 4, 2, 2, 5, 2, true, 1, 1, 19, 2},
    };
    return plans;
}

CircuitDesc DescribeCircuit(const CircuitPlan &plan, bool &found) {
    found = false;
    CircuitDesc best;
    for (const DrawnCircuit &w : DrawnCircuits()) {
        if (std::string(w.name) != plan.name)
            continue;
        best.name = plan.name;
        best.style = plan.style;
        best.runoff = plan.runoff;
        best.base = plan.base;
        best.seed = plan.seed;
        best.theme = plan.theme;
        best.grid = 8;
        best.col = w.col;
        best.row = w.row;
        best.dir = w.dir;
        best.moves = w.moves;
        const Layout l = BuildLayout(best);
        found = l.error.empty() && LengthFits(CentreLength(l));
        return best;
    }
    for (int attempt = 0; attempt < 400 && !found; ++attempt) {
        Rng rng(static_cast<uint32_t>(plan.seed * 1000 + attempt));
        const int s = plan.block, nx = plan.nx, ny = plan.ny;
        // Room round the base rectangle for bumps: a block each side and one below, where the
        // grid has it. The top row of the rectangle always stays the top of the circuit.
        const bool roomX = (nx + 2) * s <= 27, roomY = (ny + 1) * s <= 20;
        const int bx = roomX ? 1 : 0;
        const int gx = nx + (roomX ? 2 : 0), gy = ny + (roomY ? 1 : 0);
        Grid g(static_cast<size_t>(gx), std::vector<bool>(static_cast<size_t>(gy), false));
        for (int x = bx; x < bx + nx; ++x)
            for (int y = 0; y < ny; ++y)
                g[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
        for (int b = 0; b < plan.bites + plan.bumps; ++b) {
            Grid trial = g;
            const bool bump = b >= plan.bites;
            const int side = rng.Range(0, 2);
            int w = rng.Range(1, std::max(1, nx / 2 - 1)), h = rng.Range(1, std::max(1, ny - 2));
            int x0 = bx, y0 = 1;
            if (side == 0) {
                y0 = rng.Range(1, ny - h);
                if (bump) {
                    x0 = 0;
                    w = 1;
                }
            } else if (side == 1) {
                x0 = bump ? gx - 1 : bx + nx - w;
                w = bump ? 1 : w;
                y0 = rng.Range(1, ny - h);
            } else {
                x0 = bx + rng.Range(0, nx - w);
                y0 = bump ? gy - 1 : ny - h;
                h = bump ? 1 : h;
            }
            if (bump && ((side < 2 && !roomX) || (side == 2 && !roomY)))
                continue;
            for (int x = x0; x < x0 + w; ++x)
                for (int y = y0; y < y0 + h; ++y)
                    trial[static_cast<size_t>(x)][static_cast<size_t>(y)] = bump;
            if (Sound(trial))
                g = trial;
        }
        const std::vector<std::pair<int, int>> v = Outline(g, {bx, 0});
        const int ox = std::max(1, (30 - gx * s) / 2), oy = std::max(2, (24 - gy * s) / 2);
        auto cell = [&](std::pair<int, int> p) { return std::make_pair(ox + p.first * s, oy + p.second * s); };
        CircuitDesc d;
        d.name = plan.name;
        d.style = plan.style;
        d.runoff = plan.runoff;
        d.base = plan.base;
        d.seed = plan.seed;
        d.theme = plan.theme;
        d.grid = 8;
        std::vector<std::pair<int, int>> corners;
        if (!plan.reverse) {
            d.dir = 'E';
            d.col = ox + bx * s + 1;
            d.row = oy;
            for (size_t i = 1; i < v.size(); ++i)
                corners.push_back(cell(v[i]));
            corners.push_back(cell(v[0]));
        } else {
            d.dir = 'W';
            d.col = ox + v[1].first * s - 1;
            d.row = oy;
            corners.push_back(cell(v[0]));
            for (size_t i = v.size() - 1; i >= 1; --i)
                corners.push_back(cell(v[i]));
        }
        std::pair<int, int> at{d.col, d.row};
        int dir = d.dir == 'E' ? 0 : 2;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto c = corners[i];
            const int len = std::abs(c.first - at.first) + std::abs(c.second - at.second);
            d.moves += "F" + std::to_string(len);
            const auto nextPoint = i + 1 < corners.size() ? corners[i + 1] : std::make_pair(d.col, d.row);
            const int ndir = DirOf(c, nextPoint);
            const int legIn = len, legOut = std::abs(nextPoint.first - c.first) + std::abs(nextPoint.second - c.second);
            const bool ends = i == 0 || i + 1 == corners.size();
            const bool sweep = !ends && legIn >= 3 && legOut >= 3 && rng.Range(0, 9) < plan.sweeps;
            const bool right = ndir == (dir + 1) % 4;
            d.moves += sweep ? (right ? "r" : "l") : (right ? "R" : "L");
            if (i > 0 && legOut >= 6 && rng.Range(0, 9) < plan.kinks && i + 1 < corners.size()) {
                const int mid = legOut / 2;
                d.kinks.push_back({c.first + kDx[ndir] * mid, c.second + kDy[ndir] * mid});
            }
            at = c;
            dir = ndir;
        }
        d.moves += "F" + std::to_string(std::abs(d.col - at.first) + std::abs(d.row - at.second));
        const Layout l = BuildLayout(d);
        if (!l.error.empty())
            continue;
        if (!LengthFits(CentreLength(l)))
            continue;
        best = d;
        found = true;
    }
    return best;
}

} // namespace tracks
