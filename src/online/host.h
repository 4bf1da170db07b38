#pragma once
// The network layer over ENet: one host (this machine's end of a game) with its peers in order of
// arrival, and the game messages as packets. Peers and received packets are shared-owned, so a
// handler that drops the host while an event is being handled leaves that event intact. ENet
// packets are held to kMaxPacketBytes both ways.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "online/packet.h"
#include "online/peer_object.h"

struct _ENetHost;
struct _ENetPeer;
class TServer;
struct MasterServerLink;

// Largest game message sent or taken.
constexpr size_t kMaxPacketBytes = 4096;
// ENet channels of every connection.
constexpr int kChannelCount = 32;

// ENet slots a hosted game keeps beyond its players: while every player slot is held, a
// newcomer's handshake still finds room, so the game hears of it and can make room for a player.
// A flood's connections in their own handshakes use them too: there are enough that a player's
// name arrives before the flood's arrivals crowd him out.
constexpr int kHandshakeSlots = 64;

// THost::Disconnect's force for a connection let go at once whose other side is told so.
constexpr int kDisconnectTold = 2;

// Why a host let a joining machine go, the word its notice carries: the player is told the reason
// the game has a message for, and for any other that the connection was lost.
constexpr uint32_t kLeftNoReason = 0;
constexpr uint32_t kLeftGameFull = 1;
constexpr uint32_t kLeftWrongPassword = 2;
constexpr uint32_t kLeftRacing = 3;

// Flags of BroadcastPacket and SendPacket.
constexpr int kPacketReliable = 1;
constexpr int kPacketUnreliable = 2;

class TPeer {
public:
    uint32_t ip = 0; // host byte order
    int port = 0;
    _ENetPeer *enetpeer = nullptr;
    std::shared_ptr<TPeerObject> userdata;
    // 0 once this side asked ENet to disconnect the peer.
    int connected = 1;
};
using TPeerRef = std::shared_ptr<TPeer>;

class PacketPool;

// Addresses lately let go, each refused until a time on the game clock. The room is fixed: once
// it is full the entry nearest its end gives way, so a flood from many addresses costs nothing
// more than a few.
class AddressWaits {
public:
    void Add(uint32_t ip, int until);
    bool Waiting(uint32_t ip, int now) const;

private:
    struct Entry {
        uint32_t ip = 0; // 0: free
        int until = 0;
    };
    std::array<Entry, 64> entries_{};
};

// A received packet lent to its event; back in the host's pool when the last holder lets go.
class PacketLease {
public:
    PacketLease() = default;
    PacketLease(std::shared_ptr<PacketPool> pool, std::unique_ptr<TPacket> packet);
    PacketLease(PacketLease &&) noexcept = default;
    PacketLease &operator=(PacketLease &&other) noexcept;
    ~PacketLease();
    TPacket *get() const { return packet_.get(); }
    TPacket &operator*() const { return *packet_; }
    TPacket *operator->() const { return packet_.get(); }
    explicit operator bool() const { return packet_ != nullptr; }

private:
    void GiveBack();
    std::shared_ptr<PacketPool> pool_;
    std::unique_ptr<TPacket> packet_;
};

// 1 connect, 2 disconnect, 3 receive.
struct NetEvent {
    int id = 0;
    TPeerRef source;
    uint32_t data = 0; // the channel of a received packet; the connecting side's data word
    PacketLease extra;
};

class THost {
public:
    ~THost();
    THost(const THost &) = delete;
    THost &operator=(const THost &) = delete;

    // A host bound to address:port (a dotted address or a name; "" and port 0: none of its own)
    // with peercount peer slots; null when ENet cannot make it (the port is taken).
    static std::shared_ptr<THost> Create(const std::string &address, int port, int peercount);
    // A host accepting up to `peers` players on this machine's own address and port, with
    // kHandshakeSlots more for newcomers.
    static std::shared_ptr<THost> Listen(const std::string &ownAddress, int port, int peers);

    // Starts a connection on 32 channels, carrying a data word to the other side's connect event;
    // the peer is appended at once, its connect event follows.
    TPeerRef Connect(const std::string &address, int port, uint32_t data = 0);
    TPeerRef FindPeerByEnetPeer(const _ENetPeer *enetpeer) const;
    // Graceful (force 0): ENet tells the other side and a disconnect event follows; forced: the
    // peer is reset and unlinked at once, after one notice to the other side that waits for no
    // answer when force is kDisconnectTold; that notice carries `reason`. Returns 0.
    int Disconnect(const TPeerRef &peer, int force, uint32_t reason = kLeftNoReason);
    // To every peer still connected, in list order: 0 when ENet refused any send, else 1.
    int BroadcastPacket(const TPacket &packet, int channel, int flags);
    int SendPacket(const TPeer &peer, const TPacket &packet, int channel, int flags);
    // Raw bytes to one peer (a relay of received bytes unchanged).
    int SendBytes(const TPeer &peer, const uint8_t *data, size_t size, int channel, int flags);
    // One network event, waiting at most timeout ms; false when there is none. Events kept by
    // Hold come first, in their order.
    bool WaitEvent(int timeout, NetEvent &event);
    // Serves ENet without acting on anything, for while the game waits on the player (a modal
    // box): connections stay alive and their events are kept for WaitEvent. A departure is not
    // kept but put in `gone` (with the peer's kept events dropped), for the caller to take at once.
    void Hold(std::vector<NetEvent> &gone);
    // Publishes the game on the master server; 1 when it is listed.
    int Publish(const MasterServerLink &link, const std::string &gamename, const std::string &track,
                const std::string &settings, int racers, const std::string &status);

    uint32_t ip = 0;
    int port = 0;
    std::vector<TPeerRef> peers;
    std::unique_ptr<TServer> server;
    // Addresses whose connections the game let go, kept waiting before they are taken again.
    AddressWaits waits;
    // The word the other side's last disconnection carried (a kLeft... reason).
    uint32_t leftWith = kLeftNoReason;

    _ENetHost *Raw() const { return host_; }
    // Peers in the list.
    int PeerCount() const { return static_cast<int>(peers.size()); }
    // Peers the game takes at most; a listening host has ENet room for a few more.
    int PlayerSlots() const { return playerSlots_; }

private:
    THost(_ENetHost *host);
    void Unlink(const TPeer *peer);
    // A new peer at the address, in the list.
    TPeerRef AddPeer(uint32_t ip, int port, _ENetPeer *enetpeer);
    // ENet's next event as ours, waiting at most timeout ms.
    bool ServiceEvent(int timeout, NetEvent &event);
    // The event of a connection ENet made: its arrival, or first the departure of the older
    // connection it replaces (the arrival then waits in held_).
    bool Connected(_ENetPeer *enetpeer, uint32_t data, NetEvent &event);
    std::deque<NetEvent> held_;
    _ENetHost *host_ = nullptr;
    std::shared_ptr<PacketPool> pool_;
    int playerSlots_ = 0;
};
using THostRef = std::shared_ptr<THost>;

// ENet started once for the run (released at exit); false when it cannot start.
bool EnetReady();
// The dotted form of a host-order IPv4 address, and back (0 when it does not resolve).
std::string DottedAddress(uint32_t ip);
uint32_t ResolveAddress(const std::string &address);
