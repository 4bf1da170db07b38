// The race camera: it centres the followed car from its position after the step, scrolls in the
// editor, stands still behind the editor's menu and, when asked, keeps the view inside the track
// (left and top first, then right and bottom, which win); and the view scale by option.
#include <gtest/gtest.h>

#include "config/hidden_settings.h"
#include "config/race_options.h"
#include "platform/keys.h"
#include "unit/race/draw_fixture.h"

namespace {

// Each test puts the world into a known state, runs the camera code once or more and compares the
// origin or the scale it leaves in the globals. The origin is the screen position of the world's
// corner, so a car at world x appears at originx + x * scale. Step stands for one simulation step
// and moves the old origin along with the new one; TweenOrigin then blends the two for a frame.
// The scale tests call UpdateTrackScale directly and need neither a car nor a step.
class Camera : public drawtest::DrawTest {
protected:
    // The tile size has to follow the scale before UpdateOrigin runs, since the track's extent in
    // pixels depends on both.
    void Step(int screenWidth, int screenHeight, float scale) {
        screenW = screenWidth;
        screenH = screenHeight;
        track->scale = scale;
        track->tilesize = track->mastertilesize * scale;
        UpdateOrigin();
    }
};

struct CentreCase {
    const char *label;
    int w, h;
    float scale;
    float carx, cary;
    bool clamp;
    float wantx, wanty;
};

// Unclamped, the origin is half the screen less the scaled car position: 400 - 1000 * 0.8 = -400.
// The clamped rows imply a track of 7680 by 6144 at scale 1, so the right edge gives 800 - 7680 =
// -6880. At scale 0.2 it is 1536 wide and the last row gives 2560 - 1536 = 1024.
const CentreCase kCentreCases[] = {
    {"centred at scale 0.8", 800, 600, 0.8f, 1000, 500, false, -400, -100},
    {"an odd width centres on its whole half", 1025, 600, 1.0f, 0, 0, false, 512, 300},
    {"the clamp keeps the left and top edges", 800, 600, 1.0f, 100, 100, true, 0, 0},
    {"the clamp keeps the right and bottom edges", 800, 600, 1.0f, 7600, 6100, true, -6880, -5544},
    {"a track smaller than the screen lies flush right and down", 2560, 1440, 0.2f, 3000, 3000, true, 1024, 211.2f},
};

TEST_F(Camera, CentresTheFollowedCarAndClampsWhenAsked) {
    for (const CentreCase &c : kCentreCases) {
        SCOPED_TRACE(c.label);
        // With the earlier case's car gone, the new one is the only player the camera can find.
        TCar::list.reset();
        // The position before the step is left at the corner, so the expected origin comes out
        // only if the later position is used.
        Car(1, 0, 0, c.carx, c.cary);
        GetDrawHooks().limitScroll = [&c] { return c.clamp ? 1 : 0; };
        Step(c.w, c.h, c.scale);
        EXPECT_NEAR(originx, c.wantx, 1e-3);
        EXPECT_NEAR(originy, c.wanty, 1e-3);
    }
}

// At scale 1 on an 800 wide screen the origin is 400 less the followed car's x, so the four
// distinct positions tell which car was chosen.
TEST_F(Camera, FollowsThePlayerElseDriverOneAndInAReplayTheWatchedCar) {
    Car(0, 0, 0, 100, 100).mydriver->id = 5;
    Car(0, 0, 0, 200, 200).mydriver->id = 1;
    TCar &player = Car(1, 0, 0, 300, 300);
    player.mydriver->id = 9;
    TCar &watched = Car(0, 0, 0, 400, 400);
    watched.mydriver->id = 7;

    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(originx, 400 - 300);

    player.controller = 0;
    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(originx, 400 - 200) << "no player: the car of driver 1";

    track->mode = CMODE_REPLAY;
    TCar::replaycarid = 7;
    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(originx, 400 - 400);
    // The old origin is the one the previous step computed, 200 from driver 1's car.
    EXPECT_FLOAT_EQ(oldoriginx, 400 - 200);

    TCar::replaycarid = 3;
    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(originx, 400) << "neither the watched car nor a player's: the world's corner is centred";
}

TEST_F(Camera, ScrollsTenPixelsAStepInTheEditorAndStandsStillBehindItsMenu) {
    track->mode = CMODE_EDITOR;
    track->editing = 1;
    originx = -500;
    originy = -500;
    input::TestFeed().KeyPress(VKEY_LEFT);
    input::TestFeed().KeyPress(VKEY_DOWN);
    Step(800, 600, 1.0f);
    // Holding left uncovers more of the track's left side, so originx grows by 10; holding down
    // lowers originy by 10.
    EXPECT_FLOAT_EQ(originx, -490);
    EXPECT_FLOAT_EQ(originy, -510);

    input::TestFeed().KeyPress(VKEY_RIGHT);
    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(originx, -490) << "opposite directions cancel";

    input::TestFeed().KeyRelease(VKEY_RIGHT);
    // From -490 the edge is reached after 49 steps; the other 11 must not carry the origin past 0.
    for (int i = 0; i < 60; ++i) {
        Step(800, 600, 1.0f);
    }
    EXPECT_FLOAT_EQ(originx, 0) << "the editor stops at the track's left edge";

    input::TestFeed().KeyRelease(VKEY_LEFT);
    input::TestFeed().KeyRelease(VKEY_DOWN);
    track->mode = CMODE_EDITORMENU;
    // The last scrolling step left the old and new originy ten pixels apart. The menu's steps have
    // to close that gap, or the picture would go on moving between frames.
    Step(800, 600, 1.0f);
    Step(800, 600, 1.0f);
    EXPECT_FLOAT_EQ(oldoriginx, originx);
    EXPECT_FLOAT_EQ(oldoriginy, originy);
}

TEST_F(Camera, TheFrameDrawsWithTheOriginBetweenTheLastTwoSteps) {
    originx = -100;
    oldoriginx = -60;
    // A quarter of the way from -60 to -100 is -60 - 10 = -70; a fraction of 0 gives the older
    // origin.
    EXPECT_FLOAT_EQ(TweenOrigin(0.25f).x, -70);
    EXPECT_FLOAT_EQ(TweenOrigin(0.0f).x, -60);
}

TEST_F(Camera, ScaleFollowsTheViewOptionOutsideTheEditor) {
    // The scale before the call differs from the wanted one where a change is expected, so a call
    // that did nothing would fail there.
    struct Case {
        int mode, view;
        float before, want;
    };
    // A stored view out of range leaves the scale as it was.
    const Case cases[] = {
        {CMODE_DRIVING, 1, 1.0f, 1.2f}, {CMODE_DRIVING, 2, 0.4f, 1.0f},    {CMODE_PAUSED, 3, 1.0f, 0.8f},
        {CMODE_PITSTOP, 4, 1.0f, 0.6f}, {CMODE_DRIVING, 5, 1.0f, 0.4f},    {CMODE_DRIVING, 6, 1.0f, 0.2f},
        {CMODE_DRIVING, 7, 0.6f, 0.6f}, {CMODE_DRIVING, 0, 0.8f, 0.8f},    {CMODE_DRIVING, -3, 1.0f, 1.0f},
        {CMODE_EDITOR, 6, 0.4f, 1.0f},  {CMODE_EDITORMENU, 1, 0.2f, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " view " << c.view);
        OpView = c.view;
        track->mode = c.mode;
        track->scale = c.before;
        UpdateTrackScale(*track);
        EXPECT_FLOAT_EQ(track->scale, c.want);
    }
}

TEST_F(Camera, F1ZoomsOutInDebugModeOnlyWhileHeldAndNotInTheEditor) {
    OpView = 2;
    input::TestFeed().KeyPress(VKEY_F1);
    UpdateTrackScale(*track);
    EXPECT_FLOAT_EQ(track->scale, 1.0f) << "debug mode off";
    gDebugMode = 1;
    UpdateTrackScale(*track);
    EXPECT_FLOAT_EQ(track->scale, 0.2f);
    // F1 is still held here, so the return to 1 comes from the mode alone.
    track->mode = CMODE_EDITOR;
    UpdateTrackScale(*track);
    EXPECT_FLOAT_EQ(track->scale, 1.0f);
    track->mode = CMODE_DRIVING;
    input::TestFeed().KeyRelease(VKEY_F1);
    UpdateTrackScale(*track);
    EXPECT_FLOAT_EQ(track->scale, 1.0f);
    gDebugMode = 0;
}

} // namespace
