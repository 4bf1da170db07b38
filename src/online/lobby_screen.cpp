// The online screen: entered from the start screen under a valid name, rebuilt after every
// online race with its points, left for the start screen; the LAN switch.
#include <algorithm>

#include "car/car.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/quick_race_db.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/hidden_settings.h"
#include "config/mod_choice.h"
#include "locale/locale.h"
#include "online/master_server.h"
#include "online/online.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/race_order.h"
#include "race/session/results.h"
#include "race/session/session_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/utf8.h"

namespace {

// Four characters long, a length WithoutModMark relies on when it cuts the mark out again.
constexpr const char *kModMark = " (M)";
bool lanInstructionsShown = false;

// Entry 0 of the combo counts as no mod, and so does a combo that does not exist.
bool ModChosen() {
    return cmb_Mod != nullptr && cmb_Mod->SelectedItem() > 0;
}

// Takes out each mark, so "Ann (M) (M)" becomes "Ann". The stored username keeps its mark, and
// without this step a player who enters the lobby again would be offered it as part of the name
// and then get a second one.
std::string WithoutModMark(std::string name) {
    for (size_t at = name.find(kModMark); at != std::string::npos; at = name.find(kModMark)) {
        name.erase(at, 4);
    }
    return name;
}

void FillTrackCombo() {
    zel_TComboBox *combo = TOnline::cmb_Online_Track;
    if (combo == nullptr) {
        return;
    }
    combo->ClearItems();
    for (const std::string &entry : io::ListDir(gSaveloc + "Tracks")) {
        // The size test keeps the subtraction from wrapping on short names and leaves out a file
        // called just ".trk"; "oval.trk" is listed as "oval".
        if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".trk") == 0) {
            combo->AddItem(entry.substr(0, entry.size() - 4), 0);
        }
    }
    combo->SelectItem(0);
}

// Points of the session that just ended, for the host and its players.
void AwardPoints() {
    if (!TCar::list) {
        return;
    }
    // Positions are counted along the list, so the sort has to come before the loop.
    SortCars(3);
    int position = 1;
    for (const TCarRef &car : *TCar::list) {
        // The position moves on for a car without a driver too: such a car uses up its place and
        // its points go to nobody.
        const int points = GetPositionPoints(position++);
        if (!car->mydriver) {
            continue;
        }
        const std::string &name = car->mydriver->name;
        sys::LogLine(name + ": " + std::to_string(points));
        if (name == TOnline::username) {
            TOnline::mypts += points;
        } else {
            // myhost is used unchecked here because EnterLobby calls this function only after
            // finding it set.
            for (const TPeerRef &peer : TOnline::myhost->peers) {
                if (peer->userdata && peer->userdata->name == name) {
                    peer->userdata->points += points;
                }
            }
        }
    }
}

void RebuildCarsAndTeams() {
    TNation::SelectAll();
    TTeam::SelectAll();
    TDriver::SelectAll();
    TCar::ClearAll();
    zel_TComboBox *combo = TOnline::cmb_Online_Team;
    // The choice is read before the combo is emptied and put back by index at the end; with
    // nothing selected it falls to 0, the "Random" entry.
    const int selected = combo != nullptr ? std::max(combo->SelectedItem(), 0) : 0;
    if (combo != nullptr) {
        combo->ClearItems();
        combo->AddItem(GetLocaleText("Random"), 0);
    }
    if (TDriver::list) {
        for (const TDriverRef &driver : *TDriver::list) {
            if (driver->team <= 0) {
                continue;
            }
            TCar::Create(0, driver, "");
            // Only the driver with number 1 adds the team, so a team with two drivers gets two
            // cars but one entry.
            if (driver->drivernumber == 1 && combo != nullptr) {
                const TTeamRef team = TTeam::GetById(driver->team);
                if (team) {
                    combo->AddItem(team->name, team->id);
                    sys::LogLine(team->name);
                }
            }
        }
    }
    if (combo != nullptr) {
        combo->SelectItem(selected);
    }
}

} // namespace

std::string CleanOnlineName(const std::string &typed) {
    constexpr size_t kNameChars = 16;
    constexpr size_t kLeastChars = 3;
    std::string name = typed;
    // The master server's lists use "|" between fields and ":" before a game's password, so
    // neither may appear in a name. The length is tested after the removal: "A:b" becomes "Ab", is
    // too short, and gives an empty string, for which SetUpOnlineLobby1 makes up a name.
    std::erase_if(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == ':' || c == '|' || byte < 0x20 || byte == 0x7f;
    });
    // Characters, not bytes: an accented letter is one, and a cut never splits one.
    name = zel_Utf8Prefix(name, kNameChars);
    return zel_Utf8Length(name) < kLeastChars ? std::string() : name;
}

int TOnline::SetUpOnlineLobby1() {
    // Runs before the debug mode test, so an earlier game is withdrawn even when the lobby is then
    // refused. The result is ignored: a failed withdrawal does not keep the player out.
    WithdrawGame(CurrentMasterServerLink());
    if (gDebugMode == 1) {
        tell("CMESSAGE_ONLINEDEBUGMODE", "");
        return 0;
    }
    std::string name = CleanOnlineName(ask("Name", WithoutModMark(username)));
    if (name.empty()) {
        name = "User_" + std::to_string(sys::Rand(1, 9999));
    }
    // The mark is added after the cleaning, so it is never cut off; a name of 16 characters grows
    // to 20 with it.
    if (ModChosen()) {
        name += kModMark;
    }
    username = name;
    db.Close();
    OpenQuickRaceDb();
    FillTrackCombo();
    return SetUpOnlineLobby2();
}

int TOnline::SetUpOnlineLobby2() {
    return EnterLobby(true);
}

int TOnline::ReturnToLobbyUnraced() {
    return EnterLobby(false);
}

int TOnline::EnterLobby(bool raced) {
    netstatus = CNETWORK_LOBBY;
    zel_SetScreen("screen_online", 1);
    // This has to be tested before the check box is reset further down: a session with the box
    // ticked gives no points.
    if (raced && hosting != 0 && myhost && (chk_Online_Quali == nullptr || chk_Online_Quali->GetState() == 0)) {
        AwardPoints();
    }
    if (hosting != 0 && myhost) {
        for (const TPeerRef &peer : myhost->peers) {
            PeerRecord(*peer).readyornot = 0;
            peer->userdata->finished = 0;
        }
        // Sent only after the points have been added and the ready flags cleared, so the players
        // are not sent the state from before.
        BroadcastPlayerList();
    } else {
        readyornot = 0;
        RefreshReadyButton();
    }
    if (myhost) {
        SendNetStatus(CNETWORK_LOBBY);
    }
    RefreshHostInfo();
    if (chk_Online_Quali != nullptr) {
        chk_Online_Quali->SetState(0);
    }
    RefreshButtons();
    RebuildCarsAndTeams();
    // Clearing the combos and showing gadgets posted events that no handler may see.
    while (zel_PollEvent() != 0) {
    }
    AddPlayerToList();
    return 0;
}

int TOnline::Quit() {
    // The other machines are told, so a host drops this player from its list at once rather
    // than when the connection times out.
    DisconnectPeersAll();
    gamename.clear();
    db.Close();
    netstatus = CNETWORK_OFFLINE;
    TCar::ClearAll();
    gMyDriverId = 1;
    // Comes last, when the connections, the database and the cars of the online game are already
    // gone.
    GetSessionHooks().setUpStartScreen();
    return 0;
}

int TOnline::SwitchLanMode() {
    // A button drawn with an alpha other than 1 counts as disabled. The mode also stays as it is
    // while this machine is in a game.
    if ((btn_Online_Lan != nullptr && btn_Online_Lan->gAlpha != 1.0f) || myhost) {
        return 0;
    }
    gLan = gLan == 0 ? 1 : 0;
    if (gLan == 1 && !lanInstructionsShown) {
        tell("CMESSAGE_LANGAMEINSTRUCS", "");
        lanInstructionsShown = true;
    }
    // Both refreshes follow the change of gLan, so that they work with the new mode.
    RefreshHostTable();
    RefreshButtons();
    return 0;
}
