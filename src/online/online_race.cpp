// The online race on one machine, the host's check that every client is on the grid, and the
// retirement of a player who leaves.
#include <algorithm>
#include <optional>
#include <vector>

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

std::vector<int> TOnline::setupComputerCars;

void TOnline::NoteSetUpComputerCars() {
    setupComputerCars.clear();
    if (!TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car->mydriver && car->mydriver->name == "COM") {
            setupComputerCars.push_back(car->mydriver->id);
        }
    }
}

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
        // Every player left while the race was loading: no race to start. Back to the lobby as
        // after a race that did not load: published at once, listing and own row alike (a
        // joiner's lobby lets him try only a game listed in its lobby, and no departure
        // republishes a game that is loading), and the cars made afresh, for those who left had
        // theirs wrecked and the next set-up hands out the whole list.
        return ReturnToLobbyUnraced();
    }
    netstatus = CNETWORK_RACEREADY;
    OnlineRace(cmb_Online_Track != nullptr ? cmb_Online_Track->SelectedText() : std::string());
    return 0;
}

int TOnline::OnlineRace(const std::string &trackName) {
    sys::LogLine("OnlineRace:" + trackName);
    MyFlushJoy(1);
    ResetChatBox(0);
    // The computer cars sit this race out, but are released only once its track has loaded: a
    // race that does not happen leaves every car as it was, for the next set-up is read against
    // the whole list. They are those of the set-up, not the cars named "COM" now: a player who
    // left since is retired under that name, and every machine that had the set-up races his car.
    std::optional<std::vector<TCarRef>> before;
    std::vector<TCarRef> setAside;
    if (TCar::list && (Ticked(chk_Online_Bots) == 0 || Ticked(chk_Online_Quali) != 0)) {
        // Taken out of the list before they are released: releasing a car lets go of its driver,
        // and with it the id that marks it as a computer car.
        std::vector<TCarRef> &cars = *TCar::list;
        before = cars;
        const auto computers = std::stable_partition(cars.begin(), cars.end(), [](const TCarRef &car) {
            return !car->mydriver || std::ranges::find(setupComputerCars, car->mydriver->id) == setupComputerCars.end();
        });
        setAside.assign(computers, cars.end());
        cars.erase(computers, cars.end());
    }
    const auto releaseSetAside = [&setAside] {
        for (const TCarRef &car : setAside) {
            car->Clear();
        }
    };
    if (TCar::list) {
        int position = 1;
        for (const TCarRef &car : *TCar::list) {
            car->position = position++;
            // Every car of a team looks alike.
            car->livery = 1;
        }
    }
    if (!track) {
        releaseSetAside();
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
        if (before) {
            TCar::list = std::move(before);
        }
        if (hosting != 0) {
            ReturnToLobbyUnraced();
        } else {
            Join();
        }
        return 0;
    }
    releaseSetAside();
    SendNetStatus(CNETWORK_RACESETUP);
    track->totallaps = Ticked(chk_Online_Quali) != 0 ? 1 : OpLaps;
    PitStop();
    RaceEngine();
    return 0;
}
