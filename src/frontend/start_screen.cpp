#include "frontend/start_screen.h"

#include "career/database.h"
#include "career/game_mode.h"
#include "config/run_values.h"
#include "frontend/dialogs/options_store.h"
#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "frontend/saves_panel.h"
#include "frontend/tooltips.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

constexpr float kDimmed = 0.5f;

void SetMainButtonsAlpha(float alpha, const zel_TButton *except) {
    for (zel_TButton *button :
         {btn_NewGame, btn_LoadGame, btn_QuickRace, btn_Options, btn_Online, btn_Editor, btn_LoadReplay}) {
        if (button && button != except) {
            button->SetAlpha(alpha, 0, 0);
        }
    }
}

} // namespace

int SetUpScreen_Start() {
    gQuickRace = 1;
    gMyDriverId = 1;
    LoadOptions();
    if (lbl_Version) {
        lbl_Version->SetText(gVersion);
    }
    zel_SetScreen("screen_start", 1);
    for (zel_TPanel *side : {pan_LoadGame, pan_LoadReplay, pan_QuickRace}) {
        if (side) {
            side->Hide();
        }
    }
    SetMainButtonsAlpha(1.0f, nullptr);
    // Also after a career, whose Play button's tip followed the day.
    SetUpToolTips();
    return 0;
}

void ToggleStartPanel(zel_TPanel *panel, zel_TButton *own) {
    for (zel_TPanel *other : {pan_QuickRace, pan_LoadGame, pan_LoadReplay}) {
        if (other && other != panel) {
            other->Hide();
        }
    }
    if (!panel) {
        return;
    }
    if (panel->gHidden != 0) {
        panel->Show();
        if (own) {
            own->SetAlpha(1.0f, 0, 0);
        }
        SetMainButtonsAlpha(kDimmed, own);
    } else {
        panel->Hide();
        SetMainButtonsAlpha(1.0f, own);
    }
}

int ButtonLoadGamePanel() {
    db.Close();
    UpdateLoadTable();
    ToggleStartPanel(pan_LoadGame, btn_LoadGame);
    return 0;
}

int ButtonQuickRacePanel() {
    db.Close();
    // Without a database to race on (the player has just been told why) the panel would offer no
    // driver and a Race button that does nothing: it stays closed, or closes, and the next press
    // tries the file again.
    const bool usable = UpdateQuickRaceTable();
    if (usable || (pan_QuickRace && pan_QuickRace->gHidden == 0)) {
        ToggleStartPanel(pan_QuickRace, btn_QuickRace);
    }
    return 0;
}
