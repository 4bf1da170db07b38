// The surface under a car read from synthetic pattern pictures, the no-contact mark and the
// player's surface sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/surroundings/car_sound_player.h"
#include "car/surroundings/car_sounds.h"
#include "car/surroundings/terrain.h"
#include "platform/audio.h"
#include "track/terrain_lookup.h"
#include "track/terrain_pattern.h"
#include "unit/track/track_fixture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr float kCell = 256.0f;

// Track tiles: 0 a one-cell tile painted per case, 1 a two-cell-wide tile, 2 without a pattern,
// 3 the no-contact tile (black at its left half, tarmac at its right). Base tiles: 0 pit lane
// everywhere, so a fall-through is plain to see.
class CarTerrain : public testing::Test {
protected:
    void SetUp() override {
        audio::InitSilentForTests();
        SetCarSoundsOut(&TheCarSoundPlayer());
        auto set = std::make_unique<TTileSet>();
        set->basetile_array.push_back(tracktest::MakeTile(0, "Base_01.png", 256, 256, kBlue));
        set->tracktile_array.push_back(tracktest::MakeTile(0, "Track_01.png", 256, 256, kGrey));
        set->tracktile_array.push_back(tracktest::MakeTile(1, "Track_05.png", 512, 256, kGrey));
        set->tracktile_array.push_back(tracktest::MakeTile(2, "Track_06.png", 256, 256, kGrey));
        set->tracktile_array[2].imgpat.reset();
        set->tracktile_array.push_back(tracktest::MakeTile(3, "Track_27.png", 256, 256, kGrey));
        for (int px = 0; px < 128; ++px)
            for (int py = 0; py < 256; ++py)
                set->tracktile_array[3].imgpat->WritePixel(px, py, kBlack);
        track = TTrack::CreateWithTileSet(std::move(set));
        for (int c = 0; c < kTrackW; ++c)
            for (int r = 0; r < kTrackH; ++r)
                track->tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)] = {0, 0, -1, -1};
        car = std::make_shared<TCar>();
    }
    void TearDown() override {
        snd_Gravel.reset();
        snd_Edge.reset();
        car.reset();
        track.reset();
        SetCarSoundsOut(nullptr);
        audio::Shutdown();
    }
    TTileData &Cell(int level, int c, int r) {
        return track->tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
    TerrainPattern &Pattern(int id) { return *track->tileset->tracktile_array[static_cast<size_t>(id)].imgpat; }
    int TerrainAt(float x, float y) {
        car->x = x;
        car->y = y;
        UpdateCarTerrain(*car, 1.0f);
        return car->terrain;
    }

    std::shared_ptr<TCar> car;
};

TEST_F(CarTerrain, EachPatternColourGivesItsSurfaceAndBlackFallsThroughToTheBase) {
    Cell(1, 4, 4) = {0, 0, -1, -1};
    const struct {
        uint32_t colour;
        int terrain;
    } cases[] = {
        {kBlack, kTerrainPitLane}, // the base level decides
        {kGrey, kTerrainTarmac},       {kRed, kTerrainRumble},   {kGreen, kTerrainGrass},
        {kYellow, kTerrainGravel},     {kBlue, kTerrainPitLane}, {0xFF404040u, kTerrainGrass}, // a smoothed edge pixel
        {0x00808080u, kTerrainTarmac},                                                         // alpha is ignored
    };
    for (const auto &c : cases) {
        Pattern(0).WritePixel(100, 60, c.colour);
        EXPECT_EQ(TerrainAt(4 * kCell + 100.5f, 4 * kCell + 60.5f), c.terrain) << std::hex << c.colour;
    }
    // An empty track cell reads the base; an empty base cell under it reads as grass.
    EXPECT_EQ(TerrainAt(6 * kCell + 5, 6 * kCell + 5), kTerrainPitLane);
    Cell(0, 6, 6).id = -1;
    EXPECT_EQ(TerrainAt(6 * kCell + 5, 6 * kCell + 5), kTerrainGrass);
}

TEST_F(CarTerrain, TurnedTilesReadTheirPatternTurnedBack) {
    // A different surface in each corner of the unturned pattern.
    Pattern(0).WritePixel(0, 0, kRed);
    Pattern(0).WritePixel(0, 255, kGreen);
    Pattern(0).WritePixel(255, 255, kYellow);
    Pattern(0).WritePixel(255, 0, kBlue);
    const struct {
        int rotation;
        float u, v;
        int terrain;
    } cases[] = {
        {0, 0.5f, 0.5f, kTerrainRumble},
        {1, 0.5f, 0.5f, kTerrainGrass},
        {90, 0.5f, 0.5f, kTerrainGrass},
        {91, 0.5f, 0.5f, kTerrainGravel},
        {180, 0.5f, 0.5f, kTerrainGravel},
        {181, 0.5f, 0.5f, kTerrainPitLane},
        {270, 0.5f, 0.5f, kTerrainPitLane},
        // Turned a quarter, the top-right world pixel reads pattern row 1, not a corner.
        {90, 255.5f, 0.5f, kTerrainTarmac},
        {90, 0.5f, 255.5f, kTerrainGravel},
    };
    for (const auto &c : cases) {
        Cell(1, 2, 3) = {0, c.rotation, -1, -1};
        EXPECT_EQ(TerrainAt(2 * kCell + c.u, 3 * kCell + c.v), c.terrain) << c.rotation << " at " << c.u << "," << c.v;
    }
    Pattern(0).WritePixel(0, 1, kRed);
    Cell(1, 2, 3) = {0, 90, -1, -1};
    EXPECT_EQ(TerrainAt(2 * kCell + 255.5f, 3 * kCell + 0.5f), kTerrainRumble);
}

TEST_F(CarTerrain, MultiCellTilesMissingPatternsAndTheMapEdge) {
    // The two-cell tile at columns 5..6 of row 1; its second cell points to the first.
    Cell(1, 5, 1) = {1, 0, -1, -1};
    Cell(1, 6, 1) = {-1, 0, 5, 1};
    Pattern(1).WritePixel(266, 5, kRed);
    Pattern(1).WritePixel(265, 5, kYellow);
    EXPECT_EQ(TerrainAt(6 * kCell + 10.5f, kCell + 5.5f), kTerrainRumble);
    EXPECT_EQ(TerrainAt(6 * kCell + 9.5f, kCell + 5.5f), kTerrainGravel);

    // A track tile without a pattern hides the base under it.
    Cell(1, 8, 8) = {2, 0, -1, -1};
    EXPECT_EQ(TerrainAt(8 * kCell + 5, 8 * kCell + 5), kTerrainGrass);

    // Beyond the grid the nearest edge cell and the nearest edge pixel of its pattern are read.
    Cell(1, 0, 0) = {0, 0, -1, -1};
    Cell(1, kTrackW - 1, kTrackH - 1) = {0, 0, -1, -1};
    Pattern(0).WritePixel(0, 0, kRed);
    Pattern(0).WritePixel(255, 255, kYellow);
    const struct {
        float x, y;
        int terrain;
    } edges[] = {{-10, -10, kTerrainRumble},
                 {-1e9f, 0.5f, kTerrainRumble},
                 {1e9f, 1e9f, kTerrainGravel},
                 {kTrackW * kCell + 40, kTrackH * kCell, kTerrainGravel}};
    for (const auto &e : edges)
        EXPECT_EQ(TerrainAt(e.x, e.y), e.terrain) << e.x << "," << e.y;
}

TEST_F(CarTerrain, TheNoContactTileMarksTheCarUntilItLeaves) {
    Cell(1, 3, 3) = {3, 0, -1, -1};
    const float x0 = 3 * kCell, y0 = 3 * kCell + 50;
    EXPECT_EQ(TerrainAt(x0 + 200, y0), kTerrainTarmac);
    EXPECT_EQ(car->nocollision, 1);
    // Over its black half the base is read, which is another tile: the mark goes.
    EXPECT_EQ(TerrainAt(x0 + 20, y0), kTerrainPitLane);
    EXPECT_EQ(car->nocollision, 0);
    EXPECT_EQ(TerrainAt(x0 + 200, y0), kTerrainTarmac);
    // With nothing under the black half the mark stays as it was and the car is on grass.
    Cell(0, 3, 3).id = -1;
    EXPECT_EQ(TerrainAt(x0 + 20, y0), kTerrainGrass);
    EXPECT_EQ(car->nocollision, 1);
    // Any other tile clears it.
    EXPECT_EQ(TerrainAt(10 * kCell, 10 * kCell), kTerrainPitLane);
    EXPECT_EQ(car->nocollision, 0);
}

TEST_F(CarTerrain, ThePlayerHearsKerbsGrassAndGravelAtItsSpeed) {
    // The kerb sound is left unloaded so its channel stays silent: which sound was chosen shows.
    snd_Gravel = audio::CreateSound(std::vector<short>(2205, 100), 1, 22050, 1);
    ASSERT_TRUE(snd_Gravel);
    Cell(1, 1, 1) = {0, 0, -1, -1};
    Pattern(0).WritePixel(10, 10, kGrey);
    Pattern(0).WritePixel(20, 10, kRed);
    Pattern(0).WritePixel(30, 10, kGreen);
    Pattern(0).WritePixel(40, 10, kYellow);
    car->controller = 1;
    car->topspeed = 8.0f;
    car->speed = 2.0f;
    const auto at = [&](int px) {
        car->x = kCell + static_cast<float>(px) + 0.5f;
        car->y = kCell + 10.5f;
        UpdateCarTerrain(*car, 0.5f);
    };
    at(10);
    EXPECT_FALSE(VoicesOf(*car).surface) << "tarmac is quiet";
    at(20);
    ASSERT_TRUE(VoicesOf(*car).surface);
    EXPECT_FALSE(audio::ChannelPlaying(VoicesOf(*car).surface)) << "the kerb sound, not the gravel";
    at(30);
    ASSERT_TRUE(VoicesOf(*car).surface);
    audio::ChannelRef grass = VoicesOf(*car).surface;
    EXPECT_TRUE(audio::ChannelPlaying(grass));
    EXPECT_FLOAT_EQ(audio::ChannelVolume(grass), 0.5f * 2.0f / 8.0f);
    // Staying on grass keeps the channel and follows the speed; too fast is held at full.
    car->speed = 20.0f;
    at(30);
    EXPECT_EQ(VoicesOf(*car).surface, grass);
    EXPECT_FLOAT_EQ(audio::ChannelVolume(grass), 1.0f);
    car->speed = -3.0f;
    at(30);
    EXPECT_FLOAT_EQ(audio::ChannelVolume(grass), 0.0f);
    // Gravel starts the same sound afresh on a new channel; tarmac stops it.
    car->speed = 4.0f;
    at(40);
    ASSERT_TRUE(VoicesOf(*car).surface);
    EXPECT_NE(VoicesOf(*car).surface, grass);
    EXPECT_FALSE(audio::ChannelPlaying(grass));
    EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(*car).surface));
    audio::ChannelRef gravel = VoicesOf(*car).surface;
    at(10);
    EXPECT_FALSE(VoicesOf(*car).surface);
    EXPECT_FALSE(audio::ChannelPlaying(gravel));
    EXPECT_EQ(car->oldterrain, kTerrainTarmac);
}

TEST_F(CarTerrain, AComputerCarAndAFreshPlayerCar) {
    snd_Gravel = audio::CreateSound(std::vector<short>(2205, 100), 1, 22050, 1);
    Cell(1, 1, 1) = {0, 0, -1, -1};
    Pattern(0).WritePixel(30, 10, kGreen);
    // A computer car follows the surface but never gets a channel.
    EXPECT_EQ(TerrainAt(kCell + 30.5f, kCell + 10.5f), kTerrainGrass);
    EXPECT_EQ(car->oldterrain, kTerrainGrass);
    EXPECT_FALSE(VoicesOf(*car).surface);
    // A player's car made on grass hears it at once, silent while standing.
    car = std::make_shared<TCar>();
    car->controller = 1;
    EXPECT_EQ(TerrainAt(kCell + 30.5f, kCell + 10.5f), kTerrainGrass);
    ASSERT_TRUE(VoicesOf(*car).surface);
    EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(*car).surface));
    EXPECT_FLOAT_EQ(audio::ChannelVolume(VoicesOf(*car).surface), 0.0f);
}

TEST(TerrainNames, EveryCodeAndOutOfRange) {
    const std::vector<std::string> names = {"Blank", "Tarmac", "Rumble", "Grass", "Gravel", "PitLane"};
    for (int code = 0; code < 6; ++code)
        EXPECT_EQ(TerrainName(code), names[static_cast<size_t>(code)]);
    EXPECT_EQ(TerrainName(6), "");
    EXPECT_EQ(TerrainName(-1), "");
}

} // namespace
