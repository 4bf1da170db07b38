#include "online/host.h"

#include <cstdlib>

#include <enet/enet.h>

namespace {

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

} // namespace

THost::~THost() {
    enet_host_destroy(host_);
}

std::unique_ptr<THost> THost::Listen(int port, int peers) {
    if (!EnetReady() || port < 0 || port > 65535 || peers < 1) {
        return nullptr;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    ENetHost *host = enet_host_create(&address, static_cast<size_t>(peers), 32, 0, 0);
    return host != nullptr ? std::unique_ptr<THost>(new THost(host)) : nullptr;
}

std::unique_ptr<THost> THost::Connect(const std::string &addressText, int port) {
    if (!EnetReady() || port < 0 || port > 65535) {
        return nullptr;
    }
    ENetHost *host = enet_host_create(nullptr, 1, 32, 0, 0);
    if (host == nullptr) {
        return nullptr;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, addressText.c_str()) != 0) {
        enet_host_destroy(host);
        return nullptr;
    }
    address.port = static_cast<enet_uint16>(port);
    if (enet_host_connect(host, &address, 32, 0) == nullptr) {
        enet_host_destroy(host);
        return nullptr;
    }
    return std::unique_ptr<THost>(new THost(host));
}

int THost::PeerCount() const {
    int count = 0;
    for (size_t i = 0; i < host_->peerCount; ++i) {
        if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
            ++count;
        }
    }
    return count;
}
