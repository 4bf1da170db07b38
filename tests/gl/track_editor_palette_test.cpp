// The track editor on a built-in track: the palette column with the picked and the hovered
// tile, the level title and the key help, over the track's own tiles.
#include <gtest/gtest.h>

#include <string>

#include "config/display.h"
#include "config/folders.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/stream.h"
#include "support/gl_fixture.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"

namespace {

class TrackEditorPalette : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        savedApp_ = gAppLoc;
        gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
        screenW = kWidth;
        screenH = kHeight;
        input::UseFeed(true);
        fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
        fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
        track = TTrack::Create();
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(io::LoadBytes("incbin::Inc/Track_0.trk", bytes));
        DecodeTrack(*track, bytes.data(), bytes.size());
        track->mode = CMODE_EDITOR;
        track->editlevel = 2;
    }
    void TearDown() override {
        track.reset();
        fnt_Small.reset();
        fnt_Medium.reset();
        input::UseFeed(false);
        gAppLoc = savedApp_;
        TTileSet::selectedtile = 0;
        GlDisplayTest::TearDown();
    }
    std::string savedApp_;
};

// The start straight of Track_0 at the editor's scale of 1, with its cells as the track draws them.
void DrawTrackCorner(const TTrack &t, float ox, float oy) {
    for (int level = 0; level < 2; ++level) {
        const auto &tiles = level == 0 ? t.tileset->basetile_array : t.tileset->tracktile_array;
        for (int c = 0; c < kTrackW; ++c)
            for (int r = 0; r < kTrackH; ++r) {
                const TTileData &cell =
                    t.tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
                if (cell.id < 0 || cell.id >= static_cast<int>(tiles.size()) ||
                    !tiles[static_cast<size_t>(cell.id)].img)
                    continue;
                const gfx::ImageRef &img = tiles[static_cast<size_t>(cell.id)].img;
                const float w = static_cast<float>(gfx::ImageWidth(img)), h = static_cast<float>(gfx::ImageHeight(img));
                gfx::SetImageHandle(img, w / 2, h / 2);
                gfx::SetRotation(static_cast<float>(cell.rotation));
                gfx::DrawImage(img, c * 256.0f + w / 2 - ox, r * 256.0f + h / 2 - oy);
            }
    }
    gfx::SetRotation(0);
}

TEST_F(TrackEditorPalette, PickedTileIsRedAndTheTileUnderThePointerYellow) {
    if (!DisplayAvailable())
        GTEST_SKIP() << "no display";
    TTileSet::selectedtile = 9; // "Track_10.png", the front of the grid
    track->tileset->page = 1;   // tiles 8 to 15 at 8 per page
    input::TestFeed().MouseMove(770, 64 + 64 * 3 + 20);
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    DrawTrackCorner(*track, 1200, 1600);
    track->tileset->DrawTileSetPanel(track->editlevel);
    gfx::PixmapRef shot = gfx::GrabPixmap(0, 0, kWidth, kHeight);
    ASSERT_TRUE(shot);
    gfx::SavePixmapPNG(*shot, "/tmp/korvane_editor_palette.png");
    ExpectPixel(736 + 30, 64 + 64 * 1, 255, 0, 0);   // tile 9 sits in slot 1 of page 1
    ExpectPixel(736 + 30, 64 + 64 * 3, 255, 255, 0); // slot 3 is under the pointer
    ExpectPixel(735, 300, 64, 64, 64);               // the divider
}

} // namespace
