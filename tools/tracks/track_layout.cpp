#include "track_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "track/tile_geometry.h"

namespace tracks {

namespace {

using tiles::V2;

constexpr float kPi = 3.14159265358979f;

// Track tile ids (file "Track_NN.png" has id NN - 1).
constexpr int kStraight = 0, kCornerKerb = 2, kCornerGravel = 3, kSweepKerb = 4, kSweepGravel = 5, kStart = 6;
constexpr int kPitEntryRoad = 15, kPitEntryLane = 16, kPitExitRoad = 23;
constexpr int kPitExitLane = 24, kPitStraight = 25, kCornerTarmac = 29, kSweepTarmac = 30;
constexpr int kSkid = 31, kKinkKerb = 32, kStyled = 34;

int Styled(int style, int k, int plain) {
    return style == 0 ? plain : kStyled + 8 * (style - 1) + k;
}

void Sample(std::vector<V2> &out, std::vector<int> &cells, V2 a, V2 b, int cell) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, static_cast<int>(len / 8));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        cells.push_back(cell);
    }
}

void ArcSamples(std::vector<V2> &out, std::vector<int> &cells, V2 o, V2 from, V2 to, int cell) {
    const float r = std::hypot(from.x - o.x, from.y - o.y);
    float a0 = std::atan2(from.y - o.y, from.x - o.x);
    float a1 = std::atan2(to.y - o.y, to.x - o.x);
    while (a1 - a0 > kPi)
        a1 -= 2 * kPi;
    while (a0 - a1 > kPi)
        a1 += 2 * kPi;
    const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) * r / 8));
    for (int i = 0; i < n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({o.x + r * std::cos(a), o.y + r * std::sin(a)});
        cells.push_back(cell);
    }
}

V2 Centre(const Cell &c) {
    return {c.c * 256.0f + 128, c.r * 256.0f + 128};
}

V2 Add(V2 a, int dir, float k) {
    return {a.x + kDx[dir] * k, a.y + kDy[dir] * k};
}

} // namespace

V2 PitFrameToWorld(const Layout &l, V2 p) {
    if (l.east)
        return {l.pitFirstCol * 256.0f + p.x, l.pitRow * 256.0f + p.y};
    return {l.pitFirstCol * 256.0f + 2816.0f - p.x, l.mainRow * 256.0f + 512.0f - p.y};
}

Layout BuildLayout(const CircuitDesc &d) {
    Layout L;
    const int startDir = d.dir == 'E' ? 0 : 2;
    L.east = startDir == 0;
    std::vector<Cell> &path = L.path;
    path.push_back({d.col, d.row, startDir, startDir});
    int dir = startDir;
    size_t i = 0;
    while (i < d.moves.size()) {
        const char m = d.moves[i++];
        if (m == ' ')
            continue;
        if (m == 'R' || m == 'r' || m == 'L' || m == 'l') {
            dir = (dir + (m == 'R' || m == 'r' ? 1 : 3)) % 4;
            path.back().sweep = m == 'r' || m == 'l';
            continue;
        }
        int n = 1;
        if (m == 'F') {
            n = 0;
            while (i < d.moves.size() && std::isdigit(static_cast<unsigned char>(d.moves[i])))
                n = n * 10 + (d.moves[i++] - '0');
        }
        for (int k = 0; k < n; ++k) {
            path.back().dout = dir;
            Cell next{path.back().c + kDx[dir], path.back().r + kDy[dir], dir, dir};
            next.kink = m == 'K';
            path.push_back(next);
        }
    }
    const Cell last = path.back();
    if (last.c != d.col || last.r != d.row || last.din != startDir) {
        L.error = "the walk ends at " + std::to_string(last.c) + "," + std::to_string(last.r) + " heading " +
                  std::to_string(last.din);
        return L;
    }
    path.pop_back();
    for (Cell &c : path)
        for (const auto &[kc, kr] : d.kinks)
            if (c.c == kc && c.r == kr && c.din == c.dout && !c.sweep)
                c.kink = true;
    std::set<std::pair<int, int>> used;
    for (const Cell &c : path) {
        if (c.c < 0 || c.r < 0 || c.c >= 30 || c.r >= 24)
            L.error = "cell outside the grid";
        if (!used.insert({c.c, c.r}).second)
            L.error = "cell " + std::to_string(c.c) + "," + std::to_string(c.r) + " used twice";
    }
    const int n = static_cast<int>(path.size());
    auto at = [&](int k) -> Cell & { return path[static_cast<size_t>(((k % n) + n) % n)]; };
    // Sweeps take the cells before and after their turn cell.
    for (int k = 0; k < n; ++k) {
        Cell &c = path[static_cast<size_t>(k)];
        if (!c.sweep)
            continue;
        Cell &p = at(k - 1), &q = at(k + 1);
        if (k == 0 || k == n - 1 || p.din != p.dout || q.din != q.dout || p.sweep || q.sweep || p.sweepPart >= 0 ||
            p.kink || q.kink) {
            L.error = "sweep at " + std::to_string(k) + " has no straight before and after";
            continue;
        }
        const int fc = p.c + q.c - c.c, fr = p.r + q.r - c.r;
        if (used.count({fc, fr}))
            L.error = "sweep at " + std::to_string(k) + " needs cell " + std::to_string(fc) + "," + std::to_string(fr);
        used.insert({fc, fr});
        p.sweepPart = c.sweepPart = q.sweepPart = k;
    }
    // The pit complex: 11 straight cells, pit entry at grid - 7 and exit at grid + 3.
    L.mainRow = at(d.grid).r;
    L.pitRow = L.mainRow + (L.east ? -1 : 1);
    for (int k = d.grid - 7; k <= d.grid + 3; ++k) {
        const Cell &c = at(k);
        if (c.din != startDir || c.dout != startDir || c.kink || c.sweepPart >= 0 || c.r != L.mainRow)
            L.error = "the start straight is not straight at " + std::to_string(k);
        if (used.count({c.c, L.pitRow}) || L.pitRow < 0 || L.pitRow >= 24)
            L.error = "the pit lane has no room beside " + std::to_string(k);
    }
    L.pitFirstCol = L.east ? at(d.grid - 7).c : at(d.grid + 3).c;
    if (!L.error.empty())
        return L;

    const int rot = L.east ? 0 : 180;
    std::set<int> pitIndex;
    auto pit = [&](int k, int roadTile, int laneTile) {
        const Cell &c = at(d.grid + k);
        pitIndex.insert(((d.grid + k) % n + n) % n);
        L.tiles.push_back({1, c.c, c.r, roadTile, rot, 1});
        L.tiles.push_back({1, c.c, L.pitRow, laneTile, rot, 1});
    };
    pit(-7, kPitEntryRoad, kPitEntryLane);
    pit(-6, kStraight, kPitStraight);
    for (int g = 0; g < 6; ++g)
        pit(-g, tilegeo::GridTileId(g), tilegeo::GarageTileId(g));
    pit(1, kStart, tilegeo::TileId(tilegeo::kNoContactTileNumber));
    pit(2, kStraight, kPitStraight);
    pit(3, kPitExitRoad, kPitExitLane);

    for (int k = 0; k < n; ++k) {
        const Cell &c = path[static_cast<size_t>(k)];
        if (pitIndex.count(k) || (c.sweepPart >= 0 && c.sweepPart != k))
            continue;
        if (c.sweep) {
            const Cell &p = at(k - 1), &q = at(k + 1);
            const int left = std::min({p.c, c.c, q.c}), top = std::min({p.r, c.r, q.r});
            const bool right = c.c > left, bottom = c.r > top;
            const int r = (right && !bottom) ? 0 : (right && bottom) ? 90 : (!right && bottom) ? 180 : 270;
            const int tile = d.runoff == 1   ? Styled(d.style, 4, kSweepGravel)
                             : d.runoff == 2 ? (d.style == 0 ? kSweepTarmac : Styled(d.style, 3, kSweepKerb))
                                             : Styled(d.style, 3, kSweepKerb);
            L.tiles.push_back({1, left, top, tile, r, 2});
            continue;
        }
        if (c.din != c.dout) {
            const int in = (c.din + 2) % 4, out = c.dout;
            auto has = [&](int a, int b) { return (in == a && out == b) || (in == b && out == a); };
            const int r = has(2, 1) ? 0 : has(3, 2) ? 90 : has(0, 3) ? 180 : 270;
            const int tile = d.runoff == 1   ? Styled(d.style, 2, kCornerGravel)
                             : d.runoff == 2 ? (d.style == 0 ? kCornerTarmac : Styled(d.style, 1, kCornerKerb))
                                             : Styled(d.style, 1, kCornerKerb);
            L.tiles.push_back({1, c.c, c.r, tile, r, 1});
            continue;
        }
        const bool horizontal = c.din % 2 == 0;
        if (c.kink) {
            L.tiles.push_back({1, c.c, c.r, Styled(d.style, 5, kKinkKerb), (horizontal ? 0 : 90) + (k % 2) * 180, 1});
            continue;
        }
        // Braking zones before a corner show the marks of locked wheels.
        const Cell &next = at(k + 1);
        const bool braking = d.style == 0 && next.din != next.dout && !next.sweep && (k % 3 == 0);
        L.tiles.push_back({1, c.c, c.r, braking ? kSkid : kStraight, horizontal ? (c.din == 0 ? 0 : 180) : 90, 1});
    }

    // The centre-line, from the start cell on.
    for (int k = 0; k < n; ++k) {
        const Cell &c = path[static_cast<size_t>(k)];
        const V2 centre = Centre(c);
        const V2 entry = Add(centre, c.din, -128), exit = Add(centre, c.dout, 128);
        if (c.sweepPart >= 0) {
            if (c.sweepPart != k + 1)
                continue;
            const Cell &q = at(k + 2);
            const int dout = at(k + 1).dout;
            const V2 to = Add(Centre(q), dout, 128);
            ArcSamples(L.centre, L.centreCell, Add(entry, dout, 384), entry, to, k);
            continue;
        }
        if (c.din != c.dout) {
            ArcSamples(L.centre, L.centreCell, Add(entry, c.dout, 128), entry, exit, k);
        } else if (c.kink) {
            const int rotK = ((c.din % 2 == 0) ? 0 : 90) + (k % 2) * 180;
            std::vector<V2> local;
            for (int s = 0; s <= 32; ++s) {
                const float x = static_cast<float>(s) * 8.0f;
                V2 p{x, 128.0f + tiles::kKinkDepth * (1.0f - std::cos(2.0f * kPi * x / 256.0f)) / 2.0f};
                for (int q = 0; q < rotK / 90; ++q)
                    p = {256 - p.y, p.x};
                local.push_back({c.c * 256.0f + p.x, c.r * 256.0f + p.y});
            }
            if (std::hypot(local.front().x - entry.x, local.front().y - entry.y) > 1)
                std::reverse(local.begin(), local.end());
            local.pop_back();
            for (const V2 &p : local) {
                L.centre.push_back(p);
                L.centreCell.push_back(k);
            }
        } else {
            Sample(L.centre, L.centreCell, entry, exit, k);
        }
    }
    return L;
}

} // namespace tracks
