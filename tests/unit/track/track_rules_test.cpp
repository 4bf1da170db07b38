// The track rules: every built-in track keeps them, and tracks broken on purpose are caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/stream.h"
#include "track/terrain_lookup.h"
#include "track/track_file.h"
#include "track/track_rules.h"
#include "track_fixture.h"

namespace {

// A copy of the shipped tile set's lists without their pictures' ownership worries: the track
// keeps its own set, so tests get a track whose tile set is the shipped one.
std::unique_ptr<TTrack> BuiltIn(int n) {
    auto set = std::make_unique<TTileSet>(tracktest::Shipped());
    auto t = TTrack::CreateWithTileSet(std::move(set));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(io::LoadBytes("incbin::Inc/Track_" + std::to_string(n) + ".trk", bytes));
    DecodeTrack(*t, bytes.data(), bytes.size());
    return t;
}

bool Mentions(const std::vector<std::string> &issues, const std::string &text) {
    return std::any_of(issues.begin(), issues.end(),
                       [&](const std::string &i) { return i.find(text) != std::string::npos; });
}

TEST(TrackRules, EveryBuiltInTrackKeepsThem) {
    for (int n = 0; n <= 20; ++n) {
        auto t = BuiltIn(n);
        const std::vector<std::string> issues = CheckTrackRules(*t);
        EXPECT_TRUE(issues.empty()) << "Track_" << n << ": " << (issues.empty() ? "" : issues.front());
    }
}

// Along the closed racing line from point 1: every sample on tarmac or kerb, and the
// checkpoint lines met in their lap order, each once.
TEST(TrackRules, EveryRacingLineStaysOnTheRoadAndMeetsTheCheckpointsInLapOrder) {
    for (int n = 0; n <= 20; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        auto t = BuiltIn(n);
        const auto &w = t->l_waypoints;
        ASSERT_GE(w.size(), 3u);
        std::vector<int> met;
        for (size_t i = 0; i < w.size(); ++i) {
            const float ax = static_cast<float>(w[i]->x), ay = static_cast<float>(w[i]->y);
            const float bx = static_cast<float>(w[(i + 1) % w.size()]->x),
                        by = static_cast<float>(w[(i + 1) % w.size()]->y);
            for (float u = 0; u < 1; u += 0.05f) {
                const int s = TrackTerrainAt(*t, 1, ax + (bx - ax) * u, ay + (by - ay) * u, nullptr);
                ASSERT_TRUE(s == kTerrainTarmac || s == kTerrainRumble) << "after point " << i + 1;
            }
            // Lines crossed by this step, in the order the step meets them.
            std::vector<std::pair<float, int>> step;
            for (const TWayLineRef &l : t->l_waylines) {
                const float cx = static_cast<float>(l->x1), cy = static_cast<float>(l->y1);
                const float dx = static_cast<float>(l->x2) - cx, dy = static_cast<float>(l->y2) - cy;
                const float ex = bx - ax, ey = by - ay;
                const float den = ex * dy - ey * dx;
                if (den == 0)
                    continue;
                const float u = ((cx - ax) * dy - (cy - ay) * dx) / den;
                const float v = ((cx - ax) * ey - (cy - ay) * ex) / den;
                if (u >= 0 && u < 1 && v >= 0 && v <= 1)
                    step.push_back({u, l->id});
            }
            std::sort(step.begin(), step.end());
            for (const auto &[u, id] : step)
                met.push_back(id);
        }
        ASSERT_FALSE(met.empty());
        // Point 1 lies just past the start line: line 1 is met last, closing the lap.
        std::vector<int> lap(t->l_waylines.size());
        for (size_t i = 0; i < lap.size(); ++i)
            lap[i] = static_cast<int>((i + 1) % lap.size()) + 1;
        EXPECT_EQ(met, lap);
    }
}

// A diagonal piece must meet its neighbours in the middle of a side, as every piece does.
TEST(TrackRules, ADiagonalWhoseNeighbourDoesNotJoinItIsCaught) {
    const int diagonal = 1; // "Track_02.png"
    ASSERT_EQ(tracktest::Shipped().tracktile_array[diagonal].name, "Track_02.png");
    struct Case {
        const char *what;
        void (*breakIt)(TTrack &t, int c, int r, const TTileData &next, int nc, int nr);
    };
    const Case cases[] = {
        {"the next diagonal turned a quarter",
         [](TTrack &t, int, int, const TTileData &next, int nc, int nr) {
             t.tile_level[1][static_cast<size_t>(nc)][static_cast<size_t>(nr)].rotation = (next.rotation + 90) % 360;
         }},
        {"the next diagonal swapped for a straight",
         [](TTrack &t, int, int, const TTileData &next, int nc, int nr) {
             t.tile_level[1][static_cast<size_t>(nc)][static_cast<size_t>(nr)] = {0, next.rotation, -1, -1};
         }},
        {"the diagonal itself removed",
         [](TTrack &t, int c, int r, const TTileData &, int, int) {
             t.tile_level[1][static_cast<size_t>(c)][static_cast<size_t>(r)] = {-1, 0, -1, -1};
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto t = BuiltIn(1);
        // The first diagonal cell whose right or lower neighbour is a diagonal too.
        int c = -1, r = -1, nc = -1, nr = -1;
        for (int x = 0; x < kTrackW - 1 && c < 0; ++x)
            for (int y = 0; y < kTrackH - 1 && c < 0; ++y)
                for (const auto &[dx, dy] : {std::pair{1, 0}, std::pair{0, 1}})
                    if (c < 0 && t->tile_level[1][static_cast<size_t>(x)][static_cast<size_t>(y)].id == diagonal &&
                        t->tile_level[1][static_cast<size_t>(x + dx)][static_cast<size_t>(y + dy)].id == diagonal) {
                        c = x;
                        r = y;
                        nc = x + dx;
                        nr = y + dy;
                    }
        ASSERT_GE(c, 0) << "no diagonal run on the track";
        EXPECT_FALSE(Mentions(CheckTrackRules(*t), "does not join"));
        const TTileData next = t->tile_level[1][static_cast<size_t>(nc)][static_cast<size_t>(nr)];
        k.breakIt(*t, c, r, next, nc, nr);
        EXPECT_TRUE(Mentions(CheckTrackRules(*t), "does not join"));
    }
}

TEST(TrackRules, AWallAcrossTheRacingLineIsCaught) {
    auto t = BuiltIn(4);
    const TWayPoint &a = *t->l_waypoints[10];
    t->l_wallpoints.push_back(TWayPoint::Create(0, a.x - 150, a.y - 150));
    t->l_wallpoints.push_back(TWayPoint::Create(1, a.x + 150, a.y + 150));
    EXPECT_TRUE(Mentions(CheckTrackRules(*t), "a wall crosses the racing line"));
}

TEST(TrackRules, ACheckpointLineThePitLaneGoesRoundIsCaught) {
    auto t = BuiltIn(2);
    // Line 1 reaches over the pit lane; cut it back to the road's edge on that side.
    TWayLine &l = *t->l_waylines.front();
    const float dx = static_cast<float>(l.x1 - l.x2), dy = static_cast<float>(l.y1 - l.y2);
    const float len = std::hypot(dx, dy);
    l.x1 = l.x2 + static_cast<int>(dx / len * 230);
    l.y1 = l.y2 + static_cast<int>(dy / len * 230);
    const auto issues = CheckTrackRules(*t);
    EXPECT_TRUE(Mentions(issues, "a lap through the pits crosses checkpoint line 1 0 times"));
    EXPECT_FALSE(Mentions(issues, "racing line crosses"));
}

TEST(TrackRules, AGapInTheRacingLineIsCaught) {
    auto t = BuiltIn(7);
    t->l_waypoints.erase(t->l_waypoints.begin() + 20, t->l_waypoints.begin() + 22);
    for (size_t i = 0; i < t->l_waypoints.size(); ++i)
        t->l_waypoints[i]->id = static_cast<int>(i) + 1;
    EXPECT_TRUE(Mentions(CheckTrackRules(*t), "px apart"));
}

TEST(TrackRules, AMissingBaseTileAndARacingLineOffTheRoadAreCaught) {
    auto t = BuiltIn(0);
    t->tile_level[0][0][0].id = -1;
    t->l_waypoints[5]->y += 400;
    const auto issues = CheckTrackRules(*t);
    EXPECT_TRUE(Mentions(issues, "cell 0,0 has no base tile"));
    EXPECT_TRUE(Mentions(issues, "racing line leaves the tarmac"));
}

TEST(TerrainLookup, PatternsTurnWithTheirCellAndDamagedCellsReadAsEmpty) {
    auto t = tracktest::MakeTrack();
    // Track tile 0's pattern: tarmac, with one rumble pixel at column 0, row 255.
    t->tileset->tracktile_array[0].imgpat->WritePixel(0, 255, 0xFFFF0000u);
    t->tileset->tracktile_array[0].imgpat->WritePixel(0, 1, 0xFF000000u);
    t->tile_level[1][2][3] = {0, 90, -1, -1};
    EXPECT_EQ(TrackTerrainAt(*t, 1, 512.2f, 768.2f, nullptr), kTerrainRumble);
    EXPECT_EQ(TrackTerrainAt(*t, 1, 512 + 255.5f, 768.5f, nullptr), kTerrainBlank);
    EXPECT_EQ(TrackSurfaceAt(*t, 512 + 255.5f, 768.5f), kTerrainGrass); // the empty base cell
    EXPECT_EQ(TrackTerrainAt(*t, 1, 700, 900, nullptr), kTerrainTarmac);

    t->tile_level[1][0][0] = {57, 0, -1, -1}; // no such tile
    t->tile_level[1][1][0] = {-1, 0, 99, 0};  // parent outside the grid
    t->tile_level[0][5][5] = {2, 0, -1, -1};
    int nocollision = 7;
    EXPECT_EQ(TrackTerrainAt(*t, 1, 10, 10, &nocollision), kTerrainBlank);
    EXPECT_EQ(TrackTerrainAt(*t, 1, 300, 10, &nocollision), kTerrainBlank);
    EXPECT_EQ(nocollision, 7);
    EXPECT_EQ(TrackTerrainAt(*t, 0, -10, 1e9f, &nocollision), kTerrainGrass);
    EXPECT_EQ(TrackTerrainAt(*t, 0, 5 * 256 + 3, 5 * 256 + 3, &nocollision), kTerrainGrass);
    EXPECT_EQ(nocollision, 0); // a tile under the point that is not "Track_27.png"
    t->tileset->tracktile_array[0].name = "Track_27.png";
    EXPECT_EQ(TrackTerrainAt(*t, 1, 700, 900, &nocollision), kTerrainTarmac);
    EXPECT_EQ(nocollision, 1);
}

} // namespace
