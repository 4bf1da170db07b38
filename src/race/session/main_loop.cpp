#include "race/session/main_loop.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "zel/event.h"
#include "zel/gui.h"

int Main() {
    while (true) {
        gfx::Cls();
        zel_Refresh();
        // No screen handles its events yet: keep the queue from growing.
        while (zel_PollEvent() != 0) {
        }
        gfx::Flip(-1);
        if (input::AppTerminate() || input::KeyHit(27) != 0) {
            break;
        }
    }
    return 0;
}
