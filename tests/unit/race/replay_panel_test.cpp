// The replay panel: the followed car's name with the place and lap of the frame under its
// cursor, and the replay keys named by the player's current bindings; nine key rows for a
// practice or qualifying replay, ten for a race; nothing without a followed car or frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/control_codes.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "race/hud/replay_panel.h"
#include "unit/race/draw_fixture.h"

namespace {

using gfx::RecordedCall;

// Prepares two cars with recorded frames, the fonts, the key names and the default bindings. A
// test then changes the globals it is about and reads the resulting draw calls through Frame().
class ReplayPanel : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        SetUpRacePanels();
        fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
        fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
        LoadLocaleFile(std::string(KV_SOURCE_DIR) + "/data/Languages/KRVN.kxt");
        SetUpKeyNames();
        savedControls_ = OpControls;
        OpControls = kDefaultControls;
        // A fixed alpha, which the colour test expects on each draw call.
        GetDrawHooks().panelAlpha = [] { return 0.6f; };
        // The player leads the race now; the replay shows an earlier moment.
        player = &Car(1, 0, 0, 0, 0);
        player->mydriver->name = "Ada Player";
        // The live place differs from the 5, 4 and 22 in the player's frames, so a panel that read
        // the car instead of the frame would show "1st" and fail.
        player->position = 1;
        rival = &Car(0, 0, 0, 0, 0);
        rival->mydriver->name = "Bo Rival";
        rival->position = 2;
        Record(*player, {{1, 5}, {2, 4}, {3, 22}});
        Record(*rival, {{1, 1}, {1, 2}});
        TCar::replaycarid = player->mydriver->id;
        track->racestatus = CRACE_RUNNING;
        track->mode = CMODE_REPLAY;
    }
    // Bindings, key names, fonts and panel slices are globals and would otherwise carry over into
    // the next test.
    void TearDown() override {
        OpControls = savedControls_;
        keystring.fill(std::string());
        ResetLocaleState();
        TCar::replaycarid = 0;
        fnt_Small.reset();
        fnt_Medium.reset();
        for (gfx::ImageRef &slice : imgRacePanel)
            slice.reset();
        DrawTest::TearDown();
    }
    struct LapAndPlace {
        int lap, pos;
    };
    // Frames of a car, the cursor on the first.
    static void Record(TCar &car, const std::vector<LapAndPlace> &frames) {
        car.l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>();
        for (const LapAndPlace &f : frames) {
            TReplayFrame frame;
            frame.lap = static_cast<std::uint8_t>(f.lap);
            frame.pos = static_cast<std::uint8_t>(f.pos);
            car.l_ReplayFrames->push_back(frame);
        }
        // Recording puts the cursor back to 0, so a test that wants another one has to set it
        // after this call.
        car.link_CurrentFrame = 0;
    }
    std::vector<RecordedCall> Frame() {
        // Drops the calls of earlier draws, so the result holds one drawing of the panel and an
        // empty result means that nothing was drawn.
        ClearCalls();
        EXPECT_EQ(DrawReplayInfo(), 0);
        return Calls();
    }
    // The text of key row n (1-based) as a player of the English game reads it.
    bool HasRow(const std::vector<RecordedCall> &frame, int n, const std::string &text) {
        // Row 1 stands at y 28 and each further row 16 lower, so row 10 is at 28 + 16 * 9 = 172,
        // still inside the key panel, which ends at 15 + 175 = 190.
        return HasText(frame, *fnt_Small, text, 20, static_cast<float>(28 + 16 * (n - 1)), 0);
    }

    TCar *player = nullptr;
    TCar *rival = nullptr;
    std::array<int, 7> savedControls_{};
};

// Name, place and lap are checked for both cars at several cursors, so a panel tied to the player
// or to the first frame fails. The place takes st for 1 and nd for 2, but 22 is written "22th".
TEST_F(ReplayPanel, TheCarPanelShowsTheFollowedCarsPlaceAndLapAtTheReplayedMoment) {
    struct Case {
        const char *what;
        int followed; // 1 the player, 2 the rival
        int cursor;
        const char *name, *place, *lap;
    };
    const Case cases[] = {
        {"fifth on its first lap, though it leads now", 1, 0, "Ada Player", "5th", "Lap: 1"},
        {"the next frame", 1, 1, "Ada Player", "4th", "Lap: 2"},
        {"22 ends in th", 1, 2, "Ada Player", "22th", "Lap: 3"},
        {"first", 2, 0, "Bo Rival", "1st", "Lap: 1"},
        {"second", 2, 1, "Bo Rival", "2nd", "Lap: 1"},
    };
    for (const auto &[w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        screenW = w;
        screenH = h;
        // The car panel is 240 wide and starts at cx - 120: at 800 the centre is 400 and the left
        // edge 280, at 1024 they are 512 and 392. Place and lap stand 50 to either side of the
        // centre.
        const float cx = static_cast<float>(w / 2);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(w) + " " + c.what);
            TCar &car = c.followed == 1 ? *player : *rival;
            TCar::replaycarid = car.mydriver->id;
            car.link_CurrentFrame = c.cursor;
            const std::vector<RecordedCall> frame = Frame();
            // Both panels keep to the top of the screen at any height; the car panel is centred.
            EXPECT_EQ(Panels(frame), (std::vector<std::array<float, 4>>{{cx - 120, 15, 240, 60}, {10, 15, 240, 175}}));
            EXPECT_TRUE(HasText(frame, *fnt_Medium, c.name, cx, 32, 1));
            EXPECT_TRUE(HasText(frame, *fnt_Medium, c.place, cx - 50, 56, 1));
            EXPECT_TRUE(HasText(frame, *fnt_Medium, c.lap, cx + 50, 56, 1));
        }
    }
}

TEST_F(ReplayPanel, ARaceReplayOffersSavingAndPracticeOrQualifyingDoNot) {
    const std::vector<std::string> rows = {
        "Slow Motion: Left Shift", "Rewind: Left Arrow", "Fast Forward: Right Arrow", "Car Ahead: Up Arrow",
        "Car Behind: Down Arrow",  "Next Lap: Page Up",  "Previous Lap: Page Down",   "Replay Start: Home",
        "Replay End: End",         "Save Replay: F1",
    };
    struct Case {
        int racestatus;
        size_t rows;
    };
    for (const Case &c : {Case{CRACE_RUNNING, 10}, Case{CRACE_PRACTICE, 9}, Case{CRACE_QUALIFYING, 9}}) {
        SCOPED_TRACE(c.racestatus);
        track->racestatus = c.racestatus;
        const std::vector<RecordedCall> frame = Frame();
        // All ten texts are looked up for each status, so in practice and qualifying the test also
        // proves that row 10, the save key, is absent.
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(HasRow(frame, static_cast<int>(i) + 1, rows[i]), i < c.rows) << rows[i];
        }
        // The key panel keeps its height when the save row is left out.
        EXPECT_EQ(Panels(frame).back(), (std::array<float, 4>{10, 15, 240, 175}));
    }
}

TEST_F(ReplayPanel, TheRowsNameWhateverThePlayerHasBoundNow) {
    // A first draw with the default bindings comes before the change; key names kept from that
    // draw would then show up as stale rows below.
    Frame();
    OpControls[CONTROL_KERS] = VKEY_SPACE;
    // Joystick buttons are stored as negative codes, -1 minus the button counted from 0. Here -1 -
    // 2 = -3 is the button with index 2, shown to the player as number 3.
    OpControls[CONTROL_ACCELERATE] = -1 - 2; // joystick button 3
    const std::vector<RecordedCall> frame = Frame();
    EXPECT_TRUE(HasRow(frame, 1, "Slow Motion: Space"));
    EXPECT_TRUE(HasRow(frame, 4, "Car Ahead: Joy Button 3"));
    EXPECT_FALSE(HasRow(frame, 1, "Slow Motion: Left Shift"));
}

// Each recorded call is sorted by its image: one of the panel slices must be drawn in grey 164,
// and anything else counts as a glyph and must be white.
TEST_F(ReplayPanel, PanelsAndTextsDrawAtThePanelAlphaTheTextsInWhite) {
    int glyphs = 0;
    for (const RecordedCall &call : Frame()) {
        EXPECT_FLOAT_EQ(call.state.alpha, 0.6f);
        const bool slice = std::any_of(imgRacePanel.begin(), imgRacePanel.end(),
                                       [&call](const gfx::ImageRef &s) { return s.get() == call.image; });
        // The panel's grey must not stay in force for the texts on it.
        const int want = slice ? 164 : 255;
        EXPECT_EQ(call.state.r, want);
        EXPECT_EQ(call.state.g, want);
        EXPECT_EQ(call.state.b, want);
        glyphs += slice ? 0 : 1;
    }
    // Without this the test would pass on a frame with no text at all, since the check for white
    // would not have run once.
    EXPECT_GT(glyphs, 0);
}

// An unknown id falls back to the car with controller 1. With that set to 0 nothing is drawn,
// although the rival still has frames, so the fallback does not pick just any car. The player has
// three frames, indices 0 to 2, which makes cursor 3 the first one past the end.
TEST_F(ReplayPanel, NothingIsDrawnWithoutAFollowedCarOrAFrameUnderItsCursor) {
    struct Case {
        const char *what;
        int followedId;
        bool playerIsHuman;
        int cursor;
        bool frames;
        bool drawn;
    };
    const Case cases[] = {
        {"the followed car", 1, true, 0, true, true},
        {"no car of the id: the player's car", 99, true, 0, true, true},
        {"no car of the id and no player", 99, false, 0, true, false},
        {"no cursor", 1, true, -1, true, false},
        {"a cursor past the frames", 1, true, 3, true, false},
        {"no frames at all", 1, true, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TCar::replaycarid = c.followedId;
        player->controller = c.playerIsHuman ? 1 : 0;
        // Rebuilds the frames for each case, because a case may drop the list. It has to come
        // before the cursor is set, as it resets the cursor to 0.
        Record(*player, {{1, 5}, {2, 4}, {3, 22}});
        player->link_CurrentFrame = c.cursor;
        // The list itself is gone here, not just empty, while the cursor still says 0, so the
        // panel must check the pointer before it looks at the size.
        if (!c.frames)
            player->l_ReplayFrames.reset();
        EXPECT_EQ(Frame().empty(), !c.drawn);
    }
}

} // namespace
