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
