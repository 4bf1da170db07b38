// The receiving side of the game protocol. Everything here comes from another machine: a message
// shorter than its layout is dropped, only the layout's bytes are read and relayed, names and
// chat are cut, a peer's first name is its name for good, car messages count only from the car's
// own driver, and a handler may start a whole race (so the sender and its record are held here
// for the length of the call, whatever nested handlers do to the host).
#include <algorithm>

#include "car/car.h"
#include "car/car_messages.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "locale/locale.h"
#include "online/online.h"
#include "platform/files.h"
#include "platform/log.h"
#include "race/car_lookup.h"
#include "race/laps.h"
#include "race/race_order.h"
#include "race/session/game_clock.h"
#include "race/session/race_report.h"
#include "race/session/weather.h"
#include "track/track.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/utf8.h"

audio::SoundRef TOnline::chatSound;

namespace {

// Chat lines a client may have relayed per second, and rows the chat table keeps.
constexpr int kChatLinesPerSecond = 4;
constexpr int kChatRows = 50;

bool KnownTeam(int team) {
    return team == 0 || TTeam::GetById(team) != nullptr;
}

void SetTicked(zel_TCheckBox *box, int state) {
    if (box != nullptr) {
        box->SetState(state);
    }
}

// The car a car message is about, when this machine may take it: a remote car, and on the host
// only from the player who drives it.
TCarRef CarFor(int driverId, const TPeerObject &sender) {
    TCarRef car = SelectByDriverId(driverId);
    if (!car || car->controller != 2 || !car->mydriver) {
        return nullptr;
    }
    if (TOnline::hosting != 0 && (sender.name.empty() || sender.name != car->mydriver->name)) {
        return nullptr;
    }
    return car;
}

// The host passes a car message on, its layout's bytes unchanged, to every client but the
// car's own player.
void Relay(const TPacket &packet, size_t bytes, const std::string &driverName, int channel, int flags) {
    const THostRef host = TOnline::myhost;
    if (!host || TOnline::hosting == 0) {
        return;
    }
    for (const TPeerRef &peer : host->peers) {
        if (!peer->userdata || peer->userdata->name != driverName) {
            host->SendBytes(*peer, packet.Data(), bytes, channel, flags);
        }
    }
}

void AddChatRow(const std::string &name, const std::string &text) {
    zel_TTable *table = TOnline::tbl_Online_Chat;
    if (table != nullptr) {
        table->AddItem({name, text});
        table->ShowItem(table->CountItems());
    }
    if (TOnline::chatSound) {
        audio::PlaySound(TOnline::chatSound, chn_FX);
    }
    while (table != nullptr && table->CountItems() > kChatRows) {
        table->RemoveItem(0);
    }
}

void OnChat(TPeerObject &sender, TPacket &packet) {
    std::string name;
    std::string text;
    if (!ReadChat(packet, name, text)) {
        return;
    }
    sys::LogLine("CPACKET_CHAT");
    if (TOnline::hosting != 0) {
        // A client speaks under the name it joined with, a few lines a second at most.
        if (sender.name.empty()) {
            return;
        }
        const int second = gMillisecs / 1000;
        if (sender.chatsecond != second) {
            sender.chatsecond = second;
            sender.chatcount = 0;
        }
        if (++sender.chatcount > kChatLinesPerSecond) {
            return;
        }
        name = sender.name;
    }
    AddChatRow(name, text);
    if (TOnline::hosting != 0) {
        TOnline::SendChat(name, text, 0);
    }
}

// A player who went back to the lobby (from the results, the moment the car finished) sends its
// car no more: here it stands where it was last seen. Parked with an empty tank it rests, so the
// host's race can still end once every other car is in.
void ParkCarOf(const std::string &name) {
    if (name.empty() || !TCar::list) {
        return;
    }
    for (const TCarRef &car : *TCar::list) {
        if (car->controller == 2 && car->mydriver && car->mydriver->name == name) {
            car->fuel = 0.0f;
            car->speed = 0.0f;
            sys::LogLine("Parked the car of " + name + ": its player is back in the lobby");
        }
    }
}

// A client's race set-up; false when the block is damaged.
bool TakeRaceSetup(TPacket &packet) {
    const size_t cars = TCar::list ? TCar::list->size() : 0;
    RaceSetupFields setup;
    if (!ReadRaceSetup(packet, cars, setup)) {
        return false;
    }
    TOnline::netstatus = CNETWORK_LOADRACE;
    if (TTrack::weather) {
        TTrack::weather->ApplyHostData(
            {setup.weather.cloud, setup.weather.cloudinc, setup.weather.raining, setup.weather.wetness}, false);
    }
    OpFuel = setup.fuel;
    OpDamage = setup.damage;
    OpTyres = setup.tyres;
    OpKers = setup.kers;
    OpLaps = setup.laps;
    SetTicked(TOnline::chk_Online_Bots, setup.bots);
    SetTicked(TOnline::chk_Online_Collisions, setup.collisions);
    SetTicked(TOnline::chk_Online_Quali, setup.quali);
    if (TCar::list) {
        SortCars(10);
        size_t index = 0;
        for (const TCarRef &car : *TCar::list) {
            const SetupCar &entry = setup.cars[index++];
            car->controller = 2;
            car->randno = entry.gridkey;
            if (!car->mydriver) {
                continue;
            }
            if (KnownTeam(entry.team) && entry.team != 0) {
                car->mydriver->team = entry.team;
            }
            car->mydriver->name = entry.name;
            car->mydriver->shortname = entry.name;
            if (entry.name == TOnline::username) {
                car->controller = 1;
                gMyDriverId = car->mydriver->id;
            }
        }
        SortCars(9);
    }
    TOnline::NoteSetUpComputerCars();
    if (TrackIsOwn(setup.track)) {
        TOnline::OnlineRace(setup.track);
    } else {
        TOnline::tell("CMESSAGE_TRACKDOESNOTEXIST", setup.track);
        TOnline::Join();
    }
    return true;
}

void OnStatus(TPeerObject &sender, TPacket &packet) {
    int status = 0;
    if (!ReadByteField(packet, status) || status < CNETWORK_LOBBY || status > CNETWORK_RACE) {
        return;
    }
    sys::LogLine("CPACKET_STATUS");
    sender.status = status;
    const bool hosting = TOnline::hosting != 0;
    switch (status) {
    case CNETWORK_LOBBY:
        sys::LogLine("CNETWORK_LOBBY");
        if (!hosting) {
            TOnline::netstatus = CNETWORK_LOBBY;
        } else if (TOnline::netstatus >= CNETWORK_RACEREADY) {
            ParkCarOf(sender.name);
        }
        break;
    case CNETWORK_LOADRACE:
        sys::LogLine("CNETWORK_LOADRACE");
        if (!hosting && TOnline::netstatus == CNETWORK_LOBBY && !TakeRaceSetup(packet)) {
            sys::LogLine("Race set-up damaged; leaving the game");
            TOnline::tell("CMESSAGE_RACESETUPDAMAGED", "");
            TOnline::Join();
        }
        break;
    case CNETWORK_RACESETUP:
        sys::LogLine("CNETWORK_RACESETUP");
        break;
    case CNETWORK_RACEREADY:
        sys::LogLine("CNETWORK_RACEREADY");
        if (hosting) {
            TOnline::CheckAllReady();
        }
        break;
    case CNETWORK_RACE:
        sys::LogLine("CNETWORK_RACE");
        if (!hosting) {
            TOnline::netstatus = CNETWORK_RACE;
        }
        break;
    default:
        break;
    }
    TOnline::BroadcastPlayerList();
}

void OnCarData(const TPeerObject &sender, TPacket &packet) {
    CarDataFields fields;
    if (!ReadCarData(packet, fields)) {
        return;
    }
    const TCarRef car = CarFor(fields.driverId, sender);
    if (!car) {
        return;
    }
    CarStateMessage message;
    message.gassing = fields.gassing;
    message.steering = fields.steering;
    message.boost = fields.boost;
    message.direction = fields.heading;
    message.x = fields.x;
    message.y = fields.y;
    message.drift = fields.drift;
    message.steer = fields.steer;
    message.speed = fields.speed;
    message.xvel = fields.xvel;
    message.yvel = fields.yvel;
    car->ReceiveState(message);
    Relay(packet, kCarDataBytes, car->mydriver->name, CarChannel(fields.driverId), kPacketUnreliable);
}

void OnCarInfo(const TPeerObject &sender, TPacket &packet) {
    CarInfoFields fields;
    if (!ReadCarInfo(packet, fields)) {
        return;
    }
    const TCarRef car = CarFor(fields.driverId, sender);
    if (!car) {
        return;
    }
    car->ReceiveInfo({fields.tyretype, static_cast<float>(fields.tyrewear), static_cast<float>(fields.damage),
                      static_cast<float>(fields.fuel)});
    Relay(packet, kCarInfoBytes, car->mydriver->name, CarChannel(fields.driverId), kPacketUnreliable);
}

void OnFinish(TPeerObject &sender, TPacket &packet) {
    FinishFields fields;
    if (!ReadFinish(packet, fields)) {
        return;
    }
    sys::LogLine("CPACKET_FINISHTIME");
    const TCarRef car = CarFor(fields.driverId, sender);
    // A player finishes once a race.
    if (!car || (TOnline::hosting != 0 && sender.finished != 0)) {
        return;
    }
    sender.finished = TOnline::hosting != 0 ? 1 : 0;
    car->mydriver->lastracetime = fields.time;
    car->mydriver->iwaslapped = fields.lapsdown;
    // The laps the car's own machine counted: a remote car here moves in jumps and may have
    // missed a checkpoint line, and the result orders by laps before times, so without them
    // the machines would disagree on the order.
    if (track && track->totallaps > 0) {
        car->lapscomplete = std::max(0, track->totallaps - fields.lapsdown);
    }
    sender.qlaptime = fields.time;
    sys::LogLine("Id:" + std::to_string(fields.driverId) + "  Time:" + std::to_string(fields.time) +
                 "  Lapped:" + std::to_string(fields.lapsdown));
    TRaceReport::AddLap(gMillisecs - (track ? track->racestarttime : 0), car->mydriver->name, 9999, fields.time, "",
                        fields.lapsdown);
    Relay(packet, kFinishBytes, car->mydriver->name, kChannelFinish, kPacketReliable);
}

// A remote car's lap as its own machine timed it: its best and the record come from this.
void OnLapTime(const TPeerObject &sender, TPacket &packet) {
    LapTimeFields fields;
    if (!ReadLapTime(packet, fields)) {
        return;
    }
    const TCarRef car = CarFor(fields.driverId, sender);
    if (!car) {
        return;
    }
    TakeLapTime(*car, fields.time);
    Relay(packet, kLapTimeBytes, car->mydriver->name, kChannelFinish, kPacketReliable);
}

// A name no one else in the game has, nor the computer drivers'.
bool NameIsFree(const std::string &name, const TPeer &self) {
    if (name.empty() || name == "COM" || name == TOnline::username) {
        return false;
    }
    for (const TPeerRef &peer : TOnline::myhost->peers) {
        if (peer.get() != &self && peer->userdata && peer->userdata->name == name) {
            return false;
        }
    }
    return true;
}

// Every player slot is held by a named player other than this newcomer.
bool GameIsFull(const TPeer &self) {
    const THostRef &host = TOnline::myhost;
    const auto named = std::count_if(host->peers.begin(), host->peers.end(), [&self](const TPeerRef &peer) {
        return peer.get() != &self && peer->connected != 0 && peer->userdata && !peer->userdata->name.empty();
    });
    return named >= host->PlayerSlots();
}

void OnUsername(const TPeerRef &peer, TPeerObject &sender, TPacket &packet) {
    std::string name;
    int team = 0;
    if (!ReadUsername(packet, name, team)) {
        return;
    }
    sys::LogLine("CPACKET_USERNAME");
    const bool newcomer = sender.name.empty();
    if (newcomer) {
        if (TOnline::hosting != 0 && !NameIsFree(name, *peer)) {
            sys::LogLine("A newcomer took a name already in the game; refused");
            TOnline::myhost->Disconnect(peer, 0);
            return;
        }
        // Here the newcomer becomes a player, when the game has a slot for one: connections that
        // have not named themselves hold none.
        if (TOnline::hosting != 0 && GameIsFull(*peer)) {
            sys::LogLine("The game is full; refused");
            TOnline::myhost->Disconnect(peer, kDisconnectTold, kLeftGameFull);
            return;
        }
        sender.name = name;
    }
    if (KnownTeam(team)) {
        sender.teamid = team;
    }
    TOnline::BroadcastPlayerList();
    // A named newcomer is one more racer in the hosted game's listing.
    if (newcomer && TOnline::hosting != 0) {
        TOnline::ListingChanged();
    }
}

void OnPlayerList(TPacket &packet) {
    std::vector<PlayerEntry> players;
    if (!ReadPlayerList(packet, players)) {
        return;
    }
    sys::LogLine("CPACKET_PLAYERLIST");
    zel_TTable *table = TOnline::tbl_Online_Players;
    if (table == nullptr) {
        return;
    }
    table->SetColumnTextAll({GetLocaleText("Player"), GetLocaleText("Status"), GetLocaleText("tla_Points")});
    // Kept by name, as on the host: a player who leaves moves those below him up a row.
    const std::string chosen = table->GetText(-2, 0);
    table->ClearItems();
    for (size_t i = 0; i < players.size(); ++i) {
        const PlayerEntry &player = players[i];
        if (i == 0 && TOnline::lbl_Online_ConnectedTo != nullptr) {
            std::string text = GetLocaleText("Host") + ": " + zel_Utf8Prefix(player.name, 18);
            const THostRef host = TOnline::myhost;
            if (host && !host->peers.empty() && host->peers.front()->userdata) {
                text += "  Ping: " + std::to_string(host->peers.front()->userdata->pingdelay);
            }
            TOnline::lbl_Online_ConnectedTo->SetText(text);
        }
        std::string status = TOnline::GetStringNetStatus(player.status);
        if (player.ready == 1 && status == "Lobby") {
            status = "Ready";
        }
        table->AddItem({player.name, status, std::to_string(player.points)});
    }
    table->SelectText(0, chosen);
}

} // namespace

bool TrackIsOwn(const std::string &trackName) {
    // A name from the wire is a name, never a path.
    if (trackName.empty() || trackName.size() > kMaxTrackChars || trackName.front() == '.' ||
        trackName.find_first_of("/\\:") != std::string::npos) {
        return false;
    }
    return io::FileType(gSaveloc + "Tracks/" + trackName + ".trk") == io::FILETYPE_FILE;
}

int TOnline::HandlePacket(const TPeerRef &from, TPacket &packet) {
    // Held for the whole call: a race run from here may drop the host and its peers.
    const TPeerRef peer = from;
    const std::shared_ptr<TPeerObject> record = peer->userdata ? peer->userdata : std::make_shared<TPeerObject>();
    peer->userdata = record;
    TPeerObject &sender = *record;
    const int type = packet.ReadByte();
    if (packet.Short() || !myhost) {
        return 0;
    }
    const bool host = hosting != 0;
    switch (type) {
    case CPACKET_PING:
        Pong(*peer);
        break;
    case CPACKET_PONG:
        // Only an answer to a ping of ours counts: stray answers must not make the host send.
        if (sender.pingsent != 0) {
            sender.pingdelay = gMillisecs - sender.pingsent;
            sender.pingsent = 0;
            BroadcastPlayerList();
        }
        break;
    case CPACKET_CHAT:
        OnChat(sender, packet);
        break;
    case CPACKET_STATUS:
        OnStatus(sender, packet);
        break;
    case CPACKET_CARDATA:
        OnCarData(sender, packet);
        break;
    case CPACKET_CARINFO:
        OnCarInfo(sender, packet);
        break;
    case CPACKET_WEATHERDATA: {
        WeatherFields weather;
        if (!host && ReadWeather(packet, weather)) {
            sys::LogLine("CPACKET_WEATHERDATA");
            if (TTrack::weather) {
                TTrack::weather->ApplyHostData({weather.cloud, weather.cloudinc, weather.raining, weather.wetness},
                                               true);
            }
        }
        break;
    }
    case CPACKET_USERNAME:
        OnUsername(peer, sender, packet);
        break;
    case CPACKET_PLAYERLIST:
        if (!host) {
            OnPlayerList(packet);
        }
        break;
    case CPACKET_FINISHTIME:
        OnFinish(sender, packet);
        break;
    case CPACKET_LAPTIME:
        OnLapTime(sender, packet);
        break;
    case CPACKET_TEAMCHOICE: {
        int team = 0;
        if (ReadByteField(packet, team) && KnownTeam(team)) {
            sys::LogLine("CPACKET_TEAMCHOICE");
            sender.teamid = team;
        }
        break;
    }
    case CPACKET_LIGHTS:
        if (!host && packet.Size() >= 1) {
            sys::LogLine("CPACKET_LIGHTS");
            if (track) {
                track->gridstarttime = 1;
            }
        }
        break;
    case CPACKET_READY: {
        int ready = 0;
        if (host && ReadByteField(packet, ready)) {
            sender.readyornot = ready != 0 ? 1 : 0;
            BroadcastPlayerList();
        }
        break;
    }
    default:
        break;
    }
    return 0;
}
