#include <enet/enet.h>

#include "config/config_reader.h"
#include "config/folders.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

int TOnline::netstatus = 0;
int TOnline::hosting = 0;
std::unique_ptr<THost> TOnline::myhost;
int TOnline::udpport = 0;
int TOnline::gPacketSendRate = 0;
ONLINE_LOBBY_GADGETS(ONLINE_DEFINE_GADGET)
ONLINE_LOBBY_MADE(ONLINE_DEFINE_GADGET)

void TOnline::SetUpOnline() {
    sys::LogLine("TOnline.SetUpOnline()");
    const std::string tuning = gAppLoc + "Settings/Engine.ini";
    udpport = static_cast<int>(LoadVariable(tuning, "udpport", 0, 100000000));
    gPacketSendRate = static_cast<int>(LoadVariable(tuning, "packetsendrate", 0, 9999));

    ONLINE_LOBBY_GADGETS(ONLINE_BIND_GADGET)
    btn_Online_Exit = zel_CreateImageButton("btn_Online_Exit", gAppLoc + "Skin/Graphics/Buttons/QuitSmall.png",
                                            FromRightEdge(pan_Online, 26), 10, 16, 16, pan_Online);
    ONLINE_LOBBY_MADE(ONLINE_KEEP_MADE_GADGET)
    if (chk_Online_Bots != nullptr) {
        chk_Online_Bots->SetState(1);
    }
    if (chk_Online_Collisions != nullptr) {
        chk_Online_Collisions->SetState(1);
    }
    if (chk_Online_Quali != nullptr) {
        chk_Online_Quali->SetState(0);
    }
}

void TOnline::DisconnectPeersAll() {
    if (!myhost) {
        return;
    }
    ENetHost *host = myhost->Raw();
    sys::LogLine("Attempt disconnect from peers:" + std::to_string(myhost->PeerCount()));
    for (size_t i = 0; i < host->peerCount; ++i) {
        if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
            enet_peer_disconnect(&host->peers[i], 0);
        }
    }
    // The wait ends after one quiet second whether or not the peers answer, and a peer that
    // never falls quiet cannot hold the exit for more than kDrainLimit. No message is acted on
    // here, so nothing can start a race on the way out. The host is polled and the time read
    // through the game's clock, which a test can drive by hand.
    constexpr int kQuiet = 1000;
    constexpr int kDrainLimit = 5000;
    constexpr int kPoll = 10;
    const int start = sys::Millisecs();
    int lastHeard = start;
    ENetEvent event;
    while (sys::Millisecs() - start < kDrainLimit && sys::Millisecs() - lastHeard < kQuiet) {
        if (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
            }
            lastHeard = sys::Millisecs();
        }
        sys::Delay(kPoll);
    }
    netstatus = 1;
    myhost.reset();
    hosting = 0;
    if (tbl_Online_Chat != nullptr) {
        tbl_Online_Chat->ClearItems();
    }
    if (tbl_Online_Players != nullptr) {
        tbl_Online_Players->ClearItems();
    }
}

void ResetOnlineState() {
    ONLINE_LOBBY_GADGETS(ONLINE_NULL_GADGET)
    ONLINE_LOBBY_MADE(ONLINE_NULL_GADGET)
    TOnline::passwordlist.clear();
    TOnline::netstatus = 0;
    TOnline::hosting = 0;
    TOnline::myhost.reset();
    TOnline::udpport = 0;
    TOnline::gPacketSendRate = 0;
}
