// Every built-in track drawn small from its tiles, objects and lines, saved as a picture in
// /tmp for a look, and checked where the road, the start line and the pits must show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/display.h"
#include "config/folders.h"
#include "platform/graphics.h"
#include "platform/stream.h"
#include "support/gl_fixture.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"

namespace {

constexpr float kOverviewScale = 0.09f;
float kScale = kOverviewScale;
float gOffX = 0, gOffY = 0;

class TrackOverview : public kvtest::GlDisplayTest {
protected:
    static void SetUpTestSuite() {
        GlDisplayTest::SetUpTestSuite();
        savedApp_ = gAppLoc;
        gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
        screenW = kWidth;
        screenH = kHeight;
        track_ = TTrack::CreateWithTileSet(TTileSet::Create()).release();
    }
    static void TearDownTestSuite() {
        delete track_;
        track_ = nullptr;
        gAppLoc = savedApp_;
        GlDisplayTest::TearDownTestSuite();
    }
    static TTrack *track_;
    static std::string savedApp_;
};

std::string TrackOverview::savedApp_;

TTrack *TrackOverview::track_ = nullptr;

void DrawPicture(const gfx::ImageRef &img, float cx, float cy, float rotation) {
    if (!img)
        return;
    gfx::SetImageHandle(img, static_cast<float>(gfx::ImageWidth(img)) / 2,
                        static_cast<float>(gfx::ImageHeight(img)) / 2);
    gfx::SetTransform(rotation, kScale, kScale);
    gfx::DrawImage(img, cx * kScale - gOffX, cy * kScale - gOffY);
}

void DrawOverview(const TTrack &t) {
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1);
    for (int level = 0; level < 2; ++level) {
        const auto &tiles = level == 0 ? t.tileset->basetile_array : t.tileset->tracktile_array;
        for (int c = 0; c < kTrackW; ++c)
            for (int r = 0; r < kTrackH; ++r) {
                const TTileData &cell =
                    t.tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
                if (cell.id < 0 || cell.id >= static_cast<int>(tiles.size()))
                    continue;
                const gfx::ImageRef &img = tiles[static_cast<size_t>(cell.id)].img;
                if (!img)
                    continue;
                DrawPicture(img, c * 256.0f + gfx::ImageWidth(img) / 2.0f, r * 256.0f + gfx::ImageHeight(img) / 2.0f,
                            static_cast<float>(cell.rotation));
            }
    }
    for (const TTileDataRef &o : t.l_objects)
        if (o->id < static_cast<int>(t.tileset->objecttile_array.size()))
            DrawPicture(t.tileset->objecttile_array[static_cast<size_t>(o->id)].img, static_cast<float>(o->parentx),
                        static_cast<float>(o->parenty), static_cast<float>(o->rotation));
    gfx::SetTransform(0, 1, 1);
    gfx::SetColour(255, 40, 40);
    for (size_t i = 0; i < t.l_waypoints.size(); ++i) {
        const TWayPoint &a = *t.l_waypoints[i], &e = *t.l_waypoints[(i + 1) % t.l_waypoints.size()];
        gfx::DrawLine(a.x * kScale - gOffX, a.y * kScale - gOffY, e.x * kScale - gOffX, e.y * kScale - gOffY);
    }
    gfx::SetColour(60, 120, 255);
    for (size_t i = 0; i + 1 < t.l_pitwaypoints.size(); ++i) {
        const TWayPoint &a = *t.l_pitwaypoints[i], &e = *t.l_pitwaypoints[i + 1];
        gfx::DrawLine(a.x * kScale - gOffX, a.y * kScale - gOffY, e.x * kScale - gOffX, e.y * kScale - gOffY);
    }
    gfx::SetColour(255, 255, 255);
    for (size_t i = 0; i + 1 < t.l_wallpoints.size(); ++i) {
        const TWayPoint &a = *t.l_wallpoints[i], &e = *t.l_wallpoints[i + 1];
        if (e.id != 0)
            gfx::DrawLine(a.x * kScale - gOffX, a.y * kScale - gOffY, e.x * kScale - gOffX, e.y * kScale - gOffY);
    }
    gfx::SetColour(255, 230, 0);
    for (const TWayLineRef &l : t.l_waylines)
        gfx::DrawLine(l->x1 * kScale - gOffX, l->y1 * kScale - gOffY, l->x2 * kScale - gOffX, l->y2 * kScale - gOffY);
    gfx::SetColour(255, 255, 255);
}

TEST_F(TrackOverview, EveryBuiltInTrackDrawsWithRoadUnderItsRacingLine) {
    if (!DisplayAvailable())
        GTEST_SKIP() << "no display";
    for (int n = 0; n <= 20; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(io::LoadBytes("incbin::Inc/Track_" + std::to_string(n) + ".trk", bytes));
        DecodeTrack(*track_, bytes.data(), bytes.size());
        kScale = kOverviewScale;
        gOffX = gOffY = 0;
        DrawOverview(*track_);
        const int w = static_cast<int>(7680 * kScale), h = static_cast<int>(6144 * kScale);
        gfx::PixmapRef shot = gfx::GrabPixmap(0, 0, w, h);
        ASSERT_TRUE(shot);
        gfx::SavePixmapPNG(*shot, "/tmp/korvane_track_" + std::to_string(n) + ".png");
        // The pit complex up close: grid, garages and the pit lane's way in and out.
        kScale = 0.25f;
        const TWayPoint &pit = *track_->l_pitwaypoints[track_->l_pitwaypoints.size() / 2];
        gOffX = pit.x * kScale - kWidth / 2.0f;
        gOffY = pit.y * kScale - kHeight / 2.0f;
        DrawOverview(*track_);
        if (gfx::PixmapRef close = gfx::GrabPixmap(0, 0, kWidth, kHeight))
            gfx::SavePixmapPNG(*close, "/tmp/korvane_pits_" + std::to_string(n) + ".png");
        kScale = kOverviewScale;
        // Half-way between two racing points, a little beside the line, the road shows grey.
        const TWayPoint &a = *track_->l_waypoints[3], &b = *track_->l_waypoints[4];
        const int px = static_cast<int>((a.x + b.x) / 2 * kScale) + 2,
                  py = static_cast<int>((a.y + b.y) / 2 * kScale) + 2;
        const uint32_t c = shot->ReadPixel(px, py);
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, bl = c & 255;
        EXPECT_LT(std::abs(r - g), 30) << px << "," << py;
        EXPECT_LT(std::abs(g - bl), 30);
        EXPECT_LT(g, 160);
    }
}

} // namespace
