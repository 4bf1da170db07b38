// What a frame of the real game costs beyond its pixels, on every screen a player stays on: the
// hub screens and the casino tables drawn by the front-end loop's own frame, and a quick race's
// set-up menu, grid, racing frames and a pit stop's menu drawn by the race loop. Each frame after
// a screen's first keeps to the draw calls and texture binds it sends now, at the smallest and
// the largest display size, and allocates nothing (racing frames may, for what happens in the
// race). The recording display counts the draw calls and binds the GL display would send;
// nothing here is timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gl/allocation_count.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/recording_backend.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/race_hooks.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "race_fixture.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gui.h"

// Named, so that nothing here meets the names of the tests compiled in the same unit.
namespace framecost {

constexpr int kFrameMs = 17;
// Frames a screen may take to settle (its texts composed, its buffers grown) before it is held
// to the budget.
constexpr int kSettleFrames = 5;

struct Size {
    int width, height;
};
const Size kSizes[] = {{800, 600}, {1920, 1080}};

std::string SettingsFor(Size size) {
    return "screenw=" + std::to_string(size.width) + "\r\nscreenh=" + std::to_string(size.height) +
           "\r\nfullscreen=0\r\nlanguage=en\r\n";
}

// The worst of a screen's settled frames.
struct Worst {
    int frames = 0;
    long draws = 0, binds = 0, allocations = 0;
};

class FrameCost : public kvtest::RaceTest, public ::testing::WithParamInterface<Size> {
protected:
    void StartAt(Size size) {
        auto backend = std::make_unique<gfx::RecordingBackend>(
            std::vector<gfx::DisplayMode>{{800, 600, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 60}});
        backend->KeepCalls(false);
        UseBackend(std::move(backend));
        ToStartScreen(SettingsFor(size));
        clock_ = std::make_unique<sys::ManualClock>(100000);
    }
    // Called once a frame, at the same point of every frame: the cost since the last call is
    // the frame's, and it counts for `phase` once the phase has settled.
    void Mark(const std::string &phase) {
        const long draws = recorder_->DrawCallsSent(), binds = recorder_->BindsSent(), allocations = counting_->Count();
        if (phase == phase_ && ++settled_ > kSettleFrames) {
            Worst &w = worst_[phase];
            ++w.frames;
            w.draws = std::max(w.draws, draws - draws_);
            w.binds = std::max(w.binds, binds - binds_);
            w.allocations = std::max(w.allocations, allocations - allocations_);
        } else if (phase != phase_) {
            phase_ = phase;
            settled_ = 0;
        }
        draws_ = draws;
        binds_ = binds;
        allocations_ = counting_->Count();
    }
    void Count() { counting_.emplace(); }
    // Racing frames may allocate for what happens in the race (a message shown, a lap timed); the
    // screens a player waits on allocate nothing.
    void Expect(const std::string &phase, long draws, long binds, bool allocateNothing = true) {
        SCOPED_TRACE(phase);
        const Worst &w = worst_[phase];
        ASSERT_GT(w.frames, 0) << "no settled frame";
        EXPECT_LE(w.draws, draws);
        EXPECT_LE(w.binds, binds);
        if (allocateNothing) {
            EXPECT_EQ(w.allocations, 0);
        }
    }

    std::optional<kvtest::AllocationCount> counting_;
    std::map<std::string, Worst> worst_;
    std::string phase_;
    int settled_ = 0;
    long draws_ = 0, binds_ = 0, allocations_ = 0;
};

TEST_P(FrameCost, HubScreensAndCasinoTablesKeepToTheirDrawsAndAllocateNothingAfterTheirFirstFrames) {
    // The hub and the tables as the front-end loop draws them, its events handled in between.
    const struct {
        const char *screen;
        long draws, binds;
    } screens[] = {
        {"screen_home", 19, 12},      {"screen_news", 12, 12},         {"screen_team", 20, 12},
        {"screen_finances", 16, 12},  {"screen_leaderboards", 18, 12}, {"screen_casino", 12, 12},
        {"screen_blackjack", 12, 12}, {"screen_roulette", 12, 12},     {"screen_slots", 12, 12},
    };
    ASSERT_NO_FATAL_FAILURE(StartAt(GetParam()));
    Count();
    for (const auto &s : screens) {
        const std::string screen = s.screen; // made before counting
        zel_SetScreen(screen);
        for (int frame = 0; frame < kSettleFrames + 20; ++frame) {
            Mark(screen);
            DoDisplay();
            GetSessionHooks().frontEndEvents();
            clock_->Advance(kFrameMs);
        }
        Mark("");
    }
    counting_.reset();
    for (const auto &s : screens)
        Expect(s.screen, s.draws, s.binds);
}

TEST_P(FrameCost, AQuickRacesSetUpMenuGridAndPitMenuAllocateNothingAndEveryRaceFrameKeepsToItsDraws) {
    ASSERT_NO_FATAL_FAILURE(StartAt(GetParam()));
    int frames = 0, racing = 0, pitMenu = 0;
    GetDrawHooks().drawMessages = [&] {
        ++frames;
        std::string phase = "other";
        if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_GRID)
            phase = "set-up menu";
        else if (track->mode == CMODE_DRIVING && track->racestatus == CRACE_GRID)
            phase = "grid";
        else if (track->mode == CMODE_DRIVING && track->racestatus == CRACE_RUNNING)
            phase = "racing";
        else if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_RUNNING)
            phase = "pit menu";
        if (!counting_ && frames > 1)
            Count();
        if (counting_)
            Mark(phase);
        TScreenMessage::DrawAll();
        if (phase == "set-up menu" && frames == 40)
            kvtest::Press(VKEY_ESCAPE); // out of the set-up menu, onto the grid
        // A pit stop mid-race: the menu opens as the car's bay opens it, and closes again.
        if (phase == "racing" && ++racing == 60)
            GetRaceHooks().openPitMenu();
        if (phase == "pit menu" && ++pitMenu == 40)
            GetRaceHooks().openPitMenu();
        if (phase == "racing" && racing == 200)
            input::TestFeed().Close();
        if (frames > 5000)
            input::TestFeed().Close(); // a stuck session must not hang the test
        clock_->Advance(kFrameMs);
    };
    // The same race whatever ran before: the start-up seeded the generator from the real clock.
    sys::SeedRnd(4711);
    ASSERT_NO_FATAL_FAILURE(RunQuickRace());
    counting_.reset();
    // Where the frames stand now: a frame may not grow past them. Racing frames have room for the
    // on-screen messages that come and go with the race, and stay within ten draw calls at every
    // size: the tiles share one texture, the cars, objects and HUD another.
    const bool small = GetParam().width == 800;
    const long setUpMenu = small ? 10 : 8, grid = 11, racingFrame = 8;
    Expect("set-up menu", setUpMenu, setUpMenu);
    Expect("grid", grid, grid);
    Expect("racing", racingFrame, racingFrame, false);
    // A pit stop's menu is the set-up menu over a running race.
    Expect("pit menu", setUpMenu, setUpMenu);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameCost, ::testing::ValuesIn(kSizes), [](const auto &info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

} // namespace framecost
