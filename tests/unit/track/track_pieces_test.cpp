// The road pieces as shipped, held against the shapes they are drawn from: the terrain under
// every road pixel is tarmac or kerb, and wherever the picture shows a surface the pattern
// says the same one, run-off included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/pixmap.h"
#include "track_fixture.h"
#include "track_tiles.h"

namespace {

constexpr uint32_t kTarmac = 0x808080u, kRumble = 0xFF0000u, kGravel = 0xFFFF00u, kBlank = 0u;

uint32_t Rgb(uint32_t argb) {
    return argb & 0xFFFFFFu;
}

const TTile *ShippedTile(const std::string &name) {
    for (const TTile &t : tracktest::Shipped().tracktile_array)
        if (t.name == name)
            return &t;
    return nullptr;
}

float DistanceToLine(const tiles::Line &l, float x, float y) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        const float dx = l[i + 1].x - l[i].x, dy = l[i + 1].y - l[i].y, len2 = dx * dx + dy * dy;
        const float u = std::clamp(((x - l[i].x) * dx + (y - l[i].y) * dy) / len2, 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - l[i].x - u * dx, y - l[i].y - u * dy));
    }
    return best;
}

bool RoadPiece(const tiles::TrackTileSpec &s) {
    return s.piece != tiles::Piece::None && !s.road.empty() && s.decor == 0;
}

TEST(TrackPieces, TheTerrainUnderEveryRoadPixelIsTarmacOrKerb) {
    int pieces = 0;
    for (const tiles::TrackTileSpec &spec : tiles::TrackTileSpecs()) {
        if (!RoadPiece(spec))
            continue;
        SCOPED_TRACE(spec.name);
        const TTile *tile = ShippedTile(spec.name);
        ASSERT_TRUE(tile && tile->imgpat);
        const int size = 256 * spec.cells;
        ASSERT_EQ(tile->imgpat->Width(), size);
        int road = 0;
        // Every fourth pixel each way: a stray pixel class is still caught by its neighbours.
        for (int y = 0; y < size; y += 4)
            for (int x = 0; x < size; x += 4) {
                if (DistanceToLine(spec.road.front(), x + 0.5f, y + 0.5f) > tiles::kRoadHalf - 1)
                    continue;
                ++road;
                const uint32_t p = Rgb(tile->imgpat->ReadPixel(x, y));
                ASSERT_TRUE(p == kTarmac || p == kRumble) << x << "," << y << " reads " << std::hex << p;
            }
        EXPECT_GT(road, size * 4) << "too little road";
        ++pieces;
    }
    EXPECT_GE(pieces, 30);
}

// A piece meets the next one at a port in the middle of a cell side, both heading the same
// way there, so each must cross that side with the whole width of its road either side of the
// port: a road that narrows or shifts at its end leaves a step in the edge where the two tiles
// meet. Leaving through a side at 45 degrees, the road spans a wider stretch of it. (Tarmac
// run-off may carry on beyond the edge on the outside of a bend; the pattern reads it as road.)
TEST(TrackPieces, TheRoadCrossesTheSideOfEachPortAtItsFullWidth) {
    int ports = 0;
    for (const tiles::TrackTileSpec &spec : tiles::TrackTileSpecs()) {
        if (!RoadPiece(spec))
            continue;
        const TTile *tile = ShippedTile(spec.name);
        ASSERT_TRUE(tile && tile->imgpat) << spec.name;
        const int size = 256 * spec.cells;
        for (const tiles::Port &port : {spec.in, spec.out}) {
            SCOPED_TRACE(spec.name + " port at " + std::to_string(static_cast<int>(port.at.x)) + "," +
                         std::to_string(static_cast<int>(port.at.y)));
            // The column or row of pixels along the port's side, and the port's place along it.
            const bool upright = port.at.x == 0 || port.at.x == static_cast<float>(size);
            const int across = static_cast<int>(upright ? port.at.x : port.at.y) == 0 ? 0 : size - 1;
            const int at = static_cast<int>(upright ? port.at.y : port.at.x);
            auto tarmac = [&](int k) {
                return k >= 0 && k < size &&
                       Rgb(upright ? tile->imgpat->ReadPixel(across, k) : tile->imgpat->ReadPixel(k, across)) ==
                           kTarmac;
            };
            ASSERT_TRUE(tarmac(at));
            int first = at, last = at;
            while (tarmac(first - 1))
                --first;
            while (tarmac(last + 1))
                ++last;
            const float half = port.heading % 2 == 0 ? tiles::kRoadHalf : tiles::kRoadHalf * std::sqrt(2.0f);
            EXPECT_GE(static_cast<float>(at - first), half - 2.0f) << "one edge";
            EXPECT_GE(static_cast<float>(last + 1 - at), half - 2.0f) << "the other edge";
            ++ports;
        }
    }
    EXPECT_GE(ports, 60);
}

// What a picture pixel shows, judged by its colour alone: grass shows through where it is
// clear, gravel is sand-coloured, kerbs wear their scheme's colour, tarmac is dark grey.
enum class Seen { Unsure, Ground, Tarmac, Kerb, Gravel };

Seen Judge(uint32_t argb, const tiles::KerbStyle &kerb) {
    const int a = static_cast<int>(argb >> 24), r = static_cast<int>((argb >> 16) & 255),
              g = static_cast<int>((argb >> 8) & 255), b = static_cast<int>(argb & 255);
    if (a < 16)
        return Seen::Ground;
    if (a < 250)
        return Seen::Unsure;
    if (std::abs(r - kerb.a.r) + std::abs(g - kerb.a.g) + std::abs(b - kerb.a.b) < 60)
        return Seen::Kerb;
    if (r > b + 40 && g > b + 25 && r > 150)
        return Seen::Gravel;
    if (std::abs(r - g) < 14 && std::abs(g - b) < 14 && r < 140)
        return Seen::Tarmac;
    return Seen::Unsure;
}

TEST(TrackPieces, PatternAndPictureAgreeAtSampledPoints) {
    const std::string folder = std::string(KV_SOURCE_DIR) + "/data/Media/Tiles/Track/";
    int seen[5] = {};
    for (const tiles::TrackTileSpec &spec : tiles::TrackTileSpecs()) {
        // Pit-lane tarmac and its painted lines read alike to the eye, so those pieces are left
        // to the pit tests.
        if (!RoadPiece(spec) || !spec.pit.empty())
            continue;
        SCOPED_TRACE(spec.name);
        const TTile *tile = ShippedTile(spec.name);
        const gfx::PixmapRef picture = gfx::LoadPixmap(folder + spec.name);
        ASSERT_TRUE(tile && tile->imgpat && picture);
        const int size = 256 * spec.cells;
        for (int y = 3; y < size - 3; y += 5)
            for (int x = 3; x < size - 3; x += 5) {
                // Only where the pattern is one surface all round, away from drawn edges.
                const uint32_t p = Rgb(tile->imgpat->ReadPixel(x, y));
                bool even = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        even = even && Rgb(tile->imgpat->ReadPixel(x + dx, y + dy)) == p;
                const Seen s = Judge(picture->ReadPixel(x, y), spec.kerb);
                if (!even || s == Seen::Unsure)
                    continue;
                ++seen[static_cast<int>(s)];
                switch (s) {
                case Seen::Ground:
                    EXPECT_EQ(p, kBlank) << x << "," << y;
                    break;
                case Seen::Tarmac:
                    EXPECT_EQ(p, kTarmac) << x << "," << y;
                    break;
                case Seen::Kerb:
                    EXPECT_EQ(p, kRumble) << x << "," << y;
                    break;
                case Seen::Gravel:
                    EXPECT_EQ(p, kGravel) << x << "," << y;
                    break;
                default:
                    break;
                }
            }
    }
    // Every surface was met somewhere, so none of the checks above passed by never running.
    for (int k = 1; k < 5; ++k)
        EXPECT_GT(seen[k], 100) << "surface " << k;
}

} // namespace
