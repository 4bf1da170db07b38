#include "online/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <enet/enet.h>

#include "online/master_server.h"

// Received packets waiting for reuse; a lease gives its packet back here. Grows only while more
// packets are held at once than ever before (handlers nested in a race), so a steady pump
// allocates nothing per packet.
class PacketPool {
public:
    std::unique_ptr<TPacket> Take() {
        if (free_.empty()) {
            auto packet = std::make_unique<TPacket>();
            packet->Reserve(kMaxPacketBytes);
            return packet;
        }
        std::unique_ptr<TPacket> packet = std::move(free_.back());
        free_.pop_back();
        packet->Clear();
        return packet;
    }
    void Give(std::unique_ptr<TPacket> packet) {
        if (free_.size() < kKeep) {
            free_.push_back(std::move(packet));
        }
    }
    PacketPool() { free_.reserve(kKeep); }

private:
    static constexpr size_t kKeep = 32;
    std::vector<std::unique_ptr<TPacket>> free_;
};

PacketLease::PacketLease(std::shared_ptr<PacketPool> pool, std::unique_ptr<TPacket> packet)
    : pool_(std::move(pool)), packet_(std::move(packet)) {}

PacketLease &PacketLease::operator=(PacketLease &&other) noexcept {
    if (this != &other) {
        GiveBack();
        pool_ = std::move(other.pool_);
        packet_ = std::move(other.packet_);
    }
    return *this;
}

PacketLease::~PacketLease() {
    GiveBack();
}

void PacketLease::GiveBack() {
    if (pool_ && packet_) {
        pool_->Give(std::move(packet_));
    }
    packet_.reset();
    pool_.reset();
}

bool EnetReady() {
    static const bool ready = [] {
        if (enet_initialize() != 0) {
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ready;
}

std::string DottedAddress(uint32_t ip) {
    return std::to_string((ip >> 24) & 0xff) + "." + std::to_string((ip >> 16) & 0xff) + "." +
           std::to_string((ip >> 8) & 0xff) + "." + std::to_string(ip & 0xff);
}

uint32_t ResolveAddress(const std::string &address) {
    if (address.empty() || !EnetReady()) {
        return 0;
    }
    ENetAddress resolved{};
    if (enet_address_set_host(&resolved, address.c_str()) != 0) {
        return 0;
    }
    return ENET_NET_TO_HOST_32(resolved.host);
}

namespace {

ENetAddress MakeAddress(uint32_t ip, int port) {
    ENetAddress address{};
    address.host = ENET_HOST_TO_NET_32(ip);
    address.port = static_cast<enet_uint16>(port & 0xffff);
    return address;
}

// Flag 2 travels as ENet's ordinary unreliable delivery, never unsequenced.
enet_uint32 EnetFlags(int flags) {
    return (flags & kPacketReliable) != 0 ? ENET_PACKET_FLAG_RELIABLE : 0;
}

} // namespace

void AddressWaits::Add(uint32_t ip, int until) {
    Entry *slot = &entries_[0];
    for (Entry &entry : entries_) {
        if (entry.ip == ip) {
            entry.until = std::max(entry.until, until);
            return;
        }
        // A free entry first, else the one whose wait ends soonest.
        if (slot->ip != 0 && (entry.ip == 0 || entry.until - slot->until < 0)) {
            slot = &entry;
        }
    }
    *slot = Entry{ip, until};
}

bool AddressWaits::Waiting(uint32_t ip, int now) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [ip, now](const Entry &entry) { return entry.ip == ip && now - entry.until < 0; });
}

THost::THost(_ENetHost *host) : host_(host), pool_(std::make_shared<PacketPool>()) {
    peers.reserve(kChannelCount);
}

THost::~THost() {
    // The listing goes first: its release withdraws the game from the master server.
    server.reset();
    held_.clear();
    enet_host_destroy(host_);
    peers.clear();
}

std::shared_ptr<THost> THost::Create(const std::string &address, int port, int peercount) {
    if (!EnetReady() || peercount < 1) {
        return nullptr;
    }
    const uint32_t ip = ResolveAddress(address);
    ENetAddress bind = MakeAddress(ip, port);
    ENetHost *host =
        enet_host_create((ip != 0 || port != 0) ? &bind : nullptr, static_cast<size_t>(peercount), 0, 0, 0);
    if (host == nullptr) {
        return nullptr;
    }
    // A peer cannot make this machine gather more than one message's worth, nor a long backlog.
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = 64 * kMaxPacketBytes;
    std::shared_ptr<THost> made(new THost(host));
    made->ip = ip;
    made->port = port;
    made->playerSlots_ = peercount;
    return made;
}

std::shared_ptr<THost> THost::Listen(const std::string &ownAddress, int port, int peers) {
    std::shared_ptr<THost> made = Create(ownAddress, port, peers + kHandshakeSlots);
    if (made) {
        made->playerSlots_ = peers;
    }
    return made;
}

TPeerRef THost::AddPeer(uint32_t ip, int port, _ENetPeer *enetpeer) {
    auto peer = std::make_shared<TPeer>();
    peer->ip = ip;
    peer->port = port;
    peer->enetpeer = enetpeer;
    peers.push_back(peer);
    return peer;
}

TPeerRef THost::Connect(const std::string &address, int port, uint32_t data) {
    const uint32_t ip = ResolveAddress(address);
    ENetAddress target = MakeAddress(ip, port);
    ENetPeer *enetpeer = enet_host_connect(host_, &target, kChannelCount, data);
    if (enetpeer == nullptr) {
        return nullptr;
    }
    return AddPeer(ip, port, enetpeer);
}

TPeerRef THost::FindPeerByEnetPeer(const _ENetPeer *enetpeer) const {
    for (const TPeerRef &peer : peers) {
        if (peer->enetpeer == enetpeer) {
            return peer;
        }
    }
    return nullptr;
}

void THost::Unlink(const TPeer *peer) {
    peers.erase(std::remove_if(peers.begin(), peers.end(), [peer](const TPeerRef &p) { return p.get() == peer; }),
                peers.end());
}

int THost::Disconnect(const TPeerRef &peer, int force, uint32_t reason) {
    if (!peer) {
        return 0;
    }
    peer->connected = 0;
    if (peer->enetpeer == nullptr) {
        Unlink(peer.get());
        return 0;
    }
    if (force != 0) {
        if (force == kDisconnectTold) {
            enet_peer_disconnect_now(peer->enetpeer, reason);
        } else {
            enet_peer_reset(peer->enetpeer);
        }
        // ENet hands the slot to the next connection: a holder of this record sends nothing there.
        peer->enetpeer = nullptr;
        Unlink(peer.get());
    } else {
        enet_peer_disconnect(peer->enetpeer, 0);
    }
    return 0;
}

int THost::SendBytes(const TPeer &peer, const uint8_t *data, size_t size, int channel, int flags) {
    if (peer.enetpeer == nullptr || size > kMaxPacketBytes || channel < 0 || channel >= kChannelCount) {
        return 0;
    }
    ENetPacket *packet = enet_packet_create(data, size, EnetFlags(flags));
    if (packet == nullptr) {
        return 0;
    }
    if (enet_peer_send(peer.enetpeer, static_cast<enet_uint8>(channel), packet) != 0) {
        enet_packet_destroy(packet);
        return 0;
    }
    return 1;
}

int THost::SendPacket(const TPeer &peer, const TPacket &packet, int channel, int flags) {
    return SendBytes(peer, packet.Data(), packet.Size(), channel, flags);
}

int THost::BroadcastPacket(const TPacket &packet, int channel, int flags) {
    int result = 1;
    for (const TPeerRef &peer : peers) {
        if (peer->connected != 0 && SendPacket(*peer, packet, channel, flags) == 0) {
            result = 0;
        }
    }
    return result;
}

bool THost::WaitEvent(int timeout, NetEvent &event) {
    if (!held_.empty()) {
        event = std::move(held_.front());
        held_.pop_front();
        return true;
    }
    return ServiceEvent(timeout, event);
}

void THost::Hold(std::vector<NetEvent> &gone) {
    // Past this many kept events a flood's packets are dropped, while ENet is still served.
    constexpr size_t kMaxHeld = 1024;
    NetEvent event;
    for (int served = 0; served < 4096 && ServiceEvent(0, event); ++served) {
        if (event.id == 2) {
            const TPeer *leaver = event.source.get();
            std::erase_if(held_, [leaver](const NetEvent &kept) { return kept.source.get() == leaver; });
            gone.push_back(std::move(event));
        } else if (event.id != 3 || held_.size() < kMaxHeld) {
            held_.push_back(std::move(event));
        }
        event = NetEvent{};
    }
}

bool THost::Connected(_ENetPeer *enetpeer, uint32_t data, NetEvent &event) {
    event.id = 1;
    event.data = data;
    // A connection this side opened has its record from Connect.
    event.source = FindPeerByEnetPeer(enetpeer);
    if (event.source) {
        return true;
    }
    // Every other connection is a record of its own, however many come from one address and port.
    const uint32_t from = ENET_NET_TO_HOST_32(enetpeer->address.host);
    const int fromPort = enetpeer->address.port;
    event.source = AddPeer(from, fromPort, enetpeer);
    // The game opens one connection from its socket, so an older one from the same address and
    // port is the same program before it started again, its connection not yet timed out: it
    // leaves first, and the player is taken again under his name at once. A socket opening many
    // connections holds one at a time.
    const auto older = std::find_if(peers.begin(), peers.end(), [&event, from, fromPort](const TPeerRef &peer) {
        return peer != event.source && peer->ip == from && peer->port == fromPort;
    });
    if (older == peers.end()) {
        return true;
    }
    TPeerRef gone = *older;
    if (gone->enetpeer != nullptr) {
        enet_peer_reset(gone->enetpeer);
        gone->enetpeer = nullptr;
    }
    gone->connected = 0;
    Unlink(gone.get());
    // The departure is this event; the newcomer's arrival is the next.
    held_.push_back(std::move(event));
    event = NetEvent{};
    event.id = 2;
    event.source = std::move(gone);
    return true;
}

bool THost::ServiceEvent(int timeout, NetEvent &event) {
    event = NetEvent{};
    ENetEvent raw;
    // Events that are dropped (unknown peers, oversized packets) do not end the caller's draining
    // loop; a bounded number of them is skipped here.
    for (int skipped = 0; skipped < 256; ++skipped) {
        if (enet_host_service(host_, &raw, skipped == 0 ? static_cast<enet_uint32>(std::max(timeout, 0)) : 0) <= 0) {
            return false;
        }
        switch (raw.type) {
        case ENET_EVENT_TYPE_CONNECT:
            return Connected(raw.peer, raw.data, event);
        case ENET_EVENT_TYPE_DISCONNECT: {
            TPeerRef peer = FindPeerByEnetPeer(raw.peer);
            if (!peer) {
                continue;
            }
            Unlink(peer.get());
            leftWith = raw.data;
            event.id = 2;
            event.source = std::move(peer);
            return true;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            TPeerRef peer = FindPeerByEnetPeer(raw.peer);
            if (!peer || raw.packet->dataLength > kMaxPacketBytes) {
                enet_packet_destroy(raw.packet);
                continue;
            }
            std::unique_ptr<TPacket> packet = pool_->Take();
            packet->WriteBytes(raw.packet->data, raw.packet->dataLength);
            packet->Seek(0);
            enet_packet_destroy(raw.packet);
            event.id = 3;
            event.source = std::move(peer);
            event.data = raw.channelID;
            event.extra = PacketLease(pool_, std::move(packet));
            return true;
        }
        default:
            continue;
        }
    }
    return false;
}

int THost::Publish(const MasterServerLink &link, const std::string &gamename, const std::string &track,
                   const std::string &settings, int racers, const std::string &status) {
    server.reset();
    server = TServer::Create(link, gamename, track, settings, racers, status);
    return server ? 1 : 0;
}
