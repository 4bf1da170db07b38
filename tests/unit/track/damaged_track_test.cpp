// Damaged track files of every shape: reading them, erasing every tile of them and asking for
// the surface anywhere on them never reads outside the file, the grid or the tile lists (the
// sanitizer build turns any such read into a failure).
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "track/terrain_lookup.h"
#include "track/track_file.h"
#include "track_fixture.h"

namespace {

TEST(DamagedTrack, ReadingErasingAndSurfaceLookupsStayInBounds) {
    std::mt19937 rng(20261214u);
    auto t = tracktest::MakeTrack();
    // Small numbers make ids and parent links that point into the grid, and so cycles.
    std::uniform_int_distribution<int> small(-2, 31);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 23040 + 400);
    for (int round = 0; round < 60; ++round) {
        std::vector<unsigned char> bytes(static_cast<size_t>(size(rng)));
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const int32_t v = (rng() % 4 == 0) ? static_cast<int32_t>(rng()) : small(rng);
            for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
                bytes[i + k] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
        }
        if (round % 5 == 0)
            for (auto &b : bytes)
                b = static_cast<unsigned char>(byte(rng));
        DecodeTrack(*t, bytes.data(), bytes.size());
        for (int c = 0; c < kTrackW; ++c)
            for (int r = 0; r < kTrackH; ++r)
                for (int level = 0; level < 2; ++level)
                    TrackTerrainAt(*t, level, c * 256.0f + 100, r * 256.0f + 200, nullptr);
        for (const float x : {-1e7f, -5.0f, 7679.9f, 7680.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()})
            TrackSurfaceAt(*t, x, x);
        for (int level = 1; level <= 2; ++level) {
            t->editlevel = level;
            for (int c = 0; c < kTrackW; ++c)
                for (int r = 0; r < kTrackH; ++r)
                    t->DeleteTile(c, r);
            for (const auto &column : t->tile_level[static_cast<size_t>(level - 1)])
                for (const TTileData &cell : column)
                    ASSERT_EQ(cell.id, -1);
        }
        t->GetClosestOb(0, 0);
        EncodeTrack(*t);
    }
}

} // namespace
