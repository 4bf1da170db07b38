/*
 * Defines the state that TOnline's static methods share, fills it at start-up and puts it back to
 * its starting values. SetUpOnline takes the port and packet rate from the tuning file, binds the
 * lobby's gadgets and then makes the exit button, opening no connection. ResetOnlineState nulls
 * the gadget pointers and drops the host reference.
 */
#include "config/folders.h"
#include "config/tuning.h"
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
THostRef TOnline::myhost;
int TOnline::gLan = 0;
int TOnline::gLastServerCheck = 0;
bool TOnline::listingStale = false;
int TOnline::gListingQuietUntil = 0;
std::string TOnline::username;
std::string TOnline::gamename;
int TOnline::mypts = 0;
int TOnline::mylaptime = 0;
int TOnline::readyornot = 0;
int TOnline::udpport = 0;
int TOnline::gPacketSendRate = 0;
// Each gadget in the header's lists gets a null pointer here; the same lists drive the declaring,
// binding and nulling, so a new entry reaches them together.
ONLINE_LOBBY_GADGETS(ONLINE_DEFINE_GADGET)
ONLINE_LOBBY_MADE(ONLINE_DEFINE_GADGET)

void TOnline::SetUpOnline() {
    sys::LogLine("TOnline.SetUpOnline()");
    // The port by the one rule of the tuning file: a value that is no port takes the built-in one.
    udpport = ReadTuningPort("udpport");
    gPacketSendRate = ReadTuningInt("packetsendrate");

    // Binding must come before the exit button is made, because its position is worked out from
    // pan_Online.
    ONLINE_LOBBY_GADGETS(ONLINE_BIND_GADGET)
    btn_Online_Exit = zel_CreateImageButton("btn_Online_Exit", gAppLoc + "Skin/Graphics/Buttons/QuitSmall.png",
                                            FromRightEdge(pan_Online, 26), 10, 16, 16, pan_Online);
    ONLINE_LOBBY_MADE(ONLINE_KEEP_MADE_GADGET)
    // The skin's quit button has no part in the lobby (the exit button leaves it); shown, it
    // would be a button that does nothing.
    if (btn_Online_Quit != nullptr) {
        btn_Online_Quit->Hide();
    }
    chatSound = audio::LoadSound(gAppLoc + "Skin/Sounds/SlotsWin.ogg");
    // OnlineRace keeps the computer cars only with bots ticked and qualifying unticked, which is
    // how these values leave the boxes. An unbound box is skipped here and counts as unticked
    // there.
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

void ResetOnlineState() {
    ONLINE_LOBBY_GADGETS(ONLINE_NULL_GADGET)
    ONLINE_LOBBY_MADE(ONLINE_NULL_GADGET)
    TOnline::passwordlist.clear();
    TOnline::gameListFetched = false;
    TOnline::netstatus = 0;
    TOnline::hosting = 0;
    // Nothing here tells the peers; DisconnectPeersAll does that while the host is still held.
    TOnline::myhost.reset();
    TOnline::udpport = 0;
    TOnline::gPacketSendRate = 0;
    TOnline::gLan = 0;
    TOnline::gLastServerCheck = 0;
    TOnline::listingStale = false;
    TOnline::gListingQuietUntil = 0;
    TOnline::username.clear();
    TOnline::gamename.clear();
    TOnline::refusedAnnouncement.clear();
    TOnline::setupComputerCars.clear();
    TOnline::mypts = 0;
    TOnline::mylaptime = 0;
    TOnline::readyornot = 0;
    TOnline::chatSound.reset();
    RestoreOnlinePrompts();
}
