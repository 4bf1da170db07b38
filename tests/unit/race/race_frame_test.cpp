// One race frame on the recording display: a small track and cars drawn between the last two
// steps, only the tiles near the screen, the cars' sprites in race order with every car's
// effects over all of them, and the minimap marking the cars where the latest step left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "car/surroundings/particle.h"
#include "platform/graphics.h"
#include "race/draw/car_draw.h"
#include "race/draw/minimap.h"
#include "race/draw/render.h"
#include "race/draw/track_draw.h"
#include "unit/race/draw_fixture.h"

namespace {

using gfx::RecordedCall;

class RaceFrame : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Tween 0.5 puts the frame's origin at (-940, -50).
        originx = -900;
        oldoriginx = -980;
        originy = -40;
        oldoriginy = -60;
        track->mapoffsetx = 10;
        track->mapoffsety = 10;
    }
    void TearDown() override {
        TParticle::imgSpark.reset();
        DrawTest::TearDown();
    }

    // The x of every draw of a tile picture, in drawing order.
    std::vector<float> XsOf(const gfx::ImageRef &img) const {
        std::vector<float> xs;
        for (const RecordedCall &call : DrawsOf(img)) {
            xs.push_back(call.x);
        }
        return xs;
    }
    size_t IndexOf(const RecordedCall &wanted) const {
        for (size_t i = 0; i < Calls().size(); ++i) {
            if (Calls()[i].image == wanted.image && Calls()[i].x == wanted.x && Calls()[i].y == wanted.y) {
                return i;
            }
        }
        return Calls().size();
    }
};

TEST_F(RaceFrame, TilesAreDrawnAroundTheTweenedOriginAndOnlyNearTheScreen) {
    // Picture centres at x -556, -300, -44, 980 and 1236: the base level keeps those inside 256
    // pixels of the screen, the track level those inside 320.
    for (int c : {1, 2, 3, 7, 8}) {
        SetCell(0, c, 0, 1);
        SetCell(1, c, 1, 0);
    }
    SetCell(0, 4, 0, 0);  // base tile 0 is the background, never drawn by cell
    SetCell(1, 4, 1, 99); // a tile our set does not have
    SetCell(1, 5, 1, 2, 90);
    track->tileset->tracktile_array[2].img.reset(); // and a tile whose picture is missing

    DrawTrack(0.5f);

    const TTileSet &set = *track->tileset;
    EXPECT_EQ(XsOf(set.basetile_array[1].img), (std::vector<float>{-44, 980}));
    EXPECT_EQ(XsOf(set.tracktile_array[0].img), (std::vector<float>{-300, -44, 980}));
    const std::vector<RecordedCall> road = DrawsOf(set.tracktile_array[0].img);
    ASSERT_FALSE(road.empty());
    EXPECT_FLOAT_EQ(road[0].y, -50 + 256 + 128);
    EXPECT_FLOAT_EQ(road[0].state.scaleX, 1.0f);
    // The background is base tile 0 laid from the tweened origin: each piece shows the part of
    // the picture that lies there.
    const std::vector<RecordedCall> background = DrawsOf(set.basetile_array[0].img);
    ASSERT_FALSE(background.empty());
    for (const RecordedCall &piece : background) {
        EXPECT_FLOAT_EQ(std::fmod(piece.quad[0].x + 940.0f + 2560.0f, 256.0f), piece.u0);
        EXPECT_FLOAT_EQ(std::fmod(piece.quad[0].y + 50.0f + 2560.0f, 256.0f), piece.v0);
    }
    // Tile pictures are turned about their middle and handed back with the handle at the corner.
    EXPECT_FLOAT_EQ(set.tracktile_array[0].img->HandleX(), 0.0f);
}

// The background under the base level costs a screen of pixels; it is drawn only under the cells
// on screen that are not an opaque tile filling its cell, and past the track's edge, so none of
// its pixels is hidden. The plain way draws it over the whole screen.
TEST_F(RaceFrame, TheBackgroundIsDrawnOnlyWhereTheBaseLevelCouldLetItShow) {
    // A see-through base tile beside the fixture's opaque ones.
    track->tileset->basetile_array.push_back(drawtest::Tile(2, "Base_03.png", 256, 256));
    gfx::LockImage(track->tileset->basetile_array[2].img).WritePixel(10, 10, 0x80808080u);
    gfx::UnlockImage(track->tileset->basetile_array[2].img);
    // On screen at tween 0.5 (origin -940, -50): columns 3 to 6, rows 0 to 2.
    struct Case {
        const char *name;
        std::function<void()> change;
        float pixels; // of the background on the 800 x 600 screen
    };
    constexpr float kCell = 256.0f * 256.0f, kScreen = 800.0f * 600.0f;
    const std::vector<Case> cases = {
        {"opaque tiles over the whole screen", [] {}, 0.0f},
        {"a cell of the background on screen", [&] { SetCell(0, 5, 1, 0); }, kCell},
        {"a see-through tile on screen", [&] { SetCell(0, 6, 2, 2); }, 204.0f * 138.0f},
        {"a see-through tile off screen", [&] { SetCell(0, 9, 2, 2); }, 0.0f},
        {"a tile turned off the grid", [&] { SetCell(0, 4, 1, 1, 45); }, kCell},
        {"a tile turned a quarter", [&] { SetCell(0, 4, 1, 1, 90); }, 0.0f},
        {"a tile without a picture", [&] { track->tileset->basetile_array[1].img.reset(); }, kScreen},
        // The strip left of the track, and the corner cell, which is the background's.
        {"the screen past the track's edge", [&] { originx = oldoriginx = 100; }, 100.0f * 600.0f + 256.0f * 206.0f},
        {"tiles at half scale filling their cells",
         [&] {
             track->scale = 0.5f;
             track->tilesize = 128.0f;
         },
         0.0f},
        {"tiles at half scale leaving gaps", [&] { track->scale = 0.5f; }, kScreen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        track->scale = 1.0f;
        track->tilesize = 256.0f;
        track->tileset->basetile_array[1].img = drawtest::Picture(256, 256);
        for (int col = 0; col < track->trackw; ++col)
            for (int row = 0; row < track->trackh; ++row)
                SetCell(0, col, row, col == 0 && row == 0 ? 0 : 1);
        c.change();
        for (bool skipped : {true, false}) {
            SetHiddenBackgroundSkipped(skipped);
            ClearCalls();
            DrawTrack(0.5f);
            float pixels = 0.0f;
            for (const RecordedCall &piece : DrawsOf(track->tileset->basetile_array[0].img)) {
                const float w = std::min(piece.quad[2].x, 800.0f) - std::max(piece.quad[0].x, 0.0f);
                const float h = std::min(piece.quad[2].y, 600.0f) - std::max(piece.quad[0].y, 0.0f);
                pixels += std::max(w, 0.0f) * std::max(h, 0.0f);
            }
            EXPECT_FLOAT_EQ(pixels, skipped ? c.pixels : kScreen) << (skipped ? "skipped" : "plain");
        }
        originx = -900;
        oldoriginx = -980;
    }
    SetHiddenBackgroundSkipped(true);
}

// An opaque base tile filling its cell is written without blending, before the background and
// the other tiles: nothing else of the track meets its pixels. A see-through tile, one turned off
// the grid and one smaller than its cell are blended in their turn, over the background.
TEST_F(RaceFrame, OpaqueBaseTilesFillingTheirCellsGoFirstAndUnblended) {
    track->tileset->basetile_array.push_back(drawtest::Tile(2, "Base_03.png", 256, 256));
    gfx::LockImage(track->tileset->basetile_array[2].img).WritePixel(10, 10, 0x80808080u);
    gfx::UnlockImage(track->tileset->basetile_array[2].img);
    track->tileset->basetile_array.push_back(drawtest::Tile(3, "Base_04.png", 200, 200));
    // On screen at tween 0.5 (origin -940, -50): columns 3 to 6, rows 0 to 2.
    for (int col = 0; col < track->trackw; ++col)
        for (int row = 0; row < track->trackh; ++row)
            SetCell(0, col, row, col == 0 && row == 0 ? 0 : 1); // the corner names the background
    SetCell(0, 4, 1, 2);                                        // see-through
    SetCell(0, 5, 1, 1, 45);                                    // turned off the grid
    SetCell(0, 6, 1, 3);                                        // smaller than its cell
    DrawTrack(0.5f);
    const auto &tiles = track->tileset->basetile_array;
    const std::vector<RecordedCall> solid = DrawsOf(tiles[1].img);
    ASSERT_FALSE(solid.empty());
    size_t lastSolid = 0;
    for (const RecordedCall &call : solid) {
        if (call.state.rotation == 0.0f) {
            EXPECT_EQ(call.state.blend, gfx::SOLIDBLEND) << call.x << ", " << call.y;
            lastSolid = std::max(lastSolid, IndexOf(call));
        } else {
            EXPECT_EQ(call.state.blend, gfx::ALPHABLEND) << "turned";
        }
    }
    for (const gfx::ImageRef *img : {&tiles[0].img, &tiles[2].img, &tiles[3].img}) {
        const std::vector<RecordedCall> blended = DrawsOf(*img);
        ASSERT_FALSE(blended.empty());
        for (const RecordedCall &call : blended) {
            EXPECT_EQ(call.state.blend, gfx::ALPHABLEND);
            EXPECT_GT(IndexOf(call), lastSolid);
        }
    }
}

TEST_F(RaceFrame, ATileAtTheScaleIsPlacedByItsCellAndPictureSize) {
    // Scale 0.5, tween 0: a 512 x 256 tile at column 10, row 4 with the old origin (-1000, -200).
    track->scale = 0.5f;
    track->tilesize = 128.0f;
    oldoriginx = -1000;
    oldoriginy = -200;
    SetCell(1, 10, 4, 1, 90);
    DrawTrack(0.0f);
    const std::vector<RecordedCall> draws = DrawsOf(track->tileset->tracktile_array[1].img);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].x, 408);
    EXPECT_FLOAT_EQ(draws[0].y, 376);
    EXPECT_FLOAT_EQ(draws[0].state.rotation, 90);
    EXPECT_FLOAT_EQ(draws[0].state.scaleX, 0.5f);
}

TEST_F(RaceFrame, CarsAreDrawnTweenedInRaceOrderWithEveryCarsEffectsOverAllOfThem) {
    TParticle::imgSpark = drawtest::Picture(16, 16);
    gfx::MidHandleImage(TParticle::imgSpark);
    GetDrawHooks().rainLight = [] { return 1; };
    wetness = 0.5f;
    clock = 100000; // lit: 100000 mod 400 is 0
    TCar &leader = Car(1, 1400, 300, 1400, 300);
    TCar &second = Car(0, 1000, 300, 1100, 340);
    TCar &away = Car(0, 5000, 300, 5000, 300);

    Render(0.5f);

    const std::vector<RecordedCall> leaderDraws = DrawsOf(LookOf(leader).picture);
    const std::vector<RecordedCall> secondDraws = DrawsOf(LookOf(second).picture);
    ASSERT_EQ(leaderDraws.size(), 2u) << "the sprite and the minimap mark";
    ASSERT_EQ(secondDraws.size(), 2u);
    EXPECT_FLOAT_EQ(leaderDraws[0].x, -940 + 1400);
    EXPECT_FLOAT_EQ(leaderDraws[0].y, -50 + 300);
    EXPECT_FLOAT_EQ(secondDraws[0].x, -940 + 1050) << "half-way between the steps";
    EXPECT_FLOAT_EQ(secondDraws[0].y, -50 + 320);
    EXPECT_EQ(DrawsOf(LookOf(away).picture).size(), 1u) << "off screen: only its minimap mark";

    // Sprites in list order, then each car's rain light over every sprite.
    const std::vector<RecordedCall> lights = DrawsOf(TParticle::imgSpark);
    ASSERT_EQ(lights.size(), 4u) << "a glow and a core for each car on screen";
    EXPECT_LT(IndexOf(leaderDraws[0]), IndexOf(secondDraws[0]));
    EXPECT_LT(IndexOf(secondDraws[0]), IndexOf(lights[0]));
    EXPECT_FLOAT_EQ(lights[0].x, -940 + 1400 - 24) << "the leader's light comes first";
    EXPECT_FLOAT_EQ(lights[2].x, -940 + 1050 - 24);

    // The minimap marks the cars where the latest step left them, at a sixteenth of the world.
    EXPECT_FLOAT_EQ(secondDraws[1].x, 10 + 1100 / 16.0f);
    EXPECT_FLOAT_EQ(secondDraws[1].y, 10 + 340 / 16.0f);
    EXPECT_FLOAT_EQ(secondDraws[1].state.scaleX, 0.4f);
    EXPECT_LT(IndexOf(lights[3]), IndexOf(leaderDraws[1])) << "the minimap lies over the cars";
}

TEST_F(RaceFrame, ACarIsDrawnOnlyStrictlyInsideTheThirtyTwoPixelMargin) {
    originx = oldoriginx = originy = oldoriginy = 0;
    struct Case {
        float x, y;
        bool drawn;
    };
    const Case cases[] = {
        {-32.0f, 300.0f, false}, {-31.5f, 300.0f, true},  {831.9f, 300.0f, true},
        {832.0f, 300.0f, false}, {400.0f, 632.0f, false}, {400.0f, -31.0f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        TCar::list.reset();
        TCar &car = Car(0, c.x, c.y, c.x, c.y);
        ClearCalls();
        DrawAllCars(1.0f);
        EXPECT_EQ(DrawsOf(LookOf(car).picture).size(), c.drawn ? 1u : 0u);
    }
}

TEST_F(RaceFrame, TheMinimapShowsTheTrackLevelFaintAndFallsBackToTileZero) {
    track->mapoffsetx = -38;
    track->mapoffsety = -22;
    SetCell(1, 3, 2, 0);
    SetCell(1, 5, 4, 1, 90);
    SetCell(1, 6, 4, 2);  // no minimap picture of its own
    SetCell(1, 7, 4, 99); // unknown id
    SetCell(0, 8, 8, 0);  // the base level is not shown

    DrawMiniMap();

    const TTileSet &set = *track->tileset;
    const std::vector<RecordedCall> zero = DrawsOf(set.tracktile_array[0].imgmini);
    ASSERT_EQ(zero.size(), 3u);
    EXPECT_FLOAT_EQ(zero[0].x, 18);
    EXPECT_FLOAT_EQ(zero[0].y, 18);
    EXPECT_FLOAT_EQ(zero[0].state.alpha, 0.2f);
    EXPECT_FLOAT_EQ(zero[1].x, -38 + 96 + 8);
    const std::vector<RecordedCall> wide = DrawsOf(set.tracktile_array[1].imgmini);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_FLOAT_EQ(wide[0].x, -38 + 80 + 16);
    EXPECT_FLOAT_EQ(wide[0].y, -22 + 64 + 8);
    EXPECT_FLOAT_EQ(wide[0].state.rotation, 90);

    OpMap = 0;
    ClearCalls();
    DrawMiniMap();
    EXPECT_TRUE(Calls().empty());
}

// The editor's cars wait off the track, where they were made, until a grid slot or a test drive
// puts them on it; the minimap must not pile them up in its corner meanwhile.
TEST_F(RaceFrame, TheMinimapMarksOnlyTheCarsPlacedOnTheTrack) {
    track->mode = CMODE_EDITOR;
    TCar &player = Car(1, 10, 600, 10, 600);
    TCar &waiting = Car(0, 50, 660, 50, 660);
    TCar &onGrid = Car(0, 1600, 800, 1600, 800);
    player.placed = false;
    waiting.placed = false;

    Render(0.0f);

    EXPECT_TRUE(DrawsOf(LookOf(player).picture).empty());
    EXPECT_TRUE(DrawsOf(LookOf(waiting).picture).empty());
    EXPECT_TRUE(DrawsOf(img_HiLite).empty()) << "nor the player's highlight";
    const std::vector<RecordedCall> marks = DrawsOf(LookOf(onGrid).picture);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0].x, 10 + 100);
    EXPECT_FLOAT_EQ(marks[0].y, 10 + 50);

    player.placed = true;
    ClearCalls();
    Render(0.0f);
    EXPECT_EQ(DrawsOf(LookOf(player).picture).size(), 1u) << "once placed, the player's car is marked";
    EXPECT_EQ(DrawsOf(img_HiLite).size(), 1u);
}

} // namespace
