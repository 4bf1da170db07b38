// The GUI event pump's drain: every click and value change reaches the one row of its gadget in
// the order posted, the interface sounds play only on a free effects channel and never cut one
// short, the events it does not act on are dropped, the exit button stops the drain with the
// rest still queued, and of the rows that end a session the last one handled decides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/database.h"
#include "frontend/event_dispatch.h"
#include "frontend/front_gadgets.h"
#include "platform/audio.h"
#include "platform/keys.h"
#include "support/temp_folder.h"
#include "track/editor_gadgets.h"
#include "unit/race/session/loop_fixture.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// The lengths differ so that the moment the channel falls silent tells which sound played. The
// busy sound has 500 ms left when the pump runs, so it must still play at 450 and be over by 520.
constexpr int kClickMs = 100;
constexpr int kOpenMs = 300;
constexpr int kBusyMs = 1000; // started 500 ms before the pump runs

// Silent mono samples at 22050 Hz: 100 ms is 100 * 22050 / 1000 = 2205 samples. The multiplication
// comes first to keep the integer division from losing the fraction.
audio::SoundRef Sound(int ms) {
    return audio::CreateSound(std::vector<short>(static_cast<size_t>(ms) * 22050 / 1000, 0), 1, 22050);
}

zel_TButton *gNoRow = nullptr; // a button that no row names

// Builds the pause menu with extra buttons on the same panel and sounds of known length on a
// silent device, timed by the test clock, so a case can ask when the channel stops.
class EventPump : public looptest::LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        audio::InitSilentForTests();
        chn_FX = audio::AllocChannel();
        snd_Click = Sound(kClickMs);
        snd_Open = Sound(kOpenMs);
        busy_ = Sound(kBusyMs);
        zel_TPanel *panel = PausePanel();
        btn_RaceInfoReplay = zel_CreateButton("btn_inforeplay", "", 10, 200, 280, 30, panel);
        btn_RaceInfoContinue = zel_CreateButton("btn_infocontinue", "", 10, 240, 280, 30, panel);
        btn_Editor_Exit = zel_CreateButton("btn_exit", "", 10, 280, 280, 30, panel);
        gNoRow = zel_CreateButton("btn_norow", "", 10, 320, 280, 30, panel);
        btn_ExitGame = zel_CreateButton("btn_exitgame", "", 10, 360, 280, 30, panel);
        zel_SetScreen(std::string("screen_racepaused"), 0);
        track->mode = CMODE_PAUSED;
        // Setting up the screen may have posted events of its own; the counts below need an empty
        // queue.
        zel_ResetEvents();
    }
    void TearDown() override {
        db.Close();
        // These globals would otherwise still point at this test's buttons in the next one.
        gNoRow = nullptr;
        btn_ExitGame = nullptr;
        btn_Editor_Exit = nullptr;
        chn_FX.reset();
        snd_Click.reset();
        snd_Open.reset();
        LoopTest::TearDown();
    }
    static zel_TPanel *PausePanel() { return static_cast<zel_TPanel *>(btn_RacePausedContinue->gParent); }

    // Moves the clock rather than waiting, so calls within a case go from the earlier moment to
    // the later.
    bool PlayingAfter(int start, int ms) {
        clock_->Set(start + ms);
        return audio::ChannelPlaying(chn_FX);
    }

    audio::SoundRef busy_;
    kvtest::TempFolder dir_;
};

struct Post {
    int id;
    // Address of the global button variable, read only when the event is posted.
    zel_TButton **source;
};

// Each case opens its own save, sets the mode, posts its events and makes a single CheckZelInput
// call, then looks at the rows, queue, save and channel.
TEST_F(EventPump, EdgeCasesOfOneDrain) {
    constexpr int kNever = -1;
    struct Case {
        const char *what;
        int mode;
        bool busy;
        bool spaceHit; // the info control hit with the pointer on the pause menu's Replay
        std::vector<Post> posts;
        // What should happen, in order: a question's key as it appears in calls, or "replay " and
        // a button name for a replay row, which leaves no entry there and is checked through the
        // mode.
        std::vector<std::string> handled;
        int result;
        // Events still in the queue when the call returns: of the exit case's three, one is
        // handled and two remain.
        int leftQueued;
        int playingAt;          // ms after the call at which the channel still plays
        int silentAt;           // ... and from which it is quiet
        int saveOpenAfter = -1; // 1 the save stays open, 0 it is closed
    };
    // In a two-click case the clock stands still during the drain, so the second click finds the
    // channel taken by the first. One sound ends by 120 ms; had the second been queued behind it,
    // 200 ms would be heard.
    const Case cases[] = {
        {"two clicks: both handled in order, one click sound",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_RacePausedReplay}, {EVENT_GADGETSELECT, &btn_RaceInfoReplay}},
         {"replay btn_replay", "replay btn_inforeplay"},
         0,
         0,
         kClickMs - 10,
         kClickMs + 20},
        {"two clicks with the effects channel busy: both handled, neither heard, nothing cut short",
         CMODE_PAUSED,
         true,
         false,
         {{EVENT_GADGETSELECT, &btn_RacePausedReplay}, {EVENT_GADGETSELECT, &btn_RaceInfoReplay}},
         {"replay btn_replay", "replay btn_inforeplay"},
         0,
         0,
         450,
         520},
        {"a drop-down closing plays the open sound",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETCLOSE, &btn_RacePausedReplay}},
         {},
         0,
         0,
         kOpenMs - 10,
         kOpenMs + 10},
        {"a drop-down opening plays the open sound",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETOPEN, &btn_RacePausedReplay}},
         {},
         0,
         0,
         kOpenMs - 10,
         kOpenMs + 10},
        {"a value change plays nothing, and a button's press reaches no click row",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETACTION, &btn_RacePausedReplay}},
         {},
         0,
         0,
         kNever,
         0},
        {"screen, hide, show and mouse-over events are taken and dropped",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_SETSCREEN, &btn_RacePausedReplay},
          {EVENT_HIDE, &btn_RacePausedReplay},
          {EVENT_SHOW, &btn_RacePausedReplay},
          {EVENT_MOUSEOVER, &btn_RacePausedReplay}},
         {},
         0,
         0,
         kNever,
         0},
        {"a click with no row sounds and does nothing else",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &gNoRow}},
         {},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10},
        {"a press by the controls is handled in the same call, with the click sound",
         CMODE_PAUSED,
         false,
         true,
         {},
         {"replay btn_replay"},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10},
        {"the exit button in the front end: the drain stops, the events behind it stay queued",
         CMODE_NONE,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_ExitGame},
          {EVENT_GADGETSELECT, &btn_RacePausedReplay},
          {EVENT_GADGETCLOSE, &btn_RacePausedReplay}},
         {},
         1,
         2,
         kClickMs - 10,
         kClickMs + 10,
         0},
        {"the exit button inside a session does nothing",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_ExitGame}, {EVENT_GADGETSELECT, &btn_RacePausedReplay}},
         {"replay btn_replay"},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10,
         1},
        {"results Continue, then the editor's Exit declined: the last decides",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_RaceInfoContinue}, {EVENT_GADGETSELECT, &btn_Editor_Exit}},
         {"CMESSAGE_QUITEDITOR"},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10},
        {"the editor's Exit declined, then results Continue: the last decides",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_Editor_Exit}, {EVENT_GADGETSELECT, &btn_RaceInfoContinue}},
         {"CMESSAGE_QUITEDITOR"},
         1,
         0,
         kClickMs - 10,
         kClickMs + 10},
        {"results Continue queued in the frame the race ended by itself: the front end's pump is not ended",
         CMODE_NONE,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_RaceInfoContinue}},
         {},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10,
         1},
        {"results Continue, then the pause menu's Quit with no session left: the last decides",
         CMODE_PAUSED,
         false,
         false,
         {{EVENT_GADGETSELECT, &btn_RaceInfoContinue}, {EVENT_GADGETSELECT, &btn_RacePausedQuit}},
         {},
         0,
         0,
         kClickMs - 10,
         kClickMs + 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = c.mode;
        // 0 declines the editor's quit question, so its Exit row leaves the session running.
        answer = 0;
        calls.clear();
        zel_ResetEvents();
        // The exit case closes the save, so each case opens it afresh and closes it at the end.
        ASSERT_EQ(db.Open(dir_.Path("save.db")), SQLITE_OK);
        audio::StopChannel(chn_FX);
        const int start = clock_->Now();
        if (c.busy) {
            // Starting the sound 500 ms in the past leaves it half played at start, with the clock
            // back in place before the pump runs.
            clock_->Set(start - 500);
            audio::PlaySound(busy_, chn_FX);
            clock_->Set(start);
        }
        if (c.spaceHit) {
            input::TestFeed().MouseMove(btn_RacePausedReplay->AbsoluteX() + 140,
                                        btn_RacePausedReplay->AbsoluteY() + 15);
            // No event is posted by hand: the pump has to turn the info control into a click on
            // the button under the pointer and handle it in the same call.
            Hit(VKEY_SPACE);
        }
        for (const Post &post : c.posts)
            zel_TEvent::Create(post.id, *post.source, 0, 0, 0);

        EXPECT_EQ(CheckZelInput(), c.result);

        // The replay buttons' rows are seen by the replay they start, or leave again.
        std::vector<std::string> asked = c.handled;
        // erase_if returns how many entries it removed, which is the number of replay rows; only
        // the questions are left to compare with calls.
        const auto watches = std::erase_if(asked, [](const std::string &row) { return row.starts_with("replay "); });
        EXPECT_EQ(calls, asked);
        if (watches > 0) {
            // The first replay click enters the replay and a second one leaves it for driving, so
            // the mode tells one row from two.
            EXPECT_EQ(track->mode, watches == 1 ? CMODE_REPLAY : CMODE_DRIVING);
        }
        EXPECT_EQ(zel_EventQueueSize(), c.leftQueued);
        if (c.saveOpenAfter >= 0) {
            EXPECT_EQ(db.IsOpen(), c.saveOpenAfter == 1) << "only the exit button closes the save";
        }
        if (c.playingAt != kNever) {
            EXPECT_TRUE(PlayingAfter(start, c.playingAt)) << "heard, and not cut short";
        }
        EXPECT_FALSE(PlayingAfter(start, c.silentAt)) << "no other sound, and none after";
        // Beyond the longest sound: even a next case that starts its busy sound 500 ms back begins
        // at start + 1500, after this one's 1000 ms.
        clock_->Set(start + 2000);
        db.Close();
        track->mode = CMODE_PAUSED;
    }
}

} // namespace
