#include "frontend/dialogs/help_viewer.h"

#include "config/control_codes.h"
#include "config/display.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/help_page.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/web_opener.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/session/main_loop.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

void PlaceVeilAndPanel() {
    if (pan_MessageBoxBack != nullptr) {
        pan_MessageBoxBack->SetAlpha(0.75f);
        // Ten pixels to spare on every side, so no edge of the display shows through.
        pan_MessageBoxBack->SetDimensions(screenW + 20, screenH + 20);
        pan_MessageBoxBack->PositionGadget(-10, -10);
    }
    if (pan_HelpFore != nullptr) {
        pan_HelpFore->SetAlpha(0.75f);
        pan_HelpFore->PositionGadget(static_cast<int>(static_cast<float>(screenW / 2) - pan_HelpFore->gW / 2.0f),
                                     static_cast<int>(static_cast<float>(screenH / 2) - pan_HelpFore->gH / 2.0f));
    }
}

// The clicks of one frame on the viewer's own buttons; every other event is dropped, silently.
void TakeEvents() {
    while (zel_PollEvent() != 0) {
        if (zel_EventID() != EVENT_GADGETSELECT) {
            continue;
        }
        const zel_TGadget *source = zel_EventSource();
        if (source == nullptr) {
            continue;
        }
        if (source == btn_Help_Ok) {
            bMessageBoxIsUp = 0;
            sys::LogLine("Done");
        } else if (source == btn_Help_Prev) {
            THelpPage::PagePrevious();
        } else if (source == btn_Help_Next) {
            THelpPage::PageNext();
        } else if (source == btn_Help_OnlineHelp) {
            gOnlineHelpURL = ReadOnlineHelpAddress();
            OpenWeb(gOnlineHelpURL);
        }
    }
}

} // namespace

int DoHelp() {
    // The click that opened the viewer must not act in it.
    MyFlushJoy(1);
    bMessageBoxIsUp = 1;
    PlaceVeilAndPanel();
    if (THelpPage::LoadHelp() == 0) {
        // The box clears the flag as it closes, so the viewer shows one empty frame and closes.
        DoMessage("CMESSAGE_NOHELP", 0, "", "", "", "", 0);
    }
    THelpPage::LoadPlayPictures();
    zel_OpenPopUp("pan_messageboxback");
    zel_OpenPopUp("pan_Helpfore");
    for (;;) {
        // The frame's flip polls the devices; a second poll here would end the hold of a quick
        // click before the buttons had seen it, and Next would miss the player's tap.
        DoDisplay();
        GetDialogHooks().serviceNetwork();
        TakeEvents();
        // Escape is read after the clicks, so a click on Next and Escape in one frame both act.
        const bool escape = input::KeyHit(VKEY_ESCAPE) != 0;
        if (escape || bMessageBoxIsUp == 0 || input::AppTerminate()) {
            break;
        }
    }
    zel_ClosePopUp("pan_helpfore");
    zel_ClosePopUp("pan_messageboxback");
    THelpPage::ReleasePlayPictures();
    while (zel_PollEvent() != 0) {
    }
    bMessageBoxIsUp = 0;
    sys::LogLine("Returning");
    return 0;
}
