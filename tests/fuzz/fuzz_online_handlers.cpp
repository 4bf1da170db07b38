// The game's own handling of what a peer sends (TOnline::HandlePacket and its handlers: chat,
// names, status and the race set-up, cars, finishes and laps, the player list) on a fake host:
// the online module's real host object with no address of its own, and peers that are records
// only, so nothing is sent and no socket is bound.
//
// The first byte picks the scene, the state a game is in when such messages come: a host in its
// lobby hearing from a newcomer that has not named itself, a host waiting for its grid or racing,
// hearing from a player; a client in its lobby or racing, hearing from its host. The rest is the
// messages in order, each a two-byte little-endian length and that many bytes (the last may be
// cut short), type byte first as on the wire; one longer than the host takes is dropped as the
// host drops it. Where a message may start a race (a host waiting for its grid, a client in its
// lobby) no track is loaded, so the race returns at once; a client that leaves its game waits on
// a hand-driven clock. After each message what it left is checked: names and table cells whole
// and cut, cars and weather in their ranges.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/race_options.h"
#include "fuzz_target.h"
#include "headless_display.h"
#include "online/messages.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/printable_text.h"
#include "race/race_order.h"
#include "race/session/game_clock.h"
#include "race/session/race_report.h"
#include "race/weather.h"
#include "track/track.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel/utf8.h"

namespace {

enum class Side { Host, Client };

struct Scene {
    Side side;
    int netstatus;
    bool racing;   // a track is loaded: messages about laps and the start find it
    bool newcomer; // the host's sender has not named itself yet
};

constexpr Scene kScenes[] = {
    {Side::Host, CNETWORK_LOBBY, false, true},  {Side::Host, CNETWORK_LOADRACE, false, false},
    {Side::Host, CNETWORK_RACE, true, false},   {Side::Client, CNETWORK_LOBBY, false, false},
    {Side::Client, CNETWORK_RACE, true, false},
};

// The drivers in id order, from 1: the host's, the player who sends to the host, the player
// this machine is when it joins, a computer car. The shipped messages name them so.
const char *const kDrivers[] = {"Hoster", "Ann", "Bob", "COM"};
constexpr int kHostId = 1;
constexpr int kSenderId = 2;
constexpr int kClientId = 3;
constexpr int kComputerId = 4;
// A track this machine has: a set-up that names it starts the race.
constexpr const char *kOwnTrack = "01_Bahrain";
constexpr int kTeam = 5;

// What lasts from one message to the next: the host object (ENet's, with no address, so never
// bound), a track (made once: it is large) and a save folder holding the one own track.
struct Stage {
    std::shared_ptr<THost> host;
    std::unique_ptr<TTrack> track;
    std::string saveFolder;
};

Stage &TheStage() {
    static Stage stage = [] {
        Stage made;
        made.host = THost::Create("", 0, 1);
        if (!made.host) {
            std::abort(); // ENet cannot start: the handlers would not be reached
        }
        const std::shared_ptr<TWeather> weather = TTrack::weather;
        made.track = TTrack::CreateWithTileSet(nullptr);
        TTrack::weather = weather;
        made.saveFolder = kvfuzz::ScratchFolder() + "save/";
        kvfuzz::WriteScratch(std::string("save/Tracks/") + kOwnTrack + ".trk", nullptr, 0);
        return made;
    }();
    return stage;
}

// Text a handler kept: whole characters, no control codes, no more than it keeps.
void CheckShown(const std::string &text, size_t maxChars) {
    if (sys::PrintableLine(text) != text || zel_Utf8Length(text) > maxChars) {
        std::abort();
    }
}

void CheckRange(float value, float lo, float hi) {
    if (!std::isfinite(value) || value < lo || value > hi) {
        std::abort();
    }
}

// One scene set up as the game has it: the lobby's tables, label and boxes the handlers fill, a
// team a message may name, the cars and the peers, on a hand-driven clock; everything it touched
// is put back when it ends.
class FakeGame {
public:
    explicit FakeGame(const Scene &scene) : stage_(TheStage()), racing_(scene.racing), clock_(100000) {
        kvfuzz::OpenRecordingDisplay();
        zel_ResetToolkit();
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        MakeLobby();
        auto team = std::make_shared<TTeam>();
        team->id = kTeam;
        team->name = "Blue";
        TTeam::list.emplace();
        TTeam::list->push_back(team);
        gSaveloc = stage_.saveFolder;
        gMillisecs = 100000;
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
        TTrack::weather = std::make_shared<TWeather>();
        savedTrack_ = std::move(track);
        if (racing_) {
            TTrack &made = *stage_.track;
            made.racestatus = CRACE_RUNNING;
            made.racestarttime = 40000;
            made.gridstarttime = 0;
            made.totallaps = 5;
            made.laprecord = 0;
            made.lapholder = 0;
            track = std::move(stage_.track);
        }

        const bool hosting = scene.side == Side::Host;
        TOnline::gLan = 1; // no master server
        TOnline::hosting = hosting ? 1 : 0;
        TOnline::netstatus = scene.netstatus;
        TOnline::username = kDrivers[(hosting ? kHostId : kClientId) - 1];
        TOnline::tell = [](const std::string &, const std::string &) {};
        TOnline::myhost = stage_.host;
        TCar::list.emplace();
        for (int id = 1; id <= kComputerId; ++id) {
            const bool own = id == (hosting ? kHostId : kClientId);
            AddCar(id, own ? 1 : (hosting && id == kComputerId ? 0 : 2));
        }
        if (hosting) {
            // Ann and Bob have joined; a newcomer has connected but not named itself.
            const int other = scene.netstatus == CNETWORK_LOADRACE ? CNETWORK_RACEREADY : scene.netstatus;
            const TPeerRef ann = AddPeer(kDrivers[kSenderId - 1], scene.netstatus);
            AddPeer(kDrivers[kClientId - 1], other);
            const TPeerRef newcomer = AddPeer("", CNETWORK_LOBBY);
            sender_ = scene.newcomer ? newcomer : ann;
        } else {
            sender_ = AddPeer(kDrivers[kHostId - 1], scene.netstatus);
        }
    }

    ~FakeGame() {
        sender_.reset();
        stage_.host->peers.clear();
        if (racing_) {
            stage_.track = std::move(track);
        }
        track = std::move(savedTrack_);
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        ResetRaceReportState();
        zel_ResetToolkit();
        TTrack::weather = savedWeather_;
        GetCarHooks().compare = savedCompare_;
        gSaveloc = savedSaveloc_;
        gMillisecs = savedMillisecs_;
        gMyDriverId = savedDriverId_;
        OpFuel = savedOptions_[0];
        OpDamage = savedOptions_[1];
        OpTyres = savedOptions_[2];
        OpKers = savedOptions_[3];
        OpLaps = savedOptions_[4];
    }

    FakeGame(const FakeGame &) = delete;
    FakeGame &operator=(const FakeGame &) = delete;

    const TPeerRef &Sender() const { return sender_; }

    // What the messages left: names, table cells, cars and weather within what the game keeps.
    void Check() const {
        for (const TPeerRef &peer : stage_.host->peers) {
            if (peer->userdata) {
                CheckShown(peer->userdata->name, kMaxNameChars);
            }
        }
        if (TCar::list) {
            for (const TCarRef &car : *TCar::list) {
                CheckRange(car->x, 0.0f, 1e9f);
                CheckRange(car->y, 0.0f, 1e9f);
                CheckRange(car->direction, 0.0f, 359.0f);
                CheckRange(car->fuel, 0.0f, 100.0f);
                CheckRange(car->damage, 0.0f, 100.0f);
                CheckRange(car->tyrewear, 0.0f, 100.0f);
                if (car->mydriver) {
                    CheckShown(car->mydriver->name, kMaxNameChars);
                }
            }
        }
        if (TTrack::weather) {
            CheckRange(TTrack::weather->wetness, 0.0f, 1.0f);
        }
        for (const zel_TTable *table : {TOnline::tbl_Online_Chat, TOnline::tbl_Online_Players}) {
            for (int row = 0; table != nullptr && row < table->CountItems(); ++row) {
                // A chat piece is the longest text a peer puts in a cell.
                CheckShown(table->GetText(row, 0), kMaxChatChars);
                CheckShown(table->GetText(row, 1), kMaxChatChars);
            }
        }
    }

private:
    // The lobby's gadgets the handlers fill, its boxes as SetUpOnline leaves them.
    static void MakeLobby() {
        zel_TPanel *panel = zel_CreatePanel("pan_online", 0, 0, 800, 600, nullptr);
        zel_TTable *chat = zel_CreateTable("tbl_chat", 10, 400, 100, "", 140, nullptr, 0, 16, 1, panel);
        chat->AddColumn(100, "");
        chat->AddColumn(500, "");
        zel_TTable *players = zel_CreateTable("tbl_players", 10, 100, 200, "", 140, nullptr, 0, 16, 1, panel);
        for (int column = 0; column < 3; ++column) {
            players->AddColumn(100, "");
        }
        TOnline::tbl_Online_Chat = chat;
        TOnline::tbl_Online_Players = players;
        TOnline::lbl_Online_ConnectedTo = zel_CreateLabel("lbl_connectedto", "", 10, 10, 300, 20, 0, 0, panel);
        TOnline::chk_Online_Bots = zel_CreateCheckBox("chk_bots", "", 10, 40, 0, panel);
        TOnline::chk_Online_Bots->SetState(1);
        TOnline::chk_Online_Collisions = zel_CreateCheckBox("chk_collisions", "", 10, 60, 0, panel);
        TOnline::chk_Online_Collisions->SetState(1);
        TOnline::chk_Online_Quali = zel_CreateCheckBox("chk_quali", "", 10, 80, 0, panel);
    }

    static void AddCar(int id, int controller) {
        auto car = std::make_shared<TCar>();
        car->controller = controller;
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->id = id;
        car->mydriver->name = kDrivers[id - 1];
        car->mydriver->shortname = car->mydriver->name;
        car->x = 100.0f * static_cast<float>(id);
        car->y = 50.0f;
        car->fuel = 100.0f;
        TCar::list->push_back(car);
    }

    // A peer as the host keeps it once its connection is taken, pinged a moment ago.
    TPeerRef AddPeer(const std::string &name, int status) {
        auto peer = std::make_shared<TPeer>();
        peer->ip = 0x7f000002u + static_cast<uint32_t>(stage_.host->peers.size());
        peer->port = 47400;
        TPeerObject &record = PeerRecord(*peer);
        record.name = name;
        record.status = status;
        record.connectedat = gMillisecs;
        record.pingsent = gMillisecs - 40;
        stage_.host->peers.push_back(peer);
        return peer;
    }

    Stage &stage_;
    const bool racing_;
    sys::ManualClock clock_;
    TPeerRef sender_;
    std::unique_ptr<TTrack> savedTrack_;
    const std::string savedSaveloc_ = gSaveloc;
    const int savedMillisecs_ = gMillisecs;
    const int savedDriverId_ = gMyDriverId;
    const int savedOptions_[5] = {OpFuel, OpDamage, OpTyres, OpKers, OpLaps};
    const std::shared_ptr<TWeather> savedWeather_ = TTrack::weather;
    const decltype(GetCarHooks().compare) savedCompare_ = GetCarHooks().compare;
};

} // namespace

KV_FUZZ_TARGET(fuzz_online_handlers) {
    if (size == 0) {
        return 0;
    }
    constexpr size_t kSceneCount = sizeof(kScenes) / sizeof(kScenes[0]);
    FakeGame game(kScenes[data[0] % kSceneCount]);
    const std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (size_t at = 0; at < rest.size();) {
        const size_t length = static_cast<unsigned char>(rest[at]) |
                              (at + 1 < rest.size() ? static_cast<unsigned char>(rest[at + 1]) : 0) << 8;
        const std::string_view message = rest.substr(std::min(at + 2, rest.size()), length);
        at += 2 + length;
        if (message.size() > kMaxPacketBytes) {
            continue;
        }
        TPacket packet(message);
        TOnline::HandlePacket(game.Sender(), packet);
        game.Check();
    }
    return 0;
}
