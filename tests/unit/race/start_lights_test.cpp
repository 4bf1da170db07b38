// The start of a race: lights on after 3..7 s of grid frames, lights out after 10 s plus the
// random delay, each light sounding once, and each car's start by who drives it.
#include "race/hud/start_lights.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/control_codes.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/hud/race_panels.h"
#include "unit/car/car_media_fixture.h"

namespace {

// Drives the start sequence through DrawTrackInfo alone: a test picks the clock of each frame, and
// the callbacks in links record what the frame set off.
class StartLightsTest : public cartest::CarMediaTest {
protected:
    void SetUp() override {
        CarMediaTest::SetUp();
        gfx::SetBackend(std::make_unique<gfx::RecordingBackend>());
        // The count of sounded lights lives outside the fixture, so without this reset one test's
        // lights would carry over into the next.
        ResetStartLights();
        track->racestatus = CRACE_GRID;
        track->mode = CMODE_DRIVING;
        // Zero means that no anchor has been taken yet; the first grid frame with a car then
        // stores its own clock here.
        track->gridstarttime = 0;
        // With this delay the lights go out once more than 10000 + 500 ms have passed since the
        // anchor.
        track->rnd_racestart = 500;
        links.playLightsSound = [this] { ++sounds; };
        links.sendNetStatus = [this](int status) { statuses.push_back(status); };
        links.sendLightsInfo = [this] { ++lightsInfo; };
        // The grid needs at least one car, or no frame would start the sequence.
        AddCar(1);
    }
    void TearDown() override {
        gfx::SetBackend(nullptr);
        CarMediaTest::TearDown();
    }
    // Frames need not be evenly spaced: the sequence compares the clock with the anchor, so a test
    // can jump straight to either side of a limit.
    void FrameAt(int ms) {
        links.gameClock = ms;
        DrawTrackInfo(*track, links);
    }

    StartLightsLinks links;
    int sounds = 0;
    int lightsInfo = 0;
    std::vector<int> statuses;
};

TEST_F(StartLightsTest, LightsComeOnStrictlyAfterTheirSecondAndEachSoundsOnce) {
    // Both limits are exclusive. With the anchor at 1000, 4000 is exactly 3 s and still dark,
    // while 4001 lights the first. The second frame at 4001 must add no sound, and 11501 is the
    // first clock past 10500 ms.
    struct Frame {
        int ms;
        int sounded;
        int status;
    } frames[] = {
        {1000, 0, CRACE_GRID}, // the anchor
        {4000, 0, CRACE_GRID}, {4001, 1, CRACE_GRID},  {4001, 1, CRACE_GRID},     {7500, 4, CRACE_GRID},
        {8001, 5, CRACE_GRID}, {11500, 5, CRACE_GRID}, {11501, 0, CRACE_RUNNING},
    };
    for (const Frame &f : frames) {
        SCOPED_TRACE(f.ms);
        FrameAt(f.ms);
        EXPECT_EQ(lightsounds, f.sounded);
        EXPECT_EQ(track->racestatus, f.status);
    }
    // lightsounds is back at 0 once the race runs, so the total has to come from the callback's
    // own counter.
    EXPECT_EQ(sounds, 5);
    EXPECT_EQ(track->gridstarttime, 1000);
    EXPECT_EQ(track->racestarttime, 11501);
    EXPECT_EQ(track->lightsalpha, 1.0f) << "the gantry fades in the steps from here";
}

TEST_F(StartLightsTest, ALateFrameShowsEveryDueLightAndSoundsEachAtOnce) {
    FrameAt(1000);
    // 6001 ms after the anchor the lights of seconds 3, 4, 5 and 6 are due, all within this one
    // frame.
    FrameAt(7001);
    EXPECT_EQ(sounds, 4);
}

TEST_F(StartLightsTest, ASessionLeftOnTheGridDoesNotSilenceTheNextOnesLights) {
    FrameAt(1000);
    FrameAt(6500);
    ASSERT_EQ(sounds, 3);
    // Three lights have sounded by now (5500 ms). If that count stayed, the next session's first
    // light would pass for one already sounded.
    ResetStartLights();
    track->gridstarttime = 0;
    FrameAt(20000);
    // The new anchor is 20000, so 3001 ms have passed and one light is due: 3 + 1 = 4.
    FrameAt(23001);
    EXPECT_EQ(sounds, 4) << "the next race's first light sounds";
}

TEST_F(StartLightsTest, PracticeAndQualifyingAndAnEmptyGridShowNoLights) {
    for (int status : {CRACE_PRACTICE, CRACE_QUALIFYING}) {
        track->racestatus = status;
        FrameAt(1000);
        FrameAt(20000);
        EXPECT_EQ(track->gridstarttime, 0);
        EXPECT_EQ(track->racestatus, status);
    }
    track->racestatus = CRACE_GRID;
    TCar::list->clear();
    FrameAt(1000);
    FrameAt(20000);
    EXPECT_EQ(track->racestatus, CRACE_GRID) << "no car, no start";
}

TEST_F(StartLightsTest, OnlineTheHostAnnouncesTheRaceAndAClientWaitsForIt) {
    struct Case {
        int hosting;
        int anchor;
        int status;
    } cases[] = {{1, 1000, 5}, {0, 700, 4}};
    // At net status 3 the host reports 5 and anchors at the frame's clock, while a client reports
    // 4 and anchors 300 ms earlier.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hosting);
        track->gridstarttime = 0;
        track->racestatus = CRACE_GRID;
        statuses.clear();
        links.netstatus = 3;
        links.hosting = c.hosting;
        FrameAt(1000);
        EXPECT_EQ(statuses, std::vector<int>{c.status});
        EXPECT_EQ(track->gridstarttime, c.anchor);
        // Until the race status arrives the anchor moves with every frame.
        FrameAt(9000);
        EXPECT_EQ(track->gridstarttime, c.anchor + 8000);
        EXPECT_EQ(statuses.size(), 1u);
    }
    // The host's lights out tells the clients.
    links.netstatus = 5;
    links.hosting = 1;
    // The client case ran last and left the anchor at 8700, so 11300 ms have passed, more than the
    // 10500 needed.
    FrameAt(20000);
    EXPECT_EQ(track->racestatus, CRACE_RUNNING);
    EXPECT_EQ(lightsInfo, 1);
}

TEST_F(StartLightsTest, EachCarStartsByWhoDrivesIt) {
    struct Case {
        const char *what;
        int controller;
        int quickRace;
        float relFriends;
        int difficulty;
        bool held;
        float low, high; // the factor lies in [low, high]
    } cases[] = {
        {"quick race, pedal held", 1, 1, 0, 2, true, 0.75f, 0.75f},
        {"quick race, pedal free", 1, 1, 0, 2, false, 1.0f, 1.0f},
        {"career, no friends, held", 1, 0, 0, 2, true, 0.5f, 0.5f},
        {"career, no friends, free", 1, 0, 0, 2, false, 0.6f, 0.6f},
        {"career, best friends, held", 1, 0, 100, 2, true, 1.0f, 1.0f},
        {"career, best friends, free", 1, 0, 100, 2, false, 1.0f, 1.0f},
        {"computer, easy", 0, 1, 0, 1, false, 0.7f, 0.9f},
        {"computer, normal", 0, 1, 0, 2, false, 0.8f, 1.0f},
        {"computer, hard", 0, 1, 0, 3, false, 0.85f, 1.0f},
        {"computer, extreme", 0, 1, 0, 4, false, 0.95f, 1.0f},
        {"computer, unknown difficulty", 0, 1, 0, 9, false, 1.0f, 1.0f},
        {"remote player", 2, 0, 0, 1, true, 1.0f, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The computer's factors are random, so each case is drawn repeatedly. Every draw takes a
        // new car with startaccel 1, because the factor is multiplied into that field and the
        // result then equals the factor itself.
        for (int i = 0; i < 20; ++i) {
            TCar car;
            car.controller = c.controller;
            car.startaccel = 1.0f;
            links.quickRace = c.quickRace;
            links.relFriends = c.relFriends;
            links.difficulty = c.difficulty;
            ApplyStartEffect(car, links, c.held);
            EXPECT_GE(car.startaccel, c.low - 1e-6f);
            EXPECT_LE(car.startaccel, c.high + 1e-6f);
            // Fixed factors have equal bounds and are exempt from the strict upper limit.
            EXPECT_TRUE(c.low == c.high || car.startaccel < c.high) << "the top of a random range is never reached";
        }
    }
}

TEST_F(StartLightsTest, ThePedalIsReadAsTheLightsGoOut) {
    TCar &player = *TCar::list->front();
    player.startaccel = 2.0f;
    links.quickRace = 1;
    FrameAt(1000);
    input::TestFeed().KeyPress(kDefaultControls[CONTROL_ACCELERATE]);
    // The key press has to be polled before the frame that puts the lights out, since that frame
    // reads the pedal.
    input::PollSystem();
    FrameAt(11501);
    // The quick-race factor for a held pedal is 0.75, so 2.0 becomes 1.5; a free pedal would have
    // left 2.0.
    EXPECT_FLOAT_EQ(player.startaccel, 1.5f);
}

} // namespace
