// The host starts a race once every client is ready: weather from the track, cars handed to the
// players and the computer, the grid ordered by recorded times and otherwise at random, and the
// set-up sent to every client.
#include <algorithm>

#include "car/car.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "online/online.h"
#include "platform/random.h"
#include "race/race_order.h"
#include "race/session/weather.h"
#include "track/track.h"
#include "track/track_load.h"
#include "zel/gadgets/button.h"

namespace {

void NameDriver(TCar &car, const std::string &name) {
    if (car.mydriver) {
        car.mydriver->name = name;
        car.mydriver->shortname = name;
    }
}

// The climate of a season track from the open database; any other track's is drawn at random.
int WeatherTypeOf(const std::string &trackName) {
    const std::vector<std::string> &season = SeasonTrackNames();
    const auto found = std::find(season.begin(), season.end(), trackName);
    if (found != season.end()) {
        return GetDatabaseInt("climate", "track", static_cast<int>(found - season.begin()) + 1);
    }
    return sys::Rand(1, 3);
}

} // namespace

int TOnline::Play() {
    if (!myhost) {
        return 0;
    }
    if (std::none_of(myhost->peers.begin(), myhost->peers.end(),
                     [](const TPeerRef &peer) { return peer->userdata && !peer->userdata->name.empty(); })) {
        tell("CMESSAGE_NEEDCLIENTS", "");
        return 0;
    }
    if (btn_Online_Play != nullptr && btn_Online_Play->gAlpha != 1.0f) {
        return 0;
    }
    // A connection that has not named itself yet is no player: it neither holds the start up
    // nor gets a car.
    for (const TPeerRef &peer : myhost->peers) {
        if (peer->userdata && !peer->userdata->name.empty() && peer->userdata->readyornot == 0) {
            tell("CMESSAGE_CLIENTNOTREADY", "");
            return 0;
        }
    }
    if (TTrack::weather) {
        TTrack::weather->SetUpWeather(WeatherTypeOf(GetTrackName()));
    }
    SetUpCars();
    // What a player reported belongs to the race he reported it for: from this set-up on, every
    // player is loading until he says otherwise, so a grid left from an earlier race (a player
    // still in it, or his report late) cannot start this one.
    for (const TPeerRef &peer : myhost->peers) {
        TPeerObject &record = PeerRecord(*peer);
        record.finished = 0;
        record.status = CNETWORK_LOADRACE;
    }
    SendNetStatus(CNETWORK_LOADRACE);
    return 0;
}

int TOnline::SetUpCars() {
    if (!TCar::list || TCar::list->empty()) {
        return 0;
    }
    std::vector<TCarRef> &cars = *TCar::list;
    for (const TCarRef &car : cars) {
        car->randno = sys::Rand(1, 256);
        NameDriver(*car, "COM");
        car->controller = 0;
    }
    SortCars(9);
    NameDriver(*cars.front(), username);
    cars.front()->controller = 1;
    if (cars.front()->mydriver) {
        gMyDriverId = cars.front()->mydriver->id;
    }
    for (const TPeerRef &peer : myhost->peers) {
        const TPeerObject &record = PeerRecord(*peer);
        if (record.name.empty()) {
            continue;
        }
        for (const TCarRef &car : cars) {
            if (car->mydriver && car->mydriver->name == "COM") {
                NameDriver(*car, record.name);
                car->controller = 2;
                break;
            }
        }
    }
    NoteSetUpComputerCars();
    for (const TCarRef &car : cars) {
        car->randno = -(9999999 + sys::Rand(1, 9999));
        const std::string name = car->mydriver ? car->mydriver->name : std::string();
        if (name == username) {
            if (mylaptime > 0) {
                car->randno = -mylaptime;
            }
            mylaptime = 0;
            continue;
        }
        for (const TPeerRef &peer : myhost->peers) {
            TPeerObject &record = PeerRecord(*peer);
            if (record.name == name) {
                if (record.qlaptime > 0) {
                    car->randno = -record.qlaptime;
                }
                record.qlaptime = 0;
            }
        }
    }
    return 0;
}
