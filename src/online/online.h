#pragma once
// The online module: as much of it as start-up needs until the module is built.
#include <memory>
#include <string>
#include <vector>

#include "online/host.h"

class zel_TPanel;
class zel_TTable;
class zel_TButton;
class zel_TTextField;
class zel_TLabel;
class zel_TComboBox;
class zel_TCheckBox;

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
    static zel_TPanel *pan_Online;
    static zel_TTable *tbl_Online_Servers, *tbl_Online_Chat, *tbl_Online_Players;
    static zel_TButton *btn_Online_Lan, *btn_Online_Refresh, *btn_Online_Host, *btn_Online_Join, *btn_Online_Quit,
        *btn_Online_Play, *btn_Online_Kick, *btn_Online_Exit;
    static zel_TTextField *txt_Online_Chat;
    static zel_TLabel *lbl_Online_Chat, *lbl_Online_Track, *lbl_Online_ConnectedTo;
    static zel_TComboBox *cmb_Online_Track, *cmb_Online_Team;
    static zel_TCheckBox *chk_Online_Bots, *chk_Online_Collisions, *chk_Online_Quali;

    // Ports and packet rate from the install folder's tuning file, the lobby's gadgets and its
    // first check-box values. Opens no connection.
    static void SetUpOnline();
    // Tells every peer of the open game to disconnect, serves the network until one second
    // passes without an event, then releases the host and falls back to the lobby.
    static void DisconnectPeersAll();
};
