#include "frontend/event_dispatch.h"

#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"

bool HandleFrontEndEvents() {
    bool leave = false;
    while (zel_PollEvent() != 0) {
        if (zel_EventID() == EVENT_GADGETSELECT && btn_ExitGame && zel_EventSource() == btn_ExitGame) {
            leave = true;
        }
        // Current wiring: the quick-race button races at once until its panel has its screens.
        if (zel_EventID() == EVENT_GADGETSELECT && btn_QuickRace && zel_EventSource() == btn_QuickRace) {
            StartDefaultQuickRace();
        }
    }
    return leave;
}
