/*
 * Runs the front end: Main sets up the start screen, then alternates one drawn frame with one
 * round of GUI events until a handler or a close request ends the loop. DoDisplay draws the
 * background, the GUI and the messages in that order, so later layers lie over earlier ones. The
 * frame counters are shared with the race loop.
 */
#include "race/session/main_loop.h"

#include <malloc.h>

#include <string>

#include "car/car_hooks.h"
#include "config/credits.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/hidden_settings.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/session/game_clock.h"
#include "race/session/race_loop.h"
#include "race/session/session_hooks.h"
#include "zel/gui.h"

namespace {

// Once more than 1000 ms have passed since the last reading, the frames counted meanwhile become
// fps: 60 frames in 1001 ms read as 60.
void CountFrontEndFrame() {
    const int now = sys::Millisecs();
    if (now - lastframetime > 1000) {
        lastframetime = now;
        fps = framecount;
        framecount = 0;
    }
    ++framecount;
}

} // namespace

int DoDisplay() {
    UpdateGameClock();
    // The credits pass by, one line at a time, while the start screen shows.
    if (zel_ScreenName() == "screen_start") {
        DoCredits();
    }
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    gfx::Cls();
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetScale(1.0f, 1.0f);
    GetSessionHooks().drawFrontEndBackground();
    zel_Refresh();
    CountFrontEndFrame();
    if (gDebugMode != 0) {
        const struct mallinfo2 memory = mallinfo2();
        gfx::DrawText("FPS: " + std::to_string(fps), 10.0f, 32.0f);
        gfx::DrawText("Mem: " + std::to_string(memory.uordblks), 10.0f, 52.0f);
    }
    TScreenMessage::DrawAll();
    ScreenshotKeys();
    gfx::Flip(-1);
    return 0;
}

int Main() {
    SessionHooks &hooks = GetSessionHooks();
    hooks.setUpStartScreen();
    while (true) {
        // A session's loop sets this channel to 0, so the chosen volume has to be restored here
        // after it returns.
        audio::SetChannelVolume(chn_Music, OpVolumeMusic);
        DoDisplay();
        const bool leave = hooks.frontEndEvents();
        // Serviced in every pass, also the one whose events asked to leave.
        GetCarHooks().updateNetwork();
        if (leave || input::AppTerminate()) {
            break;
        }
    }
    return 0;
}
