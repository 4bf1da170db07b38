// The lobby's tables and buttons kept in step with the connection and the master server.
#include <algorithm>
#include <array>

#include "config/race_options.h"
#include "locale/locale.h"
#include "online/master_server.h"
#include "online/online.h"
#include "platform/log.h"
#include "race/session/game_clock.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"

namespace {

// Connection events, and lists that lack the hosted game, publish the listing at most this often.
constexpr int kListingQuietMs = 5000;

template <class Gadget> void Shown(Gadget *gadget, bool shown) {
    if (gadget == nullptr) {
        return;
    }
    if (shown) {
        gadget->Show();
    } else {
        gadget->Hide();
    }
}

template <class Gadget> void Dimmed(Gadget *gadget, bool dimmed) {
    if (gadget != nullptr) {
        gadget->SetAlpha(dimmed ? 0.5f : 1.0f);
    }
}

void Text(zel_TButton *button, const std::string &key) {
    if (button != nullptr) {
        button->SetText(GetLocaleText(key));
    }
}

int Ticked(zel_TCheckBox *box) {
    return box != nullptr && box->GetState() != 0 ? 1 : 0;
}

std::string Replaced(std::string text, char from, const std::string &to) {
    std::string out;
    for (char c : text) {
        if (c == from) {
            out += to;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string ShownSettings(const std::string &settings) {
    return Replaced(Replaced(settings, '_', " "), ',', "  /  ");
}

// The columns of the games' table that tell one game from another: its address, which every
// listed game has, and its name, which may be empty. A host that ends his game and publishes
// another from the same address lists a game of its own.
constexpr int kGameAddressColumn = 4;
constexpr int kGameNameColumn = 0;

// A publication of the listing starts a quiet period, and leaves nothing for the pump to publish.
void StartListingQuiet() {
    TOnline::listingStale = false;
    TOnline::gListingQuietUntil = gMillisecs + kListingQuietMs;
}

// The hosted game as it stands now, published again.
void PublishHostedGame() {
    TOnline::myhost->server->Publish(TOnline::gamename, TOnline::GetTrackName(), TOnline::GetStringSettings(),
                                     HostedRacers(), TOnline::GetStringNetStatus(TOnline::netstatus));
}

// The master server forgets a game it has not heard from for a minute (its own outage or restart,
// or the host's line down), and a host idle in its lobby publishes only when something changes: a
// list that lacks the hosted game has it published again, no more often than connection events
// publish it, and without a word to the host (a refusal is tried again at a later refresh).
void PublishAgainWhenNotListed(const std::vector<std::string> &listing) {
    const THostRef &host = TOnline::myhost;
    if (TOnline::hosting == 0 || !host || !host->server || gMillisecs - TOnline::gListingQuietUntil < 0 ||
        host->server->ListedIn(listing)) {
        return;
    }
    sys::LogLine("The master server does not list the hosted game; publishing it again");
    StartListingQuiet();
    PublishHostedGame();
}

void GetServerList() {
    zel_TTable *table = TOnline::tbl_Online_Servers;
    // The master server lists the games in the order they were published, so a game gone above
    // the chosen one moves it up a row: the choice follows the game's address and name, not its
    // row.
    std::vector<std::pair<int, std::string>> chosen;
    if (table != nullptr) {
        chosen = {{kGameAddressColumn, table->GetText(-2, kGameAddressColumn)},
                  {kGameNameColumn, table->GetText(-2, kGameNameColumn)}};
    }
    TOnline::passwordlist.clear();
    TOnline::gameListFetched = true;
    if (table != nullptr) {
        table->ClearItems();
    }
    const MasterServerLink link = CurrentMasterServerLink();
    if (TOnline::gLan != 0) {
        if (TOnline::hosting != 0 && TOnline::myhost && table != nullptr) {
            table->AddItem({TOnline::username, TOnline::GetTrackName(), std::to_string(HostedRacers()),
                            ShownSettings(TOnline::GetStringSettings()), link.ownAddress,
                            TOnline::GetStringNetStatus(TOnline::netstatus)});
            TOnline::passwordlist.emplace_back();
        }
    } else {
        const std::vector<std::string> listing = TServer::Request(link, &TOnline::gameListFetched);
        for (const ServerTableRow &row : ServerTableRows(listing)) {
            if (table != nullptr) {
                table->AddItem({row.cells.begin(), row.cells.end()});
            }
            TOnline::passwordlist.push_back(row.password);
        }
        if (TOnline::gameListFetched) {
            PublishAgainWhenNotListed(listing);
        }
    }
    if (table != nullptr) {
        table->SelectCells(chosen);
    }
}

void GetPlayerList() {
    zel_TTable *table = TOnline::tbl_Online_Players;
    if (TOnline::gLan != 0 || table == nullptr) {
        return;
    }
    sys::LogLine("GetPlayerList");
    table->SetColumnTextAll({GetLocaleText("Players Online"), GetLocaleText("Game"), ""});
    const int selected = table->SelectedItem();
    table->ClearItems();
    std::vector<PlayerTableRow> players;
    if (RequestPlayerList(CurrentMasterServerLink(), players)) {
        for (const PlayerTableRow &player : players) {
            table->AddItem({player.name, player.game});
        }
    }
    table->SelectItem(selected < table->CountItems() ? selected : -1);
}

} // namespace

std::string TOnline::refusedAnnouncement;
bool TOnline::gameListFetched = false;

std::string TOnline::GetTrackName() {
    return cmb_Online_Track != nullptr ? cmb_Online_Track->SelectedText() : std::string();
}

std::string TOnline::GetStringSettings() {
    std::string text = std::to_string(OpLaps) + "_Laps";
    if (OpDifficulty >= 1 && OpDifficulty <= 4) {
        text += ",Lvl" + std::to_string(OpDifficulty);
    }
    if (OpFuel != 0) {
        text += ",F";
    }
    if (OpDamage != 0) {
        text += "D";
    }
    if (OpTyres != 0) {
        text += "T";
    }
    if (OpKers != 0) {
        text += "K";
    }
    if (Ticked(chk_Online_Bots) != 0) {
        text += "C";
    }
    if (Ticked(chk_Online_Quali) != 0) {
        text += "Q";
    }
    if (Ticked(chk_Online_Collisions) != 0) {
        text += "X";
    }
    return text;
}

int TOnline::RefreshHostTable() {
    sys::LogLine("RefreshHostTable");
    PingAll();
    GetServerList();
    AddPlayerToList();
    if (!myhost) {
        GetPlayerList();
    }
    gLastServerCheck = gMillisecs;
    return 0;
}

int TOnline::AddPlayerToList() {
    if (gLan == 0 && AnnouncePlayer(CurrentMasterServerLink(), username, gamename) == 0 &&
        refusedAnnouncement != username) {
        // Once per name: the list is asked again every refresh.
        refusedAnnouncement = username;
        tell("CMESSAGE_PLAYERNOTLISTED", username);
    }
    return 0;
}

int HostedRacers() {
    int racers = 1;
    if (TOnline::hosting != 0 && TOnline::myhost) {
        for (const TPeerRef &peer : TOnline::myhost->peers) {
            racers += peer->connected != 0 && peer->userdata && !peer->userdata->name.empty() ? 1 : 0;
        }
    }
    return std::min(racers, kMaxPlayers);
}

int TOnline::RefreshHostInfo() {
    StartListingQuiet();
    if (gLan != 0) {
        return 0;
    }
    if (hosting != 0 && myhost && myhost->server) {
        sys::LogLine("RefreshHostInfo");
        PublishHostedGame();
    }
    RefreshHostTable();
    return 0;
}

int TOnline::ListingChanged() {
    listingStale = true;
    if (netstatus == CNETWORK_LOBBY && gMillisecs - gListingQuietUntil >= 0) {
        RefreshHostInfo();
    }
    return 0;
}

int TOnline::RefreshReadyButton() {
    if (btn_Online_Kick == nullptr) {
        return 0;
    }
    if (readyornot == 0) {
        btn_Online_Kick->SetText(GetLocaleText("Not Ready"));
        btn_Online_Kick->SetColour(255, 0, 0);
        // The skin's caption colour, as on the lobby's other buttons.
        if (btn_Online_Refresh != nullptr && btn_Online_Refresh->gLabel != nullptr) {
            const std::array<int, 3> &caption = btn_Online_Refresh->gLabel->gTextColour;
            btn_Online_Kick->SetTextColour(caption[0], caption[1], caption[2]);
        }
    } else if (readyornot == 1) {
        btn_Online_Kick->SetText(GetLocaleText("Ready"));
        btn_Online_Kick->SetColour(0, 255, 0);
        // A light caption is hard to read on the bright green.
        btn_Online_Kick->SetTextColour(0x12, 0x16, 0x1C);
    }
    return 0;
}

int TOnline::ButtonReady() {
    readyornot = readyornot == 0 ? 1 : 0;
    RefreshReadyButton();
    SendReadyOrNot();
    return 0;
}

int TOnline::RefreshButtons() {
    Text(btn_Online_Lan, gLan == 1 ? "LAN" : "Internet");
    Dimmed(btn_Online_Lan, false);
    Text(btn_Online_Host, "Host Game");
    Dimmed(btn_Online_Host, false);
    Text(btn_Online_Join, "Join Game");
    Dimmed(btn_Online_Join, false);
    Shown(btn_Online_Play, false);
    Dimmed(btn_Online_Play, false);
    Shown(btn_Online_Kick, false);
    Shown(lbl_Online_Track, false);
    Shown(cmb_Online_Track, false);
    Shown(chk_Online_Bots, false);
    Shown(chk_Online_Collisions, false);
    Shown(chk_Online_Quali, false);
    Shown(tbl_Online_Chat, false);
    Shown(txt_Online_Chat, false);
    Shown(lbl_Online_Chat, false);
    if (myhost) {
        Dimmed(btn_Online_Lan, true);
        Shown(tbl_Online_Chat, true);
        // Shown, the table shows its scroll bar too; its lines decide again whether it needs one.
        if (tbl_Online_Chat != nullptr) {
            tbl_Online_Chat->Refresh();
        }
        Shown(txt_Online_Chat, true);
        Shown(lbl_Online_Chat, true);
        Shown(btn_Online_Kick, true);
        RefreshReadyButton();
        if (hosting != 0) {
            if (lbl_Online_ConnectedTo != nullptr) {
                lbl_Online_ConnectedTo->SetText(GetLocaleText("Host"));
            }
            Text(btn_Online_Host, "Cancel Host");
            Dimmed(btn_Online_Join, true);
            Shown(btn_Online_Play, true);
            Text(btn_Online_Kick, "Kick");
            const bool setUp = netstatus >= CNETWORK_LOADRACE;
            Dimmed(btn_Online_Play, setUp);
            Shown(lbl_Online_Track, !setUp);
            Shown(cmb_Online_Track, !setUp);
            Shown(chk_Online_Bots, !setUp);
            Shown(chk_Online_Collisions, !setUp);
            Shown(chk_Online_Quali, !setUp);
        } else {
            Dimmed(btn_Online_Host, true);
            Text(btn_Online_Join, "Leave Game");
        }
    } else if (lbl_Online_ConnectedTo != nullptr) {
        lbl_Online_ConnectedTo->SetText("");
    }
    return 0;
}
