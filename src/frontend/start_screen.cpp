#include "frontend/start_screen.h"

#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"

int SetUpScreen_Start() {
    gQuickRace = 1;
    gMyDriverId = 1;
    if (lbl_Version) {
        lbl_Version->SetText(gVersion);
    }
    for (zel_TPanel *side : {pan_LoadGame, pan_LoadReplay, pan_QuickRace}) {
        if (side) {
            side->Hide();
        }
    }
    zel_SetScreen("screen_start", 1);
    return 0;
}
