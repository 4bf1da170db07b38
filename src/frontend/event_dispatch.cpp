#include "frontend/event_dispatch.h"

#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "race/hud/race_panels.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"

bool HandleFrontEndEvents() {
    bool leave = false;
    while (zel_PollEvent() != 0) {
        if (zel_EventID() == EVENT_GADGETSELECT && btn_ExitGame && zel_EventSource() == btn_ExitGame) {
            leave = true;
        }
        // The results screen's Continue ends the session; the race loop then ends with it.
        if (zel_EventID() == EVENT_GADGETSELECT && btn_RaceInfoContinue && zel_EventSource() == btn_RaceInfoContinue) {
            QuitSession();
            leave = true;
        }
        // Watching the session so far, from the pause menu or the results. A dimmed button (on
        // the grid, or online) does nothing.
        if (zel_EventID() == EVENT_GADGETSELECT) {
            for (zel_TButton *replay : {btn_RacePausedReplay, btn_RaceInfoReplay}) {
                if (replay && zel_EventSource() == replay && replay->gAlpha == 1.0f) {
                    GetSessionHooks().replay();
                }
            }
        }
        // Current wiring: the quick-race button races at once until its panel has its screens.
        if (zel_EventID() == EVENT_GADGETSELECT && btn_QuickRace && zel_EventSource() == btn_QuickRace) {
            StartDefaultQuickRace();
        }
    }
    return leave;
}
