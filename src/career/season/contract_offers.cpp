#include "career/season/contract_offers.h"

#include <string>

#include "career/career_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/driver_market.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_store.h"
#include "career/season/team_drawing.h"
#include "career/store_step.h"
#include "career/team.h"
#include "config/config_reader.h"
#include "config/race_options.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "platform/random.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gui.h"

namespace {

// The boss's and the pit crew's start with a new team, by difficulty; 0 leaves them alone.
int FreshRelationship(int difficulty) {
    switch (difficulty) {
    case 1:
        return 75;
    case 2:
        return 50;
    case 3:
        return 25;
    case 4:
        return 20;
    default:
        return 0;
    }
}

void ShowHeader(bool shown) {
    for (zel_TGadget *gadget : {static_cast<zel_TGadget *>(prg_Title), static_cast<zel_TGadget *>(btn_Header_Options),
                                static_cast<zel_TGadget *>(btn_Header_Quit)}) {
        if (gadget) {
            shown ? gadget->Show() : gadget->Hide();
        }
    }
}

// The team the combo box has chosen; null when nothing is chosen.
TTeamRef ChosenTeam() {
    if (!cmb_NewContract_Team || cmb_NewContract_Team->SelectedItem() < 0) {
        return nullptr;
    }
    return TTeam::GetById(cmb_NewContract_Team->SelectedData());
}

} // namespace

std::vector<int> OfferingTeams() {
    TTeam::SelectAll();
    TDriver::SelectAll();
    TDriver::sortby = 2;
    TDriver::SortList();
    const int drivers = TDriver::list ? static_cast<int>(TDriver::list->size()) : 0;
    int standing = drivers + 1;
    for (int i = 0; i < drivers; ++i) {
        if ((*TDriver::list)[static_cast<size_t>(i)]->id == gMyDriverId) {
            standing = i + 1;
            break;
        }
    }
    TTeam::sortby = 2;
    TTeam::SortList();
    const TTeamRef mine = TTeam::GetTeamByDriverId(gMyDriverId);
    const int myTeam = mine ? mine->id : 0;
    std::vector<int> offers;
    int rank = 0;
    for (const TTeamRef &team : TTeam::list ? *TTeam::list : std::vector<TTeamRef>{}) {
        ++rank;
        bool offers_ = false;
        if (2 * rank >= standing) {
            const bool lucky = sys::Rand(1, 3) != 1;
            offers_ = lucky || team->id == myTeam;
        }
        if (offers_ || rank == 10) {
            offers.push_back(team->id);
        }
    }
    // With too few teams for any offer the player stays where he is.
    if (offers.empty() && myTeam != 0) {
        offers.push_back(myTeam);
    }
    return offers;
}

int SetUpScreen_NewContract(int drift) {
    zel_SetScreen("screen_newcontract", 1);
    ShowHeader(false);
    if (drift != 0) {
        SetUpNewTeamStats();
    }
    std::string text = GetLocaleText("CMESSAGE_NEWCONTRACT", "");
    ReplaceMark(text, "$season", std::to_string(gYear - 1));
    if (lbl_NewContract) {
        lbl_NewContract->SetText(text);
    }
    if (cmb_NewContract_Team) {
        cmb_NewContract_Team->ClearItems();
    }
    // Clearing the list posted its own select; nothing queued before the screen is acted on.
    while (zel_PollEvent() != 0) {
    }
    for (int id : OfferingTeams()) {
        const TTeamRef team = TTeam::GetById(id);
        if (team && cmb_NewContract_Team) {
            cmb_NewContract_Team->AddItem(team->name, team->id);
        }
    }
    if (cmb_NewContract_Team) {
        cmb_NewContract_Team->SelectItem(0);
    }
    Combo_NewContractTeam();
    return 0;
}

int Combo_NewContractTeam() {
    const TTeamRef team = ChosenTeam();
    if (!team) {
        return 0;
    }
    imgTeamProfile = team->img;
    NewPlayerTeamRating1 = team->handling;
    NewPlayerTeamRating2 = team->acceleration;
    NewPlayerTeamRating3 = team->topspeed;
    for (float *rating : {&NewPlayerTeamRating1, &NewPlayerTeamRating2, &NewPlayerTeamRating3}) {
        ValidateMinMaxFloat(*rating, -10.0f, 5.0f);
        sys::LogLine(FloatToText(*rating));
    }
    return 0;
}

namespace {

int AcceptChosenContract() {
    TTeam::SelectAll();
    TDriver::SelectAll();
    const TTeamRef chosen = ChosenTeam();
    if (!chosen) {
        return 0;
    }
    const TTeamRef old = TTeam::GetTeamByDriverId(gMyDriverId);
    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    if (!old || old->id != chosen->id) {
        // The new team's weaker driver (the second seat on a tie) takes the player's old seat.
        const TDriverRef first = TDriver::GetDriverById(chosen->driver1);
        const TDriverRef second = TDriver::GetDriverById(chosen->driver2);
        const bool replaceFirst = first && second && first->seasonpts < second->seasonpts;
        const int replaced = replaceFirst ? chosen->driver1 : chosen->driver2;
        const bool moved = StoreTogether("contract", [&] {
            if (old && me) {
                UpdateDatabaseInt("team", me->drivernumber == 1 ? "driver1" : "driver2", replaced, old->id);
            }
            UpdateDatabaseInt("team", replaceFirst ? "driver1" : "driver2", gMyDriverId, chosen->id);
        });
        if (!moved) {
            return 0; // the acceptance's store step puts the lists back
        }
        if (const int fresh = FreshRelationship(OpDifficulty); fresh != 0) {
            gRelBoss = fresh;
            gRelPitCrew = fresh;
        }
    }
    TTeam::SelectAll();
    TDriver::SelectAll();
    SaveGame();
    SetUpNewTeams();
    PromoteOrphanDriver();
    CheckNewTeam(chosen->id);
    TDriver::ResetSeasonPointsAll();
    TTeam::ResetSeasonPointsAll();
    ShowHeader(true);
    SetUpScreen_Home();
    return 0;
}

} // namespace

int Button_NewContractAccept() {
    // The seats, the driver market, the new season's points and the hub's save are one
    // transaction under the save's write lock, taken first: while another program holds the file
    // it is told once after one wait, and nothing of the new season is worked out from refused
    // reads. Refused anywhere, the save keeps the offers still to be answered, and so does the
    // player: back on them, as they stood.
    TStoreStep accept("contract");
    accept.Keep([] {
        zel_SetScreen("screen_newcontract", 1);
        ShowHeader(false);
    });
    if (accept.Ok()) {
        AcceptChosenContract();
    }
    accept.Finish();
    return 0;
}

int CheckNewTeam(int teamId) {
    TTeam::SelectAll();
    if (const TTeamRef team = TTeam::GetById(teamId);
        team && team->driver1 != gMyDriverId && team->driver2 != gMyDriverId) {
        team->driver2 = gMyDriverId;
        team->UpdateDb();
    }
    TDriver::SelectAll();
    return 0;
}

bool ContractPending() {
    if (gYear <= 1 || gYear > gNoofSeasons || gWeek != 1 || gDay != 1) {
        return false;
    }
    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    return me && me->seasonraces > 0;
}
