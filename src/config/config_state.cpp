/*
 * Puts the configuration globals back by assigning start values to some and calling the owning
 * module's reset for others. A new global needs a line here, or its value survives the reset.
 */
#include "config/config_state.h"

#include "config/control_codes.h"
#include "config/credits.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/font_text.h"
#include "config/hidden_settings.h"
#include "config/interface_sounds.h"
#include "config/key_value_file.h"
#include "config/race_options.h"
#include "config/run_values.h"
#include "config/splash_screen.h"
#include "config/tuning.h"

void ResetConfigState() {
    gDebugMode = 0;
    gFreeSound = 0;
    gSaveRaceReport = 0;
    gModLoc.clear();

    screenW = 800;
    screenH = 600;
    gFullscreen = 0;
    gOffSetX = 0;
    gOffSetY = 0;

    OpControls = kDefaultControls;
    ResetRaceOptions();
    // Key labels stay empty until SetUpKeyNames fills them again.
    keystring = {};
    gJoyCount = 0;

    // Drops these references, so fonts and pictures must be set again before use.
    fnt_Small.reset();
    fnt_Medium.reset();
    img_Loading.reset();
    imgRacePanel = {};
    credits.clear();
    ResetTuning();
    ResetRunValues();
    ResetInterfaceSounds();
    kv::ForgetUnwritten();
}
