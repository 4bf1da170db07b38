// Pausing and resuming: the pause screen set for the session, the game clock with the pause
// left out offline, and the question asked before leaving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/surroundings/car_sound_player.h"
#include "locale/locale.h"
#include "loop_fixture.h"
#include "platform/audio.h"

namespace {

// Drives the session's pause toggle and its quit button directly, without running the race loop.
// PauseSession is one call for both directions: from driving it pauses and puts up the pause
// screen, and called again it resumes. What the tests vary is the race status and netstatus, which
// decide the texts, the dimmed buttons and whether time stands still. Mode, network state and
// status are set anew for each case that depends on them, because the cases of a test share one
// track.
class PauseTest : public looptest::LoopTest {};

TEST_F(PauseTest, ThePauseScreenFitsTheSession) {
    struct Case {
        const char *what;
        int racestatus;
        int net;
        const char *title;
        const char *quit;
        float options;
        float replay;
    } cases[] = {
        {"a running race", CRACE_RUNNING, 0, "Paused", "Quit", 1.0f, 1.0f},
        {"on the grid nothing is there to replay", CRACE_GRID, 0, "Paused", "Quit", 1.0f, 0.5f},
        {"qualifying skips its time", CRACE_QUALIFYING, 0, "Paused", "Skip Time", 1.0f, 1.0f},
        {"online", CRACE_RUNNING, 5, "Online Racing", "Quit", 0.5f, 0.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = CMODE_DRIVING;
        track->racestatus = c.racestatus;
        netstatus = c.net;
        calls.clear();
        EXPECT_EQ(PauseSession(*track), 0);
        EXPECT_EQ(track->mode, CMODE_PAUSED);
        EXPECT_EQ(zel_ScreenName(), "screen_racepaused");
        EXPECT_EQ(lbl_RacePaused->GetText(), GetLocaleText(c.title, ""));
        EXPECT_EQ(btn_RacePausedQuit->gLabel->GetText(), GetLocaleText(c.quit, ""));
        EXPECT_EQ(btn_RacePausedOptions->gAlpha, c.options);
        EXPECT_EQ(btn_RacePausedReplay->gAlpha, c.replay);
        // The same call now has to resume, since the mode it finds is paused.
        PauseSession(*track);
        EXPECT_EQ(track->mode, CMODE_DRIVING);
    }
}

TEST_F(PauseTest, OfflineThePauseIsLeftOutOfTheGameClockOnlineItIsNot) {
    struct Case {
        int net;
        int passed;
    } cases[] = {{0, 0}, {5, 10000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.net);
        netstatus = c.net;
        track->mode = CMODE_DRIVING;
        // Read right before the pause, so the wait below is all the real time that can separate
        // the later readings from it. Each case measures from its own reading, so time left out in
        // the offline case does not disturb the online one.
        const int atPause = UpdateGameClock();
        PauseSession(*track);
        Wait(10000);
        UpdateGameClock();
        PauseSession(*track);
        // Checks the clock as the resume left it, before another update; the next check updates it
        // from real time again. A resume that only put gMillisecs back, and did not leave the
        // 10000 ms out of later updates, would pass here and fail there.
        EXPECT_EQ(gMillisecs - atPause, c.passed);
        EXPECT_EQ(UpdateGameClock() - atPause, c.passed) << "and it stays so";
    }
}

TEST_F(PauseTest, PausingAndResumingEachSilenceEveryEngineAndSurfaceOnce) {
    audio::InitSilentForTests();
    SetCarSoundsOut(&TheCarSoundPlayer());
    TCar::list.emplace();
    auto player = std::make_shared<TCar>();
    VoicesOf(*player).engine = audio::AllocChannel();
    VoicesOf(*player).surface = audio::AllocChannel();
    auto other = std::make_shared<TCar>();
    // This car gets an engine channel but no surface channel, so muting has to cope with a car
    // that has just one of the two.
    VoicesOf(*other).engine = audio::AllocChannel();
    TCar::list->push_back(player);
    TCar::list->push_back(other);
    TCar::list->push_back(std::make_shared<TCar>()); // no channels at all: passed over
    const auto volumes = [&] {
        return std::vector<float>{audio::ChannelVolume(VoicesOf(*player).engine),
                                  audio::ChannelVolume(VoicesOf(*player).surface),
                                  audio::ChannelVolume(VoicesOf(*other).engine)};
    };
    // Every volume is raised above zero before each toggle, so the zeros found afterwards must
    // come from that toggle and not from a channel that was silent already.
    const auto raise = [&] {
        audio::SetChannelVolume(VoicesOf(*player).engine, 0.7f);
        audio::SetChannelVolume(VoicesOf(*player).surface, 0.4f);
        audio::SetChannelVolume(VoicesOf(*other).engine, 0.2f);
    };
    track->mode = CMODE_DRIVING;
    raise();
    PauseSession(*track);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f, 0.0f})) << "pausing";
    // Something sounded meanwhile (online the cars keep driving under the pause screen): the
    // way back mutes it once more, and the first step sets each volume again.
    raise();
    PauseSession(*track);
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f, 0.0f})) << "resuming";
    TCar::list.reset();
    audio::Shutdown();
}

TEST_F(PauseTest, TheQuitQuestionFitsTheSessionKind) {
    struct Case {
        int racestatus;
        const char *key; // nullptr: nothing asked
    } cases[] = {
        {CRACE_GRID, "CMESSAGE_QUITRACE"},
        {CRACE_RUNNING, "CMESSAGE_QUITRACE"},
        {CRACE_PRACTICE, "CMESSAGE_QUITPRACTICE"},
        {CRACE_QUALIFYING, "CMESSAGE_QUITQUALIFYING"},
        {7, nullptr},
    };
    for (const Case &c : cases) {
        // The return value follows the answer only where a question is asked. For status 7 the
        // result is 0 even with the answer set to yes, and calls stays empty.
        for (int yes : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.racestatus << " answered " << yes);
            track->racestatus = c.racestatus;
            answer = yes;
            calls.clear();
            EXPECT_EQ(ButtonQuit(*track), c.key ? yes : 0);
            EXPECT_EQ(calls, c.key ? std::vector<std::string>{c.key} : std::vector<std::string>{});
        }
    }
}

} // namespace
