// The editor's tile, object, point and line operations, driven by the test input feed.
#include <gtest/gtest.h>

#include "config/display.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "track/editor_input.h"
#include "track_fixture.h"

namespace {

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        input::UseFeed(true);
        t_ = tracktest::MakeTrack();
        t_->mode = CMODE_EDITOR;
        savedW_ = screenW;
        screenW = 800;
        TTileSet::selectedtile = 0;
    }
    void TearDown() override {
        input::UseFeed(false);
        screenW = savedW_;
        TTileSet::selectedtile = 0;
    }
    void At(int x, int y) { input::TestFeed().MouseMove(x, y); }
    void Hold(int key) { input::TestFeed().KeyPress(key); }
    void Release(int key) { input::TestFeed().KeyRelease(key); }
    void Click(int button) {
        input::TestFeed().MousePress(button);
        input::TestFeed().MouseRelease(button);
        EditorEditStep(*t_, viewx_, viewy_);
    }
    // Places the selected tile of the edit level with its top-left cell at (c, r), straight
    // through the track's operation with the modifiers of `keys_`.
    void Place(int level, int tile, int c, int r) {
        t_->editlevel = level;
        TTileSet::selectedtile = tile;
        keys_.x = c * 256 + 10;
        keys_.y = r * 256 + 10;
        t_->PlaceTile(keys_);
    }
    const TTileData &Cell(int level, int c, int r) {
        return t_->tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
    std::unique_ptr<TTrack> t_;
    EditPointer keys_;
    // The view's origin the clicks point into.
    float viewx_ = 0.0f;
    float viewy_ = 0.0f;
    int savedW_ = 0;
};

TEST_F(Editor, ATwoByTwoTileFillsItsFootprintAndLeavesWholeOrNotAtAll) {
    Place(1, 2, 3, 3);
    Place(2, 1, 2, 2);
    EXPECT_EQ(Cell(1, 2, 2).id, 1);
    for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 3}}) {
        EXPECT_EQ(Cell(1, c, r).id, -1);
        EXPECT_EQ(Cell(1, c, r).parentx, 2);
        EXPECT_EQ(Cell(1, c, r).parenty, 2);
    }
    // Control and a click on a covered cell empty the whole tile; the base level keeps its tile.
    keys_.control = true;
    keys_.x = keys_.y = 3 * 256 + 100;
    t_->PlaceTile(keys_);
    keys_.control = false;
    for (int c = 2; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r) {
            EXPECT_EQ(Cell(1, c, r).id, -1);
            EXPECT_EQ(Cell(1, c, r).parentx, -1);
        }
    EXPECT_EQ(Cell(0, 3, 3).id, 2);
}

TEST_F(Editor, PlacingOverPartsOfTilesRemovesThemWhole) {
    Place(2, 1, 2, 2);
    Place(2, 0, 3, 3); // a one-cell tile on a covered cell
    EXPECT_EQ(Cell(1, 3, 3).id, 0);
    EXPECT_EQ(Cell(1, 3, 3).parentx, -1);
    EXPECT_EQ(Cell(1, 2, 2).id, -1);
    EXPECT_EQ(Cell(1, 3, 2).parentx, -1);

    Place(2, 1, 0, 0);
    Place(2, 1, 2, 0);
    Place(2, 1, 1, 0); // overlaps both: both go, also their cells outside the new footprint
    EXPECT_EQ(Cell(1, 1, 0).id, 1);
    EXPECT_EQ(Cell(1, 0, 0).id, -1);
    EXPECT_EQ(Cell(1, 0, 1).parentx, -1);
    EXPECT_EQ(Cell(1, 3, 1).parentx, -1);
    EXPECT_EQ(Cell(1, 2, 1).parentx, 1);

    Place(2, 2, 6, 6); // smaller than a cell: one cell
    EXPECT_EQ(Cell(1, 6, 6).id, 2);
    EXPECT_EQ(Cell(1, 7, 6).parentx, -1);

    Place(2, 1, 29, 23); // at the edge it is written only as far as the grid reaches
    EXPECT_EQ(Cell(1, 29, 23).id, 1);
}

TEST_F(Editor, ShiftAndAFillTheBaseLevelOnlyOnTheBaseLevel) {
    t_->currentrot = 90;
    keys_.shift = keys_.keyA = true;
    Place(1, 1, 4, 4);
    for (int c = 0; c < kTrackW; ++c)
        for (int r = 0; r < kTrackH; ++r) {
            ASSERT_EQ(Cell(0, c, r).id, 1);
            ASSERT_EQ(Cell(0, c, r).rotation, 90);
        }
    Place(2, 0, 5, 5);
    EXPECT_EQ(Cell(1, 5, 5).id, 0);
    EXPECT_EQ(Cell(1, 6, 6).id, -1);
}

TEST_F(Editor, DeleteTileStaysInTheGridAndEndsOnDamagedGrids) {
    t_->editlevel = 2;
    EXPECT_EQ(t_->DeleteTile(30, 0), 0);
    EXPECT_EQ(t_->DeleteTile(0, 24), 0);
    EXPECT_EQ(t_->DeleteTile(-1, 0), 0);
    // Two covered cells naming each other, and an id beyond the tile set.
    t_->tile_level[1][5][5] = {-1, 0, 6, 5};
    t_->tile_level[1][6][5] = {-1, 0, 5, 5};
    t_->tile_level[1][9][9] = {57, 0, -1, -1};
    t_->DeleteTile(5, 5);
    EXPECT_EQ(Cell(1, 5, 5).parentx, -1);
    EXPECT_EQ(Cell(1, 6, 5).parentx, -1);
    t_->DeleteTile(9, 9);
    EXPECT_EQ(Cell(1, 9, 9).id, -1);
}

TEST_F(Editor, ClicksRotateTilesAndTheTileColumnIsLeftToThePalette) {
    t_->editlevel = 2;
    TTileSet::selectedtile = 0;
    At(300, 300);
    for (int expect : {90, 180, 270, 0}) {
        Click(2);
        EXPECT_EQ(t_->currentrot, expect);
    }
    At(790, 10);
    Click(1);
    EXPECT_EQ(Cell(1, 3, 0).id, -1);
    At(10, 10);
    Click(1);
    EXPECT_EQ(Cell(1, 0, 0).id, 0);
}

TEST_F(Editor, ObjectsAreSnappedPickedAndRotatedInFifteens) {
    t_->editlevel = 3;
    t_->obgrid = 8;
    TTileSet::selectedtile = 2;
    At(101, 203);
    Click(1);
    ASSERT_EQ(t_->l_objects.size(), 1u);
    EXPECT_EQ(t_->l_objects[0]->parentx, 96);
    EXPECT_EQ(t_->l_objects[0]->parenty, 200);
    TTileSet::selectedtile = 3;
    Hold(VKEY_LSHIFT);
    At(400, 400);
    Click(1); // Shift: underneath, drawn first
    Release(VKEY_LSHIFT);
    EXPECT_EQ(t_->l_objects[0]->id, 3);
    EXPECT_EQ(t_->GetClosestOb(390, 390), 1);
    EXPECT_EQ(t_->GetClosestOb(248, 300), 1); // equally far from both: the earlier wins

    Hold(VKEY_LCONTROL);
    At(398, 402);
    Click(1);
    Release(VKEY_LCONTROL);
    ASSERT_EQ(t_->l_objects.size(), 1u);
    EXPECT_EQ(t_->l_objects[0]->id, 2);

    t_->currentrot = 0;
    Hold(VKEY_LSHIFT);
    Click(2);
    EXPECT_EQ(t_->currentrot, 360);
    Release(VKEY_LSHIFT);
    Click(2);
    EXPECT_EQ(t_->currentrot, 0);
    Hold(VKEY_LCONTROL);
    input::TestFeed().KeyPress(VKEY_DELETE);
    Click(0);
    EXPECT_TRUE(t_->l_objects.empty());
    t_->l_objects.clear();
    EXPECT_EQ(t_->GetClosestOb(0, 0), -1);
}

TEST_F(Editor, PointsTakeTheirPlaceAsIdAndShiftStartsAWall) {
    t_->editlevel = 7;
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            Hold(VKEY_LSHIFT);
        At(100 * i, 50);
        Click(1);
        Release(VKEY_LSHIFT);
    }
    At(900, 50);
    Click(1);
    std::vector<int> ids;
    for (const auto &p : t_->l_wallpoints)
        ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0, 4, 5}));
    Click(2);
    Click(2);
    EXPECT_EQ(t_->l_wallpoints.size(), 3u);
    input::TestFeed().KeyPress(VKEY_DELETE);
    Click(0);
    EXPECT_TRUE(t_->l_wallpoints.empty());
    t_->editlevel = 5;
    Click(2); // nothing to remove
    EXPECT_TRUE(t_->l_waypoints.empty());
}

TEST_F(Editor, ControlMovesTheNearestPointAndScreenPositionsAddTheScroll) {
    t_->l_waypoints = {TWayPoint::Create(1, 100, 100), TWayPoint::Create(2, 300, 100)};
    EXPECT_EQ(t_->GetNearestWaypoint(200, 100, t_->l_waypoints)->id, 1); // a tie: the earlier
    viewx_ = -100.0f;
    viewy_ = -50.0f;
    t_->editlevel = 5;
    Hold(VKEY_LCONTROL);
    At(190, 60);
    Click(1);
    EXPECT_EQ(t_->l_waypoints[1]->x, 290);
    EXPECT_EQ(t_->l_waypoints[1]->y, 110);
    EXPECT_EQ(t_->l_waypoints.size(), 2u);
    EXPECT_EQ(t_->GetNearestWaypoint(0, 0, WayPointList{}), nullptr);
}

TEST_F(Editor, CheckpointLinesTakeTwoClicksAndControlMovesTheNearestEnd) {
    t_->editlevel = 4;
    At(10, 20);
    Click(1);
    ASSERT_EQ(t_->l_waylines.size(), 1u);
    EXPECT_EQ(t_->l_waylines[0]->x2, -1);
    At(30, 40);
    Click(1);
    EXPECT_EQ(t_->l_waylines[0]->x2, 30);
    At(500, 500);
    Click(1);
    ASSERT_EQ(t_->l_waylines.size(), 2u);
    EXPECT_EQ(t_->l_waylines[1]->id, 2);

    int ox = 0, oy = 0;
    t_->GetNearestWayLineXY(25, 45, ox, oy);
    EXPECT_EQ(ox, 30);
    EXPECT_EQ(oy, 40);
    // The open end counts at (-1, -1): nearest to the mouse, it is set and the line completes.
    Hold(VKEY_LCONTROL);
    At(2, 2);
    Click(1);
    EXPECT_EQ(t_->l_waylines[1]->x2, 2);
    EXPECT_EQ(t_->l_waylines[1]->x1, 500);
    At(33, 44);
    Click(1);
    EXPECT_EQ(t_->l_waylines[0]->x2, 33);
    EXPECT_EQ(t_->l_waylines[0]->x1, 10);
    Release(VKEY_LCONTROL);
    Click(2);
    EXPECT_EQ(t_->l_waylines.size(), 1u);
    int keepX = 7, keepY = 8;
    t_->l_waylines.clear();
    t_->GetNearestWayLineXY(0, 0, keepX, keepY);
    EXPECT_EQ(keepX, 7);
    EXPECT_EQ(keepY, 8);
}

} // namespace
