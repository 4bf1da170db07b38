// The session's own step (the branch of each mode, the joystick latch, the fade of the start
// lights) and the in-session keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/control_codes.h"
#include "config/hidden_settings.h"
#include "loop_fixture.h"
#include "platform/keys.h"
#include "race/replay/replay_store.h"
#include "race/session/session_keys.h"
#include "track/tile_geometry.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

// Feeds simulated input into single runs of the session's step and of its key handling, then reads
// the resulting mode and track fields. UpdateSession runs the branch of the current mode, fades
// the start lights and latches the joystick; CheckSessionKeys turns key hits into mode changes,
// editor settings and debug actions. Events put straight into the test feed count only once the
// input system has been polled. Controls, debug mode and the loaded-replay flag are globals that
// outlive a test, so whatever changes them has to put them back.
class SessionStepTest : public looptest::LoopTest {};

TEST_F(SessionStepTest, EachModeRunsItsBranchAndEveryModeFadesTheLights) {
    struct Case {
        int mode;
        std::vector<std::string> calls;
    } cases[] = {
        {CMODE_DRIVING, {"weather"}}, {CMODE_PAUSED, {}},     {CMODE_PITSTOP, {"pit menu"}},
        {CMODE_EDITOR, {"editor"}},   {CMODE_EDITORMENU, {}}, {CMODE_REPLAY, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        track->mode = c.mode;
        track->lightsalpha = 1.0f;
        calls.clear();
        // The probes are armed anew for every case and read only after the step, so a trace in
        // calls belongs to this mode's branch alone.
        ArmWeatherAndReplayProbes();
        ArmPitMenuProbe();
        ArmEditorProbe();
        EXPECT_EQ(UpdateSession(*track), 0);
        ReadWeatherAndReplayProbes();
        ReadPitMenuProbe();
        ReadEditorProbe();
        EXPECT_EQ(calls, c.calls);
        // One step takes 0.008 off the alpha, so 1.0 becomes 0.992 whichever branch ran.
        EXPECT_FLOAT_EQ(track->lightsalpha, 0.992f);
    }
}

TEST_F(SessionStepTest, TheLightsAreGoneAfter125StepsAndStayJustBelowZero) {
    track->lightsalpha = 1.0f;
    int steps = 0;
    // At 0.008 a step, 1.0 lasts 125 steps. The limit of 1000 turns lights that never fade into a
    // failed count instead of an endless loop.
    while (track->lightsalpha > 0.0f && steps < 1000) {
        UpdateSession(*track);
        ++steps;
    }
    EXPECT_EQ(steps, 125);
    const float after = track->lightsalpha;
    EXPECT_LE(after, 0.0f);
    // The last step may overshoot zero, but by less than one whole step. The comparison after one
    // more update is exact because the alpha must not be touched again once it is no longer
    // positive.
    EXPECT_GT(after, -0.008f);
    UpdateSession(*track);
    EXPECT_EQ(track->lightsalpha, after) << "left alone once gone";
}

TEST_F(SessionStepTest, TheJoystickLatchNeedsBothAxesStrictlyInsideTheCentre) {
    // The limit is 0.25 on either side and does not itself count as centred: 0.24 with -0.24
    // latches, while 0.25 or -0.25 on a single axis is enough to prevent it.
    struct Case {
        float x, y;
        int latched;
    } cases[] = {
        {0.0f, 0.0f, 1}, {0.24f, -0.24f, 1}, {0.25f, 0.0f, 0}, {0.0f, -0.25f, 0}, {-0.9f, 0.9f, 0},
    };
    input::TestFeed().SetJoystick(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Cleared for each case, or a latch set by an earlier one would hide that these axes do
        // not set it.
        joycentred = 0;
        input::TestFeed().JoyAxes(c.x, c.y, 0.0f);
        input::PollSystem();
        UpdateSession(*track);
        EXPECT_EQ(joycentred, c.latched);
    }
}

TEST_F(SessionStepTest, TheEditorMenuReturnsToEditingOnPauseOrEscapeAndDropsTheClick) {
    for (int key : {int{VKEY_ESCAPE}, int{'P'}}) {
        SCOPED_TRACE(key);
        OpControls[CONTROL_PAUSE] = 'P';
        track->mode = CMODE_EDITORMENU;
        // A step without a key must leave the menu open, which shows that the change below comes
        // from the key.
        UpdateSession(*track);
        EXPECT_EQ(track->mode, CMODE_EDITORMENU);
        // The click is pending when the key closes the menu. Left in place, it would be taken by
        // the editor as its first edit.
        input::TestFeed().MousePress(1);
        Hit(key);
        UpdateSession(*track);
        EXPECT_EQ(track->mode, CMODE_EDITOR);
        EXPECT_EQ(input::MouseHit(1), 0) << "the click that left the menu does not edit";
        input::TestFeed().MouseRelease(1);
    }
    // This fixture has no TearDown of its own to restore the controls, so the test does it before
    // the next one runs.
    OpControls = kDefaultControls;
}

class SessionKeysTest : public looptest::LoopTest {
protected:
    void TearDown() override {
        gDebugMode = 0;
        OpControls = kDefaultControls;
        LoopTest::TearDown();
    }
    // The key hit while the others are held, seen by one run of the session keys.
    void HoldWith(std::initializer_list<int> held, int key) {
        for (int k : held) {
            input::TestFeed().KeyPress(k);
        }
        Hit(key);
        CheckSessionKeys(*track);
        for (int k : held) {
            input::TestFeed().KeyRelease(k);
        }
        // Polling the releases ends the hold, so the next call starts without modifiers; otherwise
        // a Control held for one check would still count in the following one.
        input::PollSystem();
    }
};

TEST_F(SessionKeysTest, TheEditorSnapGridTakesTheHighestDigitHit) {
    track->mode = CMODE_EDITOR;
    track->currentrot = 90;
    input::TestFeed().KeyPress('3');
    input::TestFeed().KeyPress('7');
    input::TestFeed().KeyPress('R');
    // One poll delivers all three presses, so a single run of the keys sees both digits at once
    // and has to choose. The 64 expected below is the grid of the 7, and the R in the same run
    // sets the rotation back to 0.
    input::PollSystem();
    CheckSessionKeys(*track);
    EXPECT_EQ(track->obgrid, 64);
    EXPECT_EQ(track->currentrot, 0);
}

TEST_F(SessionKeysTest, ATestDrivePutsEveryCarOnTheTrackWhereItStandsHoweverFarTheTrackIsMade) {
    // A car the track's grid had no slot for still stands where it was made.
    TCar &noSlot = AddCar(0, 50.0f, 660.0f);
    // The only tile in the set is a grid tile with id 0, so writing 0 into a cell lays a grid and
    // writing -1 leaves the cell empty.
    auto tiles = std::make_unique<TTileSet>();
    TTile grid;
    grid.id = 0;
    grid.name = tilegeo::GridTileName(0);
    tiles->tracktile_array.push_back(grid);
    track->tileset = std::move(tiles);
    struct Case {
        const char *what;
        bool gridLaid, lineDrawn;
    };
    const Case cases[] = {
        {"a new track, neither yet", false, false},
        {"a grid but no checkpoint line", true, false},
        {"checkpoint lines but no grid", false, true},
        {"both", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        track->mode = CMODE_EDITOR;
        // The previous case's drive has set this flag, so it is cleared to make every case prove
        // the placing again.
        noSlot.placed = false;
        track->tile_level[1][3][5].id = c.gridLaid ? 0 : -1;
        track->l_waylines.clear();
        if (c.lineDrawn)
            track->l_waylines.push_back(TWayLine::Create(1, 100, 100));
        Hit('E');
        CheckSessionKeys(*track);
        EXPECT_EQ(track->mode, CMODE_DRIVING);
        EXPECT_EQ(calls, std::vector<std::string>{}) << "nothing to tell: the drive starts";
        EXPECT_TRUE(noSlot.placed) << "it is driven from there, so the minimap shows it";
        EXPECT_EQ(noSlot.x, 50.0f);
    }
}

TEST_F(SessionKeysTest, ATestDriveGoesBackToTheEditorAndNeverPauses) {
    struct Case {
        int key;
        bool clickKept;
    } cases[] = {{'E', false}, {VKEY_ESCAPE, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // With editing set, driving counts as a test drive: both keys lead back to the editor,
        // where Escape would otherwise pause.
        track->editing = 1;
        track->mode = CMODE_DRIVING;
        track->scale = 0.6f;
        input::TestFeed().MousePress(1);
        Hit(c.key);
        CheckSessionKeys(*track);
        EXPECT_EQ(track->mode, CMODE_EDITOR);
        EXPECT_EQ(track->scale, 1.0f);
        EXPECT_EQ(track->tilesize, 256.0f);
        // E discards the waiting click on its way back, while Escape leaves it to be read.
        EXPECT_EQ(input::MouseHit(1) != 0, c.clickKept);
        input::TestFeed().MouseRelease(1);
        input::PollSystem();
    }
    EXPECT_TRUE(calls.empty()) << "no pause";
}

TEST_F(SessionKeysTest, BothThePauseControlAndEscapePauseAndOnePressActsOnce) {
    OpControls[CONTROL_PAUSE] = 'P';
    for (int key : {int{'P'}, int{VKEY_ESCAPE}}) {
        SCOPED_TRACE(key);
        track->mode = CMODE_DRIVING;
        Hit(key);
        CheckSessionKeys(*track);
        EXPECT_EQ(track->mode, CMODE_PAUSED);
    }
    // Bound to Escape: one press pauses, the next resumes.
    OpControls[CONTROL_PAUSE] = VKEY_ESCAPE;
    track->mode = CMODE_DRIVING;
    Hit(VKEY_ESCAPE);
    // The pause control and Escape are now the same key. If each of them acted on this one hit,
    // the session would pause and resume within a single run and end up driving.
    CheckSessionKeys(*track);
    EXPECT_EQ(track->mode, CMODE_PAUSED);
    CheckSessionKeys(*track);
    EXPECT_EQ(track->mode, CMODE_PAUSED) << "the press was taken";
    Hit(VKEY_ESCAPE);
    CheckSessionKeys(*track);
    EXPECT_EQ(track->mode, CMODE_DRIVING);
}

TEST_F(SessionKeysTest, EscapeOverTheOptionsScreenLeavesTheSessionPaused) {
    PauseSession(*track);
    // Set after the pause, which brings up its own screen. The mode is paused either way, so only
    // the current screen can keep Escape from resuming here.
    zel_SetScreen(std::string("screen_options"));
    Hit(VKEY_ESCAPE);
    CheckSessionKeys(*track);
    EXPECT_EQ(track->mode, CMODE_PAUSED);
}

TEST_F(SessionKeysTest, LeavingAReplay) {
    TCar &player = AddCar(1);
    struct Case {
        const char *what;
        int loadedReplay;
        bool stillRacing;
        int mode; // a watched replay file's session is over
    } cases[] = {
        {"started from the pause screen while racing", 0, true, CMODE_PAUSED},
        {"after the player's finish", 0, false, CMODE_DRIVING},
        {"a watched replay file", 1, false, CMODE_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        gLoadedReplay = c.loadedReplay;
        track->racestatus = CRACE_RUNNING;
        track->totallaps = 5;
        // Two of five laps means the player is still racing and returns to the pause screen; five
        // of five means finished, and leaving the replay returns to driving.
        player.lapscomplete = c.stillRacing ? 2 : 5;
        track->mode = CMODE_REPLAY;
        track->scale = 0.5f;
        // A deliberately wrong size shows whether it is worked out again: at scale 0.5 the tail
        // makes it 256 * 0.5 = 128, while a watched file ends the session first and the 1.0 stays.
        track->tilesize = 1.0f;
        Hit(VKEY_ESCAPE);
        CheckSessionKeys(*track);
        EXPECT_EQ(track->mode, c.mode);
        EXPECT_EQ(track->tilesize, c.loadedReplay != 0 ? 1.0f : 128.0f) << "no tail after the session ended";
    }
    gLoadedReplay = 0;
}

TEST_F(SessionKeysTest, OverlaySwitchesNeedControlAndShiftAndAreKeptFromSessionToSession) {
    HoldWith({VKEY_LCONTROL}, 'N');
    EXPECT_EQ(OpNames, 0) << "Control alone is not enough";
    HoldWith({VKEY_LCONTROL, VKEY_LSHIFT}, 'N');
    HoldWith({VKEY_LCONTROL, VKEY_LSHIFT}, 'G');
    EXPECT_EQ(OpNames, 1);
    EXPECT_EQ(OpGhost, 0);
}

TEST_F(SessionKeysTest, DebugKeysFlipThePlayersGaugesAtNinety) {
    gDebugMode = 1;
    AddCar(0);
    TCar &player = AddCar(1);
    // A gauge at 90 or below is filled to 100 and one above 90 is emptied to 0, so fuel of 90.0
    // and 90.5 go opposite ways.
    struct Case {
        int key;
        float TCar::*gauge;
        float before;
        float after;
    } cases[] = {
        {'F', &TCar::fuel, 90.0f, 100.0f},
        {'F', &TCar::fuel, 90.5f, 0.0f},
        {'D', &TCar::damage, 10.0f, 100.0f},
        {'D', &TCar::damage, 100.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " at " << c.before);
        player.*c.gauge = c.before;
        HoldWith({VKEY_LCONTROL}, c.key);
        EXPECT_EQ(player.*c.gauge, c.after);
    }
    player.lapscomplete = 3;
    HoldWith({VKEY_LCONTROL}, 187);
    EXPECT_EQ(player.lapscomplete, 4);
    EXPECT_EQ(TCar::list->front()->lapscomplete, -1) << "only the player's car";
    // Without debug mode the same keys do nothing.
    gDebugMode = 0;
    HoldWith({VKEY_LCONTROL}, 'F');
    // The cases above left the fuel at 0, so a key that still worked would have filled it to 100.
    EXPECT_EQ(player.fuel, 0.0f);
}

TEST_F(SessionKeysTest, HoldingInfoKeepsTheCarPanelsUpInAnyMode) {
    // The key is pressed once and stays down through both modes, so the second run finds it held
    // without a new hit. Each run starts from an alpha of 0.5, so the 2.0 must be set afresh every
    // time.
    input::TestFeed().KeyPress(kDefaultControls[CONTROL_INFO]);
    input::PollSystem();
    for (int mode : {CMODE_PAUSED, CMODE_DRIVING}) {
        for (const TCarRef &car : *TCar::list)
            car->infoalpha = 0.5f;
        track->mode = mode;
        CheckSessionKeys(*track);
        for (const TCarRef &car : *TCar::list)
            EXPECT_EQ(car->infoalpha, 2.0f) << mode;
    }
}

} // namespace
