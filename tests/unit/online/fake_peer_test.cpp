// The game's network code against peers that are not the game: a bare ENet endpoint with its own
// byte tables plays a client (against this machine hosting) or the host (against this machine
// joined). Everything such a peer sends is outside input; the table shows what is taken, what is
// dropped and what is relayed to the other client.
#include <gtest/gtest.h>

#include <enet/enet.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/quick_race_db.h"
#include "career/team.h"
#include "config/run_values.h"
#include "online/master_server.h"
#include "online/online.h"
#include "platform/files.h"
#include "race/race_order.h"
#include "race/session/game_clock.h"
#include "race/session/session_hooks.h"
#include "support/game_folders.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

namespace fake_peer_test {

struct Received {
    int channel = 0;
    std::string bytes;
};

// A bare ENet endpoint: it sends the bytes it is given and keeps whatever arrives.
class FakePeer {
public:
    // Bound to the address; listening on port when port is not 0.
    FakePeer(const char *address, int port, int slots) {
        ENetAddress bind{};
        enet_address_set_host(&bind, address);
        bind.port = static_cast<enet_uint16>(port);
        host_ = enet_host_create(&bind, static_cast<size_t>(slots), 0, 0, 0);
        // ENet seeds a host's connection ids from its address in memory and the second: a peer
        // made where the last one was freed, in the same second, would open with the very id of
        // the connection it replaces, which the other side takes for a resend of the old one. A
        // game started again is another process and meets no such thing.
        static enet_uint32 made = 0;
        if (host_ != nullptr) {
            host_->randomSeed += ++made * 0x9E3779B9u;
        }
    }
    ~FakePeer() {
        if (host_ != nullptr) {
            enet_host_destroy(host_);
        }
    }
    bool Made() const { return host_ != nullptr; }
    void ConnectTo(const char *address, int port, uint32_t word = 0) {
        ENetAddress target{};
        enet_address_set_host(&target, address);
        target.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &target, 32, word);
    }
    // Gives up on a connection that goes unanswered for a moment, as a flood that comes straight
    // back would, instead of after ENet's own half minute.
    void Impatient() { enet_peer_timeout(peer_, 2, 100, 300); }
    int BoundPort() const { return host_->address.port; }
    void Service() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                peer_ = event.peer;
                connected = true;
                ++connects;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                connected = false;
                dropped = true;
                leftWith = event.data;
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                inbox.push_back({event.channelID, std::string(reinterpret_cast<const char *>(event.packet->data),
                                                              event.packet->dataLength)});
                enet_packet_destroy(event.packet);
                break;
            default:
                break;
            }
        }
    }
    void Send(const std::string &bytes, int channel = 3, bool reliable = true) {
        ENetPacket *packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet);
        enet_host_flush(host_);
    }
    // The messages received of one type.
    std::vector<Received> OfType(int type) const {
        std::vector<Received> found;
        for (const Received &r : inbox) {
            if (!r.bytes.empty() && static_cast<unsigned char>(r.bytes[0]) == type) {
                found.push_back(r);
            }
        }
        return found;
    }

    // Every reliable message sent has been acknowledged by the other side.
    bool AllAcknowledged() const { return peer_ != nullptr && enet_list_empty(&peer_->sentReliableCommands); }
    // A graceful departure, as the game leaves.
    void Leave() {
        enet_peer_disconnect(peer_, 0);
        enet_host_flush(host_);
    }
    // Let go at once with a notice carrying the word, as a host refuses a joiner.
    void Refuse(uint32_t word) {
        enet_peer_disconnect_now(peer_, word);
        connected = false;
    }

    std::vector<Received> inbox;
    bool connected = false;
    bool dropped = false;
    uint32_t leftWith = 0; // the word of the other side's disconnection
    int connects = 0;

private:
    ENetHost *host_ = nullptr;
    ENetPeer *peer_ = nullptr;
};

// Connections from addresses 127.0.1.x that never name themselves and, let go, connect again
// at once. Impatient ones also give up on a connection unanswered for a moment; the others wait
// as long as ENet does, as a flood from the game's own code would.
class Flood {
public:
    Flood(int addresses, int each, int port, bool impatient = true) : port_(port), impatient_(impatient) {
        for (int a = 1; a <= addresses; ++a) {
            for (int e = 0; e < each; ++e) {
                members_.push_back({"127.0.1." + std::to_string(a), nullptr});
                Start(members_.back());
            }
        }
    }
    void Service() {
        for (Member &member : members_) {
            const int before = member.fake->connects;
            member.fake->Service();
            connects += member.fake->connects - before;
            if (member.fake->dropped) {
                Start(member);
            }
        }
    }
    int connects = 0;

private:
    struct Member {
        std::string address;
        std::unique_ptr<FakePeer> fake;
    };
    void Start(Member &member) {
        member.fake = std::make_unique<FakePeer>(member.address.c_str(), 0, 1);
        member.fake->ConnectTo("127.0.0.2", port_);
        if (impatient_) {
            member.fake->Impatient();
        }
    }
    int port_;
    bool impatient_;
    std::vector<Member> members_;
};

std::string Line(const std::string &text) {
    return text + "\r\n";
}

// The bytes of a message as another machine's game would send them.
std::string Sent(const TPacket &packet) {
    return {reinterpret_cast<const char *>(packet.Data()), packet.Size()};
}

std::string Int(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

// Car data for a driver, written by hand: throttle on, heading 90, predicted at (x, 50), x 200
// unless given.
std::string CarData(int driverId, const std::string &x = std::string("\x00\x00\x48\x43", 4)) {
    return std::string("\x05") + static_cast<char>(driverId) + std::string("\x01\x00\x00\x5a\x00", 5) + x +
           std::string("\x00\x00\x48\x42", 4) + std::string(20, '\0') + std::string("\x00\x00", 2);
}

const std::string kNaN("\x00\x00\xc0\x7f", 4);

enum class Role { Hosting, Joined };

class FakePeers : public testing::Test {
public:
    void SetUp() override {
        folders_.emplace(dir_);
        dir_.MakeDir("user/Tracks");
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        TOnline::gLan = 1; // no master server here
        told.clear();
        TOnline::tell = [this](const std::string &key, const std::string &item) { told.push_back(key + ":" + item); };
        gMillisecs = 100000;
        TTeam::Create(5, "Blue", 1, "Boss", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5);
        track = TTrack::CreateWithTileSet(nullptr);
        track->totallaps = 3;
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
    }
    void TearDown() override {
        alsoServe = nullptr;
        others.clear();
        TOnline::myhost.reset();
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        ResetCarHooks();
        // A case's race hook may hold what the case kept on its stack.
        ResetSessionHooks();
        track.reset();
        folders_.reset();
    }

    TCar &AddCar(int id, const std::string &name, int controller) {
        if (!TCar::list) {
            TCar::list.emplace();
        }
        auto car = std::make_shared<TCar>();
        car->controller = controller;
        car->mydriver = std::make_shared<TDriver>();
        car->mydriver->id = id;
        car->mydriver->name = name;
        car->x = 100.0f;
        car->y = 50.0f;
        TCar::list->push_back(car);
        return *car;
    }

    void Pump(int rounds = 40) {
        for (int i = 0; i < rounds; ++i) {
            TOnline::WaitForEvents(0);
            for (FakePeer *fake : {alice.get(), bob.get(), carl.get(), hostFake.get()}) {
                if (fake != nullptr) {
                    fake->Service();
                }
            }
            if (alsoServe) {
                alsoServe();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // This machine hosts on 127.0.0.2; Alice (127.0.0.3) and Bob (127.0.0.4) join and name
    // themselves.
    void StartHosting() {
        for (port = 47400; port < 47500 && !TOnline::myhost; port += 3) {
            TOnline::myhost = THost::Listen("127.0.0.2", port, kMaxPlayers - 1);
        }
        ASSERT_TRUE(TOnline::myhost);
        port -= 3;
        TOnline::hosting = 1;
        TOnline::netstatus = CNETWORK_LOBBY;
        TOnline::username = "Hoster";
        AddCar(1, "Hoster", 1);
        AddCar(2, "Alice", 2);
        AddCar(3, "Bob", 2);
        AddCar(4, "COM", 0);
        alice = Join("127.0.0.3", "Alice");
        bob = Join("127.0.0.4", "Bob");
        ASSERT_EQ(TOnline::myhost->PeerCount(), 2);
        // ENet drops unreliable messages at random while it gauges a new connection; here every
        // one must arrive for the relays to be counted.
        for (const TPeerRef &peer : TOnline::myhost->peers) {
            peer->enetpeer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
            peer->enetpeer->packetThrottleDeceleration = 0;
        }
    }

    // A case of a table starts from a game of its own.
    void HostAfresh() {
        TearDown();
        SetUp();
        StartHosting();
    }

    std::unique_ptr<FakePeer> Join(const char *address, const std::string &name, uint32_t word = 0) {
        auto fake = std::make_unique<FakePeer>(address, 0, 1);
        EXPECT_TRUE(fake->Made());
        fake->ConnectTo("127.0.0.2", port, word);
        for (int i = 0; i < 200 && !fake->connected; ++i) {
            Pump(1);
            fake->Service();
        }
        EXPECT_TRUE(fake->connected);
        fake->Send(std::string("\x08") + Line(name) + '\0');
        Pump(20);
        return fake;
    }

    // A bare host on 127.0.0.2 that this machine (127.0.0.3) joins; it names itself "TheHost".
    void StartJoined() {
        for (port = 47400; port < 47500 && !(hostFake && hostFake->Made()); port += 3) {
            hostFake = std::make_unique<FakePeer>("127.0.0.2", port, 4);
        }
        port -= 3;
        ASSERT_TRUE(hostFake->Made());
        TOnline::username = "Me";
        AddCar(1, "TheHost", 2);
        AddCar(2, "Me", 1);
        AddCar(3, "COM", 2);
        ConnectToTheHost();
    }

    // This machine (127.0.0.3) connects to the bare host, which names itself "TheHost".
    void ConnectToTheHost() {
        TOnline::myhost = THost::Create("127.0.0.3", 0, 1);
        ASSERT_TRUE(TOnline::myhost);
        ASSERT_TRUE(TOnline::myhost->Connect("127.0.0.2", port));
        TOnline::netstatus = CNETWORK_LOBBY;
        for (int i = 0; i < 200 && !hostFake->connected; ++i) {
            Pump(1);
        }
        ASSERT_TRUE(hostFake->connected);
        hostFake->Send(std::string("\x08") + Line("TheHost") + '\0');
        Pump(20);
    }

    // The bare host sends its race set-up for the track: the cars by descending driver id, the
    // computer car first.
    void SendRaceSetup(const std::string &trackName) {
        RaceSetupFields setup;
        setup.track = trackName;
        setup.laps = 3;
        setup.cars = {{0, 1, "COM"}, {0, 2, "Me"}, {0, 3, "TheHost"}};
        TPacket packet;
        WriteStatus(packet, CNETWORK_LOADRACE);
        WriteRaceSetup(packet, setup);
        hostFake->Send(std::string(reinterpret_cast<const char *>(packet.Data()), packet.Size()));
    }

    TCar &Car(int id) { return *(*TCar::list)[static_cast<size_t>(id - 1)]; }
    TPeerObject &Record(int index) { return *TOnline::myhost->peers[static_cast<size_t>(index)]->userdata; }

    // The host's ENet connections from an address that are not yet let go.
    static int HostConnectionsFrom(const char *address) {
        const uint32_t from = ResolveAddress(address);
        const ENetHost *raw = TOnline::myhost->Raw();
        return static_cast<int>(std::count_if(raw->peers, raw->peers + raw->peerCount, [from](const ENetPeer &peer) {
            return ENET_NET_TO_HOST_32(peer.address.host) == from && peer.state != ENET_PEER_STATE_DISCONNECTED &&
                   peer.state != ENET_PEER_STATE_ZOMBIE;
        }));
    }
    static bool Unnamed(const TPeerRef &peer) { return !peer->userdata || peer->userdata->name.empty(); }
    bool Named(const std::string &name) const {
        const std::vector<TPeerRef> &peers = TOnline::myhost->peers;
        return std::any_of(peers.begin(), peers.end(), [&name](const TPeerRef &peer) {
            return peer->connected != 0 && peer->userdata && peer->userdata->name == name;
        });
    }
    // The list of players, shown as the lobby shows it: the player, the status, the points.
    static zel_TTable *ShowPlayers() {
        zel_ResetToolkit();
        zel_TTable *players = zel_CreateTable("tbl_players", 0, 0, 200, "", 600, nullptr, 0, 16, 1, nullptr);
        for (int column = 0; column < 3; ++column) {
            players->AddColumn(100, "");
        }
        TOnline::tbl_Online_Players = players;
        return players;
    }

    // The host's clock moves on by ms and the pump runs once, as a frame of the lobby.
    static void Later(int ms) {
        gMillisecs += ms;
        TOnline::gLastServerCheck = gMillisecs;
        TOnline::UpdateNetwork();
    }
    // The lobby's lists are due again, and the pump runs once.
    static void TimedRefresh() {
        gMillisecs = TOnline::gLastServerCheck + 20001;
        TOnline::UpdateNetwork();
    }

    kvtest::TempFolder dir_;
    std::optional<kvtest::ScopedGameFolders> folders_;
    std::function<void()> alsoServe; // more endpoints the pump serves
    int port = 0;
    std::unique_ptr<FakePeer> alice, bob, carl, hostFake;
    std::vector<std::unique_ptr<FakePeer>> others; // more endpoints a case needs
    std::vector<std::string> told;
};

TEST_F(FakePeers, WhatAPeerSendsIsTakenDroppedOrRelayedAsItDeserves) {
    struct Case {
        const char *what;
        Role role;
        std::vector<std::string> sent; // by Alice (hosting) or the bare host (joined)
        std::function<void(FakePeers &)> check;
    };
    const auto nothingRelayed = [](FakePeers &t) {
        EXPECT_TRUE(t.bob->inbox.empty()) << "nothing reaches the other client; first type "
                                          << (t.bob->inbox.empty() ? 0 : static_cast<int>(t.bob->inbox[0].bytes[0]));
        EXPECT_TRUE(t.alice->connected);
        EXPECT_EQ(t.Record(0).name, "Alice");
        EXPECT_EQ(t.Car(2).x, 100.0f);
        EXPECT_EQ(t.Car(3).x, 100.0f);
    };
    std::vector<std::string> chatFlood;
    for (int i = 0; i < 100; ++i) {
        chatFlood.push_back("\x03" + Line("Alice") + Line("line " + std::to_string(i)));
    }
    std::vector<std::string> pings(10000, std::string("\x01"));
    const Case cases[] = {
        {"a ping is answered",
         Role::Hosting,
         {"\x01"},
         [](FakePeers &t) { EXPECT_EQ(t.alice->OfType(CPACKET_PONG).size(), 1u); }},
        {"an empty packet", Role::Hosting, {""}, nothingRelayed},
        {"type 0", Role::Hosting, {std::string(1, '\0')}, nothingRelayed},
        {"type 15", Role::Hosting, {"\x0f"}, nothingRelayed},
        {"a lap time a byte short",
         Role::Hosting,
         {std::string("\x0e\x02", 2) + Int(1) + Int(37958).substr(0, 3)},
         nothingRelayed},
        {"a lap time for another's car",
         Role::Hosting,
         {std::string("\x0e\x03", 2) + Int(1) + Int(30000)},
         nothingRelayed},
        {"a lap time of nothing", Role::Hosting, {std::string("\x0e\x02", 2) + Int(1) + Int(0)}, nothingRelayed},
        {"a lap of the sender's own car, as its machine timed it",
         Role::Hosting,
         {std::string("\x0e\x02", 2) + Int(1) + Int(37958)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).bestlaptime, 37958);
             EXPECT_EQ(track->laprecord, 37958) << "the record reads the same on every machine";
             EXPECT_EQ(track->lapholder, 2);
             const std::vector<Received> relayed = t.bob->OfType(CPACKET_LAPTIME);
             ASSERT_EQ(relayed.size(), 1u);
             EXPECT_EQ(relayed[0].bytes, std::string("\x0e\x02", 2) + Int(1) + Int(37958));
         }},
        {"type 255", Role::Hosting, {"\xff"}, nothingRelayed},
        {"status a byte short", Role::Hosting, {"\x04"}, nothingRelayed},
        {"car data a byte short", Role::Hosting, {CarData(2).substr(0, 36)}, nothingRelayed},
        {"car info a byte short", Role::Hosting, {std::string("\x06\x02\x01\x10\x00\x10\x00\x10", 8)}, nothingRelayed},
        {"chat a byte short", Role::Hosting, {"\x03" + Line("Alice") + "hi\r"}, nothingRelayed},
        {"user name a byte short", Role::Hosting, {"\x08" + Line("Zed")}, nothingRelayed},
        {"finish a byte short",
         Role::Hosting,
         {std::string("\x0a\x02", 2) + Int(90000) + std::string(3, '\0')},
         nothingRelayed},
        {"team choice a byte short", Role::Hosting, {"\x0b"}, nothingRelayed},
        {"ready a byte short", Role::Hosting, {"\x0d"}, nothingRelayed},
        {"car data for another's car", Role::Hosting, {CarData(3)}, nothingRelayed},
        {"car data for driver 0", Role::Hosting, {CarData(0)}, nothingRelayed},
        {"car data for driver 200", Role::Hosting, {CarData(200)}, nothingRelayed},
        {"car data with a NaN x", Role::Hosting, {CarData(2, kNaN)}, nothingRelayed},
        {"the host's own car", Role::Hosting, {CarData(1)}, [](FakePeers &t) { EXPECT_EQ(t.Car(1).x, 100.0f); }},
        {"car data of the sender's own car, with bytes past its layout",
         Role::Hosting,
         {CarData(2) + "junk"},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).x, 150.0f) << "half-way to the predicted 200";
             const std::vector<Received> relayed = t.bob->OfType(CPACKET_CARDATA);
             ASSERT_EQ(relayed.size(), 1u);
             EXPECT_EQ(relayed[0].bytes, CarData(2)) << "only the layout's bytes, unchanged";
             EXPECT_EQ(relayed[0].channel, 8);
             EXPECT_TRUE(t.alice->OfType(CPACKET_CARDATA).empty()) << "never back to its own player";
         }},
        {"a rename to the host's name",
         Role::Hosting,
         {"\x08" + Line("Hoster") + '\0'},
         [](FakePeers &t) { EXPECT_EQ(t.Record(0).name, "Alice") << "the first name holds"; }},
        {"chat under another's name",
         Role::Hosting,
         {"\x03" + Line("Bob") + Line("hi")},
         [](FakePeers &t) {
             const std::vector<Received> chat = t.bob->OfType(CPACKET_CHAT);
             ASSERT_EQ(chat.size(), 1u);
             EXPECT_EQ(chat[0].bytes, "\x03" + Line("Alice") + Line("hi"));
             EXPECT_EQ(t.alice->OfType(CPACKET_CHAT).size(), 1u) << "the writer sees its line come back";
         }},
        {"chat of 5000 characters, over the packet limit",
         Role::Hosting,
         {"\x03" + Line("Alice") + Line(std::string(5000, 'c'))},
         [](FakePeers &t) { EXPECT_TRUE(t.bob->inbox.empty()); }},
        {"chat of 4000 characters",
         Role::Hosting,
         {"\x03" + Line("Alice") + Line(std::string(4000, 'c'))},
         [](FakePeers &t) {
             const std::vector<Received> chat = t.bob->OfType(CPACKET_CHAT);
             ASSERT_EQ(chat.size(), 1u);
             EXPECT_EQ(chat[0].bytes, "\x03" + Line("Alice") + Line(std::string(54, 'c')));
         }},
        {"100 chat lines in one second", Role::Hosting, chatFlood,
         [](FakePeers &t) { EXPECT_EQ(t.bob->OfType(CPACKET_CHAT).size(), 4u); }},
        {"team choice 250",
         Role::Hosting,
         {std::string("\x0b\xfa", 2)},
         [](FakePeers &t) { EXPECT_EQ(t.Record(0).teamid, 0) << "no such team"; }},
        {"team choice 5",
         Role::Hosting,
         {std::string("\x0b\x05", 2)},
         [](FakePeers &t) { EXPECT_EQ(t.Record(0).teamid, 5); }},
        {"car info with tyre 250",
         Role::Hosting,
         {std::string("\x06\x02\xfa\x10\x00\x10\x00\xff\x7f", 9)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).tyretype, 2);
             EXPECT_EQ(t.Car(2).fuel, 100.0f);
             EXPECT_EQ(t.bob->OfType(CPACKET_CARINFO).size(), 1u);
         }},
        {"a finish, then a second one",
         Role::Hosting,
         {std::string("\x0a\x02", 2) + Int(90000) + Int(0), std::string("\x0a\x02", 2) + Int(1000) + Int(0)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).mydriver->lastracetime, 90000);
             EXPECT_EQ(t.Record(0).qlaptime, 90000);
             EXPECT_EQ(t.bob->OfType(CPACKET_FINISHTIME).size(), 1u);
             // The laps its own machine counted, not what the jumps of its copy here crossed.
             EXPECT_EQ(t.Car(2).lapscomplete, 3);
         }},
        {"a finish a lap down",
         Role::Hosting,
         {std::string("\x0a\x02", 2) + Int(95000) + Int(1)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).mydriver->iwaslapped, 1);
             EXPECT_EQ(t.Car(2).lapscomplete, 2);
         }},
        {"a grid report while the host is in its lobby",
         Role::Hosting,
         {std::string("\x04\x04", 2)},
         [](FakePeers &t) {
             EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY) << "no race starts";
             EXPECT_EQ(t.Record(0).status, CNETWORK_RACEREADY) << "the report is recorded";
         }},
        {"lights from a client", Role::Hosting, {"\x0c"}, [](FakePeers &) { EXPECT_EQ(track->gridstarttime, 0); }},
        {"a 64 KB packet",
         Role::Hosting,
         {std::string(65536, '\x03')},
         [](FakePeers &t) {
             EXPECT_TRUE(t.bob->inbox.empty());
             // Its own reliable channel stays blocked behind the refused packet; pings use another.
             t.alice->Send("\x01", 1, false);
             t.Pump();
             EXPECT_EQ(t.alice->OfType(CPACKET_PONG).size(), 1u) << "the game goes on";
         }},
        {"10,000 pings", Role::Hosting, pings,
         [](FakePeers &t) {
             const auto start = std::chrono::steady_clock::now();
             TOnline::WaitForEvents(0);
             EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "no stall";
             EXPECT_TRUE(t.alice->connected);
             EXPECT_TRUE(t.bob->inbox.empty());
         }},
        {"a newcomer named COM",
         Role::Hosting,
         {},
         [](FakePeers &t) {
             t.carl = t.Join("127.0.0.5", "COM");
             t.Pump();
             EXPECT_TRUE(t.carl->dropped) << "refused";
             EXPECT_EQ(TOnline::myhost->PeerCount(), 2);
         }},
        {"a newcomer named like a player",
         Role::Hosting,
         {},
         [](FakePeers &t) {
             t.carl = t.Join("127.0.0.5", "Bob");
             t.Pump();
             EXPECT_TRUE(t.carl->dropped);
         }},

        {"lights from the host", Role::Joined, {"\x0c"}, [](FakePeers &) { EXPECT_EQ(track->gridstarttime, 1); }},
        {"a lap of the host's car",
         Role::Joined,
         {std::string("\x0e\x01", 2) + Int(2) + Int(37960)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(1).bestlaptime, 37960);
             EXPECT_EQ(track->laprecord, 37960);
         }},
        {"a lap of this machine's own car, told by the host",
         Role::Joined,
         {std::string("\x0e\x02", 2) + Int(2) + Int(30000)},
         [](FakePeers &t) {
             EXPECT_EQ(t.Car(2).bestlaptime, 0) << "its own machine times it";
             EXPECT_EQ(track->laprecord, 0);
         }},
        {"car data for this machine's own car",
         Role::Joined,
         {CarData(2)},
         [](FakePeers &t) { EXPECT_EQ(t.Car(2).x, 100.0f); }},
        {"car data for the host's car",
         Role::Joined,
         {CarData(1)},
         [](FakePeers &t) { EXPECT_EQ(t.Car(1).x, 150.0f); }},
        {"status 5",
         Role::Joined,
         {std::string("\x04\x05", 2)},
         [](FakePeers &) { EXPECT_EQ(TOnline::netstatus, CNETWORK_RACE); }},
        {"a set-up naming ../x",
         Role::Joined,
         {std::string("\x04\x02", 2) + Line("../x") + Int(0) + Int(0) + Int(0) + Int(0) + std::string(8, '\x01') +
          "\x05" + Int(1) + Line("TheHost") + '\0' + Int(2) + Line("Me") + '\0' + Int(3) + Line("COM")},
         [](FakePeers &t) {
             EXPECT_EQ(t.told, std::vector<std::string>{"CMESSAGE_TRACKDOESNOTEXIST:../x"});
             EXPECT_FALSE(TOnline::myhost) << "the client left";
             EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
         }},
        {"a short set-up",
         Role::Joined,
         {std::string("\x04\x02", 2) + Line("Oval") + Int(0)},
         [](FakePeers &t) {
             EXPECT_EQ(t.told, std::vector<std::string>{"CMESSAGE_RACESETUPDAMAGED:"});
             EXPECT_FALSE(TOnline::myhost);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.role == Role::Hosting) {
            StartHosting();
        } else {
            StartJoined();
        }
        if (HasFatalFailure()) {
            return;
        }
        Pump();
        for (FakePeer *fake : {alice.get(), bob.get(), hostFake.get()}) {
            if (fake != nullptr) {
                fake->inbox.clear();
            }
        }
        for (const std::string &bytes : c.sent) {
            (c.role == Role::Hosting ? alice : hostFake)->Send(bytes, 3, bytes.size() < 100);
        }
        Pump();
        c.check(*this);
        alice.reset();
        bob.reset();
        carl.reset();
        hostFake.reset();
    }
}

// A race whose track does not load on this machine (its file is damaged) is not raced on what the
// track held before: the player is told, and the host goes back to the lobby with his players
// while a client leaves the game, so that the host's grid does not wait for him.
TEST_F(FakePeers, ARaceWhoseTrackDoesNotLoadTakesThePlayerBackToTheLobby) {
    for (const Role role : {Role::Hosting, Role::Joined}) {
        SCOPED_TRACE(role == Role::Hosting ? "hosting" : "joined");
        TearDown();
        SetUp();
        io::WriteFileAtomic(dir_.Path("user/Tracks/Broken.trk"), "no track at all");
        std::vector<std::string> loadTold;
        GetTrackHooks().doMessage = [&loadTold](const std::string &key, int, const std::string &item) {
            loadTold.push_back(key + ":" + item);
            return 0;
        };
        bool raced = false;
        GetSessionHooks().frontEndEvents = [&raced] {
            raced = true;
            return true;
        };
        if (role == Role::Hosting) {
            StartHosting();
            ASSERT_FALSE(HasFatalFailure());
            Pump();
            alice->inbox.clear();
            // Every player is on the grid: the host's race starts.
            TOnline::netstatus = CNETWORK_RACEREADY;
            TOnline::OnlineRace("Broken");
            Pump();
            std::vector<int> statuses;
            for (const Received &r : alice->OfType(CPACKET_STATUS)) {
                statuses.push_back(static_cast<unsigned char>(r.bytes[1]));
            }
            EXPECT_EQ(statuses, std::vector<int>{CNETWORK_LOBBY}) << "the players back in the lobby with him";
            EXPECT_TRUE(TOnline::myhost);
        } else {
            StartJoined();
            ASSERT_FALSE(HasFatalFailure());
            SendRaceSetup("Broken");
            Pump();
            EXPECT_FALSE(TOnline::myhost) << "the client left the game";
            hostFake->Service();
            for (int round = 0; round < 200 && !hostFake->dropped; ++round) {
                Pump(1);
            }
            EXPECT_TRUE(hostFake->dropped);
        }
        EXPECT_EQ(loadTold, std::vector<std::string>{"CMESSAGE_TRACKDAMAGED:Broken"});
        EXPECT_FALSE(raced) << "no race was run";
        EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
        EXPECT_NE(track->mode, CMODE_DRIVING);
        ResetTrackHooks();
        ResetSessionHooks();
    }
}

// A client whose track did not load left the game with the computer cars it had set aside for
// that race: the next set-up he receives is read against every car again, and gives him his own.
TEST_F(FakePeers, AJoinerWhoseTrackDidNotLoadDrivesHisOwnCarInTheNextRace) {
    io::WriteFileAtomic(dir_.Path("user/Tracks/Broken.trk"), "no track at all");
    StartJoined();
    ASSERT_FALSE(HasFatalFailure());
    SendRaceSetup("Broken");
    Pump();
    ASSERT_FALSE(TOnline::myhost) << "the client left the game";
    for (int round = 0; round < 200 && !hostFake->dropped; ++round) {
        Pump(1);
    }
    ASSERT_TRUE(hostFake->dropped);
    std::vector<int> ids;
    for (const TCarRef &car : *TCar::list) {
        ids.push_back(car->mydriver ? car->mydriver->id : 0);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "the computer car is back with its driver";

    // He joins the same host again, which sends a race on a track he does not have: the cars are
    // handed out and no race is run.
    ConnectToTheHost();
    ASSERT_FALSE(HasFatalFailure());
    told.clear();
    SendRaceSetup("Elsewhere");
    Pump();
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_TRACKDOESNOTEXIST:Elsewhere"});
    const auto mine = std::find_if(TCar::list->begin(), TCar::list->end(),
                                   [](const TCarRef &car) { return car->mydriver && car->mydriver->name == "Me"; });
    ASSERT_NE(mine, TCar::list->end());
    EXPECT_EQ((*mine)->mydriver->id, 2) << "the car the host gave him, not the host's own";
    EXPECT_EQ((*mine)->controller, 1);
    EXPECT_EQ(gMyDriverId, 2);
}

// What the senders put on the wire, and to whom.
TEST_F(FakePeers, TheSendersReachThePlayersTheyAreFor) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    Pump();
    alice->inbox.clear();
    bob->inbox.clear();

    TCar &mine = Car(1);
    mine.direction = 359.7f;
    mine.tyrewear = 37.9f;
    mine.gassing = -1;
    TOnline::SendCarData(mine);
    // Both travel unreliably on the car's channel; served apart, neither can overtake the other.
    Pump();
    TOnline::SendCarInfo(mine);
    TOnline::SendCarData(Car(2)); // Alice's own car never goes back to her
    Pump();
    for (FakePeer *fake : {alice.get(), bob.get()}) {
        const std::vector<Received> data = fake->OfType(CPACKET_CARDATA);
        ASSERT_EQ(data.size(), fake == alice.get() ? 1u : 2u);
        EXPECT_EQ(data[0].bytes.size(), kCarDataBytes);
        EXPECT_EQ(data[0].channel, 7);
        EXPECT_EQ(static_cast<unsigned char>(data[0].bytes[2]), 255) << "braking";
        EXPECT_EQ(data[0].bytes.substr(5, 2), std::string("\x67\x01", 2)) << "359.7 degrees as 359";
        const std::vector<Received> info = fake->OfType(CPACKET_CARINFO);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].bytes.substr(3, 2), std::string("\x25\x00", 2)) << "a wear of 37.9 as 37";
    }

    alice->inbox.clear();
    TOnline::SendChat("Hoster", std::string(55, 'x'), 0);
    TOnline::BroadcastPlayerList();
    Pump();
    const std::vector<Received> chat = alice->OfType(CPACKET_CHAT);
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[1].bytes, "\x03" + Line("Hoster") + Line("x"));
    const std::vector<Received> list = alice->OfType(CPACKET_PLAYERLIST);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bytes, std::string("\x09\x03", 2) + Line("Hoster") + std::string("\x01\x00", 2) + Int(0) +
                                 Line("Alice") + std::string("\x01\x00", 2) + Int(0) + Line("Bob") +
                                 std::string("\x01\x00", 2) + Int(0));

    // The race set-up lists the cars by descending driver id and leaves the grid in key order.
    for (int id = 1; id <= 4; ++id) {
        Car(id).randno = id == 3 ? 50 : id * 10;
    }
    alice->inbox.clear();
    TOnline::SendNetStatus(CNETWORK_LOADRACE);
    Pump();
    const std::vector<Received> status = alice->OfType(CPACKET_STATUS);
    ASSERT_EQ(status.size(), 1u);
    const std::string &block = status[0].bytes;
    EXPECT_NE(block.find(std::string("\x00", 1) + Int(40) + Line("COM") + '\0' + Int(50) + Line("Bob") + '\0' +
                         Int(20) + Line("Alice") + '\0' + Int(10) + Line("Hoster")),
              std::string::npos);
    std::vector<int> grid;
    for (const TCarRef &car : *TCar::list) {
        grid.push_back(car->mydriver->id);
    }
    EXPECT_EQ(grid, (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(TOnline::netstatus, CNETWORK_LOADRACE);

    // A newcomer after the set-up has begun is refused, and so is one with the wrong password.
    carl = Join("127.0.0.5", "Carl");
    Pump();
    EXPECT_TRUE(carl->dropped);
}

TEST_F(FakePeers, AGameWithAPasswordTakesOnlyThoseWhoTypedIt) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    TOnline::gamename = "Sunday:open sesame";
    carl = Join("127.0.0.5", "Carl", PasswordWord("wrong"));
    Pump();
    EXPECT_TRUE(carl->dropped);
    // His address waits as any the game let go; after that the right word gets him in.
    Later(15000);
    carl = Join("127.0.0.5", "Carl", PasswordWord("open sesame"));
    Pump();
    EXPECT_FALSE(carl->dropped);
    EXPECT_EQ(TOnline::myhost->PeerCount(), 3);
}

// An internet game with a password, however it ended, leaves nothing behind that would make a
// LAN game hosted later in the same run refuse its clients.
TEST_F(FakePeers, ALanGameHostedAfterAPasswordGameTakesEveryClient) {
    // The requests go to a server that is not there and leave from this host's address.
    dir_.MakeDir("user/Settings");
    io::WriteFileAtomic(dir_.Path("user/Settings/Network.ini"),
                        "ownaddress=127.0.0.2\nmasterserver=http://127.0.0.1:9\n");
    zel_ResetToolkit();
    zel_CreateScreen("screen_options", "menu");
    zel_CreateScreen("screen_online", "menu");
    const struct {
        const char *what;
        std::function<void()> end;
    } cases[] = {
        {"the host cancelled it", [] { TOnline::Host(); }},
        {"the player left the online screen", [] { TOnline::Quit(); }},
        {"the server did not list it",
         [] {
             TOnline::myhost.reset();
             TOnline::hosting = 0;
             zel_SetScreen(std::string("screen_options"));
             TOnline::Host();
             EXPECT_FALSE(TOnline::myhost);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (port = 47400; port < 47500 && !TOnline::myhost; port += 3) {
            TOnline::myhost = THost::Create("127.0.0.2", port, 23);
        }
        ASSERT_TRUE(TOnline::myhost);
        port -= 3;
        TOnline::udpport = port;
        TOnline::gLan = 0;
        TOnline::hosting = 1;
        TOnline::netstatus = CNETWORK_LOBBY;
        TOnline::gamename = "Sunday:open_sesame";
        TOnline::ask = [](const std::string &key, const std::string &) {
            return std::string(key == "CMESSAGE_HOSTPASSWORD" ? "open_sesame" : "Sunday");
        };
        zel_SetScreen(std::string("screen_online"));
        c.end();
        EXPECT_FALSE(TOnline::myhost);

        TOnline::gLan = 1;
        TOnline::netstatus = CNETWORK_LOBBY;
        // The port the internet game let go of is free again, but a program running beside this
        // one (another test run on the machine) may take it first: then the next free one.
        for (int tries = 0; tries < 30 && !TOnline::myhost; ++tries) {
            zel_SetScreen(std::string("screen_options"));
            TOnline::Host();
            if (!TOnline::myhost)
                TOnline::udpport = (port += 3);
        }
        ASSERT_TRUE(TOnline::myhost);
        EXPECT_EQ(HostedPassword(), "");
        carl = Join("127.0.0.5", "Carl");
        Pump();
        EXPECT_FALSE(carl->dropped) << "a client with no password is taken";
        EXPECT_EQ(TOnline::myhost->PeerCount(), 1);
        carl.reset();
        TOnline::myhost.reset();
        TOnline::hosting = 0;
    }
    zel_ResetToolkit();
}

// Connections that never name themselves cannot fill a hosted game: one address holds a few of
// them at most, none shows in the lobby, and each is let go once it has had its chance to name
// itself.
TEST_F(FakePeers, ConnectionsThatNeverNameThemselvesCannotFillTheGame) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    TOnline::gLastServerCheck = gMillisecs;
    std::vector<std::unique_ptr<FakePeer>> flood;
    const auto serviceFlood = [&flood] {
        for (const auto &fake : flood) {
            fake->Service();
        }
    };
    for (int i = 0; i < 8; ++i) {
        flood.push_back(std::make_unique<FakePeer>("127.0.0.6", 0, 1));
        ASSERT_TRUE(flood.back()->Made());
        flood.back()->ConnectTo("127.0.0.2", port);
        for (int round = 0; round < 100 && !flood.back()->connected; ++round) {
            Pump(1);
            serviceFlood();
        }
    }
    Pump();
    EXPECT_EQ(TOnline::myhost->PeerCount(), 2 + 3) << "three unnamed connections from one address";

    alice->inbox.clear();
    TOnline::BroadcastPlayerList();
    Pump();
    const std::vector<Received> lists = alice->OfType(CPACKET_PLAYERLIST);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().bytes, std::string("\x09\x03", 2) + Line("Hoster") + std::string("\x01\x00", 2) + Int(0) +
                                      Line("Alice") + std::string("\x01\x00", 2) + Int(0) + Line("Bob") +
                                      std::string("\x01\x00", 2) + Int(0))
        << "the lobby lists only named players";

    // A player from another address still gets in, and stays once named.
    carl = Join("127.0.0.5", "Carl");
    EXPECT_FALSE(carl->dropped);
    EXPECT_EQ(TOnline::myhost->PeerCount(), 6);

    // Past the wait the unnamed are let go, asked first and then reset.
    gMillisecs += 5000;
    TOnline::gLastServerCheck = gMillisecs;
    TOnline::UpdateNetwork();
    for (int round = 0; round < 200 && TOnline::myhost->PeerCount() > 3; ++round) {
        Pump(1);
        serviceFlood();
    }
    gMillisecs += 5000;
    TOnline::gLastServerCheck = gMillisecs;
    TOnline::UpdateNetwork();
    Pump();
    ASSERT_EQ(TOnline::myhost->PeerCount(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_FALSE(Record(index).name.empty());
    }
    EXPECT_FALSE(alice->dropped);
    EXPECT_FALSE(carl->dropped);
}

// A connection is greeted alone: the host's name, its version line and the player list go to the
// newcomer, and the players hear nothing of him until he names himself, however many connect.
// Nor do they hear of his departure unless he named himself.
TEST_F(FakePeers, ANewcomerIsAnnouncedToTheOthersOnlyOnceHeHasNamedHimself) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    Pump();
    alice->inbox.clear();
    bob->inbox.clear();
    std::vector<std::unique_ptr<FakePeer>> strangers;
    for (const char *address : {"127.0.0.6", "127.0.0.6", "127.0.0.7", "127.0.0.8"}) {
        strangers.push_back(std::make_unique<FakePeer>(address, 0, 1));
        strangers.back()->ConnectTo("127.0.0.2", port);
    }
    alsoServe = [&strangers] {
        for (const auto &fake : strangers) {
            fake->Service();
        }
    };
    for (int round = 0; round < 400 && TOnline::myhost->PeerCount() < 6; ++round) {
        Pump(1);
    }
    Pump();
    ASSERT_EQ(TOnline::myhost->PeerCount(), 6);
    EXPECT_TRUE(alice->inbox.empty()) << alice->inbox.size() << " messages, the first of type "
                                      << static_cast<int>(alice->inbox.front().bytes[0]);
    EXPECT_TRUE(bob->inbox.empty());
    for (const auto &fake : strangers) {
        const std::vector<Received> names = fake->OfType(CPACKET_USERNAME);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].bytes.substr(0, 9), "\x08" + Line("Hoster"));
        const std::vector<Received> chat = fake->OfType(CPACKET_CHAT);
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0].bytes, "\x03" + Line("Hoster") + Line("<Connected> " + gVersion));
        const std::vector<Received> lists = fake->OfType(CPACKET_PLAYERLIST);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_NE(lists[0].bytes.find(Line("Bob")), std::string::npos);
    }

    // Named, he is in the list everyone gets.
    strangers[2]->Send(std::string("\x08") + Line("Carl") + '\0');
    Pump();
    const std::vector<Received> lists = alice->OfType(CPACKET_PLAYERLIST);
    ASSERT_FALSE(lists.empty());
    EXPECT_NE(lists.back().bytes.find(Line("Carl")), std::string::npos);
    EXPECT_TRUE(alice->OfType(CPACKET_CHAT).empty());

    // The unnamed leave unheard of: two of their own accord, the last let go at the end of his
    // wait for a name.
    for (int round = 0; round < 200 && bob->OfType(CPACKET_PLAYERLIST).empty(); ++round) {
        Pump(1);
    }
    alice->inbox.clear();
    bob->inbox.clear();
    strangers[0]->Leave();
    strangers[1]->Leave();
    for (int round = 0; round < 400 && TOnline::myhost->PeerCount() > 4; ++round) {
        Pump(1);
    }
    ASSERT_EQ(TOnline::myhost->PeerCount(), 4);
    Later(5000);
    for (int round = 0; round < 400 && TOnline::myhost->PeerCount() > 3; ++round) {
        Pump(1);
    }
    Pump();
    ASSERT_EQ(TOnline::myhost->PeerCount(), 3);
    EXPECT_TRUE(strangers[3]->dropped);
    EXPECT_TRUE(alice->inbox.empty()) << alice->inbox.size() << " messages, the first of type "
                                      << static_cast<int>(alice->inbox.front().bytes[0]);
    EXPECT_TRUE(bob->inbox.empty());

    // A player who leaves is gone from everyone's list.
    strangers[2]->Leave();
    for (int round = 0; round < 400 && TOnline::myhost->PeerCount() > 2; ++round) {
        Pump(1);
    }
    Pump();
    const std::vector<Received> after = alice->OfType(CPACKET_PLAYERLIST);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().bytes, std::string("\x09\x03", 2) + Line("Hoster") + std::string("\x01\x00", 2) + Int(0) +
                                      Line("Alice") + std::string("\x01\x00", 2) + Int(0) + Line("Bob") +
                                      std::string("\x01\x00", 2) + Int(0));
    alsoServe = nullptr;
}

// One socket is one program. Many connections opened from it are each their own record, counted
// against its address and let go like any other, never merged into one that the rules count
// once. A program started again on the same socket, its old connection not yet timed out, is
// taken again at once under its player's name.
TEST_F(FakePeers, ConnectionsFromOneSocketAreEachTheirOwn) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    TOnline::gLastServerCheck = gMillisecs;
    FakePeer socket("127.0.0.6", 0, 23);
    ASSERT_TRUE(socket.Made());
    for (int i = 0; i < 23; ++i) {
        socket.ConnectTo("127.0.0.2", port);
    }
    alsoServe = [&socket] { socket.Service(); };
    // However many the host's slots let through.
    for (int round = 0; round < 1000 && socket.connects < kMaxPlayers - 3; ++round) {
        Pump(1);
    }
    Pump();
    EXPECT_LE(HostConnectionsFrom("127.0.0.6"), 3) << "one socket's connections count against its address";
    const ENetHost *raw = TOnline::myhost->Raw();
    const std::vector<TPeerRef> &peers = TOnline::myhost->peers;
    int unrecorded = 0;
    for (const ENetPeer *enet = raw->peers; enet < raw->peers + raw->peerCount; ++enet) {
        unrecorded +=
            enet->state == ENET_PEER_STATE_CONNECTED &&
            std::count_if(peers.begin(), peers.end(), [enet](const TPeerRef &p) { return p->enetpeer == enet; }) != 1;
    }
    EXPECT_EQ(unrecorded, 0) << "each connection has its one record";

    // Past the wait for a name none of them is left.
    Later(5000);
    Pump();
    Later(5000);
    Pump();
    EXPECT_EQ(HostConnectionsFrom("127.0.0.6"), 0);
    EXPECT_EQ(TOnline::myhost->PeerCount(), 2);
    alsoServe = nullptr;

    // Alice's game stops dead and starts again on the same port.
    const int alicePort = alice->BoundPort();
    alice.reset();
    alice = std::make_unique<FakePeer>("127.0.0.3", alicePort, 1);
    ASSERT_TRUE(alice->Made());
    alice->ConnectTo("127.0.0.2", port);
    for (int round = 0; round < 200 && !alice->connected; ++round) {
        Pump(1);
    }
    ASSERT_TRUE(alice->connected);
    alice->Send(std::string("\x08") + Line("Alice") + '\0');
    Pump();
    EXPECT_FALSE(alice->dropped);
    EXPECT_TRUE(Named("Alice")) << "her name is free for her at once";
    EXPECT_EQ(TOnline::myhost->PeerCount(), 2) << "her old connection is gone";
    EXPECT_EQ(HostConnectionsFrom("127.0.0.3"), 1);
}

// Unnamed connections that come straight back when let go cannot keep a player out: a newcomer
// who names himself takes the slot of the one that waited longest without a name, and an address
// let go waits a while before it is taken again.
TEST_F(FakePeers, AReconnectingFloodCannotKeepAPlayerOut) {
    const struct {
        const char *what;
        int addresses;
        int each;
    } cases[] = {
        {"8 addresses, 3 connections each", 8, 3},
        {"40 addresses, 1 connection each", 40, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HostAfresh();
        if (HasFatalFailure()) {
            return;
        }
        TOnline::gLastServerCheck = gMillisecs;
        Flood flood(c.addresses, c.each, port);
        alsoServe = [&flood] { flood.Service(); };
        // Every slot beside Alice's and Bob's.
        for (int round = 0; round < 1000 && flood.connects < kMaxPlayers - 3; ++round) {
            Pump(1);
        }
        Pump();
        EXPECT_LE(TOnline::myhost->PeerCount(), TOnline::myhost->PlayerSlots() + kHandshakeSlots / 2)
            << "no more connections than player slots and half the spare ones";

        // The flood has held its slots for longer than a newcomer's handshake.
        Later(2000);
        carl = Join("127.0.0.5", "Carl");
        for (int round = 0; round < 200 && !Named("Carl"); ++round) {
            Pump(1);
        }
        EXPECT_TRUE(Named("Carl")) << "a player gets in while the flood holds every slot";

        // Let go at the wait for a name, the flood comes straight back.
        std::set<uint32_t> letGo;
        for (const TPeerRef &peer : TOnline::myhost->peers) {
            if (Unnamed(peer)) {
                letGo.insert(peer->ip);
            }
        }
        ASSERT_FALSE(letGo.empty());
        const int connectsBefore = flood.connects;
        Later(5000);
        for (int round = 0; round < 1000 && flood.connects < connectsBefore + static_cast<int>(letGo.size()); ++round) {
            Pump(1);
        }
        Pump();
        const std::vector<TPeerRef> &peers = TOnline::myhost->peers;
        EXPECT_EQ(std::count_if(peers.begin(), peers.end(),
                                [&letGo](const TPeerRef &peer) { return Unnamed(peer) && letGo.contains(peer->ip); }),
                  0)
            << "an address let go is not taken again at once";
        EXPECT_TRUE(Named("Carl"));
        EXPECT_FALSE(carl->dropped);

        // The wait is short: later a player behind one of those addresses gets in.
        alsoServe = nullptr;
        Later(60000);
        const std::string behind = DottedAddress(*letGo.begin());
        auto dora = std::make_unique<FakePeer>(behind.c_str(), 0, 1);
        dora->ConnectTo("127.0.0.2", port);
        for (int round = 0; round < 400 && !dora->connected; ++round) {
            Pump(1);
            dora->Service();
        }
        dora->Send(std::string("\x08") + Line("Dora") + '\0');
        for (int round = 0; round < 200 && !Named("Dora"); ++round) {
            Pump(1);
            dora->Service();
        }
        EXPECT_TRUE(Named("Dora"));
    }
}

// A newcomer the game refuses anyway (the wrong password, or no lobby shown) makes no room: in a
// full game the player who has connected but not yet named himself keeps his slot, and his
// address is not made to wait.
TEST_F(FakePeers, ARefusedNewcomerTakesNoOnesSlot) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    TOnline::gamename = "Sunday:open sesame";
    const uint32_t word = PasswordWord("open sesame");
    std::vector<std::unique_ptr<FakePeer>> players;
    const auto serve = [&players] {
        for (const auto &fake : players) {
            fake->Service();
        }
    };
    alsoServe = serve;
    // Every slot but one named; Dora has connected and not yet named herself.
    for (int n = 1; TOnline::myhost->PeerCount() < kMaxPlayers - 2; ++n) {
        const std::string address = "127.0.2." + std::to_string(n);
        players.push_back(Join(address.c_str(), "P" + std::to_string(n), word));
        ASSERT_FALSE(players.back()->dropped);
    }
    auto dora = std::make_unique<FakePeer>("127.0.0.7", 0, 1);
    dora->ConnectTo("127.0.0.2", port, word);
    for (int round = 0; round < 200 && !dora->connected; ++round) {
        Pump(1);
        dora->Service();
    }
    ASSERT_TRUE(dora->connected);
    alsoServe = [&serve, &dora] {
        serve();
        dora->Service();
    };
    Pump();
    ASSERT_EQ(TOnline::myhost->PeerCount(), TOnline::myhost->PlayerSlots());
    carl = Join("127.0.0.5", "Carl", PasswordWord("wrong"));
    Pump();
    EXPECT_TRUE(carl->dropped);
    EXPECT_FALSE(dora->dropped) << "the unnamed player keeps her slot";
    EXPECT_EQ(HostConnectionsFrom("127.0.0.7"), 1);
    EXPECT_FALSE(TOnline::myhost->waits.Waiting(ResolveAddress("127.0.0.7"), gMillisecs));

    dora->Send(std::string("\x08") + Line("Dora") + '\0');
    Pump();
    EXPECT_TRUE(Named("Dora"));
}

// While a modal box waits on the host's player the connections are served: what the players
// send is acknowledged but acted on only once the pump runs again, and a player who leaves
// leaves the list at once.
TEST_F(FakePeers, WhileABoxIsOpenTheHostKeepsItsPlayersAndDropsALeaverAtOnce) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    Pump();
    alice->inbox.clear();
    bob->inbox.clear();
    alice->Send("\x03" + Line("Alice") + Line("anyone there?"), kChannelChat);
    const auto holdFrames = [this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            TOnline::HoldNetwork();
            alice->Service();
            bob->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    holdFrames(40);
    EXPECT_TRUE(bob->OfType(CPACKET_CHAT).empty()) << "nothing is acted on under the box";
    EXPECT_TRUE(alice->AllAcknowledged()) << "but what Alice sent is acknowledged";

    bob->Leave();
    for (int frame = 0; frame < 200 && TOnline::myhost->PeerCount() > 1; ++frame) {
        holdFrames(1);
    }
    EXPECT_EQ(TOnline::myhost->PeerCount(), 1) << "Bob leaves the list while the box is still open";
    holdFrames(20);
    const std::vector<Received> lists = alice->OfType(CPACKET_PLAYERLIST);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().bytes.find("Bob"), std::string::npos);
    EXPECT_TRUE(alice->connected);

    // The box closed, the pump acts on what was kept, in order.
    Pump();
    const std::vector<Received> chat = alice->OfType(CPACKET_CHAT);
    EXPECT_TRUE(std::any_of(chat.begin(), chat.end(), [](const Received &r) {
        return r.bytes.find("anyone there?") != std::string::npos;
    })) << "Alice's line comes back to her once the box is gone";
}

// A LAN host typed by its name is looked up and joined; what can be no address is said so.
TEST_F(FakePeers, ALanHostTypedByNameIsLookedUpAndANonsenseOneIsTold) {
    dir_.MakeDir("user/Settings");
    io::WriteFileAtomic(dir_.Path("user/Settings/Network.ini"),
                        "ownaddress=127.0.0.3\nmasterserver=http://127.0.0.1:9\n");
    const struct {
        const char *what;
        std::string typed;
        bool joins;
        std::vector<std::string> told;
    } cases[] = {
        {"an address", "127.0.0.1", true, {}},
        {"a name the machine knows", "localhost", true, {}},
        {"no name at all", "my_host!", false, {"CMESSAGE_LANADDRESSNOTVALID:my_host!"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<FakePeer> lanHost;
        for (port = 47400; port < 47500 && !(lanHost && lanHost->Made()); port += 3) {
            lanHost = std::make_unique<FakePeer>("127.0.0.1", port, 4);
        }
        port -= 3;
        ASSERT_TRUE(lanHost->Made());
        told.clear();
        TOnline::gLan = 1;
        TOnline::udpport = port;
        TOnline::netstatus = CNETWORK_LOBBY;
        TOnline::ask = [&c](const std::string &, const std::string &) { return c.typed; };
        TOnline::Join();
        EXPECT_EQ(told, c.told);
        for (int round = 0; round < 200 && TOnline::myhost && !lanHost->connected; ++round) {
            Pump(1);
            lanHost->Service();
        }
        EXPECT_EQ(lanHost->connected, c.joins);
        lanHost.reset();
        TOnline::myhost.reset();
    }
}

// A joiner the host does not take learns it at once, not when his connection times out, and
// why when the game has words for it: the game is full (of named players, found when he names
// himself), the password is wrong, the game is racing. A refusal with no such reason (his address
// waits after his wrong password, his address has too many connections without a name) is told
// all the same.
TEST_F(FakePeers, ARefusedJoinerIsToldAtOnceAndWhy) {
    const uint32_t word = PasswordWord("open sesame");
    const struct {
        const char *what;
        std::function<void(FakePeers &)> before; // what the game is like when he comes
        uint32_t his;                            // the word he joins with
        uint32_t reason;
    } cases[] = {
        {"the wrong password", [](FakePeers &) {}, PasswordWord("wrong"), kLeftWrongPassword},
        {"a race being set up", [](FakePeers &) { TOnline::netstatus = CNETWORK_LOADRACE; }, word, kLeftRacing},
        {"the game full of named players",
         [word](FakePeers &t) {
             for (int n = 1; TOnline::myhost->PeerCount() < kMaxPlayers - 1; ++n) {
                 const std::string address = "127.0.2." + std::to_string(n);
                 t.others.push_back(t.Join(address.c_str(), "P" + std::to_string(n), word));
             }
         },
         word, kLeftGameFull},
        {"his address waiting after his wrong password",
         [](FakePeers &t) {
             t.carl = t.Join("127.0.0.5", "Carl", PasswordWord("wrong"));
             t.Pump();
             EXPECT_EQ(t.carl->leftWith, kLeftWrongPassword);
         },
         word, kLeftNoReason},
        {"three connections of his address without a name",
         [](FakePeers &t) {
             for (int i = 0; i < 3; ++i) {
                 t.others.push_back(std::make_unique<FakePeer>("127.0.0.5", 0, 1));
                 t.others.back()->ConnectTo("127.0.0.2", t.port, PasswordWord("open sesame"));
             }
             for (int round = 0; round < 400 && TOnline::myhost->PeerCount() < 5; ++round) {
                 t.Pump(1);
             }
             EXPECT_EQ(TOnline::myhost->PeerCount(), 5);
         },
         word, kLeftNoReason},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HostAfresh();
        ASSERT_FALSE(HasFatalFailure());
        TOnline::gamename = "Sunday:open sesame";
        alsoServe = [this] {
            for (const auto &fake : others) {
                fake->Service();
            }
        };
        c.before(*this);
        // ENet would take seconds to find a connection gone that nobody told.
        carl = std::make_unique<FakePeer>("127.0.0.5", 0, 1);
        carl->ConnectTo("127.0.0.2", port, c.his);
        for (int round = 0; round < 400 && !carl->connected && !carl->dropped; ++round) {
            Pump(1);
        }
        if (carl->connected) {
            carl->Send(std::string("\x08") + Line("Carl") + '\0');
        }
        Pump(40);
        EXPECT_TRUE(carl->dropped);
        EXPECT_EQ(carl->leftWith, c.reason);
        EXPECT_FALSE(Named("Carl"));
        alsoServe = nullptr;
        others.clear();
    }
}

// What a joined player is told when the host lets him go: the reason its notice carries, or that
// the connection was lost.
TEST_F(FakePeers, AJoinerIsToldTheReasonHisHostGave) {
    const struct {
        uint32_t reason;
        const char *told;
    } cases[] = {
        {kLeftGameFull, "CMESSAGE_HOSTFULL:"}, {kLeftWrongPassword, "CMESSAGE_WRONGPASS:"},
        {kLeftRacing, "CMESSAGE_HOSTRACING:"}, {kLeftNoReason, "CMESSAGE_HOSTCONNECTIONLOST:"},
        {77, "CMESSAGE_HOSTCONNECTIONLOST:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        TearDown();
        SetUp();
        StartJoined();
        ASSERT_FALSE(HasFatalFailure());
        hostFake->Refuse(c.reason);
        for (int round = 0; round < 200 && TOnline::myhost; ++round) {
            Pump(1);
            Later(10);
        }
        EXPECT_FALSE(TOnline::myhost);
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
        hostFake.reset();
    }
}

// A hosted game under floods of connections that never name themselves.
class FloodedHost : public FakePeers {
public:
    // The host's connections from the flood's addresses (127.0.3.x) not yet let go.
    static int FloodConnections() {
        const uint32_t flood = ResolveAddress("127.0.3.0");
        const ENetHost *raw = TOnline::myhost->Raw();
        return static_cast<int>(std::count_if(raw->peers, raw->peers + raw->peerCount, [flood](const ENetPeer &peer) {
            return (ENET_NET_TO_HOST_32(peer.address.host) & 0xffffff00u) == flood &&
                   peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE;
        }));
    }
};

// A connection the game refuses (the wrong word, or any while the host sets up a race) is let go
// at once and its address waits, as any the game lets go: a flood of them whose senders never
// answer again holds no slot, and a player with the right word joins through it.
TEST_F(FloodedHost, RefusedConnectionsHoldNoSlotAndTheirAddressesWait) {
    const struct {
        const char *what;
        int addresses;
        int each;
        bool lobby; // false: the flood comes with the right word while the host sets up a race
    } cases[] = {
        {"the wrong word from one address", 1, 40, true},
        {"the wrong word from 40 addresses", 40, 1, true},
        {"the right word while a race is set up", 1, 40, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HostAfresh();
        if (HasFatalFailure()) {
            return;
        }
        TOnline::gamename = "Sunday:open sesame";
        const uint32_t word = PasswordWord("open sesame");
        TOnline::netstatus = c.lobby ? CNETWORK_LOBBY : CNETWORK_LOADRACE;
        std::vector<std::unique_ptr<FakePeer>> flood;
        for (int a = 1; a <= c.addresses; ++a) {
            const std::string address = "127.0.3." + std::to_string(a);
            for (int e = 0; e < c.each; ++e) {
                flood.push_back(std::make_unique<FakePeer>(address.c_str(), 0, 1));
                FakePeer &fake = *flood.back();
                fake.ConnectTo("127.0.0.2", port, c.lobby ? PasswordWord("wrong") : word);
                // Served until its connection is made, and never again: it answers nothing after.
                for (int round = 0; round < 50 && !fake.connected; ++round) {
                    Pump(1);
                    fake.Service();
                }
            }
        }
        Pump();
        EXPECT_EQ(FloodConnections(), 0) << "each refused connection is let go at once";
        for (int a = 1; a <= c.addresses; ++a) {
            const std::string address = "127.0.3." + std::to_string(a);
            EXPECT_TRUE(TOnline::myhost->waits.Waiting(ResolveAddress(address), gMillisecs)) << address;
        }

        TOnline::netstatus = CNETWORK_LOBBY;
        carl = Join("127.0.0.5", "Carl", word);
        EXPECT_TRUE(Named("Carl")) << "a player with the right word gets in";
        EXPECT_FALSE(carl->dropped);
    }
}

// A newcomer whose name is on its way keeps his slot: connections arriving meanwhile take spare
// ones, even from a flood that comes straight back from more addresses than the game keeps
// waiting (64). His name takes 300 ms of the game clock, a round trip on the internet.
TEST_F(FloodedHost, ANewcomerInHisHandshakeKeepsHisSlot) {
    const struct {
        const char *what;
        bool players; // 20 more named players; else the flood holds every slot beside Alice's and Bob's
    } cases[] = {
        {"a game of 22 named players", true},
        {"a game whose other slots the flood holds", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HostAfresh();
        if (HasFatalFailure()) {
            return;
        }
        std::vector<std::unique_ptr<FakePeer>> players;
        const auto servePlayers = [&players] {
            for (const auto &fake : players) {
                fake->Service();
            }
        };
        alsoServe = servePlayers;
        for (int n = 1; c.players && TOnline::myhost->PeerCount() < kMaxPlayers - 2; ++n) {
            const std::string address = "127.0.2." + std::to_string(n);
            players.push_back(Join(address.c_str(), "P" + std::to_string(n)));
        }
        Flood flood(70, 1, port);
        alsoServe = [&servePlayers, &flood] {
            servePlayers();
            flood.Service();
        };
        // The flood takes what it can while the clock stands still, and holds it a while.
        for (int round = 0; round < 1000 && TOnline::myhost->PeerCount() < TOnline::myhost->PlayerSlots(); ++round) {
            Pump(1);
        }
        Pump();
        Later(2000);

        auto dora = std::make_unique<FakePeer>("127.0.0.7", 0, 1);
        dora->ConnectTo("127.0.0.2", port);
        alsoServe = [&servePlayers, &flood, &dora] {
            servePlayers();
            flood.Service();
            dora->Service();
        };
        for (int round = 0; round < 1000 && HostConnectionsFrom("127.0.0.7") == 0; ++round) {
            Pump(1);
        }
        ASSERT_EQ(HostConnectionsFrom("127.0.0.7"), 1) << "Dora has a slot";
        // Her name leaves 300 ms later, and the flood comes back meanwhile.
        const int connectedAt = gMillisecs;
        const int floodBefore = flood.connects;
        for (int round = 0; round < 3000 && (gMillisecs - connectedAt < 300 || flood.connects < floodBefore + 3);
             ++round) {
            if (gMillisecs - connectedAt < 300) {
                ++gMillisecs;
            }
            Pump(1);
        }
        EXPECT_GE(flood.connects, floodBefore + 3) << "the flood came back while her name was on its way";
        dora->Send(std::string("\x08") + Line("Dora") + '\0');
        for (int round = 0; round < 200 && !Named("Dora"); ++round) {
            ++gMillisecs;
            Pump(1);
        }
        EXPECT_TRUE(Named("Dora"));
        EXPECT_FALSE(TOnline::myhost->waits.Waiting(ResolveAddress("127.0.0.7"), gMillisecs));
        EXPECT_LE(TOnline::myhost->PeerCount(), TOnline::myhost->PlayerSlots() + kHandshakeSlots / 2);
        if (c.players) {
            EXPECT_EQ(HostedRacers(), kMaxPlayers) << "the host and 23 players";
        }
        alsoServe = nullptr;
    }
}

// Under a flood from 200 addresses, each with two connections that never name themselves and come
// straight back when let go, a player gets in at his first try within 5 s of the lobby's frames
// (10 ms of the game clock each), 19 times in 20 at least; one who does not is told at once.
TEST_F(FloodedHost, APlayerGetsInThroughAFloodFromTwoHundredAddresses) {
    StartHosting();
    ASSERT_FALSE(HasFatalFailure());
    Flood flood(200, 2, port, false);
    std::vector<std::unique_ptr<FakePeer>> joined;
    alsoServe = [&flood, &joined] {
        gMillisecs += 10;
        TOnline::gLastServerCheck = gMillisecs;
        flood.Service();
        for (const auto &fake : joined) {
            fake->Service();
        }
        TOnline::UpdateNetwork();
    };
    // The flood has come and been let go a few times.
    for (int round = 0; round < 1000; ++round) {
        Pump(1);
    }
    constexpr int kTries = 20;
    int inAtOnce = 0;
    for (int n = 1; n <= kTries; ++n) {
        SCOPED_TRACE("player " + std::to_string(n));
        const std::string address = "127.0.5." + std::to_string(n);
        const std::string name = "Player" + std::to_string(n);
        auto fake = std::make_unique<FakePeer>(address.c_str(), 0, 1);
        fake->ConnectTo("127.0.0.2", port);
        bool named = false;
        bool sent = false;
        for (int round = 0; round < 500 && !named && !fake->dropped; ++round) {
            Pump(1);
            fake->Service();
            if (fake->connected && !sent) {
                fake->Send(std::string("\x08") + Line(name) + '\0');
                sent = true;
            }
            named = Named(name);
        }
        inAtOnce += named ? 1 : 0;
        EXPECT_TRUE(named || fake->dropped) << "in, or told he is not";
        // A player who got in leaves again: the game is never full of them.
        if (named) {
            fake->Leave();
        }
        joined.push_back(std::move(fake));
    }
    EXPECT_GE(inAtOnce, 19) << "of " << kTries;
    alsoServe = nullptr;
}

// The hosted game's listing on korvane-server, which the test starts: this machine's requests
// leave from the host's address, 127.0.0.2.
class ListedHost : public FakePeers {
public:
    void TearDown() override {
        FakePeers::TearDown();
        server.reset();
        raced = false;
        grid.clear();
    }

    // Alice and Bob have joined the internet game "Sunday", published as hosting does.
    void StartListed() {
        // A database of its own for each start: nothing an earlier case listed is listed here.
        database = dir_.Path("lists" + std::to_string(++starts) + ".db");
        server.emplace(database);
        ASSERT_TRUE(server->Running()) << server->Log();
        dir_.MakeDir("user/Settings");
        io::WriteFileAtomic(dir_.Path("user/Settings/Network.ini"),
                            "ownaddress=127.0.0.2\nmasterserver=" + server->BaseUrl() + "\n");
        StartHosting();
        ASSERT_FALSE(HasFatalFailure());
        TOnline::gLan = 0;
        TOnline::gamename = "Sunday";
        ASSERT_EQ(TOnline::myhost->Publish(CurrentMasterServerLink(), TOnline::gamename, "Oval", "3_Laps", 1, "Lobby"),
                  1)
            << server->Log();
        TOnline::RefreshHostInfo();
    }

    // A cell of the game's row as another machine's lobby shows it ("" when it is not listed).
    std::string Listed(size_t cell) const {
        const MasterServerLink other{server->BaseUrl() + kMasterServerPath, "127.0.0.9"};
        for (const ServerTableRow &row : ServerTableRows(TServer::Request(other))) {
            if (row.cells[4] == "127.0.0.2") {
                return row.cells[cell];
            }
        }
        return "";
    }
    std::string ListedRacers() const { return Listed(2); }
    // What a joiner's lobby reads before it lets him try: only a game in its lobby is joined.
    std::string ListedStatus() const { return Listed(5); }

    // Alice and Bob ready, the host starts the race, and Alice leaves while it loads, in the
    // lobby's frames.
    void AliceLeavesWhileTheRaceLoads() {
        Record(0).readyornot = 1;
        Record(1).readyornot = 1;
        TOnline::Play();
        ASSERT_EQ(TOnline::netstatus, CNETWORK_LOADRACE);
        Leaves(*alice, false);
    }

    // Alice leaves while the race loads, and so does Bob (the last), under a box or not; then the
    // lobby's frames go on until the host is back in its lobby.
    void BothLeaveWhileTheRaceLoads(bool lastUnderABox) {
        AliceLeavesWhileTheRaceLoads();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(TOnline::netstatus, CNETWORK_LOADRACE) << "Bob's grid is still awaited";
        Leaves(*bob, lastUnderABox);
        ASSERT_FALSE(HasFatalFailure());
        LobbyFramesUntilBack();
    }

    // The host is back in its lobby with no player: listed in it, alone, its own row (in `players`)
    // reading it, and the next joiner let in.
    void ExpectAloneInItsLobbyAndJoinable(zel_TTable *players) {
        EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
        EXPECT_EQ(ListedStatus(), "Lobby");
        EXPECT_EQ(ListedRacers(), "1 / 24");
        EXPECT_EQ(players->CountItems(), 1);
        EXPECT_EQ(players->GetText(0, 0), "Hoster");
        EXPECT_EQ(players->GetText(0, 1), "Lobby");
        carl = Join("127.0.0.5", "Carl");
        EXPECT_TRUE(Named("Carl"));
        EXPECT_FALSE(carl->dropped) << "let go with the word " << carl->leftWith;
        TOnline::tbl_Online_Players = nullptr;
        zel_ResetToolkit();
    }

    // The players' ends served, as their machines do.
    void ServeFakes() {
        for (FakePeer *fake : {alice.get(), bob.get(), carl.get()}) {
            if (fake != nullptr) {
                fake->Service();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One frame of the host's lobby: 10 ms of the game clock and the pump, as the game runs it.
    void LobbyFrame() {
        Later(10);
        ServeFakes();
    }

    // The player leaves while the host's race loads, and the host sees him go: in the lobby's
    // frames, or while a box is up on the host, which its player answers once the player is gone.
    // The box is the one Kick puts up when no player is chosen.
    void Leaves(FakePeer &player, bool underABox) {
        const int before = TOnline::myhost->PeerCount();
        const auto gone = [before] { return TOnline::myhost->PeerCount() < before; };
        player.Leave();
        if (underABox) {
            // The message box's loop, as far as the network sees it.
            TOnline::tell = [this, &gone](const std::string &key, const std::string &item) {
                told.push_back(key + ":" + item);
                for (int frame = 0; frame < 2000 && !gone(); ++frame) {
                    TOnline::HoldNetwork();
                    ServeFakes();
                }
            };
            told.clear();
            TOnline::Kick();
            TOnline::tell = [this](const std::string &key, const std::string &item) {
                told.push_back(key + ":" + item);
            };
            ASSERT_EQ(told, std::vector<std::string>{"CMESSAGE_SELECTAPLAYER:"});
        }
        for (int frame = 0; frame < 2000 && !gone(); ++frame) {
            LobbyFrame();
        }
        ASSERT_TRUE(gone());
    }

    // The lobby's frames for a second of the game clock, or until the host is back in its lobby.
    void LobbyFramesUntilBack() {
        for (int frame = 0; frame < 100 && TOnline::netstatus != CNETWORK_LOBBY; ++frame) {
            LobbyFrame();
        }
    }

    // The lobby as the game enters it, listed: a car for every driver of the quick-race database,
    // `lobbyCars` of them.
    void StartListedInAFreshLobby() {
        dir_.MakeDir("user/Database");
        dir_.MakeDir("user/Save");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Database/KRVN.db"));
        ASSERT_TRUE(OpenQuickRaceDb());
        StartListed();
        ASSERT_FALSE(HasFatalFailure());
        TOnline::SetUpOnlineLobby2();
        ASSERT_TRUE(TCar::list);
        lobbyCars = TCar::list->size();
        ASSERT_GT(lobbyCars, 3u);
    }

    // Carl joins the host alone in its lobby and the next race is set up: it hands out every car
    // of the lobby whole, the host's own and Carl's among them.
    void ExpectTheNextRaceToHaveEveryCarWhole() {
        carl = Join("127.0.0.5", "Carl");
        ASSERT_TRUE(Named("Carl"));
        Record(0).readyornot = 1;
        TOnline::Play();
        ASSERT_EQ(TOnline::netstatus, CNETWORK_LOADRACE);
        ASSERT_EQ(TCar::list->size(), lobbyCars);
        std::vector<std::string> drivers;
        for (const TCarRef &car : *TCar::list) {
            ASSERT_TRUE(car->mydriver);
            const std::string &name = car->mydriver->name;
            drivers.push_back(name);
            EXPECT_EQ(car->damage, 0.0f) << name << "'s car, driver " << car->mydriver->id;
            EXPECT_EQ(car->fuel, 100.0f) << name << "'s car, driver " << car->mydriver->id;
        }
        EXPECT_EQ(std::count(drivers.begin(), drivers.end(), "Hoster"), 1);
        EXPECT_EQ(std::count(drivers.begin(), drivers.end(), "Carl"), 1);
    }

    // The host's race is on one of its own tracks and ends at its first step, as the results
    // screen would end it, once its grid is kept in `grid`.
    void RaceOnTheOvalKeepingItsGrid() {
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/Track_1.trk", dir_.Path("user/Tracks/Oval.trk"));
        GetSessionHooks().frontEndEvents = [this] {
            raced = true;
            for (const TCarRef &car : *TCar::list) {
                grid.push_back({car->mydriver ? car->mydriver->name : std::string(), car->randno, car->controller,
                                car->damage, car->fuel});
            }
            return true;
        };
        TOnline::cmb_Online_Track = zel_CreateComboBox("cmb_track", "", 0, 0, 100, 20, 100, 100, 16, nullptr);
        TOnline::cmb_Online_Track->AddItem("Oval", 0);
        TOnline::cmb_Online_Track->SelectItem(0);
    }

    // The race set-up that has reached Bob, if one has.
    std::optional<RaceSetupFields> SetUpBobReceived() const {
        std::optional<RaceSetupFields> setup;
        for (const Received &r : bob->OfType(CPACKET_STATUS)) {
            TPacket packet(r.bytes);
            int status = 0;
            RaceSetupFields fields;
            if (packet.ReadByte() == CPACKET_STATUS && ReadByteField(packet, status) && status == CNETWORK_LOADRACE &&
                ReadRaceSetup(packet, lobbyCars, fields)) {
                setup = fields;
            }
        }
        return setup;
    }

    // Bob reports his grid once the race set-up has reached him, as his machine would.
    void BobOnHisGrid() {
        for (int frame = 0; frame < 2000 && !SetUpBobReceived(); ++frame) {
            LobbyFrame();
        }
        TPacket onTheGrid;
        WriteStatus(onTheGrid, CNETWORK_RACEREADY);
        bob->Send(std::string(reinterpret_cast<const char *>(onTheGrid.Data()), onTheGrid.Size()));
        for (int frame = 0; frame < 2000 && !raced; ++frame) {
            LobbyFrame();
        }
        EXPECT_TRUE(raced) << "the host's race starts once Bob is on his grid";
    }

    // The host's grid is the one Bob's machine makes of the race set-up it received: the same
    // cars in the same order, without those the set-up left to the computer when the race has
    // no computer cars. The leaver's car is retired there, no longer driven; every other is whole.
    void ExpectTheGridOfTheSetUpBobReceived(const std::string &leaver, bool computerCars) {
        const std::optional<RaceSetupFields> setup = SetUpBobReceived();
        ASSERT_TRUE(setup) << "Bob received the race set-up";
        std::vector<SetupCar> cars = setup->cars;
        // Descending keys, equal ones in the set-up's order (descending driver id), as a grid sorts.
        std::stable_sort(cars.begin(), cars.end(),
                         [](const SetupCar &a, const SetupCar &b) { return a.gridkey > b.gridkey; });
        if (!computerCars) {
            std::erase_if(cars, [](const SetupCar &car) { return car.name == "COM"; });
        }
        EXPECT_EQ(grid.size(), cars.size()) << "the host's grid and the set-up's";
        for (size_t place = 0; place < std::min(grid.size(), cars.size()); ++place) {
            const Seat &seat = grid[place];
            const SetupCar &sent = cars[place];
            SCOPED_TRACE("place " + std::to_string(place + 1) + ", " + sent.name + " in the set-up");
            EXPECT_EQ(seat.key, sent.gridkey);
            if (sent.name == leaver) {
                EXPECT_EQ(seat.driver, "COM");
                EXPECT_EQ(seat.controller, 0);
                EXPECT_EQ(seat.damage, 100.0f) << "retired";
                EXPECT_EQ(seat.fuel, 0.0f);
            } else {
                EXPECT_EQ(seat.driver, sent.name);
                EXPECT_EQ(seat.damage, 0.0f);
                EXPECT_EQ(seat.fuel, 100.0f);
            }
        }
    }

    // The lines of the server's log for requests from the host's address that hold `what`.
    int HostRequests(const std::string &what) const {
        const std::string log = server->Log();
        int found = 0;
        for (size_t start = 0; start < log.size();) {
            size_t end = log.find('\n', start);
            end = end == std::string::npos ? log.size() : end;
            const std::string line = log.substr(start, end - start);
            found += line.find("127.0.0.2 GET ") != std::string::npos && line.find(what) != std::string::npos ? 1 : 0;
            start = end + 1;
        }
        return found;
    }

    // A seat of the host's grid as its race saw it at its first step.
    struct Seat {
        std::string driver;
        int32_t key = 0;
        int controller = 0;
        float damage = 0.0f;
        float fuel = 0.0f;
    };

    // The master server, stopped, starts again on `serverPort` with its file as it was but every
    // time stamp in it `away` seconds older, as if it had been away that long; `othersListed` games
    // of other addresses are then listed there too, fresh.
    void MasterServerBack(int serverPort, int away, int othersListed) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        const std::string back = std::to_string(away);
        const std::string others = std::to_string(othersListed);
        const std::string sql =
            "UPDATE games SET published = published - " + back + ", seen = seen - " + back +
            "; UPDATE players SET seen = seen - " + back +
            "; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + others +
            ") INSERT INTO games (address, hostname, track, settings, racers, status, published, seen) SELECT "
            "CAST('10.0.' || (i / 250) || '.' || (i % 250) AS BLOB), CAST('Other' AS BLOB), CAST('Oval' AS BLOB), "
            "CAST('S' AS BLOB), CAST('2' AS BLOB), CAST('Lobby' AS BLOB), CAST(strftime('%s', 'now') AS INTEGER), "
            "CAST(strftime('%s', 'now') AS INTEGER) + 3600 FROM n WHERE i < " +
            others;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        server.emplace(database, std::vector<std::string>{"--port", std::to_string(serverPort)});
        ASSERT_TRUE(server->Running()) << server->Log();
        ASSERT_EQ(server->Port(), serverPort);
    }

    std::optional<kvtest::ServerProcess> server;
    std::string database;
    int starts = 0;
    size_t lobbyCars = 0;
    bool raced = false;
    std::vector<Seat> grid;
};

// The racers listed and shown are the named players and the host: connections that have not
// named themselves, or are being let go, are none. The host's lobby and another's read the same
// count once their lists are refreshed.
TEST_F(ListedHost, TheListingCountsTheNamedPlayersAndTheHost) {
    StartListed();
    ASSERT_FALSE(HasFatalFailure());
    zel_ResetToolkit();
    zel_TTable *servers = zel_CreateTable("tbl_servers", 0, 0, 200, "", 600, nullptr, 0, 16, 1, nullptr);
    for (int column = 0; column < 6; ++column) {
        servers->AddColumn(100, "");
    }
    TOnline::tbl_Online_Servers = servers;
    const auto hostShows = [servers] {
        for (int row = 0; row < servers->CountItems(); ++row) {
            if (servers->GetText(row, 4) == "127.0.0.2") {
                return servers->GetText(row, 2);
            }
        }
        return std::string();
    };

    // Three connections that do not name themselves, and Bob asked to leave, not gone yet.
    std::vector<std::unique_ptr<FakePeer>> strangers;
    for (int i = 0; i < 3; ++i) {
        strangers.push_back(std::make_unique<FakePeer>("127.0.0.6", 0, 1));
        strangers.back()->ConnectTo("127.0.0.2", port);
        for (int round = 0; round < 200 && !strangers.back()->connected; ++round) {
            Pump(1);
            strangers.back()->Service();
        }
    }
    Pump();
    ASSERT_EQ(TOnline::myhost->PeerCount(), 5);
    for (const TPeerRef &peer : TOnline::myhost->peers) {
        if (peer->userdata && peer->userdata->name == "Bob") {
            TOnline::myhost->Disconnect(peer, 0);
        }
    }
    TOnline::RefreshHostInfo();
    EXPECT_EQ(hostShows(), "2 / 24");
    EXPECT_EQ(ListedRacers(), "2 / 24");

    // Bob goes, and the lobby is calm a while. Carl joins: his connection is published at once,
    // his name once the quiet period after that is over, and both lobbies count him.
    Pump();
    Later(5000);
    Later(5000);
    carl = Join("127.0.0.5", "Carl");
    ASSERT_TRUE(Named("Carl"));
    Later(5000);
    EXPECT_EQ(hostShows(), "3 / 24");
    EXPECT_EQ(ListedRacers(), "3 / 24");
    TOnline::tbl_Online_Servers = nullptr;
    zel_ResetToolkit();
}

// Connection events publish the listing at most once every few seconds: connections that come and
// go as fast as they can bring no refusal from the master server and no box, a player joins
// through them, and a change inside the quiet period is published once it ends.
TEST_F(ListedHost, AFloodOfConnectionsPublishesTheListingOnlyEveryFewSeconds) {
    StartListed();
    ASSERT_FALSE(HasFatalFailure());
    const int start = gMillisecs;
    const int publishedBefore = HostRequests("addserver");
    // Ten addresses each open a connection, leave once it is made, and open another.
    struct Member {
        std::unique_ptr<FakePeer> fake;
        bool left = false;
    };
    std::vector<Member> flood(10);
    int cycles = 0;
    bool flooding = true;
    const auto serveFlood = [this, &flood, &cycles, &flooding] {
        for (size_t i = 0; i < flood.size(); ++i) {
            Member &member = flood[i];
            if (!member.fake || member.fake->dropped) {
                member = {};
                if (flooding) {
                    const std::string address = "127.0.4." + std::to_string(i + 1);
                    member.fake = std::make_unique<FakePeer>(address.c_str(), 0, 1);
                    member.fake->ConnectTo("127.0.0.2", port);
                    member.fake->Impatient();
                }
                continue;
            }
            // It leaves a frame after its connection is made, once the host has seen it come.
            if (member.fake->connected && !member.left) {
                member.fake->Leave();
                member.left = true;
                ++cycles;
            }
            member.fake->Service();
        }
    };
    // The lobby's frames, 10 ms of the game clock each.
    alsoServe = [&serveFlood] {
        gMillisecs += 10;
        serveFlood();
        TOnline::UpdateNetwork();
    };
    for (int round = 0; round < 3000 && cycles < 50; ++round) {
        Pump(1);
    }
    EXPECT_GE(cycles, 50);

    // A player joins through it within seconds.
    const int joined = gMillisecs;
    carl = Join("127.0.0.5", "Carl");
    EXPECT_TRUE(Named("Carl"));
    EXPECT_LT(gMillisecs - joined, 5000);

    // The flood ends; the count as it left it is listed once the quiet period is over.
    flooding = false;
    for (int round = 0;
         round < 1000 && std::any_of(flood.begin(), flood.end(), [](const Member &m) { return m.fake != nullptr; });
         ++round) {
        Pump(1);
    }
    Later(5000);
    EXPECT_EQ(ListedRacers(), "4 / 24");
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_EQ(HostRequests(" 429 "), 0) << server->Log();
    const int elapsed = gMillisecs - start;
    EXPECT_LE(HostRequests("addserver") - publishedBefore, elapsed / 5000 + 2)
        << "publications in " << elapsed << " ms of the game clock";

    // Alice leaves inside a quiet period: listed when it ends, not lost.
    alsoServe = nullptr;
    alice->Leave();
    Pump();
    EXPECT_EQ(ListedRacers(), "4 / 24");
    Later(5000);
    EXPECT_EQ(ListedRacers(), "3 / 24");
}

// A host whose every player left while the race was loading is back in its lobby, and says so at
// once: another machine lists it as open to joiners, with the host alone, and the host's own row
// reads the lobby. While a player is left, the host goes on waiting for his grid.
TEST_F(ListedHost, AHostWhosePlayersAllLeaveWhileTheRaceLoadsIsListedInItsLobbyAgain) {
    StartListed();
    ASSERT_FALSE(HasFatalFailure());
    zel_TTable *players = ShowPlayers();
    const auto leaves = [this](FakePeer &player) {
        const int before = TOnline::myhost->PeerCount();
        player.Leave();
        for (int round = 0; round < 2000 && TOnline::myhost->PeerCount() == before; ++round) {
            Pump(1);
        }
        ASSERT_EQ(TOnline::myhost->PeerCount(), before - 1);
    };

    Record(0).readyornot = 1;
    Record(1).readyornot = 1;
    TOnline::Play();
    ASSERT_EQ(TOnline::netstatus, CNETWORK_LOADRACE);
    ASSERT_EQ(ListedStatus(), "Loading");

    leaves(*alice);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TOnline::netstatus, CNETWORK_LOADRACE) << "Bob's grid is still awaited";
    EXPECT_EQ(ListedStatus(), "Loading");

    leaves(*bob);
    ASSERT_FALSE(HasFatalFailure());
    ExpectAloneInItsLobbyAndJoinable(players);
}

// A box the host has up when its last player leaves while the race loads holds the departure back
// while it is up; once the player answers it, the host is back in its lobby all the same: listed
// in it, alone, its own row reading it, and the next joiner let in.
TEST_F(ListedHost, AHostWhoseLastPlayerLeavesUnderABoxWhileTheRaceLoadsIsInItsLobbyOnceTheBoxCloses) {
    StartListed();
    ASSERT_FALSE(HasFatalFailure());
    zel_TTable *players = ShowPlayers();
    BothLeaveWhileTheRaceLoads(true);
    ASSERT_FALSE(HasFatalFailure());
    ExpectAloneInItsLobbyAndJoinable(players);
}

// After a return to the lobby because every player left while the race loaded, the lobby is as
// fresh as when it was entered: the next race hands out every car whole, the host's own and the
// new joiner's among them, however the last player's departure reached the host.
TEST_F(ListedHost, TheRaceAfterEveryPlayerLeftDuringLoadingStartsWithEveryCarWhole) {
    for (const bool underABox : {false, true}) {
        SCOPED_TRACE(underABox ? "the last one left under a box" : "the last one left in the lobby's frames");
        TearDown();
        SetUp();
        StartListedInAFreshLobby();
        ASSERT_FALSE(HasFatalFailure());

        BothLeaveWhileTheRaceLoads(underABox);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
        ExpectTheNextRaceToHaveEveryCarWhole();
    }
}

// A player kicked while the race loads is one more departure, though no other player has said yet
// that his track loaded: the host goes on waiting for those still loading and starts once they
// are on their grids, or, when none is left, goes back to its lobby by its own return, its cars
// made afresh. A grid report left from an earlier race counts for nothing in this one.
TEST_F(ListedHost, AKickWhileTheRaceLoadsIsOneMoreDeparture) {
    struct Case {
        const char *what;
        bool bobOnAnEarlierGrid; // Bob reported his grid before this race was set up
        bool bobLeaves;          // Bob leaves too, instead of reaching his grid
    };
    for (const Case c : {Case{"Bob reaches his grid", false, false},
                         Case{"Bob reaches his grid, an earlier grid report of his on record", true, false},
                         Case{"Bob leaves too", false, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartListedInAFreshLobby();
        ASSERT_FALSE(HasFatalFailure());
        zel_TTable *players = ShowPlayers();
        RaceOnTheOvalKeepingItsGrid();
        if (c.bobOnAnEarlierGrid) {
            TPacket onTheGrid;
            WriteStatus(onTheGrid, CNETWORK_RACEREADY);
            bob->Send(std::string(reinterpret_cast<const char *>(onTheGrid.Data()), onTheGrid.Size()));
            for (int frame = 0; frame < 2000 && Record(1).status != CNETWORK_RACEREADY; ++frame) {
                LobbyFrame();
            }
            ASSERT_EQ(Record(1).status, CNETWORK_RACEREADY);
        }

        Record(0).readyornot = 1;
        Record(1).readyornot = 1;
        TOnline::Play();
        ASSERT_EQ(TOnline::netstatus, CNETWORK_LOADRACE);
        TOnline::BroadcastPlayerList();
        ASSERT_EQ(players->GetText(1, 0), "Alice");
        players->SelectItem(1);
        TOnline::Kick();
        for (int frame = 0; frame < 2000 && TOnline::myhost->PeerCount() > 1; ++frame) {
            LobbyFrame();
        }
        ASSERT_EQ(TOnline::myhost->PeerCount(), 1) << "Alice is gone";
        EXPECT_EQ(TOnline::netstatus, CNETWORK_LOADRACE) << "Bob is still loading";
        EXPECT_EQ(ListedStatus(), "Loading");
        EXPECT_FALSE(raced);

        if (c.bobLeaves) {
            Leaves(*bob, false);
            ASSERT_FALSE(HasFatalFailure());
            LobbyFramesUntilBack();
            EXPECT_EQ(TOnline::netstatus, CNETWORK_LOBBY);
            EXPECT_EQ(ListedStatus(), "Lobby");
            EXPECT_FALSE(raced);
            ExpectTheNextRaceToHaveEveryCarWhole();
        } else {
            BobOnHisGrid();
            ExpectTheGridOfTheSetUpBobReceived("Alice", false);
        }
        TOnline::cmb_Online_Track = nullptr;
        TOnline::tbl_Online_Players = nullptr;
        zel_ResetToolkit();
    }
}

// A player who leaves while the race loads leaves his car in the race, retired on the host, as
// every machine that had the set-up before he left keeps it: the host's grid is the one the set-up
// it sent makes, the same cars in the same order, whether the race has computer cars, none, or is
// a qualifying run (which has none either).
TEST_F(ListedHost, APlayerWhoLeavesWhileTheRaceLoadsKeepsHisPlaceOnTheGridOfTheSetUp) {
    struct Case {
        const char *what;
        int computerCars; // the computer-cars box
        int qualifying;   // the qualifying box
    };
    for (const Case c : {Case{"computer cars off", 0, 0}, Case{"qualifying, computer cars ticked", 1, 1},
                         Case{"qualifying, computer cars off", 0, 1}, Case{"computer cars on", 1, 0}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartListedInAFreshLobby();
        ASSERT_FALSE(HasFatalFailure());
        ShowPlayers();
        RaceOnTheOvalKeepingItsGrid();
        zel_TCheckBox computerCars;
        zel_TCheckBox qualifying;
        computerCars.SetState(c.computerCars);
        qualifying.SetState(c.qualifying);
        TOnline::chk_Online_Bots = &computerCars;
        TOnline::chk_Online_Quali = &qualifying;

        AliceLeavesWhileTheRaceLoads();
        ASSERT_FALSE(HasFatalFailure());
        BobOnHisGrid();
        ExpectTheGridOfTheSetUpBobReceived("Alice", c.computerCars != 0 && c.qualifying == 0);

        TOnline::chk_Online_Bots = nullptr;
        TOnline::chk_Online_Quali = nullptr;
        TOnline::cmb_Online_Track = nullptr;
        TOnline::tbl_Online_Players = nullptr;
        zel_ResetToolkit();
    }
}

// The master server forgets a game it has not heard from for a minute, and a host idle in its
// lobby publishes only when something changes. A host waiting in its lobby whose game the server
// forgot while it was away (an hour, its file kept) is listed again as it was by its next timed
// refresh, without a word to its player, and a refresh that finds it listed publishes nothing. A
// game cancelled while the server was away, or whose host went silent, stays off. A host whose
// game the full list cannot take asks again no more often than connection events publish.
TEST_F(ListedHost, AGameTheMasterServerForgotWhileAwayIsListedAgainFromItsHostsLobby) {
    enum class Host { Waits, Cancels, GoesSilent };
    const struct {
        const char *what;
        Host host;
        int othersListed; // games of other addresses listed once the server is back
        bool listed;
        int published; // the host's publications once the server is back
    } cases[] = {
        {"waiting in its lobby", Host::Waits, 0, true, 1},
        {"cancelled while the server was away", Host::Cancels, 0, false, 0},
        {"its host gone silent", Host::GoesSilent, 0, false, 0},
        {"waiting, the list full of other games", Host::Waits, 500, false, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartListed();
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> before;
        for (size_t cell = 0; cell < 6; ++cell) {
            before.push_back(Listed(cell));
        }
        ASSERT_EQ(before[0], "Sunday");

        // The server goes; the host's lobby refreshes its lists meanwhile, the game cancelled or not.
        const int serverPort = server->Port();
        ASSERT_EQ(server->Stop(), 0);
        if (c.host == Host::Cancels) {
            TOnline::Host();
            ASSERT_FALSE(TOnline::myhost);
        }
        for (int refresh = 0; refresh < 3; ++refresh) {
            TimedRefresh();
            ServeFakes();
        }
        MasterServerBack(serverPort, 3600, c.othersListed);
        ASSERT_FALSE(HasFatalFailure());

        // Two timed refreshes, then Refresh pressed every second for ten seconds.
        if (c.host != Host::GoesSilent) {
            for (int refresh = 0; refresh < 2; ++refresh) {
                TimedRefresh();
                ServeFakes();
            }
            for (int press = 0; press < 10; ++press) {
                gMillisecs += 1000;
                TOnline::RefreshHostTable();
                ServeFakes();
            }
        }
        if (c.listed) {
            for (size_t cell = 0; cell < 6; ++cell) {
                EXPECT_EQ(Listed(cell), before[cell]) << "cell " << cell;
            }
        } else {
            EXPECT_EQ(Listed(0), "");
        }
        EXPECT_EQ(HostRequests("addserver"), c.published) << server->Log();
        EXPECT_EQ(told, std::vector<std::string>{});
    }
}

// The host's table of players is made afresh at every word from a client, which comes all the
// time while a race loads. The player the host chose stays chosen through it, by his name: through
// a ready, an answer to a ping and a status, and through a departure that moves him up a row. Kick
// then kicks him, and only him.
TEST_F(FakePeers, TheHostsChosenPlayerStaysChosenThroughTheTablesUpdatesAndIsTheOneKicked) {
    struct Case {
        const char *what;
        std::string chosen;
        std::function<void(FakePeers &)> update;
        std::function<bool(FakePeers &)> arrived; // the host has taken the update
    };
    const auto record = [](const std::string &name) -> TPeerObject * {
        for (const TPeerRef &peer : TOnline::myhost->peers) {
            if (peer->userdata && peer->userdata->name == name) {
                return peer->userdata.get();
            }
        }
        return nullptr;
    };
    const auto sendStatus = [](FakePeer &from, int status) {
        TPacket packet;
        WriteStatus(packet, status);
        from.Send(Sent(packet));
    };
    const Case cases[] = {
        {"Alice presses Ready", "Alice",
         [](FakePeers &t) {
             TPacket packet;
             WriteReady(packet, 1);
             t.alice->Send(Sent(packet));
         },
         [record](FakePeers &) { return record("Alice")->readyornot == 1; }},
        {"Bob answers a ping", "Bob",
         [](FakePeers &t) {
             TOnline::PingAll();
             TPacket packet;
             WriteTypeOnly(packet, CPACKET_PONG);
             t.bob->Send(Sent(packet), 0);
         },
         [record](FakePeers &) { return record("Bob")->pingsent == 0; }},
        {"Alice's track has loaded: Bob chosen below her", "Bob",
         [sendStatus](FakePeers &t) { sendStatus(*t.alice, CNETWORK_RACESETUP); },
         [record](FakePeers &) { return record("Alice")->status == CNETWORK_RACESETUP; }},
        {"Alice leaves: Bob, chosen below her, moves up a row", "Bob", [](FakePeers &t) { t.alice->Leave(); },
         [](FakePeers &) { return TOnline::myhost->PeerCount() == 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HostAfresh();
        ASSERT_FALSE(HasFatalFailure());
        zel_TTable *players = ShowPlayers();
        TOnline::BroadcastPlayerList();
        ASSERT_EQ(players->CountItems(), 3);
        for (int row = 0; row < players->CountItems(); ++row) {
            if (players->GetText(row, 0) == c.chosen) {
                players->SelectItem(row);
            }
        }
        ASSERT_EQ(players->GetText(-2, 0), c.chosen);

        c.update(*this);
        for (int round = 0; round < 2000 && !c.arrived(*this); ++round) {
            Pump(1);
        }
        ASSERT_TRUE(c.arrived(*this));
        EXPECT_EQ(players->GetText(-2, 0), c.chosen) << "the host's highlight";

        told.clear();
        TOnline::Kick();
        EXPECT_EQ(told, std::vector<std::string>{});
        FakePeer &kicked = c.chosen == "Alice" ? *alice : *bob;
        for (int round = 0; round < 2000 && !kicked.dropped; ++round) {
            Pump(1);
        }
        EXPECT_TRUE(kicked.dropped) << c.chosen << " is kicked";
        const std::string other = c.chosen == "Alice" ? "Bob" : "Alice";
        if (record(other) != nullptr) {
            EXPECT_TRUE(Named(other)) << other << " stays";
            EXPECT_FALSE((c.chosen == "Alice" ? *bob : *alice).dropped) << other << " stays";
        }
        TOnline::tbl_Online_Players = nullptr;
        zel_ResetToolkit();
    }
}

// A joiner's table of players keeps the player he chose by his name too when the host's list
// comes without a player above him.
TEST_F(FakePeers, AJoinersChosenPlayerStaysChosenWhenAPlayerAboveHimLeaves) {
    StartJoined();
    ASSERT_FALSE(HasFatalFailure());
    zel_TTable *players = ShowPlayers();
    const auto hostLists = [this, players](const std::vector<std::string> &names) {
        std::vector<PlayerEntry> list;
        for (const std::string &name : names) {
            list.push_back({name, CNETWORK_LOBBY, 0, 0});
        }
        TPacket packet;
        WritePlayerList(packet, list);
        hostFake->Send(Sent(packet));
        for (int round = 0; round < 2000 && players->CountItems() != static_cast<int>(names.size()); ++round) {
            Pump(1);
        }
        ASSERT_EQ(players->CountItems(), static_cast<int>(names.size()));
    };
    hostLists({"TheHost", "Alice", "Bob", "Me"});
    ASSERT_FALSE(HasFatalFailure());
    players->SelectItem(2);
    ASSERT_EQ(players->GetText(-2, 0), "Bob");
    hostLists({"TheHost", "Bob", "Me"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(players->GetText(-2, 0), "Bob");
    TOnline::tbl_Online_Players = nullptr;
    zel_ResetToolkit();
}

// Three internet games on korvane-server, which the test starts, published in this order from
// their hosts' addresses, a bare host listening at each; this machine (127.0.0.3) is in the lobby
// with its list of games, in no game.
class ListedGames : public FakePeers {
public:
    void TearDown() override {
        alsoServe = nullptr;
        games.clear();
        hosts.clear();
        TOnline::tbl_Online_Servers = nullptr;
        zel_ResetToolkit();
        FakePeers::TearDown();
        server.reset();
    }

    // Each game's password, "" for an open game, and its name.
    void StartListedGames(const std::array<std::string, 3> &passwords,
                          const std::array<std::string, 3> &names = kNames) {
        // A database of its own for each start: nothing an earlier case listed is listed here.
        server.emplace(dir_.Path("lists" + std::to_string(++starts) + ".db"));
        ASSERT_TRUE(server->Running()) << server->Log();
        dir_.MakeDir("user/Settings");
        io::WriteFileAtomic(dir_.Path("user/Settings/Network.ini"),
                            "ownaddress=127.0.0.3\nmasterserver=" + server->BaseUrl() + "\n");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/Track_1.trk", dir_.Path("user/Tracks/Oval.trk"));
        for (port = 47400; port < 47500 && hosts.size() < kAddresses.size(); port += 3) {
            hosts.clear();
            for (const char *address : kAddresses) {
                hosts.push_back(std::make_unique<FakePeer>(address, port, 4));
                if (!hosts.back()->Made()) {
                    break;
                }
            }
            // This machine joins from the same port of its own address.
            if (!hosts.back()->Made() || !FakePeer("127.0.0.3", port, 1).Made()) {
                hosts.clear();
            }
        }
        port -= 3;
        ASSERT_EQ(hosts.size(), kAddresses.size());
        alsoServe = [this] {
            for (const auto &host : hosts) {
                if (host) {
                    host->Service();
                }
            }
        };
        for (size_t i = 0; i < kAddresses.size(); ++i) {
            const MasterServerLink link{server->BaseUrl() + kMasterServerPath, kAddresses[i]};
            const std::string name = names[i] + (passwords[i].empty() ? "" : ":" + passwords[i]);
            games.push_back(TServer::Create(link, name, "Oval", "3_Laps", 1, "Lobby"));
            ASSERT_TRUE(games.back()) << server->Log();
        }
        TOnline::gLan = 0;
        TOnline::udpport = port;
        TOnline::netstatus = CNETWORK_LOBBY;
        TOnline::username = "Me";
        zel_ResetToolkit();
        servers = zel_CreateTable("tbl_servers", 0, 0, 200, "", 600, nullptr, 0, 16, 1, nullptr);
        for (int column = 0; column < 6; ++column) {
            servers->AddColumn(100, "");
        }
        TOnline::tbl_Online_Servers = servers;
        TOnline::RefreshHostTable();
        ASSERT_EQ(servers->CountItems(), 3);
        for (int row = 0; row < 3; ++row) {
            ASSERT_EQ(servers->GetText(row, 4), kAddresses[static_cast<size_t>(row)]) << "listed as published";
        }
    }

    // A case of a table starts from a lobby and a master server of its own.
    void StartListedGamesAfresh(const std::array<std::string, 3> &passwords,
                                const std::array<std::string, 3> &names = kNames) {
        TearDown();
        SetUp();
        StartListedGames(passwords, names);
    }

    // The player chooses a game, and another (or the same) one ends: its host withdraws it. -1:
    // none ends.
    void ChooseAndEnd(int chosen, int ended) {
        servers->SelectItem(chosen);
        if (ended >= 0) {
            games[static_cast<size_t>(ended)].reset();
        }
    }

    // The address of the highlighted game, "" when none is.
    std::string Highlighted() const { return servers->GetText(-2, 4); }

    // The game the master server lists this machine's player in, "" when it does not list him.
    std::string ListedIn() const {
        std::vector<PlayerTableRow> players;
        EXPECT_TRUE(RequestPlayerList({server->BaseUrl() + kMasterServerPath, "127.0.0.1"}, players));
        const auto me = std::find_if(players.begin(), players.end(),
                                     [](const PlayerTableRow &player) { return player.name == "Me"; });
        return me != players.end() ? me->game : std::string();
    }

    // Pumps until this machine's connection reaches one of the listed games' hosts, or goes.
    void PumpUntilAHostIsReached() {
        const auto reached = [this] {
            return std::any_of(hosts.begin(), hosts.end(), [](const auto &host) { return host && host->connected; });
        };
        for (int round = 0; round < 2000 && TOnline::myhost && !reached(); ++round) {
            Pump(1);
        }
    }

    static constexpr std::array<const char *, 3> kAddresses{"127.0.0.2", "127.0.0.4", "127.0.0.5"};
    inline static const std::array<std::string, 3> kNames{"First", "Second", "Third"};

    std::optional<kvtest::ServerProcess> server;
    std::vector<std::unique_ptr<TServer>> games;
    std::vector<std::unique_ptr<FakePeer>> hosts;
    zel_TTable *servers = nullptr;
    int starts = 0;
};

// The list of games is asked again every 20 seconds. The master server lists the games in the
// order they were published, so one gone above the chosen game moves it up a row: the highlight
// stays on the chosen game, or goes when it has gone.
TEST_F(ListedGames, TheListsRefreshKeepsTheHighlightOnTheChosenGame) {
    const struct {
        const char *what;
        int chosen;
        int ended;
        std::string highlighted;
    } cases[] = {
        {"the game above it gone", 1, 0, "127.0.0.4"},
        {"the last game chosen, the game above it gone", 2, 0, "127.0.0.5"},
        {"the chosen game gone", 1, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartListedGamesAfresh({"", "", ""});
        ASSERT_FALSE(HasFatalFailure());
        ChooseAndEnd(c.chosen, c.ended);
        TimedRefresh();
        ASSERT_EQ(servers->CountItems(), 2) << "the list asked again";
        EXPECT_EQ(Highlighted(), c.highlighted);
    }
}

// Join asks for the list again before it joins, and joins the game the player chose wherever the
// new list holds it, asking its password when it has one: never the game that took its row. A
// chosen game gone from the list is said so, and nothing is joined.
TEST_F(ListedGames, JoinJoinsTheChosenGameOrSaysItIsGone) {
    // After the choice, before Join: another game published from the chosen game's address.
    const auto swapPublished = [](const std::string &name) {
        return [name](ListedGames &t) {
            t.games.push_back(TServer::Create({t.server->BaseUrl() + kMasterServerPath, kAddresses[1]}, name, "Oval",
                                              "3_Laps", 1, "Lobby"));
            ASSERT_TRUE(t.games.back());
        };
    };
    const struct {
        const char *what;
        int chosen;
        int ended;                            // -1: none
        std::array<std::string, 3> passwords; // the player answers "pw" when he is asked one
        std::vector<std::string> asked;
        int joined; // -1: none
        std::vector<std::string> told;
        std::function<void(ListedGames &)> then = nullptr;
    } cases[] = {
        {"the game above it gone", 1, 0, {"", "", ""}, {}, 1, {}},
        {"the game above it gone, the chosen one with a password",
         1,
         0,
         {"", "pw", ""},
         {"CMESSAGE_JOINPASSWORD"},
         1,
         {}},
        {"the game above it gone, the next one with a password", 1, 0, {"", "", "pw"}, {}, 1, {}},
        {"the last game chosen, the game above it gone", 2, 0, {"", "", ""}, {}, 2, {}},
        {"the chosen game gone", 1, 1, {"", "", ""}, {}, -1, {"CMESSAGE_HOSTGONE:"}},
        {"the master server stopped after the choice",
         1,
         -1,
         {"", "", ""},
         {},
         -1,
         {"CMESSAGE_MASTERSERVERUNREACHED:"},
         [](ListedGames &t) { t.server.reset(); }},
        {"the chosen game ended and another published from its address",
         1,
         1,
         {"", "", ""},
         {},
         -1,
         {"CMESSAGE_HOSTGONE:"},
         swapPublished("Swap")},
        {"the same, the other game with a password",
         1,
         1,
         {"", "", ""},
         {},
         -1,
         {"CMESSAGE_HOSTGONE:"},
         swapPublished("Swap:pw")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartListedGamesAfresh(c.passwords);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> asked;
        TOnline::ask = [&asked](const std::string &key, const std::string &) {
            asked.push_back(key);
            return std::string("pw");
        };
        ChooseAndEnd(c.chosen, c.ended);
        if (c.then) {
            c.then(*this);
            ASSERT_FALSE(HasFatalFailure());
        }
        told.clear();
        TOnline::Join();
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(asked, c.asked);
        PumpUntilAHostIsReached();
        for (size_t i = 0; i < hosts.size(); ++i) {
            EXPECT_EQ(hosts[i]->connected, static_cast<int>(i) == c.joined) << kAddresses[i];
        }
        EXPECT_EQ(TOnline::myhost != nullptr, c.joined >= 0);
        if (c.joined >= 0) {
            const size_t j = static_cast<size_t>(c.joined);
            EXPECT_EQ(TOnline::gamename, (c.passwords[j].empty() ? "" : "* ") + kNames[j]) << "as the list shows it";
        } else {
            EXPECT_EQ(TOnline::gamename, "");
        }
        EXPECT_EQ(Highlighted(), c.joined >= 0 ? kAddresses[static_cast<size_t>(c.joined)] : "");
        TOnline::myhost.reset();
    }
}

// A game may be listed with an empty name: its host typed one made only of the characters a
// name loses. Chosen, it stays chosen through the timed refresh by its address and its empty
// name, and Join joins it; but a game published anew from its address under a name is not it,
// nor is a game with an empty name published from the address of the game chosen: the choice
// goes, and Join asks for one.
TEST_F(ListedGames, AGameListedWithAnEmptyNameIsKeptChosenAndJoined) {
    const struct {
        const char *what;
        std::array<std::string, 3> names;
        int ended;                 // -1: none; else it ends after the choice
        std::string publishedThen; // published from the chosen game's address after the choice
        std::string highlighted;
        int joined; // -1: none
        std::vector<std::string> told;
    } cases[] = {
        {"the game above it gone", {"First", "", "Third"}, 0, "", "127.0.0.4", 1, {}},
        {"it ended, \"Swap\" published from its address",
         {"First", "", "Third"},
         1,
         "Swap",
         "",
         -1,
         {"CMESSAGE_SELECTHOST:"}},
        {"a named game chosen, it ended, one without a name published from its address",
         kNames,
         1,
         "",
         "",
         -1,
         {"CMESSAGE_SELECTHOST:"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartListedGamesAfresh({"", "", ""}, c.names);
        ASSERT_FALSE(HasFatalFailure());
        ChooseAndEnd(1, c.ended);
        if (c.ended == 1) {
            games.push_back(TServer::Create({server->BaseUrl() + kMasterServerPath, kAddresses[1]}, c.publishedThen,
                                            "Oval", "3_Laps", 1, "Lobby"));
            ASSERT_TRUE(games.back());
        }
        TimedRefresh();
        EXPECT_EQ(Highlighted(), c.highlighted);
        told.clear();
        TOnline::Join();
        EXPECT_EQ(told, c.told);
        PumpUntilAHostIsReached();
        for (size_t i = 0; i < hosts.size(); ++i) {
            EXPECT_EQ(hosts[i]->connected, static_cast<int>(i) == c.joined) << kAddresses[i];
        }
        EXPECT_EQ(TOnline::myhost != nullptr, c.joined >= 0);
        EXPECT_EQ(TOnline::gamename, "");
        TOnline::myhost.reset();
    }
}

// A player his host lets go, whichever way, is in no game: the master server's list of players
// says so from the refresh that tells him, as it does for a player who left by the button.
TEST_F(ListedGames, APlayerHisHostLetGoIsListedInNoGame) {
    const struct {
        const char *what;
        std::function<void(ListedGames &)> letGo;
    } cases[] = {
        {"kicked", [](ListedGames &t) { t.hosts[1]->Leave(); }},
        {"let go at once", [](ListedGames &t) { t.hosts[1]->Refuse(0); }},
        {"the host gone silent, timed out",
         [](ListedGames &t) {
             enet_peer_timeout(TOnline::myhost->peers.front()->enetpeer, 2, 100, 300);
             t.hosts[1].reset();
         }},
        {"left by the button", [](ListedGames &) { TOnline::Join(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartListedGamesAfresh({"", "", ""});
        ASSERT_FALSE(HasFatalFailure());
        servers->SelectItem(1);
        TOnline::Join();
        PumpUntilAHostIsReached();
        ASSERT_TRUE(hosts[1]->connected);
        ASSERT_EQ(ListedIn(), "Second");

        c.letGo(*this);
        for (int round = 0; round < 3000 && TOnline::myhost; ++round) {
            Pump(1);
            TOnline::UpdateNetwork();
        }
        ASSERT_FALSE(TOnline::myhost) << "the game is left";
        EXPECT_EQ(TOnline::gamename, "");
        EXPECT_EQ(ListedIn(), "None");
    }
}

} // namespace fake_peer_test
