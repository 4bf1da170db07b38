// The track editor in the race loop: the keys that leave editing for the menu, the palette
// taking its clicks before the track, and the menu's buttons back into editing, saving and out.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/control_codes.h"
#include "config/display.h"
#include "config/folders.h"
#include "frontend/event_dispatch.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/session/editor_step.h"
#include "support/temp_folder.h"
#include "track/editor_gadgets.h"
#include "track/track_hooks.h"
#include "track/track_state.h"
#include "unit/track/track_fixture.h"
#include "unit/zel/zel_fixture.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

namespace {

// Drives the track editor's step and its menu with simulated input, a small real GUI and a
// temporary save folder. For editing, a test queues keys or clicks, calls input::PollSystem so
// that they are seen, and then runs EditorStep. Menu choices go through Menu instead, which
// creates the gadget event and runs the event pump. Outcomes are read from the global track and
// tile set, and from what the message and quit hooks recorded. As these globals are shared with
// other tests, SetUp saves the ones it changes and TearDown puts them back.
class EditorStepTest : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        savedSave_ = gSaveloc;
        savedW_ = screenW;
        savedH_ = screenH;
        // Paths are made by plain joining, as in gSaveloc + "Tracks/Loop.trk", so the closing
        // slash is needed.
        gSaveloc = dir_.Root() + "/";
        dir_.MakeDir("Tracks");
        screenW = 800;
        screenH = 600;
        TTileSet::tilesperpage = 8;
        TTileSet::selectedtile = 0;
        // With the origin at zero, a click's screen position is also its track position: a click
        // at x 790 makes a waypoint at x 790.
        originx = originy = 0.0f;
        track = tracktest::MakeTrack();
        track->mode = CMODE_EDITOR;
        track->editing = 1;
        zel_TScreen *screen = zel_CreateScreen("screen_editor", "");
        zel_TPanel *panel = zel_CreatePanel("pan_editor", 0, 0, 400, 300, nullptr);
        screen->AddPanel(panel);
        // The array holds the addresses of the global button pointers, so this assignment sets the
        // globals that the menu's handlers compare with.
        for (size_t i = 0; i < levelButtons_.size(); ++i)
            *levelButtons_[i] = zel_CreateButton("btn_level" + std::to_string(i), "", 0, 0, 10, 10, panel);
        btn_Editor_Continue = zel_CreateButton("btn_continue", "", 0, 0, 10, 10, panel);
        btn_Editor_SaveTrack = zel_CreateButton("btn_savetrack", "", 0, 0, 10, 10, panel);
        btn_Editor_Exit = zel_CreateButton("btn_exit", "", 0, 0, 10, 10, panel);
        tbl_Editor_LoadTrack = zel_CreateTable("tbl_load", 0, 0, 200, "", 200, nullptr, 0, 20, 0, panel);
        txt_Editor_TrackName = zel_CreateTextField("txt_name", "NewTrack", 0, 0, 100, 20, 0, panel);
        TrackHooks &hooks = GetTrackHooks();
        // Notes each question asked and replies with answer_: 1 confirms, 0 refuses. It captures
        // this, so the hooks must be reset before the fixture goes.
        hooks.doMessage = [this](const std::string &key, int, const std::string &) {
            asked_.push_back(key);
            return answer_;
        };
        hooks.quitSession = [this] { ++quits_; };
    }
    void TearDown() override {
        // A test rebinds the pause key; the default controls are put back for the next one.
        OpControls = kDefaultControls;
        TTileSet::selectedtile = 0;
        ResetTrackState();
        ResetTrackHooks();
        gSaveloc = savedSave_;
        screenW = savedW_;
        screenH = savedH_;
        ZelTest::TearDown();
    }

    // Only queues the key; it takes effect at the next input::PollSystem.
    static void Hit(int key) {
        input::TestFeed().KeyPress(key);
        input::TestFeed().KeyRelease(key);
    }
    // A click of the button at (x, y), seen by the next step.
    static void ClickAt(int x, int y, int button = 1) {
        // The move comes first so that the press happens at the new position.
        input::TestFeed().MouseMove(x, y);
        input::TestFeed().MousePress(button);
        input::TestFeed().MouseRelease(button);
    }
    // The event through the game's event pump; ended_: the pump told the editor's loop to end.
    void Menu(int eventId, zel_TGadget *source) {
        zel_TEvent::Create(eventId, source, 0, 0, 0);
        ended_ = CheckZelInput() != 0;
    }
    // The level counts from 0 here but from 1 in track->editlevel, so what is placed at editlevel
    // 2 is found at level 1.
    static const TTileData &Cell(int level, int c, int r) {
        return track->tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
    }

    // In level order: the button for level n is at index n - 1.
    std::array<zel_TButton **, 7> levelButtons_ = {&btn_Editor_ControlsBase,       &btn_Editor_ControlsTrack,
                                                   &btn_Editor_ControlsObjects,    &btn_Editor_ControlsCheckPoints,
                                                   &btn_Editor_ControlsRacingLine, &btn_Editor_ControlsPitLane,
                                                   &btn_Editor_ControlsWalls};
    kvtest::TempFolder dir_;
    std::string savedSave_;
    int savedW_ = 0, savedH_ = 0;
    std::vector<std::string> asked_;
    int answer_ = 1;
    int quits_ = 0;
    bool ended_ = false;
};

TEST_F(EditorStepTest, ThePauseKeyOrEscapeOpensTheMenuAndTheClickPendingEditsNothing) {
    constexpr int kJoyButton0 = -1; // as a pressed control: the joystick's first button
    struct Case {
        const char *name;
        int pauseCode;
        int pressed;
        bool leaves;
    };
    const Case cases[] = {
        {"Escape as the pause key", VKEY_ESCAPE, VKEY_ESCAPE, true},
        {"a rebound pause key", 'P', 'P', true},
        {"Escape beside a rebound pause key", 'P', VKEY_ESCAPE, true},
        {"pause on a joystick button, pressed", kJoyButton0, kJoyButton0, false},
        {"pause on a joystick button, Escape", kJoyButton0, VKEY_ESCAPE, true},
        {"any other key", 'P', 'Q', false},
    };
    input::TestFeed().SetJoystick(1);
    // Starting each case on another screen shows whether the step itself brought up the editor's
    // one.
    zel_CreateScreen("screen_other", "");
    // On this level a click on the track adds a waypoint, which makes it visible whether the
    // pending click was used.
    track->editlevel = 5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        track->mode = CMODE_EDITOR;
        track->l_waypoints.clear();
        zel_SetScreen(std::string("screen_other"), 1);
        OpControls[CONTROL_PAUSE] = c.pauseCode;
        // The click waits together with the key. If the key opens the menu, the click must be
        // dropped and no waypoint made; otherwise it edits as usual and leaves exactly one.
        ClickAt(100, 100);
        if (c.pressed == kJoyButton0) {
            input::TestFeed().JoyPress(0);
            input::TestFeed().JoyRelease(0);
        } else {
            Hit(c.pressed);
        }
        input::PollSystem();
        EXPECT_EQ(EditorStep(*track), 0);
        EXPECT_EQ(track->mode, c.leaves ? CMODE_EDITORMENU : CMODE_EDITOR);
        EXPECT_EQ(track->l_waypoints.size(), c.leaves ? 0u : 1u);
        EXPECT_EQ(zel_ScreenName() == "screen_editor", c.leaves);
        // Drops leftover keys and joystick presses so that they cannot open the menu in the next
        // case.
        input::FlushKeys();
        input::FlushJoy();
    }
}

TEST_F(EditorStepTest, ThePaletteTakesItsClicksBeforeTheTrack) {
    track->editlevel = 2;
    // The y is 202. The tiles are 64 high and start at 64, so (202 - 64) / 64 gives index 2, the
    // third tile.
    ClickAt(790, 64 + 64 * 2 + 10); // the third tile of the strip
    input::PollSystem();
    EditorStep(*track);
    EXPECT_EQ(TTileSet::selectedtile, 2);
    // This is the cell under the click, which would hold a tile had the click gone through to the
    // track.
    EXPECT_EQ(Cell(1, 3, 0).id, -1) << "a pick places nothing";

    // Right and left in one step: the tile is turned before it is placed.
    input::TestFeed().MouseMove(300, 300);
    // Both buttons are down before the one poll, so a single step sees them together. The rotation
    // of 90 below shows that the turn came before the placing.
    input::TestFeed().MousePress(2);
    input::TestFeed().MousePress(1);
    input::TestFeed().MouseRelease(2);
    input::TestFeed().MouseRelease(1);
    input::PollSystem();
    EditorStep(*track);
    EXPECT_EQ(Cell(1, 1, 1).id, 2);
    EXPECT_EQ(Cell(1, 1, 1).rotation, 90);

    // Beyond the tile levels the strip edits like the rest of the screen, but for its page box.
    track->editlevel = 6;
    // Above the tiles, where the page box lies: the click is taken there, so no pit waypoint
    // appears.
    ClickAt(790, 10);
    input::PollSystem();
    EditorStep(*track);
    EXPECT_TRUE(track->l_pitwaypoints.empty());
    // The same strip further down. On level 6 it holds no tiles to pick, so the click reaches the
    // track.
    ClickAt(790, 300);
    input::PollSystem();
    EditorStep(*track);
    ASSERT_EQ(track->l_pitwaypoints.size(), 1u);
    EXPECT_EQ(track->l_pitwaypoints[0]->x, 790);
}

TEST_F(EditorStepTest, EachLevelButtonEditsItsLevelFromTheFirstPageWithTheClickSpent) {
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        track->mode = CMODE_EDITORMENU;
        // The tile and page start away from 0 so that their reset can be seen.
        TTileSet::selectedtile = 3;
        track->tileset->page = 1;
        // Leaves a click pending, as the one that chose the button would. The handler must use it
        // up, or the first editing step would also place something under the menu button.
        input::TestFeed().MousePress(1);
        input::PollSystem();
        Menu(EVENT_GADGETSELECT, *levelButtons_[static_cast<size_t>(level - 1)]);
        EXPECT_FALSE(ended_);
        EXPECT_EQ(track->editlevel, level);
        EXPECT_EQ(track->mode, CMODE_EDITOR);
        EXPECT_EQ(TTileSet::selectedtile, 0);
        EXPECT_EQ(track->tileset->page, 0);
        EXPECT_EQ(input::MouseHit(1), 0);
        // Released so that the next round's press counts as a new one.
        input::TestFeed().MouseRelease(1);
    }
    // Continue goes back to the level in hand; a mere press of a button chooses nothing.
    track->mode = CMODE_EDITORMENU;
    // The action event must be ignored; only the select event counts as a choice.
    Menu(EVENT_GADGETACTION, btn_Editor_ControlsBase);
    EXPECT_EQ(track->mode, CMODE_EDITORMENU);
    Menu(EVENT_GADGETSELECT, btn_Editor_Continue);
    EXPECT_EQ(track->mode, CMODE_EDITOR);
    // Level 7 is left from the last round of the loop, and Continue must not change it.
    EXPECT_EQ(track->editlevel, 7);
}

TEST_F(EditorStepTest, SavingWritesTheNamedTrackAndTheExitEndsTheSessionOnlyWhenConfirmed) {
    track->mode = CMODE_EDITORMENU;
    txt_Editor_TrackName->SetText("Loop");
    Menu(EVENT_GADGETSELECT, btn_Editor_SaveTrack);
    EXPECT_FALSE(ended_);
    EXPECT_EQ(io::FileType(gSaveloc + "Tracks/Loop.trk"), io::FILETYPE_FILE);
    // Saving also refills the load list. The folder started empty, so the new track is its only
    // entry.
    ASSERT_EQ(tbl_Editor_LoadTrack->CountItems(), 1);
    EXPECT_EQ(tbl_Editor_LoadTrack->GetText(0, 0), "Loop");

    // Refused first: the session must go on with editing still set. The same button is then
    // confirmed, which ends the loop, calls the quit hook once and clears editing.
    answer_ = 0;
    Menu(EVENT_GADGETSELECT, btn_Editor_Exit);
    EXPECT_FALSE(ended_);
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(track->editing, 1);
    answer_ = 1;
    Menu(EVENT_GADGETSELECT, btn_Editor_Exit);
    EXPECT_TRUE(ended_);
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(track->editing, 0);
    EXPECT_EQ(asked_, (std::vector<std::string>{"CMESSAGE_QUITEDITOR", "CMESSAGE_QUITEDITOR"}));
    // Clicks of gadgets that are not the editor's reach none of its handlers.
    zel_TButton *other = zel_CreateButton("btn_other", "", 0, 0, 10, 10, nullptr);
    Menu(EVENT_GADGETSELECT, other);
    EXPECT_FALSE(ended_);
    // An event may come without a source gadget, and must then match none of the editor's buttons.
    Menu(EVENT_GADGETSELECT, nullptr);
    EXPECT_FALSE(ended_);
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(quits_, 1);
}

} // namespace
