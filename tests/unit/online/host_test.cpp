// The network layer's own rules: binding, sending to none or to a leaving peer, the events.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include "online/host.h"

namespace online_host_test {

// Serves both hosts until the client's connection is made.
bool Connect(THost &server, THost &client, int port, NetEvent &serverEvent) {
    if (!client.Connect("127.0.0.6", port)) {
        return false;
    }
    NetEvent event;
    bool clientUp = false;
    bool serverUp = false;
    for (int i = 0; i < 300 && !(clientUp && serverUp); ++i) {
        // The client is served on after its own event: its answer completes the server's side.
        if (client.WaitEvent(1, event) && event.id == 1) {
            clientUp = true;
        }
        if (!serverUp && server.WaitEvent(1, serverEvent) && serverEvent.id == 1) {
            serverUp = true;
        }
    }
    return clientUp && serverUp;
}

TEST(NetworkHost, BindsSendsAndReportsAsTheLayerPromises) {
    const std::shared_ptr<THost> anywhere = THost::Create("", 0, 1);
    ASSERT_TRUE(anywhere) << "no address of its own";
    EXPECT_EQ(anywhere->ip, 0u);
    NetEvent event;
    EXPECT_FALSE(anywhere->WaitEvent(0, event)) << "nothing pending, at once";

    std::shared_ptr<THost> server;
    int port = 47500;
    for (; port < 47600 && !server; port += 2) {
        // Above 65535 the port is its low 16 bits.
        server = THost::Create("127.0.0.6", port + 65536, 4);
    }
    ASSERT_TRUE(server);
    port -= 2;
    EXPECT_EQ(server->ip, (127u << 24) + 6u);
    EXPECT_FALSE(THost::Create("127.0.0.6", port, 4)) << "the port is taken";

    TPacket packet;
    packet.WriteByte(1);
    EXPECT_EQ(server->BroadcastPacket(packet, 1, kPacketReliable), 1) << "no peer, nothing refused";

    const std::shared_ptr<THost> client = THost::Create("127.0.0.7", 0, 1);
    ASSERT_TRUE(client);
    ASSERT_TRUE(Connect(*server, *client, port, event));
    EXPECT_EQ(client->PeerCount(), 1) << "the connect event found the peer that Connect made";
    EXPECT_EQ(server->PeerCount(), 1);
    EXPECT_EQ(event.source->ip, (127u << 24) + 7u);

    TPacket hello;
    hello.WriteLine("AB");
    ASSERT_EQ(client->SendPacket(*client->peers.front(), hello, 2, kPacketReliable), 1);
    bool received = false;
    for (int i = 0; i < 300 && !received; ++i) {
        client->WaitEvent(0, event);
        received = server->WaitEvent(1, event) && event.id == 3;
    }
    ASSERT_TRUE(received);
    EXPECT_EQ(event.data, 2u);
    EXPECT_EQ(event.extra->Size(), 4u);
    EXPECT_EQ(event.extra->Position(), 0u);
    EXPECT_EQ(event.extra->ReadLine(), "AB");

    // A peer asked to leave is skipped by a broadcast until it has gone.
    const TPeerRef leaving = server->peers.front();
    server->Disconnect(leaving, 0);
    EXPECT_EQ(leaving->connected, 0);
    EXPECT_EQ(server->SendPacket(*leaving, hello, 1, kPacketReliable), 0);
    EXPECT_EQ(server->BroadcastPacket(hello, 1, kPacketReliable), 1);
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        client->WaitEvent(0, event);
        gone = server->WaitEvent(1, event) && event.id == 2;
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(server->PeerCount(), 0);
}

} // namespace online_host_test
