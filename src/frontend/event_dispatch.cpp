/*
 * Drains the GUI event queue into the row tables, one PumpCall gathering the handlers' answers.
 */
#include "frontend/event_dispatch.h"

#include "config/interface_sounds.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dispatch_rows.h"
#include "frontend/gui_navigation.h"
#include "zel/event.h"

int CheckZelInput() {
    PumpCall call;
    // A press made here is dispatched below, in this same call.
    CheckZelButtonControls(nullptr);
    CheckTextBoxModes();
    // stop is tested before polling, so the event after the one that set it is never taken off the
    // queue.
    while (!call.stop && zel_PollEvent() != 0) {
        switch (zel_EventID()) {
        case EVENT_GADGETOPEN:
        case EVENT_GADGETCLOSE:
            PlayInterfaceSound(snd_Open);
            break;
        case EVENT_GADGETSELECT:
            // Played ahead of Dispatch, whose handler may not return until a whole session is
            // over.
            PlayInterfaceSound(snd_Click);
            Dispatch(ClickRows(), zel_EventSource(), call);
            break;
        case EVENT_GADGETACTION:
            Dispatch(ValueChangeRows(), zel_EventSource(), call);
            break;
        default:
            break;
        }
    }
    return call.result;
}
