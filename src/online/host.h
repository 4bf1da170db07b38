#pragma once
// One ENet host: a game hosted here (a peer limit on a port) or a client connected to another
// machine's game. The ENet library is initialised on first use and released at exit.
#include <memory>
#include <string>

struct _ENetHost;

class THost {
public:
    ~THost();
    THost(const THost &) = delete;
    THost &operator=(const THost &) = delete;

    // A host accepting up to `peers` players on `port` (any address); nullptr when the port
    // cannot be bound.
    static std::unique_ptr<THost> Listen(int port, int peers);
    // A client host already asked to connect to address:port on 32 channels; nullptr on failure.
    static std::unique_ptr<THost> Connect(const std::string &address, int port);

    _ENetHost *Raw() const { return host_; }
    // Peers that are connected or on their way in or out.
    int PeerCount() const;

private:
    explicit THost(_ENetHost *host) : host_(host) {}
    _ENetHost *host_;
};
