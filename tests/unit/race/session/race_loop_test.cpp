// The race loop's clock: fixed steps out of real time, one interpolated frame per pass, replay
// held to one step per pass, a fresh clock at every entry, the ways a session's loop ends, and
// screenshots taken of each loop's frame before its swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loop_fixture.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/draw_hooks.h"
#include "race/session/main_loop.h"
#include "race/session/radio.h"
#include "zel/event.h"

namespace {

class RaceLoopTest : public looptest::LoopTest {
protected:
    RaceLoop MakeLoop() {
        return RaceLoop(
            [this] {
                stepClocks.push_back(gMillisecs);
                return endOnStep != 0 && static_cast<int>(stepClocks.size()) == endOnStep;
            },
            [this](float tween) { tweens.push_back(tween); });
    }

    std::vector<int> stepClocks;
    std::vector<float> tweens;
    int endOnStep = 0;
};

TEST_F(RaceLoopTest, EachPassRunsTheWholeStepsItsTimeHoldsAndDrawsTheRest) {
    struct Case {
        const char *what;
        std::vector<int> passes; // ms of real time before each pass
        int mode;
        int steps;       // steps run by the last pass
        float tween;     // the factor its frame is drawn with
        int accumulated; // left over after it
    } cases[] = {
        {"the first pass after entry", {0}, CMODE_DRIVING, 0, 0.0f, 0},
        {"less than a step", {24}, CMODE_DRIVING, 0, 0.96f, 24},
        {"60 ms", {60}, CMODE_DRIVING, 2, 0.4f, 10},
        {"a long pause simulated in full", {1000}, CMODE_DRIVING, 40, 0.0f, 0},
        {"leftovers add up", {20, 20}, CMODE_DRIVING, 1, 0.6f, 15},
        {"a replay pass of 200 ms", {200}, CMODE_REPLAY, 1, 0.96f, 24},
        {"a replay steps again after 1 ms", {200, 1}, CMODE_REPLAY, 1, 0.96f, 24},
        {"a replay pass of 10 ms", {10}, CMODE_REPLAY, 0, 0.4f, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = c.mode;
        RaceLoop loop = MakeLoop();
        loop.Enter();
        size_t stepsBefore = 0;
        for (int ms : c.passes) {
            stepsBefore = stepClocks.size();
            tweens.clear();
            Wait(ms);
            EXPECT_FALSE(loop.Pass());
        }
        EXPECT_EQ(static_cast<int>(stepClocks.size() - stepsBefore), c.steps);
        ASSERT_EQ(tweens.size(), 1u) << "one frame per pass";
        EXPECT_FLOAT_EQ(tweens[0], c.tween);
        EXPECT_EQ(loop.Accumulated(), c.accumulated);
        stepClocks.clear();
    }
}

TEST_F(RaceLoopTest, AllStepsOfAPassSeeOneGameClock) {
    RaceLoop loop = MakeLoop();
    loop.Enter();
    Wait(100);
    loop.Pass();
    ASSERT_EQ(stepClocks.size(), 4u);
    EXPECT_EQ(stepClocks, std::vector<int>(4, 50100));
}

TEST_F(RaceLoopTest, TimeBeforeAnEntryIsNeverSimulated) {
    RaceLoop loop = MakeLoop();
    loop.Enter();
    Wait(10);
    loop.Pass();
    // The session ends with 10 ms in the accumulator; the next one starts seconds later.
    Wait(5000);
    loop.Enter();
    Wait(20);
    loop.Pass();
    EXPECT_TRUE(stepClocks.empty());
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_FLOAT_EQ(tweens[1], 0.8f);
}

TEST_F(RaceLoopTest, TheStepThatEndsTheSessionIsTheLastAndNothingIsDrawnAfterIt) {
    endOnStep = 2;
    RaceLoop loop = MakeLoop();
    loop.Enter();
    Wait(100);
    EXPECT_TRUE(loop.Pass());
    EXPECT_EQ(stepClocks.size(), 2u);
    EXPECT_TRUE(tweens.empty());
}

TEST_F(RaceLoopTest, AWindowCloseEndsTheLoopAfterTheFrameAndStaysPendingForTheFrontEnd) {
    RaceLoop loop = MakeLoop();
    loop.Enter();
    input::TestFeed().Close();
    input::PollSystem();
    Wait(30);
    EXPECT_TRUE(loop.Pass());
    EXPECT_EQ(stepClocks.size(), 1u);
    EXPECT_EQ(tweens.size(), 1u);
    EXPECT_TRUE(input::AppTerminate()) << "the front-end loop must see it too";
    EXPECT_TRUE(calls.empty()) << "the session is not ended, so no result is stored";
}

// Both loops save the frame they drew before swapping it onto the display: after the swap the
// back buffer may hold anything.
TEST_F(RaceLoopTest, BothLoopsTakeTheScreenshotOfTheirFrameBeforeItsSwap) {
    auto &recorder = dynamic_cast<gfx::RecordingBackend &>(*gfx::CurrentBackend());
    const auto flips = [&recorder] {
        return std::count_if(recorder.Calls().begin(), recorder.Calls().end(),
                             [](const gfx::RecordedCall &c) { return c.kind == gfx::RecordedCall::Kind::Flip; });
    };
    std::vector<long> flipsAtShot;
    GetSessionHooks().printScreen = [&] { flipsAtShot.push_back(flips()); };
    struct Case {
        const char *what;
        int key;
        std::function<void()> frame;
    };
    const Case cases[] = {
        {"race frame, Print", 42, [] { RenderRaceFrame(0.0f); }},
        {"race frame, F8", 119, [] { RenderRaceFrame(0.0f); }},
        {"front-end frame, Print", 42, [] { DoDisplay(); }},
        {"front-end frame, F8", 119, [] { DoDisplay(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        recorder.ClearCalls();
        flipsAtShot.clear();
        Hit(c.key);
        c.frame();
        EXPECT_EQ(flipsAtShot, std::vector<long>{0});
        EXPECT_EQ(flips(), 1);
        c.frame();
        EXPECT_EQ(flipsAtShot.size(), 1u) << "one hit, one screenshot";
    }
}

TEST_F(RaceLoopTest, PrintAndF8TogetherTakeOneScreenshotAFrame) {
    int shots = 0;
    GetSessionHooks().printScreen = [&] { ++shots; };
    Hit(42);
    Hit(119);
    RenderRaceFrame(0.0f);
    EXPECT_EQ(shots, 1);
    RenderRaceFrame(0.0f);
    EXPECT_EQ(shots, 2) << "F8's hit waited for the next frame";
    RenderRaceFrame(0.0f);
    EXPECT_EQ(shots, 2);
}

TEST_F(RaceLoopTest, APassThatDrawsNoFrameLeavesTheScreenshotToTheNextFrameDrawn) {
    int shots = 0;
    GetSessionHooks().printScreen = [&] { ++shots; };
    endOnStep = 1;
    RaceLoop loop = MakeLoop();
    loop.Enter();
    Hit(119);
    Wait(25);
    EXPECT_TRUE(loop.Pass());
    EXPECT_EQ(shots, 0) << "the session ended: nothing was drawn to save";
    DoDisplay();
    EXPECT_EQ(shots, 1) << "the front end's first frame";
}

// A display whose swap lets a test act while the frame is being shown, before the poll that
// follows it.
class SwappingBackend : public gfx::RecordingBackend {
public:
    void Flip(int sync) override {
        RecordingBackend::Flip(sync);
        if (duringSwap) {
            duringSwap();
        }
    }
    std::function<void()> duringSwap;
};

// A click quicker than a frame (press and release between two frames, as a fast hand or a
// touchpad tap gives) must press the button under it exactly once, whichever loop draws the
// frame and wherever in the frame the press and the release arrive.
TEST_F(RaceLoopTest, AClickShorterThanAFramePressesItsButtonOnceInEveryLoop) {
    auto backend = std::make_unique<SwappingBackend>();
    SwappingBackend &display = *backend;
    gfx::SetBackend(std::move(backend));
    GetDrawHooks().drawGui = [] { zel_Refresh(); };
    struct Frame {
        const char *what;
        int mode;
        bool raceLoop; // else the front end's frame, also the message box's
    };
    const Frame frames[] = {
        {"front-end frame", CMODE_NONE, false},
        {"pause screen", CMODE_PAUSED, true},
        {"editor menu", CMODE_EDITORMENU, true},
    };
    enum When { kBeforeTheFrame, kAfterTheMenu, kDuringTheSwap };
    struct Arrival {
        const char *what;
        When press, release;
    };
    const Arrival arrivals[] = {
        {"both before the frame", kBeforeTheFrame, kBeforeTheFrame},
        {"both after the menu is drawn", kAfterTheMenu, kAfterTheMenu},
        {"both during the swap", kDuringTheSwap, kDuringTheSwap},
        {"pressed after the menu is drawn, let go during the swap", kAfterTheMenu, kDuringTheSwap},
    };
    for (const Frame &frame : frames) {
        for (const Arrival &arrival : arrivals) {
            SCOPED_TRACE(std::string(frame.what) + ", " + arrival.what);
            track->mode = frame.mode;
            zel_SetScreen(std::string("screen_racepaused"));
            input::FlushMouse();
            while (zel_PollEvent() != 0) {
            }
            input::TestFeed().MouseMove(300, 225); // over Continue
            bool firstFrame = true;
            const auto hand = [&](When now) {
                if (firstFrame && arrival.press == now) {
                    input::TestFeed().MousePress(1);
                }
                if (firstFrame && arrival.release == now) {
                    input::TestFeed().MouseRelease(1);
                }
            };
            // The race loop draws its on-screen messages over the menu; the front end swaps
            // right after its menu.
            GetDrawHooks().drawMessages = [&] { hand(kAfterTheMenu); };
            display.duringSwap = [&] {
                if (!frame.raceLoop) {
                    hand(kAfterTheMenu);
                }
                hand(kDuringTheSwap);
            };
            hand(kBeforeTheFrame);
            int presses = 0;
            for (int i = 0; i < 6; ++i) {
                if (frame.raceLoop) {
                    RenderRaceFrame(0.0f);
                } else {
                    DoDisplay();
                }
                firstFrame = false;
                while (zel_PollEvent() != 0) {
                    if (zel_EventID() == EVENT_GADGETSELECT && zel_EventSource() == btn_RacePausedContinue) {
                        ++presses;
                    }
                }
            }
            EXPECT_EQ(presses, 1);
        }
    }
    display.duringSwap = nullptr;
    ResetDrawHooks();
}

// The step of the real loop: what each mode updates, and how the tail ends a session.
class RaceStepTest : public looptest::LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        TCar &car = AddCar(0, 500.0f, 500.0f);
        car.speed = 5.0f;
        car.xvel = 5.0f;
        SessionHooks &hooks = GetSessionHooks();
        hooks.frontEndEvents = [this] { return handlerEnded; };
        GetCarHooks().updateNetwork = [this] { calls.push_back("network"); };
        // The manual clock stands still within a step, so a clip the radio starts still plays
        // when the step is over.
        audio::InitSilentForTests();
        chn_Radio = audio::AllocChannel();
        clip_ = audio::CreateSound(std::vector<short>(100, 0), 1, 22050);
    }
    void TearDown() override {
        radioqueue.clear();
        chn_Radio.reset();
        LoopTest::TearDown();
    }
    bool CarsMoved() const { return TCar::list->front()->oldx == 500.0f; }

    // The radio's turn in a step starts the clip waiting on a silent channel.
    void ArmRadioProbe() {
        audio::StopChannel(chn_Radio);
        radioqueue = {clip_};
    }
    void ReadRadioProbe() {
        if (radioqueue.empty() && audio::ChannelPlaying(chn_Radio)) {
            calls.push_back("radio");
        }
    }

    bool handlerEnded = false;
    audio::SoundRef clip_;
};

TEST_F(RaceStepTest, EachModeUpdatesWhatItsSessionNeeds) {
    struct Case {
        const char *what;
        int mode;
        int racestatus;
        int net;
        bool carsStep;
        std::vector<std::string> calls;
    } cases[] = {
        {"driving", CMODE_DRIVING, CRACE_RUNNING, 0, true, {"radio", "weather"}},
        {"paused offline", CMODE_PAUSED, CRACE_RUNNING, 0, false, {"radio"}},
        {"paused online", CMODE_PAUSED, CRACE_RUNNING, 5, true, {"radio"}},
        {"pit menu offline", CMODE_PITSTOP, CRACE_RUNNING, 0, false, {"radio", "pit menu"}},
        {"pit menu online after the start", CMODE_PITSTOP, CRACE_RUNNING, 5, true, {"radio", "pit menu"}},
        {"set-up menu online before the start", CMODE_PITSTOP, CRACE_GRID, 3, false, {"network", "radio", "pit menu"}},
        {"editor", CMODE_EDITOR, CRACE_RUNNING, 0, false, {"radio", "editor"}},
        {"replay", CMODE_REPLAY, CRACE_RUNNING, 0, false, {"radio", "replay step"}},
        {"no session", CMODE_NONE, CRACE_RUNNING, 0, false, {"radio"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = c.mode;
        track->racestatus = c.racestatus;
        netstatus = c.net;
        TCar &car = *TCar::list->front();
        car.oldx = car.x = 500.0f;
        car.x = 510.0f;
        calls.clear();
        ArmWeatherAndReplayProbes();
        const std::size_t framesBefore = car.l_ReplayFrames ? car.l_ReplayFrames->size() : 0;
        ArmPitMenuProbe();
        ArmEditorProbe();
        ArmRadioProbe();
        EXPECT_FALSE(RaceStep());
        ReadRadioProbe();
        const std::size_t framesAfter = car.l_ReplayFrames ? car.l_ReplayFrames->size() : 0;
        EXPECT_EQ(framesAfter - framesBefore, c.mode == CMODE_DRIVING ? 1u : 0u)
            << "only a driving step records, one frame per car";
        ReadWeatherAndReplayProbes();
        ReadPitMenuProbe();
        ReadEditorProbe();
        EXPECT_EQ(car.oldx != 500.0f, c.carsStep) << "the cars keep their poses of the step unless they update";
        // Cars that update service the network themselves; only the set-up menu asks the loop.
        if (c.carsStep) {
            std::erase(calls, "network");
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(RaceStepTest, TheTailEndsTheSessionOnceAndSkipsTheRestOfTheStep) {
    struct Case {
        const char *what;
        bool parade;
        bool handler;
        int net;
        bool quits;
    } cases[] = {
        {"every car home", true, false, 0, true},
        {"a handler ended it and quit itself", false, true, 0, false},
        {"back in the online lobby", false, false, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = CMODE_PAUSED;
        // A race whose cars are all home (none left counts as all home); a grid never is.
        if (c.parade) {
            TCar::list->clear();
        }
        track->racestatus = c.parade ? CRACE_RUNNING : CRACE_GRID;
        handlerEnded = c.handler;
        netstatus = c.net;
        calls.clear();
        ArmRadioProbe();
        EXPECT_TRUE(RaceStep());
        ReadRadioProbe();
        EXPECT_EQ(track->mode, c.quits ? CMODE_NONE : CMODE_PAUSED) << "the session's quit ends it";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "radio"), 0) << "the rest of the step is skipped";
    }
}

TEST_F(RaceStepTest, PausedOfflineLeavesTheRaceClockWhereItStoodThroughTheWholeLoop) {
    // Ten seconds under the pause screen, then the pause key again: the game clock goes on from
    // its reading at the pause, so the lap timer has not moved.
    RaceLoop loop(RaceStep, [](float) {});
    loop.Enter();
    Wait(100);
    loop.Pass();
    const int atPause = gMillisecs;
    PauseSession(*track);
    for (int i = 0; i < 100; ++i) {
        Wait(100);
        loop.Pass();
    }
    Hit(VKEY_ESCAPE);
    Wait(25);
    loop.Pass();
    EXPECT_EQ(track->mode, CMODE_DRIVING);
    EXPECT_EQ(gMillisecs, atPause);
    Wait(40);
    loop.Pass();
    EXPECT_EQ(gMillisecs, atPause + 40);
}

} // namespace
