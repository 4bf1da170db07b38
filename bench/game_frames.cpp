// The real game's frames, for the race frame benchmark: a child process starts the game at one
// size and measures the screens a player stays on, each drawn by the game's own loops with every
// flip unpaced (swap to swap, as the floor): a hub screen and the three casino tables through
// the front-end frame, with their frame rate in the window's own pacing too, then a quick race
// from the start screen through its set-up menu, the grid, the first seconds of racing and a pit
// stop's menu. It prints a line of figures for each (frame_figures.h).
#include <cstdio>
#include <string>

#include "bench.h"
#include "frame_figures.h"
#include "frontend/front_gadgets.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/race_hooks.h"
#include "race/session/session_hooks.h"
#include "startup_run.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kPacedFrames = 90;

void Print(const bench::FrameFigures &figures) {
    std::printf("%s\n", bench::ToLine(figures).c_str());
    std::fflush(stdout);
}

// The front-end frame, warmed up, timed unpaced and then in the window's pacing.
void FrontEndScreen(const char *screen, const char *name, int frames) {
    zel_SetScreen(std::string(screen));
    for (int f = 0; f < kWarmUpFrames; ++f)
        bench::DrawStartScreenFrame(0);
    bench::FrameMeter meter;
    meter.Start(frames);
    for (int f = 0; f < frames; ++f) {
        bench::DrawStartScreenFrame(0);
        meter.Mark();
    }
    bench::FrameFigures figures = meter.Finish(name);
    gfx::SetUnpacedFlips(false);
    bench::FrameMeter paced;
    paced.Start(kPacedFrames);
    for (int f = 0; f < kPacedFrames; ++f) {
        bench::DrawStartScreenFrame(-1);
        paced.Mark();
    }
    const bench::FrameFigures pacedFigures = paced.Finish(name);
    gfx::SetUnpacedFlips(true);
    figures.pacedFps = pacedFigures.medianMs > 0 ? 1000.0 / pacedFigures.medianMs : -1;
    figures.pacedLowFps = pacedFigures.p99Ms > 0 ? 1000.0 / pacedFigures.p99Ms : -1;
    Print(figures);
}

// The phase of the race a frame belongs to, or null for frames that are not measured.
const char *RacePhase() {
    if (!track)
        return nullptr;
    if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_GRID)
        return "set-up menu (real game)";
    if (track->mode == CMODE_DRIVING && track->racestatus == CRACE_GRID)
        return "grid (real game)";
    if (track->mode == CMODE_DRIVING && track->racestatus == CRACE_RUNNING)
        return "racing (real game)";
    if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_RUNNING)
        return "pit menu (real game)";
    return nullptr;
}

// A quick race on the first track as the start screen's quick-race panel starts it, with a pit
// stop's menu once racing is measured; each phase's frames measured after its first ones, from
// one frame's messages to the next one's.
void QuickRace(int frames) {
    const char *phase = nullptr;
    int inPhase = 0, total = 0;
    bool pitted = false;
    bench::FrameMeter meter;
    GetDrawHooks().drawMessages = [&] {
        TScreenMessage::DrawAll();
        ++total;
        const char *now = RacePhase();
        if (now != phase) {
            if (meter.Running())
                Print(meter.Finish(phase));
            phase = now;
            inPhase = 0;
        }
        ++inPhase;
        if (phase && inPhase == kWarmUpFrames)
            meter.Start(frames);
        else if (meter.Running() && meter.Frames() < frames)
            meter.Mark();
        else if (meter.Running())
            Print(meter.Finish(phase));
        // Out of the set-up menu once it is measured; into the pit menu once racing is, as the
        // car's bay opens it; the race left once the pit menu is measured.
        const bool done = inPhase > kWarmUpFrames + frames;
        if (done && now && track->mode == CMODE_PITSTOP && track->racestatus == CRACE_GRID) {
            input::TestFeed().KeyPress(VKEY_ESCAPE);
            input::TestFeed().KeyRelease(VKEY_ESCAPE);
        }
        if (done && now && track->mode == CMODE_DRIVING && track->racestatus == CRACE_RUNNING && !pitted) {
            pitted = true;
            GetRaceHooks().openPitMenu();
        } else if ((done && now && track->mode == CMODE_PITSTOP && track->racestatus == CRACE_RUNNING) ||
                   total > 100000)
            input::TestFeed().Close();
    };
    zel_SetScreen(std::string("screen_start"));
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_QuickRace, 0, 0, 0);
    GetSessionHooks().frontEndEvents();
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_QuickRace_Race, 0, 0, 0);
    GetSessionHooks().frontEndEvents();
}

} // namespace

int bench::GameFramesChild(std::string_view spec) {
    int width = 0, height = 0, frames = 200;
    const std::string text(spec);
    if (std::sscanf(text.c_str(), "%dx%d-%d", &width, &height, &frames) < 2 || width <= 0 || height <= 0 || frames <= 0)
        return 2;
    SetStartSize(width, height);
    const StartupFigures &start = StartUpOnce();
    if (!start.reached) {
        std::printf("not started: %s\n", start.why.c_str());
        RemoveFreshHome();
        return 1;
    }
    // A frame drawn at another size would be measured under this one's name.
    if (gfx::DisplayWidth() != width || gfx::DisplayHeight() != height) {
        std::printf("not measured: the game opened at %dx%d\n", gfx::DisplayWidth(), gfx::DisplayHeight());
        RemoveFreshHome();
        return 1;
    }
    gfx::SetUnpacedFlips(true);
    bench::DrawStartScreenFrame(0);
    FrontEndScreen("screen_home", "hub: home (real game)", frames);
    FrontEndScreen("screen_blackjack", "casino: blackjack (real game)", frames);
    FrontEndScreen("screen_roulette", "casino: roulette (real game)", frames);
    FrontEndScreen("screen_slots", "casino: slot machine (real game)", frames);
    QuickRace(frames);
    RemoveFreshHome();
    return 0;
}
