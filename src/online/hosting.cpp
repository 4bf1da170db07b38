// Making and breaking connections in the lobby: hosting, joining, kicking and the chat line.
// Prompts go through TOnline::tell and TOnline::ask so a headless game can answer them.
#include <algorithm>

#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_screen.h"
#include "online/master_server.h"
#include "online/online.h"
#include "platform/log.h"
#include "platform/own_address.h"
#include "platform/wire_text.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/utf8.h"

namespace {

bool Available(zel_TButton *button) {
    return button == nullptr || button->gAlpha == 1.0f;
}

// A game name or password as published: no "*", ":", "|", "/" or "\", spaces as "_".
std::string CleanGameText(std::string text) {
    std::erase_if(text, [](char c) { return c == '*' || c == ':' || c == '|' || c == '/' || c == '\\'; });
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Letters, digits, "-" and "." only: anything else is no host name and is not looked up.
bool HostNameForm(const std::string &text) {
    return !text.empty() && text.size() <= 253 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

std::string Cell(int row, int column) {
    return TOnline::tbl_Online_Servers != nullptr && row >= 0 ? TOnline::tbl_Online_Servers->GetText(row, column)
                                                              : std::string();
}

void DefaultTell(const std::string &key, const std::string &item) {
    DoMessage(key, 0, item, "", "", "", 0);
}

std::string DefaultAsk(const std::string &key, const std::string &preset) {
    if (txt_MessageBox_Txt == nullptr) {
        return preset;
    }
    txt_MessageBox_Txt->SetText(preset);
    DoMessage(key, 0, "", "", "", "", 1);
    return txt_MessageBox_Txt->GetText();
}

} // namespace

std::function<void(const std::string &, const std::string &)> TOnline::tell = DefaultTell;
std::string TOnline::joinpassword;

uint32_t PasswordWord(const std::string &password) {
    if (password.empty()) {
        return 0;
    }
    uint32_t hash = 2166136261u;
    for (const char c : wire::ToLatin1(password)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash != 0 ? hash : 1;
}

std::string HostedPassword() {
    const size_t colon = TOnline::gamename.find(':');
    return TOnline::hosting != 0 && colon != std::string::npos ? TOnline::gamename.substr(colon + 1) : std::string();
}
std::function<std::string(const std::string &, const std::string &)> TOnline::ask = DefaultAsk;

void RestoreOnlinePrompts() {
    TOnline::tell = DefaultTell;
    TOnline::ask = DefaultAsk;
}

int TOnline::Host() {
    if (!Available(btn_Online_Host)) {
        return 0;
    }
    sys::LogLine("TOnline.Host()");
    mypts = 0;
    mylaptime = 0;
    readyornot = 0;
    if (hosting != 0) {
        DisconnectPeersAll();
        RefreshHostTable();
    } else if (zel_ScreenName() != "screen_options") {
        SetUpScreen_Options();
        return 0;
    } else {
        const MasterServerLink link = CurrentMasterServerLink();
        myhost = THost::Listen(link.ownAddress, udpport, kMaxPlayers - 1);
        if (!myhost) {
            tell("CMESSAGE_COULDNOTHOST", "");
            return 0;
        }
        if (gLan != 0) {
            // A LAN game is never listed and has no password: a name left from an internet game
            // would make this host refuse every client.
            gamename.clear();
            hosting = 1;
        } else {
            std::string name = ask("CMESSAGE_HOSTGAMENAME", username);
            if (zel_Utf8Length(name) < 3) {
                name = username;
            }
            gamename = CleanGameText(name);
            const std::string password = CleanGameText(ask("CMESSAGE_HOSTPASSWORD", ""));
            if (!password.empty()) {
                gamename += ":" + password;
            }
            if (myhost->Publish(link, gamename, GetTrackName(), GetStringSettings(), 1,
                                GetStringNetStatus(netstatus)) != 0) {
                hosting = 1;
                if (!password.empty()) {
                    tell("CMESSAGE_PASSWORDSET", password);
                }
            } else {
                myhost.reset();
                gamename.clear();
                tell("CMESSAGE_COULDNOTHOST", "");
            }
        }
    }
    RefreshHostInfo();
    RefreshButtons();
    return 0;
}

int TOnline::Join() {
    if (!Available(btn_Online_Join)) {
        return 0;
    }
    sys::LogLine("TOnline.Join()");
    readyornot = 0;
    if (myhost) {
        DisconnectPeersAll();
        gamename.clear();
        RefreshHostTable();
    } else {
        sys::LogLine("Connect to host");
        const MasterServerLink link = CurrentMasterServerLink();
        int row = tbl_Online_Servers != nullptr ? tbl_Online_Servers->SelectedItem() : -1;
        std::string address = Cell(row, 4);
        int localPort = udpport;
        bool go = true;
        joinpassword.clear();
        if (gLan != 0) {
            address = ask("CMESSAGE_GETLANADDRESS", link.ownAddress);
            std::erase(address, ' ');
            // A host typed by its name is looked up; what can be no address at all is said so.
            if (!address.empty() && !net::IsDottedIPv4(address)) {
                const uint32_t ip = HostNameForm(address) ? ResolveAddress(address) : 0;
                if (ip != 0) {
                    address = DottedAddress(ip);
                } else {
                    tell("CMESSAGE_LANADDRESSNOTVALID", address);
                    go = false;
                }
            }
            if (address == link.ownAddress) {
                localPort = udpport + 1;
            }
        } else {
            // The list is asked again first, and a game gone above the chosen one moves it up a
            // row: what is checked and joined is the chosen game, which the refresh keeps chosen
            // by its name and address (none when it is no longer listed, or the list could not be
            // had).
            const std::string chosen = Cell(row, 4);
            RefreshHostTable();
            row = chosen.empty() ? -1 : tbl_Online_Servers->SelectedItem();
            sys::LogLine("passwordlist:" + std::to_string(passwordlist.size()));
            if (chosen.empty()) {
                tell("CMESSAGE_SELECTHOST", "");
                go = false;
            } else if (!gameListFetched) {
                // No answer says nothing of the chosen game: it may be running still.
                tell("CMESSAGE_MASTERSERVERUNREACHED", "");
                go = false;
            } else if (row < 0) {
                tell("CMESSAGE_HOSTGONE", "");
                go = false;
            } else if (Cell(row, 2) == "24 / 24") {
                tell("CMESSAGE_HOSTFULL", "");
                go = false;
            } else if (Cell(row, 5) != "Lobby") {
                tell("CMESSAGE_HOSTRACING", "");
                go = false;
            } else if (static_cast<size_t>(row) < passwordlist.size() && !passwordlist[row].empty() &&
                       (joinpassword = ask("CMESSAGE_JOINPASSWORD", "")) != passwordlist[row]) {
                tell("CMESSAGE_WRONGPASS", "");
                go = false;
            } else if (!TrackIsOwn(Cell(row, 1))) {
                tell("CMESSAGE_TRACKDOESNOTEXIST", Cell(row, 1));
                go = false;
            } else {
                address = Cell(row, 4);
            }
        }
        if (go && net::IsDottedIPv4(address)) {
            myhost = THost::Create(link.ownAddress, localPort, 1);
            if (myhost && myhost->Connect(address, udpport, PasswordWord(joinpassword))) {
                for (const TPeerRef &peer : myhost->peers) {
                    PeerRecord(*peer).status = CNETWORK_LOBBY;
                }
                gamename = gLan != 0 ? std::string() : Cell(row, 0);
            } else {
                myhost.reset();
            }
        }
    }
    AddPlayerToList();
    RefreshButtons();
    return 0;
}

int TOnline::Kick() {
    const int row = tbl_Online_Players != nullptr ? tbl_Online_Players->SelectedItem() : -1;
    if (row < 0) {
        tell("CMESSAGE_SELECTAPLAYER", "");
        return 0;
    }
    const std::string name = tbl_Online_Players->GetText(row, 0);
    if (name == username || !myhost) {
        return 0;
    }
    const THostRef host = myhost;
    const std::vector<TPeerRef> peers = host->peers;
    // His going is taken when his disconnection arrives, here or in a later frame, as any
    // player's: while the race loads, the grid waits for those still loading, and a host left
    // with no player goes back to its lobby by the lobby's own return.
    for (const TPeerRef &peer : peers) {
        if (peer->userdata && peer->userdata->name == name) {
            host->Disconnect(peer, 0);
            WaitForEvents(1000);
        }
    }
    BroadcastPlayerList();
    RefreshHostInfo();
    RefreshButtons();
    return 0;
}

int TOnline::DoChatBox() {
    if (txt_Online_Chat == nullptr) {
        return 0;
    }
    // Cut by characters: a cut inside one would send a stray byte.
    std::string text = zel_Utf8Prefix(txt_Online_Chat->GetText(), kMaxChatLine);
    if (!myhost) {
        tell("CMESSAGE_NOHOSTCHAT", "");
        return 0;
    }
    if (!text.empty()) {
        SendChat(username, text, hosting);
    }
    ResetChatBox(1);
    return 0;
}
