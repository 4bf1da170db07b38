// The program's end: an online game still open is closed, peers told, within a bounded wait;
// with none open the end is immediate. Either way the exit status is 0.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include "online/online.h"
#include "platform/clock.h"
#include "startup/shutdown.h"

namespace {

// Serves a host until it reports an event of the given type or the time runs out.
bool ServeUntil(ENetHost *host, ENetEventType type, int ms) {
    ENetEvent event;
    const int start = sys::Millisecs();
    while (sys::Millisecs() - start < ms) {
        if (enet_host_service(host, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
            if (event.type == type) {
                return true;
            }
        }
    }
    return false;
}

TEST(Shutdown, WithNoOnlineGameTheProgramEndsAtOnce) {
    ResetOnlineState();
    const sys::ManualClock clock(5000);
    EXPECT_EQ(ShutDown(), 0);
    EXPECT_EQ(clock.Now(), 5000) << "no wait at all";
}

TEST(Shutdown, AHostedGameTellsItsPeersThenEndsWithStatusZero) {
    // No lobby on screen here.
    ResetOnlineState();
    TOnline::netstatus = 1;
    TOnline::hosting = 1;
    int port = 0;
    for (port = 47310; port < 47330 && !TOnline::myhost; ++port) {
        TOnline::myhost = THost::Listen("127.0.0.1", port, 23);
    }
    ASSERT_TRUE(TOnline::myhost);
    std::shared_ptr<THost> player = THost::Create("", 0, 1);
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->Connect("127.0.0.1", port - 1));
    // Both ends must see the connection before the host can be left.
    const int start = sys::Millisecs();
    bool connected = false;
    while (!connected && sys::Millisecs() - start < 3000) {
        ServeUntil(player->Raw(), ENET_EVENT_TYPE_CONNECT, 20);
        NetEvent event;
        connected = TOnline::myhost->WaitEvent(20, event) && event.id == 1;
    }
    ASSERT_TRUE(connected);
    EXPECT_EQ(TOnline::myhost->PeerCount(), 1);

    {
        // The player is not served while the host drains, so the host hears nothing back.
        const sys::ManualClock clock(100000);
        EXPECT_EQ(ShutDown(), 0);
        EXPECT_GE(clock.Now() - 100000, 1000) << "one quiet second";
        EXPECT_LE(clock.Now() - 100000, 1100);
    }
    EXPECT_FALSE(TOnline::myhost);
    EXPECT_EQ(TOnline::hosting, 0);
    EXPECT_EQ(TOnline::netstatus, 1);
    EXPECT_TRUE(ServeUntil(player->Raw(), ENET_EVENT_TYPE_DISCONNECT, 2000));
    TOnline::netstatus = 0;
}

} // namespace
