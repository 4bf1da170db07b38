// Measures the season circuits from the racing lines of their track files, the way a player
// sees their shape: the longest diagonal run, the hairpins, the side of the map the start line
// lies on and the way the grid faces. With --sheet it also draws the twenty racing lines on one
// picture, the diagonal runs and hairpins marked, so two sets of tracks can be set side by side.
// Usage: korvane_trackmeasure <data folder> [--sheet out.png]
//   A diagonal run: consecutive racing-line segments each within 15 degrees of a 45-degree
//   heading. A hairpin: a heading change of 150 degrees or more within 700 px of racing line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/stream.h"
#include "track/track.h"
#include "track/track_file.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDiagonalRun = 500.0f;   // px of racing line
constexpr float kDiagonalSlack = 15.0f;  // degrees either side of 45
constexpr float kHairpinTurn = 150.0f;   // degrees
constexpr float kHairpinWithin = 700.0f; // px of racing line
constexpr int kFirst = 1, kLast = 20;    // the season's circuits

struct P {
    float x = 0, y = 0;
};

struct Figures {
    std::vector<P> line, pit;
    float length = 0;
    float longestDiagonal = 0;
    std::vector<std::pair<size_t, size_t>> diagonals; // runs of at least kDiagonalRun: first, last segment
    std::vector<std::pair<size_t, size_t>> hairpins;  // segment windows
    std::string side;                                 // of the map the start line lies on
    char facing = '?';
};

float Degrees(float radians) {
    return radians * 180.0f / kPi;
}

// Signed turn from one heading to the next, -180 .. 180 degrees.
float TurnBetween(float a, float b) {
    float d = b - a;
    while (d > 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return d;
}

Figures Measure(const TTrack &t) {
    Figures f;
    for (const TWayPointRef &w : t.l_waypoints)
        if (w)
            f.line.push_back({static_cast<float>(w->x), static_cast<float>(w->y)});
    for (const TWayPointRef &w : t.l_pitwaypoints)
        if (w)
            f.pit.push_back({static_cast<float>(w->x), static_cast<float>(w->y)});
    const size_t n = f.line.size();
    if (n < 3)
        return f;
    std::vector<float> length(n), heading(n);
    for (size_t i = 0; i < n; ++i) {
        const P a = f.line[i], b = f.line[(i + 1) % n];
        length[i] = std::hypot(b.x - a.x, b.y - a.y);
        heading[i] = Degrees(std::atan2(b.y - a.y, b.x - a.x));
        f.length += length[i];
    }
    auto diagonal = [&](size_t i) {
        const float m = std::fmod(heading[i] + 360.0f, 90.0f);
        return length[i] > 0 && std::fabs(m - 45.0f) <= kDiagonalSlack;
    };

    // Diagonal runs round the closed line: start after a segment that is not diagonal.
    size_t begin = 0;
    while (begin < n && diagonal(begin))
        ++begin;
    if (begin == n) {
        f.longestDiagonal = f.length;
    } else {
        float run = 0;
        size_t first = 0;
        for (size_t k = 1; k <= n; ++k) {
            const size_t i = (begin + k) % n;
            if (k < n && diagonal(i)) {
                if (run == 0)
                    first = i;
                run += length[i];
                continue;
            }
            if (run >= kDiagonalRun)
                f.diagonals.push_back({first, (i + n - 1) % n});
            f.longestDiagonal = std::max(f.longestDiagonal, run);
            run = 0;
        }
    }

    // Hairpins: the heading change summed along the line, looked at over every window of
    // kHairpinWithin px; overlapping windows are one hairpin.
    std::vector<float> turn(2 * n + 1, 0.0f), along(2 * n + 1, 0.0f);
    for (size_t k = 0; k < 2 * n; ++k) {
        turn[k + 1] = turn[k] + TurnBetween(heading[k % n], heading[(k + 1) % n]);
        along[k + 1] = along[k] + length[(k + 1) % n];
    }
    size_t coveredUntil = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i < coveredUntil)
            continue;
        for (size_t j = i + 1; j < i + n && along[j] - along[i] <= kHairpinWithin; ++j) {
            if (std::fabs(turn[j] - turn[i]) >= kHairpinTurn) {
                // Overlaps a hairpin found from the end of the line round to its start.
                if (f.hairpins.empty() || (j % n) < f.hairpins.front().first || j < n)
                    f.hairpins.push_back({i, j % n});
                coveredUntil = j;
                break;
            }
        }
    }

    // The start line: the racing line's first point. Its side is the nearest edge of the
    // circuit's extent, or the middle when it lies well inside on every side.
    float minX = f.line[0].x, maxX = minX, minY = f.line[0].y, maxY = minY;
    for (const P &p : f.line) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const P s = f.line[0];
    const std::array<std::pair<float, const char *>, 4> edges = {{{(s.y - minY) / (maxY - minY), "top"},
                                                                  {(maxY - s.y) / (maxY - minY), "bottom"},
                                                                  {(s.x - minX) / (maxX - minX), "left"},
                                                                  {(maxX - s.x) / (maxX - minX), "right"}}};
    const auto nearest = std::min_element(edges.begin(), edges.end());
    f.side = nearest->first <= 0.2f ? nearest->second : "middle";
    const float h = heading[0];
    f.facing = std::fabs(h) < 45 ? 'E' : h >= 45 && h < 135 ? 'S' : h <= -45 && h > -135 ? 'N' : 'W';
    return f;
}

// A few digits for the sheet's labels, 3 x 5 cells each.
void DrawNumber(tiles::Picture &pic, int x0, int y0, int cell, int number, tiles::Rgba colour) {
    static const char *const kGlyphs[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                            "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                            "111101111101111", "111101111001111"};
    const std::string digits = std::to_string(number);
    for (size_t d = 0; d < digits.size(); ++d)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (kGlyphs[digits[d] - '0'][r * 3 + c] == '1')
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x) {
                            const int px = x0 + (static_cast<int>(d) * 4 + c) * cell + x, py = y0 + r * cell + y;
                            if (px >= 0 && py >= 0 && px < pic.W() && py < pic.H())
                                pic.At(px, py) = colour;
                        }
}

// A thick segment, drawn by its distance to every pixel near it.
void Segment(tiles::Picture &pic, P a, P b, float width, tiles::Rgba c) {
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - width));
    const int x1 = std::min(pic.W() - 1, static_cast<int>(std::max(a.x, b.x) + width));
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - width));
    const int y1 = std::min(pic.H() - 1, static_cast<int>(std::max(a.y, b.y) + width));
    const float dx = b.x - a.x, dy = b.y - a.y, l2 = std::max(1e-6f, dx * dx + dy * dy);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / l2, 0.0f, 1.0f);
            const float d = std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
            const float cover = std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0)
                pic.Blend(x, y, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, cover);
        }
}

// Each circuit in its own panel at one scale for all, the whole 30 x 24 cell map shown, so the
// place of each circuit on the map is seen too. Grey: the road; orange: a diagonal run of 500 px
// or more; red: a hairpin; blue: the pit lane; the white arrow: the start line and the grid's way.
tiles::Picture Sheet(const std::vector<Figures> &all) {
    constexpr int kColumns = 5, kPanelW = 300, kPanelH = 240, kGap = 8;
    constexpr float kScale = kPanelW / 7680.0f;
    const int rows = (static_cast<int>(all.size()) + kColumns - 1) / kColumns;
    tiles::Picture pic(kColumns * (kPanelW + kGap) + kGap, rows * (kPanelH + kGap) + kGap);
    for (int y = 0; y < pic.H(); ++y)
        for (int x = 0; x < pic.W(); ++x)
            pic.At(x, y) = {18, 22, 28, 255};
    for (size_t k = 0; k < all.size(); ++k) {
        const Figures &f = all[k];
        const int ox = kGap + static_cast<int>(k % kColumns) * (kPanelW + kGap);
        const int oy = kGap + static_cast<int>(k / kColumns) * (kPanelH + kGap);
        for (int y = 0; y < kPanelH; ++y)
            for (int x = 0; x < kPanelW; ++x)
                pic.At(ox + x, oy + y) = {44, 78, 50, 255};
        auto at = [&](P p) { return P{ox + p.x * kScale, oy + p.y * kScale}; };
        const size_t n = f.line.size();
        for (size_t i = 0; i + 1 < f.pit.size(); ++i)
            Segment(pic, at(f.pit[i]), at(f.pit[i + 1]), 2.0f, {90, 150, 230, 255});
        for (size_t i = 0; i < n; ++i)
            Segment(pic, at(f.line[i]), at(f.line[(i + 1) % n]), 5.0f, {150, 150, 150, 255});
        auto mark = [&](const std::vector<std::pair<size_t, size_t>> &runs, tiles::Rgba c) {
            for (const auto &[first, last] : runs)
                for (size_t i = first;; i = (i + 1) % n) {
                    Segment(pic, at(f.line[i]), at(f.line[(i + 1) % n]), 5.0f, c);
                    if (i == last)
                        break;
                }
        };
        mark(f.diagonals, {236, 150, 40, 255});
        mark(f.hairpins, {220, 40, 40, 255});
        if (n > 1) {
            const P s = at(f.line[0]), u = at(f.line[1]);
            const float l = std::max(1e-3f, std::hypot(u.x - s.x, u.y - s.y));
            const P d{(u.x - s.x) / l, (u.y - s.y) / l};
            const P tip{s.x + d.x * 16, s.y + d.y * 16};
            Segment(pic, s, tip, 2.5f, {250, 250, 250, 255});
            Segment(pic, tip, {tip.x - d.x * 7 - d.y * 6, tip.y - d.y * 7 + d.x * 6}, 2.5f, {250, 250, 250, 255});
            Segment(pic, tip, {tip.x - d.x * 7 + d.y * 6, tip.y - d.y * 7 - d.x * 6}, 2.5f, {250, 250, 250, 255});
        }
        DrawNumber(pic, ox + 4, oy + 4, 3, kFirst + static_cast<int>(k), {250, 250, 250, 255});
    }
    return pic;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_trackmeasure <data folder> [--sheet out.png]\n");
        return 2;
    }
    const std::string data = argv[1];
    std::string sheet;
    if (argc > 3 && std::string(argv[2]) == "--sheet")
        sheet = argv[3];
    auto track = TTrack::CreateWithTileSet(nullptr);
    std::vector<Figures> all;
    int withDiagonal = 0, withHairpin = 0;
    std::vector<std::string> sides;
    std::string facings;
    std::printf("track     length  diagonal  hairpins  start   faces\n");
    for (int n = kFirst; n <= kLast; ++n) {
        std::vector<unsigned char> bytes;
        const std::string name = "Track_" + std::to_string(n);
        if (!io::LoadBytes(data + "/Inc/" + name + ".trk", bytes)) {
            std::fprintf(stderr, "%s: missing\n", name.c_str());
            return 1;
        }
        DecodeTrack(*track, bytes.data(), bytes.size());
        Figures f = Measure(*track);
        std::printf("%-9s %6.0f  %8.0f  %8zu  %-6s  %c\n", name.c_str(), f.length, f.longestDiagonal, f.hairpins.size(),
                    f.side.c_str(), f.facing);
        withDiagonal += f.longestDiagonal >= kDiagonalRun ? 1 : 0;
        withHairpin += f.hairpins.empty() ? 0 : 1;
        sides.push_back(f.side);
        if (facings.find(f.facing) == std::string::npos)
            facings.push_back(f.facing);
        all.push_back(std::move(f));
    }
    const int count = kLast - kFirst + 1;
    std::printf("a diagonal run of %.0f px or more: %d of %d\n", kDiagonalRun, withDiagonal, count);
    std::printf("a hairpin: %d of %d\n", withHairpin, count);
    std::printf("start line on the");
    for (const char *side : {"top", "bottom", "left", "right", "middle"})
        std::printf(" %s %d", side, static_cast<int>(std::count(sides.begin(), sides.end(), side)));
    std::sort(facings.begin(), facings.end());
    std::printf("; the grids face %zu ways (%s)\n", facings.size(), facings.c_str());
    if (!sheet.empty() && !tiles::WritePng(Sheet(all), sheet)) {
        std::fprintf(stderr, "%s: cannot write\n", sheet.c_str());
        return 1;
    }
    return 0;
}
