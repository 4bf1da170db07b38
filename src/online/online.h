#pragma once
// The online game: the lobby and its gadgets, hosting and joining over ENet, the game messages
// and the master server's lists. Start-up sets it up and wires it into the race and the menus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/host.h"
#include "online/messages.h"
#include "platform/audio.h"
#include "race/session/race_loop.h"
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

class TCar;

class TOnline {
public:
    // The join password of each row of the internet games table ("" for none).
    static std::vector<std::string> passwordlist;
    // False when the last refresh of the games table could not reach the master server: the table
    // is then empty for want of an answer, not for want of games. A LAN table is never fetched.
    static bool gameListFetched;

    // This machine's network status (CNETWORK_OFFLINE .. CNETWORK_RACE); the game hosted here or
    // joined, none while no game is open.
    static int netstatus;
    static int hosting;
    static THostRef myhost;
    static int udpport;
    static int gPacketSendRate;
    static int gLan;
    static int gLastServerCheck;
    // A connection event the listing has not been published with yet, and the game clock until
    // which the next publication for one waits.
    static bool listingStale;
    static int gListingQuietUntil;
    static std::string username;
    static std::string gamename;
    static int mypts;
    static int mylaptime;
    static int readyornot;
    // The password typed to join the current game ("" for none).
    static std::string joinpassword;
    // The name the master server last refused to list, already told.
    static std::string refusedAnnouncement;
    // The driver ids of the cars the last race set-up left to the computer, made or received:
    // these, and no others, sit out a race without computer cars. A player who leaves later has
    // his car retired under the computer's name, yet keeps his place on every machine's grid.
    static std::vector<int> setupComputerCars;

    // The lobby's gadgets.
    ONLINE_LOBBY_GADGETS(ONLINE_DECLARE_GADGET)
    ONLINE_LOBBY_MADE(ONLINE_DECLARE_GADGET)

    // How the module tells the player something: a language key and its item, one OK button.
    // The message box by default; the headless games and the tests put their own here.
    static std::function<void(const std::string &key, const std::string &item)> tell;
    // A prompt with a text field preset with `preset`; the typed text.
    static std::function<std::string(const std::string &key, const std::string &preset)> ask;

    // Ports and packet rate from the install folder's tuning file, the lobby's gadgets and its
    // first check-box values. Opens no connection.
    static void SetUpOnline();
    // Tells every peer of the open game to disconnect, serves the network until one second
    // passes without an event (five at most), then releases the host and falls back to the
    // lobby.
    static void DisconnectPeersAll();
    // The chat field emptied with its caret at the start, and left in the given edit mode (1
    // keeps the player typing). Returns 0.
    static int ResetChatBox(int mode);

    // The network pump: the lobby's timed duties, the pending events, a lost host.
    static int UpdateNetwork();
    // Handles events until a wait of timeout ms brings none, or the host is gone.
    static int WaitForEvents(int timeout);
    // The network served while a modal box waits on the player, so no one times out: nothing is
    // acted on until the pump runs again, but a player who left leaves the lists at once.
    static int HoldNetwork();
    static int HandlePacket(const TPeerRef &peer, TPacket &packet);

    // The senders: each sends nothing and changes nothing while no game is open.
    static int PingAll();
    static int Pong(const TPeer &peer);
    static int SendReadyOrNot();
    static int SendUsername();
    static int SendTeamChoice();
    static int SendChat(const std::string &name, const std::string &text, int show);
    static int SendNetStatus(int status);
    static int BroadcastPlayerList();
    // A new connection hears this machine's name, the chat line and, from a host, the players;
    // no other peer does.
    static int Greet(const TPeer &newcomer, const std::string &line);
    static int SendCarData(const TCar &car);
    static int SendCarInfo(const TCar &car);
    static int SendWeatherData(int cloud, int cloudinc, int doingweather, float wetness);
    static int SendRaceTime(const TCar &car);
    // The lap the car has just completed, as this machine timed it.
    static int SendLapTime(const TCar &car);
    static int SendLightsInfo();

    // Played for every chat line received.
    static audio::SoundRef chatSound;

    // The status text of a network status ("" for an unknown one).
    static std::string GetStringNetStatus(int status);
    // The selected track, and the settings text a game is published with.
    static std::string GetTrackName();
    static std::string GetStringSettings();
    // A client's ready switch and its button.
    static int ButtonReady();
    static int RefreshReadyButton();
    // Hosts a game (from the options screen) or cancels the hosted one.
    static int Host();
    // The host disconnects the selected player.
    static int Kick();
    // Sends the typed chat line.
    static int DoChatBox();
    // The team the lobby's team box names: 0 for its first entry (random) or none.
    static int ChosenTeam();
    // The player's cars after a departure: computer cars, retired.
    static int ResetDriverToCPU(const std::string &name);
    // The host starts the race: every client ready, the cars handed out, the set-up sent.
    static int Play();
    static int SetUpCars();
    // The cars of TCar.list whose drivers the race set-up names "COM" noted as its computer cars.
    static void NoteSetUpComputerCars();
    // The host's race once every client is on the grid.
    static int CheckAllReady();
    // Runs the online race on this machine with the given track.
    static int OnlineRace(const std::string &trackName);
    // Leaves the joined game, or (not connected) joins the selected one.
    static int Join();
    // The lobby's buttons from the connection state.
    static int RefreshButtons();
    // The game republished and the lobby tables refreshed; the lists reloaded, peers pinged.
    static int RefreshHostInfo();
    // A connection came, named itself or left: RefreshHostInfo now, or once the quiet period
    // after the last one ends (UpdateNetwork sees to it), so that a flood of connections is no
    // flood of requests meeting the master server's limits on this address.
    static int ListingChanged();
    static int RefreshHostTable();
    static int AddPlayerToList();
    // Into the lobby from the start screen, the lobby (re)built, out to the start screen.
    static int SetUpOnlineLobby1();
    static int SetUpOnlineLobby2();
    // The lobby again after a race whose track did not load: as after a race, but no points.
    static int ReturnToLobbyUnraced();
    static int Quit();
    static int SwitchLanMode();

private:
    // The lobby (re)built; the host's players get the points of the race just run when `raced`.
    static int EnterLobby(bool raced);
};

// The record of a peer, made when its first event is handled.
TPeerObject &PeerRecord(TPeer &peer);
// The racers the hosted game lists and shows: the host and its named players still connected,
// never more than a game takes. Connections that have not named themselves, or are being let go,
// are no racers.
int HostedRacers();
// The word a joining machine sends with its connection for a game's password (0 for none): the
// host refuses a newcomer whose word differs from its own game's.
uint32_t PasswordWord(const std::string &password);
// The password of the game hosted here ("" for none).
std::string HostedPassword();
// True when a track of this name is one of this machine's own track files.
bool TrackIsOwn(const std::string &trackName);

// The online name from what the player typed: without what the master server cannot list (":",
// "|", control characters), at most 16 characters; "" when fewer than three are left.
std::string CleanOnlineName(const std::string &typed);

// The message box back as the prompts' answerer.
void RestoreOnlinePrompts();

// The online module back to its start: references nulled, no host, offline, the lists empty.
void ResetOnlineState();
