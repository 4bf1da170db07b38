#include <enet/enet.h>

#include "config/config_reader.h"
#include "config/folders.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "startup/gadget_binding.h"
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
zel_TPanel *TOnline::pan_Online = nullptr;
zel_TTable *TOnline::tbl_Online_Servers = nullptr;
zel_TTable *TOnline::tbl_Online_Chat = nullptr;
zel_TTable *TOnline::tbl_Online_Players = nullptr;
zel_TButton *TOnline::btn_Online_Lan = nullptr;
zel_TButton *TOnline::btn_Online_Refresh = nullptr;
zel_TButton *TOnline::btn_Online_Host = nullptr;
zel_TButton *TOnline::btn_Online_Join = nullptr;
zel_TButton *TOnline::btn_Online_Quit = nullptr;
zel_TButton *TOnline::btn_Online_Play = nullptr;
zel_TButton *TOnline::btn_Online_Kick = nullptr;
zel_TButton *TOnline::btn_Online_Exit = nullptr;
zel_TTextField *TOnline::txt_Online_Chat = nullptr;
zel_TLabel *TOnline::lbl_Online_Chat = nullptr;
zel_TLabel *TOnline::lbl_Online_Track = nullptr;
zel_TLabel *TOnline::lbl_Online_ConnectedTo = nullptr;
zel_TComboBox *TOnline::cmb_Online_Track = nullptr;
zel_TComboBox *TOnline::cmb_Online_Team = nullptr;
zel_TCheckBox *TOnline::chk_Online_Bots = nullptr;
zel_TCheckBox *TOnline::chk_Online_Collisions = nullptr;
zel_TCheckBox *TOnline::chk_Online_Quali = nullptr;

void TOnline::SetUpOnline() {
    sys::LogLine("TOnline.SetUpOnline()");
    const std::string tuning = gAppLoc + "Settings/Engine.ini";
    udpport = static_cast<int>(LoadVariable(tuning, "udpport", 0, 100000000));
    gPacketSendRate = static_cast<int>(LoadVariable(tuning, "packetsendrate", 0, 9999));

    BindGadget(pan_Online, "TOnline.pan_Online", "pan_online");
    BindGadget(tbl_Online_Servers, "TOnline.tbl_Online_Servers", "pan_online/tbl_servers");
    BindGadget(tbl_Online_Chat, "TOnline.tbl_Online_Chat", "pan_online/tbl_chat");
    BindGadget(tbl_Online_Players, "TOnline.tbl_Online_Players", "pan_online/tbl_players");
    BindGadget(btn_Online_Lan, "TOnline.btn_Online_Lan", "pan_online/btn_lan");
    BindGadget(btn_Online_Refresh, "TOnline.btn_Online_Refresh", "pan_online/btn_refresh");
    BindGadget(btn_Online_Host, "TOnline.btn_Online_Host", "pan_online/btn_host");
    BindGadget(btn_Online_Join, "TOnline.btn_Online_Join", "pan_online/btn_join");
    BindGadget(btn_Online_Quit, "TOnline.btn_Online_Quit", "pan_online/btn_quit");
    BindGadget(btn_Online_Play, "TOnline.btn_Online_Play", "pan_online/btn_play");
    BindGadget(btn_Online_Kick, "TOnline.btn_Online_Kick", "pan_online/btn_kick");
    btn_Online_Exit = zel_CreateImageButton("btn_Online_Exit", gAppLoc + "Skin/Graphics/Buttons/QuitSmall.png",
                                            FromRightEdge(pan_Online, 26), 10, 16, 16, pan_Online);
    BindGadget(txt_Online_Chat, "TOnline.txt_Online_Chat", "pan_online/txt_chat");
    BindGadget(lbl_Online_Chat, "TOnline.lbl_Online_Chat", "pan_online/lbl_chat");
    BindGadget(lbl_Online_Track, "TOnline.lbl_Online_Track", "pan_online/lbl_track");
    BindGadget(lbl_Online_ConnectedTo, "TOnline.lbl_Online_ConnectedTo", "pan_online/lbl_connectedto");
    BindGadget(cmb_Online_Track, "TOnline.cmb_Online_Track", "pan_online/cmb_track");
    BindGadget(cmb_Online_Team, "TOnline.cmb_Online_Team", "pan_online/cmb_team");
    BindGadget(chk_Online_Bots, "TOnline.chk_Online_Bots", "pan_online/chk_bots");
    BindGadget(chk_Online_Collisions, "TOnline.chk_Online_Collisions", "pan_online/chk_collisions");
    BindGadget(chk_Online_Quali, "TOnline.chk_Online_Quali", "pan_online/chk_quali");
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
