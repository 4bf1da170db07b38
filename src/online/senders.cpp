// The senders of the game messages. Each builds its message in one packet kept for sending, so
// a race's car messages allocate nothing, and sends it on its channel with its reliability.
#include <cmath>

#include "car/car.h"
#include "career/driver.h"
#include "career/team.h"
#include "config/race_options.h"
#include "locale/locale.h"
#include "online/online.h"
#include "platform/log.h"
#include "race/race_order.h"
#include "race/session/game_clock.h"
#include "race/session/weather.h"
#include "track/track.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/table.h"

namespace {

// Built on the first call and shared by the senders below. Its contents belong to whoever wrote
// last, so a sender must finish with it before calling another sender that writes it.
TPacket &Outgoing() {
    static TPacket packet = [] {
        TPacket made;
        made.Reserve(kMaxPacketBytes);
        return made;
    }();
    return packet;
}

// A box that was not created counts as unticked, and whatever non-zero state a box has goes out as
// 1.
int Ticked(zel_TCheckBox *box) {
    return box != nullptr && box->GetState() != 0 ? 1 : 0;
}

// To every peer but the one whose player drives the car.
void SendToOthers(const TPacket &packet, const std::string &driverName, int channel) {
    // Follows myhost without testing it, so callers must have made sure there is a host.
    const THostRef host = TOnline::myhost;
    for (const TPeerRef &peer : host->peers) {
        // A peer with no record yet has no name to compare, so it gets the packet too.
        if (!peer->userdata || peer->userdata->name != driverName) {
            host->SendPacket(*peer, packet, channel, kPacketUnreliable);
        }
    }
}

std::string DriverName(const TCar &car) {
    return car.mydriver ? car.mydriver->name : std::string();
}

int DriverId(const TCar &car) {
    return car.mydriver ? car.mydriver->id : 0;
}

} // namespace

// Returns 0 for no choice: no combo box, nothing or the first entry selected, or a name that no
// team carries. Callers act on a team only when it is above 0.
int TOnline::ChosenTeam() {
    if (cmb_Online_Team == nullptr || cmb_Online_Team->SelectedItem() <= 0) {
        return 0;
    }
    const TTeamRef team = TTeam::GetByName(cmb_Online_Team->SelectedText());
    return team ? team->id : 0;
}

int TOnline::PingAll() {
    if (!myhost) {
        return 0;
    }
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    WriteTypeOnly(packet, CPACKET_PING);
    // Sent peer by peer instead of broadcast, because each record needs its own send time for the
    // delay to be measured from.
    for (const TPeerRef &peer : host->peers) {
        TPeerObject &record = PeerRecord(*peer);
        sys::LogLine("Ping: " + record.name);
        record.pingsent = gMillisecs;
        host->SendPacket(*peer, packet, kChannelPing, kPacketUnreliable);
    }
    return 0;
}

// Answers only the peer that asked, on the channel the ping used.
int TOnline::Pong(const TPeer &peer) {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("Pong");
    TPacket &packet = Outgoing();
    WriteTypeOnly(packet, CPACKET_PONG);
    myhost->SendPacket(peer, packet, kChannelPing, kPacketUnreliable);
    return 0;
}

int TOnline::SendReadyOrNot() {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("SendReadyOrNot");
    TPacket &packet = Outgoing();
    WriteReady(packet, readyornot);
    myhost->BroadcastPacket(packet, kChannelLobby, kPacketReliable);
    return 0;
}

// The team is read from the combo box at the moment of sending and travels with the name, so the
// receiver learns both at once.
int TOnline::SendUsername() {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("SendUsername");
    TPacket &packet = Outgoing();
    WriteUsername(packet, username, ChosenTeam());
    myhost->BroadcastPacket(packet, kChannelLobby, kPacketReliable);
    return 0;
}

int TOnline::SendTeamChoice() {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("SendTeamChoice");
    TPacket &packet = Outgoing();
    WriteTeamChoice(packet, ChosenTeam());
    const THostRef host = myhost;
    for (const TPeerRef &peer : host->peers) {
        host->SendPacket(*peer, packet, kChannelLobby, kPacketReliable);
    }
    return 0;
}

// Without a host nothing is sent and nothing is shown, even when show is set. A caller that passes
// 0 adds its own row if it wants one, as OnDisconnect does.
int TOnline::SendChat(const std::string &name, const std::string &text, int show) {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("SendChat");
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    // Each piece goes out as a message of its own under the same name, and gets its own row in the
    // table.
    for (const std::string &piece : ChatPieces(text)) {
        WriteChat(packet, name, piece);
        host->BroadcastPacket(packet, kChannelChat, kPacketReliable);
        if (show != 0 && tbl_Online_Chat != nullptr) {
            tbl_Online_Chat->AddItem({name, piece});
            tbl_Online_Chat->ShowItem(tbl_Online_Chat->CountItems());
        }
    }
    RefreshButtons();
    return 0;
}

// Changes this machine's status and tells the peers. For CNETWORK_LOADRACE the message also
// carries the race set-up, so SetUpCars must have run first: the driver names and randno values
// sent here are the ones it assigned.
int TOnline::SendNetStatus(int status) {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("SendNetStatus:" + std::to_string(status));
    // Set before the refreshes at the end, which must see the new status. Without a host the
    // function has already returned and the status stays as it was.
    netstatus = status;
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    WriteStatus(packet, status);
    if (status == CNETWORK_LOADRACE) {
        RaceSetupFields setup;
        setup.track = cmb_Online_Track != nullptr ? cmb_Online_Track->SelectedText() : std::string();
        if (TTrack::weather) {
            const WeatherData weather = TTrack::weather->Data();
            setup.weather = {weather.cloud, weather.cloudinc, weather.doingweather, weather.wetness};
        }
        setup.fuel = OpFuel;
        setup.damage = OpDamage;
        setup.tyres = OpTyres;
        setup.kers = OpKers;
        setup.laps = OpLaps;
        setup.bots = Ticked(chk_Online_Bots);
        setup.collisions = Ticked(chk_Online_Collisions);
        setup.quali = Ticked(chk_Online_Quali);
        if (TCar::list) {
            // The cars are listed in the order this sort leaves. SetUpCars made randno the negated
            // time, so 62000 ms became -62000, while a driver without a time got a value from
            // -10009998 to -10000000.
            SortCars(10);
            const int ownTeam = ChosenTeam();
            for (const TCarRef &car : *TCar::list) {
                if (!car->mydriver) {
                    continue;
                }
                TDriver &driver = *car->mydriver;
                if (driver.name == username) {
                    // A choice of 0 leaves the driver in the team he already has. The team is
                    // written to the driver himself and not just to the message, so the host races
                    // with the same teams it sends.
                    if (ownTeam > 0) {
                        driver.team = ownTeam;
                    }
                } else {
                    // Players are matched to drivers by name. A driver whose name fits no peer
                    // with a chosen team keeps his own.
                    for (const TPeerRef &peer : host->peers) {
                        if (peer->userdata && peer->userdata->name == driver.name && peer->userdata->teamid > 0) {
                            driver.team = peer->userdata->teamid;
                        }
                    }
                }
                setup.cars.push_back({driver.team, car->randno, driver.name});
            }
            // Puts the list back in the order SetUpCars worked with; the order above served only
            // the message.
            SortCars(9);
        }
        WriteRaceSetup(packet, setup);
    }
    host->BroadcastPacket(packet, kChannelLobby, kPacketReliable);
    RefreshHostInfo();
    RefreshButtons();
    return 0;
}

namespace {

// The players as the host lists them, its own table refreshed on the way: the host first, then
// the named players.
std::vector<PlayerEntry> HostedPlayers(const THost &host) {
    zel_TTable *table = TOnline::tbl_Online_Players;
    // The table is made afresh at every ready, status and ping answer, and a departure moves the
    // rows below it up: the player the host chose (to kick him) stays chosen by his name.
    std::string chosen;
    if (table != nullptr) {
        // Must be read before ClearItems, which removes the rows.
        chosen = table->GetText(-2, 0);
        table->SetColumnTextAll({GetLocaleText("Player"), GetLocaleText("Status") + " / " + GetLocaleText("Ping"),
                                 GetLocaleText("tla_Points")});
        table->ClearItems();
    }
    std::vector<PlayerEntry> players;
    // The host's own entry has a fixed 0 for ready, since Play asks only the peers whether they
    // are ready.
    players.push_back({TOnline::username, TOnline::netstatus, 0, TOnline::mypts});
    if (table != nullptr) {
        table->AddItem(
            {TOnline::username, TOnline::GetStringNetStatus(TOnline::netstatus), std::to_string(TOnline::mypts)});
    }
    for (const TPeerRef &peer : host.peers) {
        const TPeerObject &record = PeerRecord(*peer);
        // A connection that has not named itself is no player yet.
        if (record.name.empty()) {
            continue;
        }
        players.push_back({record.name, record.status, record.readyornot, record.points});
        if (table != nullptr) {
            std::string status = TOnline::GetStringNetStatus(record.status);
            // Compares the displayed text, so renaming "Lobby" in GetStringNetStatus would stop
            // "Ready" from appearing. A ready peer in the lobby with a pingdelay of 45 is shown as
            // "Ready / 45".
            if (status == "Lobby" && record.readyornot != 0) {
                status = "Ready";
            }
            table->AddItem(
                {record.name, status + " / " + std::to_string(record.pingdelay), std::to_string(record.points)});
        }
    }
    if (table != nullptr) {
        // Comes after the refill, because the row to select has to exist again.
        table->SelectText(0, chosen);
    }
    return players;
}

} // namespace

// Does nothing on a client. On the host it also rebuilds the visible player table, through
// HostedPlayers.
int TOnline::BroadcastPlayerList() {
    if (!myhost || hosting == 0) {
        return 0;
    }
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    WritePlayerList(packet, HostedPlayers(*host));
    host->BroadcastPacket(packet, kChannelLobby, kPacketReliable);
    return 0;
}

// Both sides call this from OnConnect. On a joining machine the newcomer is the host, so the name
// sent first is also what makes the player known there before kNameWaitMs runs out.
int TOnline::Greet(const TPeer &newcomer, const std::string &line) {
    if (!myhost) {
        return 0;
    }
    sys::LogLine("Greet");
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    WriteUsername(packet, username, ChosenTeam());
    host->SendPacket(newcomer, packet, kChannelLobby, kPacketReliable);
    for (const std::string &piece : ChatPieces(line)) {
        WriteChat(packet, username, piece);
        host->SendPacket(newcomer, packet, kChannelChat, kPacketReliable);
    }
    // Only the host has a list to give. The newcomer is missing from it while his record has no
    // name.
    if (hosting != 0) {
        WritePlayerList(packet, HostedPlayers(*host));
        host->SendPacket(newcomer, packet, kChannelLobby, kPacketReliable);
    }
    return 0;
}

// Returns before building anything when no peer is connected.
int TOnline::SendCarData(const TCar &car) {
    if (!myhost || myhost->peers.empty()) {
        return 0;
    }
    CarDataFields fields;
    fields.driverId = DriverId(car);
    fields.gassing = car.gassing;
    fields.steering = car.steering;
    fields.boost = car.boost;
    fields.heading = static_cast<int>(car.direction);
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    // The position sent lies ahead of the car by its speed along its direction, in degrees. A car
    // at (100, 50) with direction 0 and speed 4 is sent as (104, 50). The full direction is used
    // here, while heading above is cut to whole degrees.
    fields.x = static_cast<float>(car.x + std::cos(car.direction * kRadians) * car.speed);
    fields.y = static_cast<float>(car.y + std::sin(car.direction * kRadians) * car.speed);
    fields.drift = car.drift;
    fields.steer = car.steer;
    fields.speed = car.speed;
    fields.xvel = car.xvel;
    fields.yvel = car.yvel;
    fields.slipstream = static_cast<int>(car.slipstream);
    TPacket &packet = Outgoing();
    WriteCarData(packet, fields);
    // The player who drives the car is left out, so he does not get his own car back.
    SendToOthers(packet, DriverName(car), CarChannel(fields.driverId));
    return 0;
}

// Tyre wear, damage and fuel are cut to whole numbers, so 37.9 goes out as 37. It uses the same
// channel as the car's movement data.
int TOnline::SendCarInfo(const TCar &car) {
    if (!myhost || myhost->peers.empty()) {
        return 0;
    }
    CarInfoFields fields;
    fields.driverId = DriverId(car);
    sys::LogLine("CarSend:" + std::to_string(fields.driverId));
    fields.tyretype = car.tyretype;
    fields.tyrewear = static_cast<int>(car.tyrewear);
    fields.damage = static_cast<int>(car.damage);
    fields.fuel = static_cast<int>(car.fuel);
    TPacket &packet = Outgoing();
    WriteCarInfo(packet, fields);
    SendToOthers(packet, DriverName(car), CarChannel(fields.driverId));
    return 0;
}

int TOnline::SendWeatherData(int cloud, int cloudinc, int doingweather, float wetness) {
    if (!myhost) {
        return 0;
    }
    TPacket &packet = Outgoing();
    WriteWeather(packet, {cloud, cloudinc, doingweather, wetness});
    myhost->BroadcastPacket(packet, kChannelWeather, kPacketUnreliable);
    return 0;
}

// A car without a driver is skipped, since the message identifies the car by its driver's id.
int TOnline::SendRaceTime(const TCar &car) {
    if (!myhost || !car.mydriver) {
        return 0;
    }
    TPacket &packet = Outgoing();
    WriteFinish(packet, {car.mydriver->id, car.mydriver->lastracetime, car.mydriver->iwaslapped});
    myhost->BroadcastPacket(packet, kChannelFinish, kPacketReliable);
    if (hosting != 0) {
        // The host has no peer record of its own, so its time is kept here. The next SetUpCars
        // turns it into the host car's randno and resets it to 0. Whichever car is passed sets it.
        mylaptime = car.mydriver->lastracetime;
    }
    return 0;
}

// Sends the number of completed laps with the last lap's time, so the receiver can tell which lap
// the time belongs to.
int TOnline::SendLapTime(const TCar &car) {
    if (!myhost || !car.mydriver) {
        return 0;
    }
    TPacket &packet = Outgoing();
    WriteLapTime(packet, {car.mydriver->id, car.lapscomplete, car.lastlaptime});
    myhost->BroadcastPacket(packet, kChannelFinish, kPacketReliable);
    return 0;
}

int TOnline::SendLightsInfo() {
    if (!myhost) {
        return 0;
    }
    const THostRef host = myhost;
    TPacket &packet = Outgoing();
    WriteTypeOnly(packet, CPACKET_LIGHTS);
    for (const TPeerRef &peer : host->peers) {
        host->SendPacket(*peer, packet, kChannelFinish, kPacketReliable);
    }
    return 0;
}

// An unknown status gives an empty text. The texts are fixed English and do not go through
// GetLocaleText.
std::string TOnline::GetStringNetStatus(int status) {
    switch (status) {
    case CNETWORK_OFFLINE:
        return "Offline";
    case CNETWORK_LOBBY:
        return "Lobby";
    case CNETWORK_LOADRACE:
        return "Loading";
    case CNETWORK_RACESETUP:
        return "Race Setup";
    case CNETWORK_RACEREADY:
        return "Grid";
    case CNETWORK_RACE:
        return "Racing";
    default:
        return "";
    }
}
