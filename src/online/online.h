#pragma once
// The online module: as much of it as start-up needs until the module is built.
#include <memory>
#include <string>
#include <vector>

#include "online/host.h"
#include "zel/gadget_binding.h"

#define ONLINE_LOBBY_GADGETS(X)                                                                                        \
    X(zel_TPanel, pan_Online, "pan_online")                                                                            \
    X(zel_TTable, tbl_Online_Servers, "pan_online/tbl_servers")                                                        \
    X(zel_TTable, tbl_Online_Chat, "pan_online/tbl_chat")                                                              \
    X(zel_TTable, tbl_Online_Players, "pan_online/tbl_players")                                                        \
    X(zel_TButton, btn_Online_Lan, "pan_online/btn_lan")                                                               \
    X(zel_TButton, btn_Online_Refresh, "pan_online/btn_refresh")                                                       \
    X(zel_TButton, btn_Online_Host, "pan_online/btn_host")                                                             \
    X(zel_TButton, btn_Online_Join, "pan_online/btn_join")                                                             \
    X(zel_TButton, btn_Online_Quit, "pan_online/btn_quit")                                                             \
    X(zel_TButton, btn_Online_Play, "pan_online/btn_play")                                                             \
    X(zel_TButton, btn_Online_Kick, "pan_online/btn_kick")                                                             \
    X(zel_TTextField, txt_Online_Chat, "pan_online/txt_chat")                                                          \
    X(zel_TLabel, lbl_Online_Chat, "pan_online/lbl_chat")                                                              \
    X(zel_TLabel, lbl_Online_Track, "pan_online/lbl_track")                                                            \
    X(zel_TLabel, lbl_Online_ConnectedTo, "pan_online/lbl_connectedto")                                                \
    X(zel_TComboBox, cmb_Online_Track, "pan_online/cmb_track")                                                         \
    X(zel_TComboBox, cmb_Online_Team, "pan_online/cmb_team")                                                           \
    X(zel_TCheckBox, chk_Online_Bots, "pan_online/chk_bots")                                                           \
    X(zel_TCheckBox, chk_Online_Collisions, "pan_online/chk_collisions")                                               \
    X(zel_TCheckBox, chk_Online_Quali, "pan_online/chk_quali")

// The lobby's small quit button.
#define ONLINE_LOBBY_MADE(X) X(zel_TButton, btn_Online_Exit)

// The lobby's references are members of TOnline and known by "TOnline.<name>".
#define ONLINE_DECLARE_GADGET(kind, name, ...) static kind *name;
#define ONLINE_DEFINE_GADGET(kind, name, ...) kind *TOnline::name = nullptr;
#define ONLINE_BIND_GADGET(kind, name, path) BindGadget(name, "TOnline." #name, path);
#define ONLINE_KEEP_MADE_GADGET(kind, name) KeepMadeGadget(name, "TOnline." #name);
#define ONLINE_NULL_GADGET(kind, name, ...) TOnline::name = nullptr;

class TOnline {
public:
    // The join password of each row of the internet games table ("" for none).
    static std::vector<std::string> passwordlist;

    // 0 offline, 1 in the lobby; the game hosted here or joined, none while no game is open.
    static int netstatus;
    static int hosting;
    static std::unique_ptr<THost> myhost;
    static int udpport;
    static int gPacketSendRate;

    // The lobby's gadgets.
    ONLINE_LOBBY_GADGETS(ONLINE_DECLARE_GADGET)
    ONLINE_LOBBY_MADE(ONLINE_DECLARE_GADGET)

    // Ports and packet rate from the install folder's tuning file, the lobby's gadgets and its
    // first check-box values. Opens no connection.
    static void SetUpOnline();
    // Tells every peer of the open game to disconnect, serves the network until one second
    // passes without an event, then releases the host and falls back to the lobby.
    static void DisconnectPeersAll();
    // The chat field emptied with its caret at the start, and left in the given edit mode (1
    // keeps the player typing). Returns 0.
    static int ResetChatBox(int mode);
};

// The online module back to its start: references nulled, no host, offline, the lists empty.
void ResetOnlineState();
