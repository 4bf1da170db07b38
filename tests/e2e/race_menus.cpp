#include "race_menus.h"

#include "car/car_options.h"
#include "platform/keys.h"
#include "race/hud/race_panels.h"
#include "race/session_over.h"
#include "race_hands.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/gadgets/button.h"

namespace kvtest {

void WorkSetUpMenu(float fuel) {
    // With fuel switched off the row does not move, and the hands would hold it for ever.
    if (track->pitstop_op == 1 && CurrentCarOptions().fuel != 0 && track->pitstop_fuel < fuel) {
        Hold(VKEY_RIGHT, true);
    } else if (track->pitstop_op < 4) {
        Hold(VKEY_RIGHT, false);
        Press(VKEY_DOWN);
    } else {
        Hold(VKEY_RIGHT, true);
    }
}

void LeaveQualifyingWhenOver(TCar &car, bool &left) {
    if (track->racestatus == CRACE_QUALIFYING && !left && RaceIsOver(car) != 0) {
        left = true;
        Click(btn_RaceInfoContinue);
    }
}

} // namespace kvtest
