// What the track draws over its tile levels: the placed objects (all, or the low-detail set, near
// the screen), the team boards of the pit garages turning with their tile, and the editor's
// highlight of the object a delete click would remove, its lines, points, grid and cursor.
#include <gtest/gtest.h>

#include "career/team.h"
#include "platform/keys.h"
#include "race/draw/track_draw.h"
#include "unit/race/draw_fixture.h"

namespace {

using gfx::RecordedCall;

// The tests fill the track directly, call DrawTrack and read the recorded calls back, so what they
// check is the positions, tints and order of drawing, not pixels.
class TrackLayers : public drawtest::DrawTest {
protected:
    // The object goes straight onto the track's list. Its x and y are the world position of its
    // centre, not of a corner, as the numbers in the first test show.
    void AddObject(int id, int x, int y, int rotation = 0) {
        auto o = std::make_shared<TTileData>();
        o->id = id;
        o->parentx = x;
        o->parenty = y;
        o->rotation = rotation;
        track->l_objects.push_back(o);
    }
    // The id is the index into the tileset's object pictures, so it has to name one that exists.
    // Ids 61 and 62, which the tests use to go past the end, must not be passed here.
    const gfx::ImageRef &ObjectPicture(int id) const {
        return track->tileset->objecttile_array[static_cast<size_t>(id)].img;
    }
    // Keeps the order of drawing, so the first entry is the first line or rectangle drawn. Tests
    // that look at entry 0 rely on that.
    std::vector<RecordedCall> Kind(RecordedCall::Kind kind) const {
        std::vector<RecordedCall> out;
        for (const RecordedCall &call : Calls()) {
            if (call.kind == kind) {
                out.push_back(call);
            }
        }
        return out;
    }
    // Current and previous origin get the same values, so the view stands still between two steps.
    // World point (1000, 500) then lies at the screen's top left corner, and a screen position is
    // the world position minus that.
    void Editor(int level) {
        track->mode = CMODE_EDITOR;
        track->editlevel = level;
        originx = oldoriginx = -1000;
        originy = oldoriginy = -500;
    }
};

TEST_F(TrackLayers, ObjectsAreDrawnAtTheScaleAboutTheirCentreWithinFiveHundredPixels) {
    track->scale = 0.5f;
    track->tilesize = 128.0f;
    originx = -300;
    originy = -100;
    // A screen position is world times scale plus origin: 1000 * 0.5 - 300 = 200 across and 600 *
    // 0.5 - 100 = 200 down.
    AddObject(1, 1000, 600, 45);
    // -422 * 0.5 - 300 = -511 is still drawn and -424 * 0.5 - 300 = -512 is not, so the two
    // objects pin the cut-off to a single screen pixel.
    AddObject(2, -422, 300);  // centre at -511
    AddObject(3, -424, 300);  // centre at -512
    AddObject(61, 2000, 300); // beyond the object pictures: skipped
    DrawTrack(1.0f);
    const std::vector<RecordedCall> one = DrawsOf(ObjectPicture(1));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].x, 200);
    EXPECT_FLOAT_EQ(one[0].y, 200);
    EXPECT_FLOAT_EQ(one[0].state.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(one[0].state.rotation, 45);
    EXPECT_EQ(DrawsOf(ObjectPicture(2)).size(), 1u);
    EXPECT_TRUE(DrawsOf(ObjectPicture(3)).empty());
}

TEST_F(TrackLayers, LowDetailKeepsItsSetOfObjects) {
    // The two lists hold neighbouring ids, such as 10 and 11, 25 and 26 or 54 and 55, so a set
    // that is off by one at those edges fails. The objects share one spot in view, which rules out
    // distance as the reason for a missing one.
    const int hidden[] = {10, 26, 30, 42, 46, 48, 54};
    const int kept[] = {11, 25, 31, 41, 47, 55, 60};
    for (int id : hidden) {
        AddObject(id, 400, 300);
    }
    for (int id : kept) {
        AddObject(id, 400, 300);
    }
    GetCarHooks().lowDetail = [] { return 1; };
    DrawTrack(1.0f);
    for (int id : hidden) {
        EXPECT_TRUE(DrawsOf(ObjectPicture(id)).empty()) << id;
    }
    for (int id : kept) {
        EXPECT_EQ(DrawsOf(ObjectPicture(id)).size(), 1u) << id;
    }
    // The same objects are drawn again with the hook changed, so the setting has to be asked for
    // at drawing time and the objects must still be on the track.
    GetCarHooks().lowDetail = [] { return 0; };
    ClearCalls();
    DrawTrack(1.0f);
    EXPECT_EQ(DrawsOf(ObjectPicture(10)).size(), 1u);
}

TEST_F(TrackLayers, GarageBoardsShowTheirTeamsAndTurnWithTheTile) {
    TTeam::Create(1, "One", 1, "Boss", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    TTeam::Create(2, "Two", 1, "Boss", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The local handles are kept because team 1 loses its own further down, while the test still
    // has to search the calls for that picture.
    const gfx::ImageRef one = drawtest::Picture(40, 10), two = drawtest::Picture(40, 10);
    TTeam::GetById(1)->img = one;
    TTeam::GetById(2)->img = two;
    originx = -100;
    originy = -50;
    struct Case {
        int rotation;
        float x1, y1, x2, y2;
    };
    // Both boards turn about (796, 590). At 0 degrees the left one is offset by (-126, -181); a
    // quarter turn makes that (181, -126), which gives (977, 464). The right one goes from (2,
    // -181) to (181, 2), which gives (977, 592).
    const Case cases[] = {{0, 670, 409, 798, 409}, {90, 977, 464, 977, 592}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotation);
        SetCell(1, 3, 2, 3, c.rotation);
        ClearCalls();
        DrawTrack(1.0f);
        const std::vector<RecordedCall> left = DrawsOf(one), right = DrawsOf(two);
        ASSERT_EQ(left.size(), 1u);
        ASSERT_EQ(right.size(), 1u);
        EXPECT_FLOAT_EQ(left[0].x, c.x1);
        EXPECT_FLOAT_EQ(left[0].y, c.y1);
        EXPECT_FLOAT_EQ(left[0].w, 124);
        EXPECT_FLOAT_EQ(right[0].x, c.x2);
        EXPECT_FLOAT_EQ(right[0].y, c.y2);
        EXPECT_FLOAT_EQ(right[0].w, 126);
        EXPECT_FLOAT_EQ(right[0].state.rotation, static_cast<float>(c.rotation));
    }
    // A garage's name on another tile, or in other letter case, shows no board; nor does a
    // missing team.
    track->tileset->tracktile_array[3].name = "track_18.png";
    ClearCalls();
    DrawTrack(1.0f);
    EXPECT_TRUE(DrawsOf(one).empty());
    track->tileset->tracktile_array[3].name = "Track_18.png";
    // The name is put back first, so the missing board can only be due to team 1's empty picture.
    // The other team's board proves that the garage is drawn again.
    TTeam::GetById(1)->img.reset();
    ClearCalls();
    DrawTrack(1.0f);
    EXPECT_TRUE(DrawsOf(one).empty());
    EXPECT_EQ(DrawsOf(two).size(), 1u);
}

TEST_F(TrackLayers, TheEditorMarksTheObjectADeleteWouldRemove) {
    Editor(3);
    AddObject(1, 1300, 700);
    AddObject(2, 1320, 700);
    AddObject(2, 9000, 700); // far off screen, and nearest to nothing
    // The objects appear at x 300 and 320, so the mouse at 305 is 5 pixels from the first and 15
    // from the second.
    input::TestFeed().MouseMove(305, 200);
    input::TestFeed().KeyPress(VKEY_LCONTROL);
    DrawTrack(1.0f);
    const std::vector<RecordedCall> first = DrawsOf(ObjectPicture(1));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].state.g, 90) << "the nearest object is tinted red";
    const std::vector<RecordedCall> lines = Kind(RecordedCall::Kind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].state.r, 255);
    EXPECT_EQ(lines[0].state.g, 0);
    // The red line has one end on the marked object: 1300 - 1000 = 300 and 700 - 500 = 200.
    EXPECT_FLOAT_EQ(lines[0].x, 300);
    EXPECT_FLOAT_EQ(lines[0].y, 200);

    input::TestFeed().KeyRelease(VKEY_LCONTROL);
    ClearCalls();
    DrawTrack(1.0f);
    EXPECT_EQ(DrawsOf(ObjectPicture(1))[0].state.g, 255) << "no highlight without Control";
}

TEST_F(TrackLayers, TheEditorJoinsPointsWithinAChainAndDrawsTheGridOverTheScreen) {
    Editor(7);
    // The list size is read before the push, so the points land at world x 1100, 1150, 1200 and
    // 1250, on screen at 100 to 250. Ids 1 and 0 each begin a chain, so no line joins the second
    // point to the third.
    for (int id : {1, 2, 0, 4}) {
        track->l_wallpoints.push_back(
            TWayPoint::Create(id, 1100 + 50 * static_cast<int>(track->l_wallpoints.size()), 600));
    }
    input::TestFeed().MouseMove(700, 300);
    DrawTrack(1.0f);
    // Lines of both sorts come back in one list and are told apart by alpha, the grid being the
    // fainter.
    std::vector<RecordedCall> chain;
    std::vector<RecordedCall> grid;
    for (const RecordedCall &line : Kind(RecordedCall::Kind::Line)) {
        (line.state.alpha < 0.5f ? grid : chain).push_back(line);
    }
    ASSERT_EQ(chain.size(), 2u) << "1 to 2 and 0 to 4, nothing into 1 or 0";
    EXPECT_FLOAT_EQ(chain[0].x, 100);
    EXPECT_FLOAT_EQ(chain[1].x, 200);
    EXPECT_EQ(chain[0].state.r, 64);
    EXPECT_EQ(grid.size(), static_cast<size_t>(kTrackW + kTrackH));
    const std::vector<RecordedCall> markers = Kind(RecordedCall::Kind::Rect);
    ASSERT_GE(markers.size(), 4u);
    // A marker is 4 pixels wide and centred on its point, so the one for x 100 starts at 98.
    EXPECT_FLOAT_EQ(markers[0].x, 98);
    EXPECT_FLOAT_EQ(markers[0].w, 4);
}

TEST_F(TrackLayers, TheEditorCursorPreviewsTheSelectedPictureSnappedToTheGrid) {
    Editor(3);
    // Replaces the origin set by the helper, so that screen and world coordinates are the same in
    // this test.
    originx = oldoriginx = originy = oldoriginy = 0;
    track->obgrid = 128;
    TTileSet::selectedtile = 5;
    input::TestFeed().MouseMove(300, 500);
    DrawTrack(1.0f);
    const std::vector<RecordedCall> preview = DrawsOf(ObjectPicture(5));
    ASSERT_EQ(preview.size(), 1u);
    // Snapping rounds down to the cell's corner: 300 becomes 2 * 128 = 256 and 500 becomes 3 * 128
    // = 384, although 512 would be nearer.
    EXPECT_FLOAT_EQ(preview[0].x, 256);
    EXPECT_FLOAT_EQ(preview[0].y, 384);
    EXPECT_FLOAT_EQ(ObjectPicture(5)->HandleX(), 0.0f) << "the handle goes back to the corner";

    struct Case {
        const char *label;
        int selected, mousex;
    };
    for (const Case &c : {Case{"over the palette strip", 5, 800 - 64}, Case{"a selection beyond the pictures", 62, 300},
                          Case{"no selection", -1, 300}}) {
        SCOPED_TRACE(c.label);
        TTileSet::selectedtile = c.selected;
        input::TestFeed().MouseMove(c.mousex, 500);
        ClearCalls();
        DrawTrack(1.0f);
        EXPECT_TRUE(DrawsOf(ObjectPicture(5)).empty());
    }
    // The selection is static and outlives the fixture's track, so it is put back for the tests
    // that follow.
    TTileSet::selectedtile = 0;
}

} // namespace
