// The tile set: which files are tiles, their ids, palette slots, and the shipped pictures with
// their terrain patterns and minimap pictures.
#include <gtest/gtest.h>

#include <set>

#include "config/display.h"
#include "config/folders.h"
#include "platform/decode_ahead.h"
#include "platform/pixmap.h"
#include "support/game_folders.h"
#include "support/temp_folder.h"
#include "track/terrain_lookup.h"
#include "track/terrain_pattern.h"
#include "track/tile_set.h"
#include "track_fixture.h"

namespace {

// Checks how folders of pictures become tile lists with ids, palette slots, patterns and minimap
// pictures, and what a damaged picture leaves behind. The tests either write small PNG files into
// a temporary folder and point gAppLoc at it, or read the shared set from Shipped(). Patterns come
// in a second step: LoadTiles or Create leaves imgpat empty and LoadPatterns fills it. Pixels and
// Terrain flatten pictures and patterns into vectors so that two sets can be compared tile by
// tile. The fixture fixes the screen size, and puts it and gAppLoc back after each test.
class TileSetTest : public ::testing::Test {
protected:
    // The slot positions expected below (x 736, y from 64 to 512, eight tiles a page) go with an
    // 800 by 600 screen, so the size has to be set before a test loads tiles.
    void SetUp() override {
        savedApp_ = gAppLoc;
        savedW_ = screenW;
        savedH_ = screenH;
        screenW = 800;
        screenH = 600;
    }
    // Some tests leave gAppLoc pointing into a temporary folder of their own, so it must go back
    // before another test reads files through it.
    void TearDown() override {
        gAppLoc = savedApp_;
        screenW = savedW_;
        screenH = savedH_;
    }
    std::string savedApp_;
    int savedW_ = 0, savedH_ = 0;
};

using tracktest::Shipped;

// Gives the first frame's pixels followed by the width. A missing image gives an empty vector, so
// it equals another missing image but not a present one, which has at least the width entry.
std::vector<uint32_t> Pixels(const gfx::ImageRef &image) {
    if (!image)
        return {};
    const gfx::Pixmap &p = image->FramePixmap(0);
    std::vector<uint32_t> pixels(p.Pixels(), p.Pixels() + static_cast<size_t>(p.Width()) * p.Height());
    // Without the width, a 2 x 8 and a 4 x 4 picture of one colour would compare as equal.
    pixels.push_back(static_cast<uint32_t>(p.Width()));
    return pixels;
}

// The counterpart of Pixels for patterns: surfaces row by row, then the width, and an empty vector
// when there is no pattern.
std::vector<int> Terrain(const TerrainPatternRef &pattern) {
    std::vector<int> terrain;
    if (!pattern)
        return terrain;
    for (int y = 0; y < pattern->Height(); ++y)
        for (int x = 0; x < pattern->Width(); ++x)
            terrain.push_back(pattern->TerrainAt(x, y));
    terrain.push_back(pattern->Width());
    return terrain;
}

// The surface rule the lookup has always applied to a pattern picture's colours.
int SurfaceOfPictureColour(uint32_t argb) {
    // The mask drops alpha, so 0x00808080 and 0xFF808080 are both tarmac. Colours must match
    // exactly: 0x808081 falls through to grass, as does pure green, which has no case of its own.
    switch (argb & 0xFFFFFF) {
    case 0x000000:
        return kTerrainBlank;
    case 0x808080:
        return kTerrainTarmac;
    case 0xFF0000:
        return kTerrainRumble;
    case 0xFFFF00:
        return kTerrainGravel;
    case 0x0000FF:
        return kTerrainPitLane;
    default:
        return kTerrainGrass;
    }
}

// Of the nine pictures five become tiles. The match respects case: "PatA.png", "xPaty.png" and
// "MiniA.png" drop out because of "Pat" and "Mini", while "Cart.png", "pat.png" and "mini.png"
// stay, and "B.PNG" is not taken.
TEST_F(TileSetTest, PatternAndMinimapPicturesAndOtherFilesTakeNoId) {
    kvtest::TempFolder dir;
    gfx::Pixmap px(4, 4, 0xFF808080u);
    dir.MakeDir("Media/Tiles/Track");
    for (const char *name :
         {"A.png", "B.PNG", "MiniA.png", "PatA.png", "xPaty.png", "Cart.png", "pat.png", "mini.png", "Z.png"})
        ASSERT_TRUE(gfx::SavePixmapPNG(px, dir.Path(std::string("Media/Tiles/Track/") + name)));
    dir.Write("Media/Tiles/Track/notes.txt", "x");
    gAppLoc = dir.Root() + "/";
    TTileSet set;
    // LoadPatterns takes no list and works on the set's own, so the tiles go into a member of the
    // set here, and this reference sees the patterns arrive.
    std::vector<TTile> &list = set.tracktile_array;
    TTileSet::LoadTiles("Media/Tiles/Track/", list, 1);
    EXPECT_FALSE(list[0].imgpat) << "a pattern is loaded with the tiles rather than with a track";
    set.LoadPatterns();
    std::vector<std::string> names;
    for (const TTile &t : list)
        names.push_back(t.name);
    // The order is by character value, which puts capitals before small letters: "Z.png" comes
    // ahead of "mini.png".
    EXPECT_EQ(names, (std::vector<std::string>{"A.png", "Cart.png", "Z.png", "mini.png", "pat.png"}));
    for (size_t i = 0; i < list.size(); ++i) {
        // Ids count the accepted files without gaps. "Cart.png" gets 1, right after "A.png",
        // although files that were passed over sort between them.
        EXPECT_EQ(list[i].id, static_cast<int>(i));
        EXPECT_EQ(list[i].setPosX, 736);
    }
    EXPECT_TRUE(list[0].imgpat);  // "PatA.png"
    EXPECT_TRUE(list[0].imgmini); // "MiniA.png"
    // There is no "PatCart.png", so this pattern stays empty even after LoadPatterns.
    EXPECT_FALSE(list[1].imgpat);
}

// With eight tiles a page, a slot's y is 64 + 64 * (i % 8): tile 7 lies at 512 and tile 8 is back
// at 64, the top of the second page.
TEST_F(TileSetTest, PaletteSlotsStartAgainOnEveryPage) {
    kvtest::TempFolder dir;
    gfx::Pixmap px(4, 4, 0xFF808080u);
    dir.MakeDir("Objects");
    // Single digits keep name order and number order the same, so list[i] is O_i.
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

// An id is the tile's place in the sorted list, and track files store that number. A picture added
// or removed in the middle would shift the ids after it and change the tiles of saved tracks.
TEST_F(TileSetTest, SpecialTrackTilesHaveTheIdsTheTracksStore) {
    const TTileSet &set = Shipped();
    // The minimum sizes also cover the indexing below, which goes up to tracktile_array[26];
    // ASSERT ends the test before a short list is read.
    ASSERT_GE(set.basetile_array.size(), 65u);
    ASSERT_GE(set.tracktile_array.size(), 58u);
    ASSERT_GE(set.objecttile_array.size(), 153u);
    // File numbers start at 1 and ids at 0, so "Track_10.png" must have id 9.
    for (int n = 10; n <= 23; ++n)
        EXPECT_EQ(set.tracktile_array[static_cast<size_t>(n - 1)].name, "Track_" + std::to_string(n) + ".png");
    EXPECT_EQ(set.tracktile_array[26].name, "Track_27.png");
    EXPECT_TRUE(set.tracktile_array[0].imgmini);
}

TEST_F(TileSetTest, PatternsHoldOnlyTheSixSurfacesAndMatchTheirPictures) {
    const TTileSet &set = Shipped();
    // Colours are listed without alpha, so pixels are masked before the lookup.
    const std::set<uint32_t> surfaces = {0x000000, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF};
    for (int level = 0; level < 2; ++level) {
        const auto &tiles = level == 0 ? set.basetile_array : set.tracktile_array;
        for (const TTile &t : tiles) {
            SCOPED_TRACE(t.name);
            // The pointers are dereferenced below, so a missing picture has to end the test here.
            ASSERT_TRUE(t.img && t.imgpat && t.imgmini);
            const int w = gfx::ImageWidth(t.img), h = gfx::ImageHeight(t.img);
            EXPECT_EQ(t.imgpat->Width(), w);
            EXPECT_EQ(t.imgpat->Height(), h);
            EXPECT_EQ(w, h); // tiles are turned, and the terrain lookup uses the width for both axes
            // A 256 pixel tile gets a 16 pixel minimap picture, the cell size the minimap offsets
            // of a loaded track count in.
            EXPECT_EQ(gfx::ImageWidth(t.imgmini), w / 16);
            // Steps of 3 look at about one pixel in nine;
            // EveryPatternAnswersTheSurfaceItsPictureAlwaysGave goes through them all.
            for (int y = 0; y < h; y += 3)
                for (int x = 0; x < w; x += 3) {
                    const uint32_t rgb = t.imgpat->ReadPixel(x, y) & 0xFFFFFF;
                    ASSERT_TRUE(surfaces.count(rgb)) << x << "," << y;
                    // Track patterns may hold blank pixels; base patterns may not.
                    if (level == 0) {
                        ASSERT_NE(rgb, 0u) << "a base pattern is blank at " << x << "," << y;
                    }
                }
        }
    }
}

// Reads each "Pat" picture directly, without the pattern loader, and applies the colour rule to
// it. That gives a reference which does not depend on how TerrainPattern stores its surfaces.
TEST_F(TileSetTest, EveryPatternAnswersTheSurfaceItsPictureAlwaysGave) {
    const TTileSet &set = Shipped();
    const std::string data = KV_SOURCE_DIR "/data/";
    const std::pair<const char *, const std::vector<TTile> *> levels[] = {{"Media/Tiles/Base/", &set.basetile_array},
                                                                          {"Media/Tiles/Track/", &set.tracktile_array}};
    for (const auto &[folder, tiles] : levels) {
        for (const TTile &t : *tiles) {
            SCOPED_TRACE(t.name);
            const gfx::PixmapRef picture = gfx::LoadPixmap(data + folder + "Pat" + t.name);
            ASSERT_TRUE(picture && t.imgpat);
            // The loops run over the picture's size, and a pattern answers blank outside its own,
            // so a size mismatch would otherwise show up as misleading surface errors.
            ASSERT_EQ(picture->Width(), t.imgpat->Width());
            ASSERT_EQ(picture->Height(), t.imgpat->Height());
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x) {
                    const int surface = SurfaceOfPictureColour(picture->ReadPixel(x, y));
                    ASSERT_EQ(t.imgpat->TerrainAt(x, y), surface) << x << "," << y;
                    // A pattern reads back the colour that stands for the surface, not the one in
                    // the picture: an odd colour such as 0x123456 returns as green.
                    ASSERT_EQ(t.imgpat->ReadPixel(x, y), ColourOfTerrain(surface)) << x << "," << y;
                }
        }
    }
}

TEST_F(TileSetTest, DecodingAheadGivesEveryTileThePixelsOfLoadingOneByOne) {
    // Shipped() loads its tiles on the first call, so it is called before anything is decoded
    // ahead; the reference then really comes from loading one by one.
    const TTileSet &oneByOne = Shipped();
    gAppLoc = KV_SOURCE_DIR "/data/";
    sys::DecodeAhead(TTileSet::DecodeAheadItems());
    const std::unique_ptr<TTileSet> ahead = TTileSet::Create();
    // Nothing may be left over even before LoadPatterns runs, and the count is checked again after
    // it.
    EXPECT_EQ(sys::DecodedAheadWaiting(), 0u) << "a picture was decoded ahead that the tile set never asked for";
    for (int level = 1; level <= 2; ++level)
        for (const TTile &tile : *ahead->LevelList(level))
            ASSERT_FALSE(tile.imgpat) << tile.name << ": patterns wait for a track";
    ahead->LoadPatterns();
    EXPECT_EQ(sys::DecodedAheadWaiting(), 0u);
    for (int level = 1; level <= 3; ++level) {
        const std::vector<TTile> &want = *oneByOne.LevelList(level);
        const std::vector<TTile> &got = *ahead->LevelList(level);
        // Equal sizes are needed before got[i] is read with an index taken from want.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].name);
            EXPECT_EQ(got[i].id, want[i].id);
            EXPECT_EQ(got[i].name, want[i].name);
            EXPECT_TRUE(got[i].img);
            // Comparing inside EXPECT_TRUE keeps a failure short: it names the tile instead of
            // printing pixel values.
            EXPECT_TRUE(Pixels(got[i].img) == Pixels(want[i].img));
            EXPECT_TRUE(Pixels(got[i].imgmini) == Pixels(want[i].imgmini));
            EXPECT_TRUE(Terrain(got[i].imgpat) == Terrain(want[i].imgpat));
        }
    }
}

// Loads the same folder twice, first plainly and then after DecodeAhead, and expects the same log
// text and an empty tile in B's place.
TEST_F(TileSetTest, APictureThatFailsOnAWorkerLeavesAnEmptyTileAndLogsAsWhenLoadedOneByOne) {
    kvtest::TempFolder dir;
    kvtest::ScopedGameFolders folders(dir);
    gfx::Pixmap px(8, 8, 0xFF808080u);
    const std::string track = dir.MakeDir("app/Media/Tiles/Track") + "/";
    // B will lie between two whole tiles, so the ids after a failed picture are tested as well.
    for (const char *name : {"A.png", "PatA.png", "MiniA.png", "C.png", "PatC.png", "MiniC.png"})
        ASSERT_TRUE(gfx::SavePixmapPNG(px, track + name));
    // B's picture and pattern are damaged after a good signature; its minimap picture is missing.
    const std::string damaged = std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture at all";
    dir.Write("app/Media/Tiles/Track/B.png", damaged);
    dir.Write("app/Media/Tiles/Track/PatB.png", damaged);
    // Empties the log, so that the first text compared holds just what loading wrote.
    kvtest::ScopedGameFolders::TakeLog();

    const std::unique_ptr<TTileSet> oneByOne = TTileSet::Create();
    oneByOne->LoadPatterns();
    const std::string logOneByOne = kvtest::ScopedGameFolders::TakeLog();
    sys::DecodeAhead(TTileSet::DecodeAheadItems());
    const std::unique_ptr<TTileSet> ahead = TTileSet::Create();
    ahead->LoadPatterns();
    const std::string logAhead = kvtest::ScopedGameFolders::TakeLog();
    // Decoded pictures wait in shared state; what is left is dropped so that it cannot reach a
    // later test.
    sys::DropDecodedAhead();

    EXPECT_EQ(logAhead, logOneByOne);
    EXPECT_NE(logAhead.find("ERROR! >>>>>>>>>>>>>> Image could not be loaded: " + track + "B.png"), std::string::npos);
    EXPECT_NE(logAhead.find("ERROR! >>>>>>>>>>>>>> Pixmap could not be loaded: " + track + "PatB.png"),
              std::string::npos);
    EXPECT_NE(logAhead.find("WARNING! >>>>>>>>>>>> Cannot see image: " + track + "MiniB.png"), std::string::npos);
    const std::vector<TTile> &list = ahead->tracktile_array;
    // The damaged tile keeps its place. Were it left out, C would move from id 2 to 1 and tracks
    // that use C would show another tile.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].id, 1);
    EXPECT_EQ(list[1].name, "B.png");
    EXPECT_FALSE(list[1].img);
    EXPECT_FALSE(list[1].imgpat);
    EXPECT_FALSE(list[1].imgmini);
    EXPECT_EQ(list[2].id, 2);
    EXPECT_TRUE(list[2].img && list[2].imgpat && list[2].imgmini);
}

TEST(TerrainPattern, ColoursMapToSurfacesAndReadBackAsTheSurfaceColour) {
    // What is written, the surface it must become, and the colour read back. The second case is
    // written without alpha and comes back opaque; the last two are unlisted colours and become
    // grass.
    struct Case {
        uint32_t written;
        int terrain;
        uint32_t read;
    };
    const Case cases[] = {
        {0xFF000000u, kTerrainBlank, 0xFF000000u},  {0x00808080u, kTerrainTarmac, 0xFF808080u},
        {0xFFFF0000u, kTerrainRumble, 0xFFFF0000u}, {0xFF00FF00u, kTerrainGrass, 0xFF00FF00u},
        {0xFFFFFF00u, kTerrainGravel, 0xFFFFFF00u}, {0xFF0000FFu, kTerrainPitLane, 0xFF0000FFu},
        {0xFF123456u, kTerrainGrass, 0xFF00FF00u},  {0xFF808081u, kTerrainGrass, 0xFF00FF00u},
    };
    TerrainPattern pattern(3, 2);
    // A pattern made without a colour starts out blank.
    EXPECT_EQ(pattern.TerrainAt(2, 1), kTerrainBlank);
    for (const Case &c : cases) {
        pattern.WritePixel(2, 1, c.written);
        EXPECT_EQ(pattern.TerrainAt(2, 1), c.terrain) << std::hex << c.written;
        EXPECT_EQ(pattern.ReadPixel(2, 1), c.read) << std::hex << c.written;
    }
    EXPECT_EQ(pattern.TerrainAt(1, 1), kTerrainBlank) << "a write reached another pixel";
    // x 3 is one past the width of 3, and both writes must be ignored.
    pattern.WritePixel(3, 0, 0xFF808080u);
    pattern.WritePixel(-1, 0, 0xFF808080u);
    // Outside the pattern ReadPixel gives 0, which differs from a blank pixel inside it,
    // 0xFF000000. TerrainAt gives kTerrainBlank for both.
    EXPECT_EQ(pattern.ReadPixel(3, 0), 0u);
    EXPECT_EQ(pattern.ReadPixel(0, -1), 0u);
    EXPECT_EQ(pattern.TerrainAt(0, 2), kTerrainBlank);
}

} // namespace
