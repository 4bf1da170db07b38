// The tile set: which files are tiles, their ids, palette slots, and the shipped pictures with
// their terrain patterns and minimap pictures.
#include <gtest/gtest.h>

#include <set>

#include "config/display.h"
#include "config/folders.h"
#include "platform/pixmap.h"
#include "support/temp_folder.h"
#include "track/tile_set.h"
#include "track_fixture.h"

namespace {

class TileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedApp_ = gAppLoc;
        savedW_ = screenW;
        savedH_ = screenH;
        screenW = 800;
        screenH = 600;
    }
    void TearDown() override {
        gAppLoc = savedApp_;
        screenW = savedW_;
        screenH = savedH_;
    }
    std::string savedApp_;
    int savedW_ = 0, savedH_ = 0;
};

using tracktest::Shipped;

TEST_F(TileSetTest, PatternAndMinimapPicturesAndOtherFilesTakeNoId) {
    kvtest::TempFolder dir;
    gfx::Pixmap px(4, 4, 0xFF808080u);
    dir.MakeDir("Media/Tiles/Track");
    for (const char *name :
         {"A.png", "B.PNG", "MiniA.png", "PatA.png", "xPaty.png", "Cart.png", "pat.png", "mini.png", "Z.png"})
        ASSERT_TRUE(gfx::SavePixmapPNG(px, dir.Path(std::string("Media/Tiles/Track/") + name)));
    dir.Write("Media/Tiles/Track/notes.txt", "x");
    gAppLoc = dir.Root() + "/";
    std::vector<TTile> list;
    TTileSet::LoadTiles("Media/Tiles/Track/", list, 1);
    std::vector<std::string> names;
    for (const TTile &t : list)
        names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.png", "Cart.png", "Z.png", "mini.png", "pat.png"}));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id, static_cast<int>(i));
        EXPECT_EQ(list[i].setPosX, 736);
    }
    EXPECT_TRUE(list[0].imgpat);  // "PatA.png"
    EXPECT_TRUE(list[0].imgmini); // "MiniA.png"
    EXPECT_FALSE(list[1].imgpat);
}

TEST_F(TileSetTest, PaletteSlotsStartAgainOnEveryPage) {
    kvtest::TempFolder dir;
    gfx::Pixmap px(4, 4, 0xFF808080u);
    dir.MakeDir("Objects");
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(gfx::SavePixmapPNG(px, dir.Path("Objects/O_" + std::to_string(i) + ".png")));
    gAppLoc = dir.Root() + "/";
    std::vector<TTile> list;
    TTileSet::LoadTiles("Objects/", list, 0);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(TTileSet::tilesperpage, 8);
    EXPECT_EQ(list[0].setPosY, 64);
    EXPECT_EQ(list[7].setPosY, 512);
    EXPECT_EQ(list[8].setPosY, 64);
    EXPECT_FALSE(list[0].imgpat);
}

TEST_F(TileSetTest, SpecialTrackTilesHaveTheIdsTheTracksStore) {
    const TTileSet &set = Shipped();
    ASSERT_GE(set.basetile_array.size(), 65u);
    ASSERT_GE(set.tracktile_array.size(), 58u);
    ASSERT_GE(set.objecttile_array.size(), 153u);
    for (int n = 10; n <= 23; ++n)
        EXPECT_EQ(set.tracktile_array[static_cast<size_t>(n - 1)].name, "Track_" + std::to_string(n) + ".png");
    EXPECT_EQ(set.tracktile_array[26].name, "Track_27.png");
    EXPECT_TRUE(set.tracktile_array[0].imgmini);
}

TEST_F(TileSetTest, PatternsHoldOnlyTheSixSurfacesAndMatchTheirPictures) {
    const TTileSet &set = Shipped();
    const std::set<uint32_t> surfaces = {0x000000, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF};
    for (int level = 0; level < 2; ++level) {
        const auto &tiles = level == 0 ? set.basetile_array : set.tracktile_array;
        for (const TTile &t : tiles) {
            SCOPED_TRACE(t.name);
            ASSERT_TRUE(t.img && t.imgpat && t.imgmini);
            const int w = gfx::ImageWidth(t.img), h = gfx::ImageHeight(t.img);
            EXPECT_EQ(t.imgpat->Width(), w);
            EXPECT_EQ(t.imgpat->Height(), h);
            EXPECT_EQ(w, h); // tiles are turned, and the terrain lookup uses the width for both axes
            EXPECT_EQ(gfx::ImageWidth(t.imgmini), w / 16);
            for (int y = 0; y < h; y += 3)
                for (int x = 0; x < w; x += 3) {
                    const uint32_t rgb = t.imgpat->ReadPixel(x, y) & 0xFFFFFF;
                    ASSERT_TRUE(surfaces.count(rgb)) << x << "," << y;
                    if (level == 0) {
                        ASSERT_NE(rgb, 0u) << "a base pattern is blank at " << x << "," << y;
                    }
                }
        }
    }
}

} // namespace
