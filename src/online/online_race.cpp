// The online race on one machine, the host's check that every client is on the grid, and the
// retirement of a player who leaves.
#include <algorithm>

#include "car/car.h"
#include "career/driver.h"
#include "config/control_codes.h"
#include "config/race_options.h"
#include "online/online.h"
#include "platform/log.h"
#include "race/session/pit_menu.h"
#include "race/session/race_loop.h"
#include "track/track.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"

namespace {

int Ticked(zel_TCheckBox *box) {
    return box != nullptr && box->GetState() != 0 ? 1 : 0;
}

} // namespace

int TOnline::ResetDriverToCPU(const std::string &name) {
    if (!TCar::list) {
        return 0;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car->mydriver && car->mydriver->name == name) {
            car->controller = 0;
            car->mydriver->name = "COM";
            car->mydriver->shortname = "COM";
            car->fuel = 0.0f;
            car->damage = 100.0f;
        }
    }
    return 0;
}

int TOnline::CheckAllReady() {
    // Only a host that has sent the race set-up waits for the grid: a client's grid report at
    // any other time starts nothing.
    if (!myhost || netstatus != CNETWORK_LOADRACE) {
        return 0;
    }
    const THostRef host = myhost;
    bool players = false;
    for (const TPeerRef &peer : host->peers) {
        // A connection that never named itself has no car to wait for.
        if (peer->userdata && peer->userdata->name.empty()) {
            continue;
        }
        if (!peer->userdata || peer->userdata->status != CNETWORK_RACEREADY) {
            return 0;
        }
        players = true;
    }
    if (!players) {
        // Every player left while the race was loading: no race to start.
        netstatus = CNETWORK_LOBBY;
        RefreshButtons();
        return 0;
    }
    netstatus = CNETWORK_RACEREADY;
    OnlineRace(cmb_Online_Track != nullptr ? cmb_Online_Track->SelectedText() : std::string());
    return 0;
}

int TOnline::OnlineRace(const std::string &trackName) {
    sys::LogLine("OnlineRace:" + trackName);
    MyFlushJoy(1);
    ResetChatBox(0);
    if (TCar::list && (Ticked(chk_Online_Bots) == 0 || Ticked(chk_Online_Quali) != 0)) {
        // Taken out of the list first: releasing a car lets go of its driver, and with it the
        // name that marks it as a computer car.
        std::vector<TCarRef> &cars = *TCar::list;
        const auto computers = std::stable_partition(cars.begin(), cars.end(), [](const TCarRef &car) {
            return !car->mydriver || car->mydriver->name != "COM";
        });
        for (auto car = computers; car != cars.end(); ++car) {
            (*car)->Clear();
        }
        cars.erase(computers, cars.end());
    }
    if (TCar::list) {
        int position = 1;
        for (const TCarRef &car : *TCar::list) {
            car->position = position++;
            // Every car of a team looks alike.
            car->livery = 1;
        }
    }
    if (!track) {
        return 0;
    }
    const int mode = track->mode;
    const int racestatus = track->racestatus;
    track->mode = CMODE_DRIVING;
    track->racestatus = CRACE_GRID;
    if (track->LoadTrack(trackName, 0) != 0) {
        // The load has told the player. No race on what the track held before: the host takes
        // his players back to the lobby with him; a client leaves the game, so that the host's
        // grid does not wait for him.
        sys::LogLine("The race's track did not load; back to the lobby");
        track->mode = mode;
        track->racestatus = racestatus;
        if (hosting != 0) {
            ReturnToLobbyUnraced();
        } else {
            Join();
        }
        return 0;
    }
    SendNetStatus(CNETWORK_RACESETUP);
    track->totallaps = Ticked(chk_Online_Quali) != 0 ? 1 : OpLaps;
    PitStop();
    RaceEngine();
    return 0;
}
