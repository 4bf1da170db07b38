// The network pump: no thread of its own, serviced once a frame in the menus and once a step in
// a race. A race runs nested inside the handler of the message that started it, and that race
// services the network again, so every loop here holds its own reference to the host and looks
// at TOnline::myhost afresh after each event.
#include <algorithm>
#include <vector>

#include "config/run_values.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "race/session/game_clock.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"

namespace {

// No pump handles more events than this, so a flood of messages cannot hold a frame.
constexpr int kEventsPerPump = 256;
// A wait for disconnections ends after this long whatever the peers do.
constexpr int kDrainLimitMs = 5000;
// The lobby's lists are fetched again after this long.
constexpr int kLobbyRefreshMs = 20000;
// A newcomer names itself in its first message; one that has not after this long is no player,
// and holds a slot a player may need.
constexpr int kNameWaitMs = 5000;
// Connections of one address that have not named themselves yet: a few machines behind one
// router may join at once, a flood from one address may not take every slot.
constexpr int kUnnamedPerAddress = 3;
// An address whose connection was let go is refused this long: a flood that comes straight back
// finds its address waiting, and a player behind the same address is kept out seconds, not more.
constexpr int kLetGoWaitMs = 15000;
// A newcomer's name follows his connection by a round trip on the internet, more when a packet is
// lost on the way: for this long he is not let go for another's sake.
constexpr int kHandshakeGraceMs = 2000;

// What a joined player is told when his host let him go with this word.
const char *LeftMessage(uint32_t reason) {
    switch (reason) {
    case kLeftGameFull:
        return "CMESSAGE_HOSTFULL";
    case kLeftWrongPassword:
        return "CMESSAGE_WRONGPASS";
    case kLeftRacing:
        return "CMESSAGE_HOSTRACING";
    default:
        return "CMESSAGE_HOSTCONNECTIONLOST";
    }
}

bool Unnamed(const TPeer &peer) {
    return !peer.userdata || peer.userdata->name.empty();
}

void ClearLobbyTables() {
    if (TOnline::tbl_Online_Chat != nullptr) {
        TOnline::tbl_Online_Chat->ClearItems();
    }
    if (TOnline::tbl_Online_Players != nullptr) {
        TOnline::tbl_Online_Players->ClearItems();
    }
}

// The host lets go of a connection that did not name itself; its address waits a while.
void LetGo(const THostRef &host, const TPeerRef &peer, int force, uint32_t reason = kLeftNoReason) {
    host->waits.Add(peer->ip, gMillisecs + kLetGoWaitMs);
    host->Disconnect(peer, force, reason);
}

// An arriving connection the host does not take: let go at once, and told so, so that a player
// learns it in a moment instead of when his connection times out.
void Refuse(const THostRef &host, const TPeerRef &peer, const char *why) {
    sys::LogLine(why);
    host->Disconnect(peer, kDisconnectTold);
}

// Room for the next arrivals. Whether a newcomer plays is decided when he names himself (the
// game is full only when its named players fill it); an arrival only keeps slots free for the
// handshakes after it. Past the game's player slots, the connection that has waited longest
// without a name goes, one already being let go first. One still in his handshake keeps his slot
// while half the spare slots are free: only past that does the oldest in his handshake go. The
// arrival itself stays, and so does every named player.
void MakeRoom(const THostRef &host, const TPeerRef &newcomer) {
    const int crowded = host->PlayerSlots() + kHandshakeSlots / 2;
    // The connection that has waited longest without a name, the newcomer aside, of those `is` takes.
    const auto oldest = [&host, &newcomer](auto is) {
        return std::find_if(host->peers.begin(), host->peers.end(), [&newcomer, &is](const TPeerRef &other) {
            return other != newcomer && Unnamed(*other) && is(*other);
        });
    };
    const auto leaving = [](TPeer &peer) { return peer.connected == 0; };
    const auto pastGrace = [](TPeer &peer) {
        return peer.connected != 0 && gMillisecs - PeerRecord(peer).connectedat >= kHandshakeGraceMs;
    };
    const auto inHandshake = [](TPeer &peer) { return peer.connected != 0; };
    while (host->PeerCount() > host->PlayerSlots()) {
        if (const auto slot = oldest(leaving); slot != host->peers.end()) {
            host->Disconnect(*slot, 1);
            continue;
        }
        if (const auto slot = oldest(pastGrace); slot != host->peers.end()) {
            sys::LogLine("A newcomer needs the slot of one that has not named itself; disconnected");
            LetGo(host, *slot, 1);
            continue;
        }
        const auto slot = oldest(inHandshake);
        if (slot == host->peers.end() || host->PeerCount() <= crowded) {
            return;
        }
        // He may be a player whose name is late: he is told.
        sys::LogLine("The spare slots are crowded with handshakes; the oldest disconnected");
        LetGo(host, *slot, kDisconnectTold);
    }
}

void OnConnect(const THostRef &host, const TPeerRef &peer, uint32_t word) {
    sys::LogLine("EVENT_CONNECT");
    // Let go before its arrival was handled (kept while a box was open, then made room for).
    if (peer->connected == 0) {
        return;
    }
    if (TOnline::hosting != 0) {
        // From now on the newcomer has its few seconds to name itself.
        PeerRecord(*peer).connectedat = gMillisecs;
        if (host->waits.Waiting(peer->ip, gMillisecs)) {
            Refuse(host, peer, "A connection from an address let go lately; refused");
            return;
        }
        const auto waiting = std::count_if(host->peers.begin(), host->peers.end(), [&peer](const TPeerRef &other) {
            return other != peer && other->connected != 0 && other->ip == peer->ip && Unnamed(*other);
        });
        if (waiting >= kUnnamedPerAddress) {
            Refuse(host, peer, "Too many unnamed connections from one address; refused");
            return;
        }
    }
    // Games take players only while the lobby is shown, and a game with a password only those
    // who typed it. The host lets a refused connection go at once and makes its address wait, as
    // any it lets go: asked to leave gently, a sender that never answers would keep its slot. A
    // player is told at once all the same, and why.
    const bool lobby = TOnline::netstatus == CNETWORK_LOBBY;
    if (!lobby || (TOnline::hosting != 0 && word != PasswordWord(HostedPassword()))) {
        if (TOnline::hosting != 0) {
            sys::LogLine("A connection the game does not take now; refused");
            LetGo(host, peer, kDisconnectTold, lobby ? kLeftWrongPassword : kLeftRacing);
        } else {
            host->Disconnect(peer, 0);
        }
        return;
    }
    // Only a newcomer the game takes makes room: one it refuses anyway would cost a player who
    // has not named himself yet his slot, and his address a wait.
    if (TOnline::hosting != 0) {
        MakeRoom(host, peer);
    }
    // Only the newcomer hears of it: the others hear of him once he has named himself.
    TOnline::Greet(*peer, "<Connected> " + gVersion);
    PeerRecord(*peer).status = CNETWORK_LOBBY;
    TOnline::RefreshButtons();
    TOnline::ListingChanged();
}

// mayStart is false while a modal box is open: a race must not begin under it.
void OnDisconnect(const TPeerRef &peer, bool mayStart) {
    sys::LogLine("EVENT_DISCONNECT");
    if (TOnline::hosting == 0) {
        TOnline::RefreshHostTable();
        return;
    }
    const std::string name = PeerRecord(*peer).name;
    // A connection that never named itself was never announced: its departure is told to no one.
    if (!name.empty()) {
        TOnline::SendChat(name, "<Disconnected>", 0);
        if (TOnline::tbl_Online_Chat != nullptr) {
            TOnline::tbl_Online_Chat->AddItem({name, "<Disconnected>"});
        }
        TOnline::ResetDriverToCPU(name);
        TOnline::BroadcastPlayerList();
    }
    if (TOnline::netstatus == CNETWORK_LOBBY) {
        TOnline::ListingChanged();
    } else if (TOnline::netstatus == CNETWORK_LOADRACE && mayStart) {
        // The one who left may be the last the grid waited for.
        TOnline::CheckAllReady();
    }
}

// The host lets go of newcomers that never named themselves; one that did not even answer the
// disconnection in the same time is reset.
void DropSilentNewcomers(const THostRef &host) {
    const auto overdue = [](const TPeerRef &peer) {
        return Unnamed(*peer) && gMillisecs - PeerRecord(*peer).connectedat >= kNameWaitMs;
    };
    // Served every race step: nothing is copied while no one is overdue.
    if (std::none_of(host->peers.begin(), host->peers.end(), overdue)) {
        return;
    }
    const std::vector<TPeerRef> peers = host->peers;
    for (const TPeerRef &peer : peers) {
        if (!overdue(peer)) {
            continue;
        }
        if (peer->connected != 0) {
            sys::LogLine("A newcomer did not name itself in time; disconnected");
            LetGo(host, peer, 0);
            peer->userdata->connectedat = gMillisecs;
        } else {
            host->Disconnect(peer, 1);
        }
    }
}

// One event's handling; false when the host went away meanwhile.
bool Handle(const THostRef &host, NetEvent &event) {
    PeerRecord(*event.source);
    switch (event.id) {
    case 1:
        OnConnect(host, event.source, event.data);
        break;
    case 2:
        OnDisconnect(event.source, true);
        break;
    case 3:
        TOnline::HandlePacket(event.source, *event.extra);
        break;
    default:
        break;
    }
    return TOnline::myhost == host;
}

} // namespace

TPeerObject &PeerRecord(TPeer &peer) {
    if (!peer.userdata) {
        peer.userdata = std::make_shared<TPeerObject>();
    }
    return *peer.userdata;
}

int TOnline::WaitForEvents(int timeout) {
    if (!myhost) {
        return 0;
    }
    // The host and each event are held here for as long as the event is handled: a handler may
    // leave the game and drop TOnline::myhost.
    const THostRef host = myhost;
    NetEvent event;
    if (timeout <= 0) {
        for (int handled = 0; handled < kEventsPerPump && host->WaitEvent(0, event); ++handled) {
            if (!Handle(host, event)) {
                return 0;
            }
        }
        return 0;
    }
    // A timed wait polls the host against the game's clock: it ends once timeout ms pass without
    // an event, and never lasts longer than kDrainLimitMs.
    constexpr int kPoll = 10;
    const int start = sys::Millisecs();
    int lastHeard = start;
    while (sys::Millisecs() - start < kDrainLimitMs && sys::Millisecs() - lastHeard < timeout) {
        int handled = 0;
        while (handled < kEventsPerPump && host->WaitEvent(0, event)) {
            ++handled;
            if (!Handle(host, event)) {
                return 0;
            }
        }
        if (handled > 0) {
            lastHeard = sys::Millisecs();
        }
        sys::Delay(kPoll);
    }
    return 0;
}

int TOnline::HoldNetwork() {
    if (!myhost) {
        return 0;
    }
    const THostRef host = myhost;
    std::vector<NetEvent> gone;
    host->Hold(gone);
    for (NetEvent &event : gone) {
        PeerRecord(*event.source);
        OnDisconnect(event.source, false);
        if (myhost != host) {
            break;
        }
    }
    return 0;
}

int TOnline::UpdateNetwork() {
    if (netstatus == CNETWORK_LOBBY) {
        // The listing as the last connection events left it, once their quiet period is over.
        if (listingStale && gMillisecs - gListingQuietUntil >= 0) {
            RefreshHostInfo();
        } else if (gMillisecs - gLastServerCheck > kLobbyRefreshMs) {
            RefreshHostTable();
        }
        if (input::KeyHit(27) != 0 && txt_Online_Chat != nullptr) {
            ResetChatBox(txt_Online_Chat->gMode == 0 ? 1 : 0);
        }
    }
    if (!myhost) {
        return 0;
    }
    WaitForEvents(0);
    // A departure taken while a box was open could not start the race then (HoldNetwork): the
    // host that waits for its grid looks at it again once the box is gone, and starts, or goes
    // back to its lobby when no player is left.
    if (myhost && hosting != 0 && netstatus == CNETWORK_LOADRACE) {
        CheckAllReady();
    }
    if (myhost && hosting != 0) {
        DropSilentNewcomers(myhost);
    }
    if (myhost && hosting == 0 && myhost->peers.empty()) {
        // The host left or went silent, this player was kicked, or the attempt failed; a host that
        // refused him said why.
        tell(LeftMessage(myhost->leftWith), "");
        myhost.reset();
        // He is in no game now: the refresh below announces him in none, as leaving by the button
        // does.
        gamename.clear();
        netstatus = CNETWORK_LOBBY;
        ClearLobbyTables();
        RefreshHostTable();
        RefreshButtons();
    }
    return 0;
}

void TOnline::DisconnectPeersAll() {
    if (!myhost) {
        return;
    }
    const THostRef host = myhost;
    sys::LogLine("Attempt disconnect from peers:" + std::to_string(host->PeerCount()));
    const std::vector<TPeerRef> peers = host->peers;
    for (const TPeerRef &peer : peers) {
        host->Disconnect(peer, 0);
    }
    // The wait ends after one quiet second whether or not the peers answer, and a peer that
    // never falls quiet cannot hold it for more than kDrainLimitMs. No message is acted on here,
    // so nothing can start a race on the way out. The time is read through the game's clock,
    // which a test can drive by hand.
    constexpr int kQuiet = 1000;
    constexpr int kPoll = 10;
    const int start = sys::Millisecs();
    int lastHeard = start;
    NetEvent event;
    while (sys::Millisecs() - start < kDrainLimitMs && sys::Millisecs() - lastHeard < kQuiet) {
        if (host->WaitEvent(0, event)) {
            lastHeard = sys::Millisecs();
        }
        sys::Delay(kPoll);
    }
    event = NetEvent{};
    netstatus = CNETWORK_LOBBY;
    if (myhost == host) {
        myhost.reset();
    }
    hosting = 0;
    // The game is over: its name and password go with it.
    gamename.clear();
    ClearLobbyTables();
    RefreshButtons();
}
