#include "startup/gadget_wiring.h"

#include "startup/gadget_binding.h"
#include "startup/gadget_refs_career.h"
#include "startup/gadget_refs_casino.h"
#include "startup/gadget_refs_front.h"

void BindGadgetReferences() {
    ClearGadgetBindings();
    BindStartScreen();
    BindRacePanels();
    BindNewPlayer();
    BindHubBars();
    BindCareerPanels();
    BindOptionsScreen();
    BindRelationships();
    BindNewsPanel();
    BindNewsNavAndContract();
    BindDialogs();
    BindCasinoScreens();
}
