/*
 * Empties the binding records and then calls the bind functions one after another, from the start
 * screen to the casino.
 */
#include "startup/gadget_wiring.h"

#include "career/finances_gadgets.h"
#include "career/season/hub_gadgets.h"
#include "casino/casino_screens.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "race/hud/race_panels.h"
#include "track/editor_gadgets.h"

void BindGadgetReferences() {
    // Has to stay ahead of the binds, which fill what it empties.
    ClearGadgetBindings();
    BindStartScreen();
    BindRacePanels();
    BindNewPlayerScreen();
    BindHubScreens();
    BindFinancesScreen();
    BindTrackEditorMenu();
    BindHubTrackScreens();
    BindOptionsScreen();
    BindRelationshipsScreen();
    BindRaceNews();
    BindContractOffer();
    BindDialogs();
    BindCasinoScreens();
}
