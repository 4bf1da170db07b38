// Every built-in track drawn from its tiles, objects and lines, small and as a close-up of its
// pits, checked where tarmac must show: around the racing line along the lap and around the pit
// lane's line in the pits. A screen left black, or a line that runs over grass, fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "scenes.h"
#include "support/gl_fixture.h"
#include "track/track.h"

namespace {

using scenes::TrackOverviews;

// Tarmac is a mid grey: neither black, nor white paint, nor grass, sand or water.
bool IsTarmac(uint32_t c) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    return std::abs(r - g) < 30 && std::abs(g - b) < 30 && g > 40 && g < 160;
}

// Most of the 7 x 7 pixels around a point of a line are tarmac: the line we draw over it and
// the painted edges take only a few.
void ExpectTarmacAround(const gfx::Pixmap &picture, int x, int y, const char *where) {
    int tarmac = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            tarmac += IsTarmac(picture.ReadPixel(x + dx, y + dy)) ? 1 : 0;
    EXPECT_GE(tarmac, 25) << where << " around " << x << "," << y;
}

class TrackOverview : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        tracks_.emplace();
    }
    void TearDown() override { tracks_.reset(); }
    std::optional<TrackOverviews> tracks_;
};

TEST_F(TrackOverview, EveryBuiltInTrackShowsTarmacBesideItsRacingLineAndItsPitLane) {
    for (int n = 0; n < TrackOverviews::kBuiltInTracks; ++n) {
        SCOPED_TRACE("Track_" + std::to_string(n));
        ASSERT_TRUE(tracks_->Load(n));
        const TTrack &track = tracks_->Track();
        ASSERT_GT(track.l_waypoints.size(), 8u);
        ASSERT_GT(track.l_pitwaypoints.size(), 2u);

        // Half-way between two racing points, at four places of the lap.
        const gfx::PixmapRef overview = tracks_->DrawOverview();
        ASSERT_TRUE(overview);
        const float scale = TrackOverviews::kOverviewScale;
        const size_t points = track.l_waypoints.size();
        for (size_t quarter = 0; quarter < 4; ++quarter) {
            const size_t i = 3 + quarter * points / 4;
            const TWayPoint &a = *track.l_waypoints[i], &b = *track.l_waypoints[(i + 1) % points];
            ExpectTarmacAround(*overview, static_cast<int>((a.x + b.x) / 2 * scale),
                               static_cast<int>((a.y + b.y) / 2 * scale), "road");
        }

        // The same at the pit lane's middle, where the close-up is centred.
        const gfx::PixmapRef pits = tracks_->DrawPitsCloseUp();
        ASSERT_TRUE(pits);
        const size_t mid = track.l_pitwaypoints.size() / 2;
        const TWayPoint &a = *track.l_pitwaypoints[mid], &b = *track.l_pitwaypoints[mid + 1];
        int x = 0, y = 0;
        TrackOverviews::PitsCloseUpPosition(track, (a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, x, y);
        ExpectTarmacAround(*pits, x, y, "pit lane");
    }
}

} // namespace
