#include "frontend/event_dispatch.h"

#include "config/interface_sounds.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dispatch_rows.h"
#include "frontend/gui_navigation.h"
#include "platform/audio.h"
#include "zel/event.h"

namespace {

// A sound still playing on the effects channel is neither cut short nor followed by this one.
void InterfaceSound(const audio::SoundRef &sound) {
    if (sound && chn_FX && !audio::ChannelPlaying(chn_FX))
        audio::PlaySound(sound, chn_FX);
}

} // namespace

int CheckZelInput() {
    PumpCall call;
    // A press made here is dispatched below, in this same call.
    CheckZelButtonControls(nullptr);
    CheckTextBoxModes();
    while (!call.stop && zel_PollEvent() != 0) {
        switch (zel_EventID()) {
        case EVENT_GADGETOPEN:
        case EVENT_GADGETCLOSE:
            InterfaceSound(snd_Open);
            break;
        case EVENT_GADGETSELECT:
            InterfaceSound(snd_Click);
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
