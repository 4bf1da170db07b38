#include "career/season/home_screen.h"

#include "career/career_hooks.h"
#include "career/cash.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/read_from_save.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_hooks.h"
#include "career/season/hub_panels.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "career/team.h"
#include "config/interface_sounds.h"
#include "locale/locale.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gui.h"

namespace {

constexpr int kDemotedAtOrBelow = 30;
constexpr int kPromotedAtOrAbove = 70;
constexpr int kFirstJudgedWeek = 3;

void ShowGadget(zel_TGadget *gadget, bool shown) {
    if (gadget) {
        shown ? gadget->Show() : gadget->Hide();
    }
}

// The team-mate takes the player's seat and the player the team-mate's. Both columns are
// written or neither: a seat left half-swapped would put one driver in both seats.
bool SwapSeats(const TTeam &team) {
    TWriteGroup seats(db);
    seats.Check(UpdateDatabaseInt("team", "driver1", team.driver2, team.id));
    if (seats.Ok()) {
        seats.Check(UpdateDatabaseInt("team", "driver2", team.driver1, team.id));
    }
    return seats.Finish() == SQLITE_OK;
}

} // namespace

int HubTrackOfTheWeek(int day, int week) {
    return day == 1 && week > 1 ? week - 1 : week;
}

void SetUpScreen_Home() {
    ShowHub();
    CheckBossMood();
    SaveGame();
}

int GoHome() {
    // The boss's verdict and the calendar's save are writes, each its own transaction after the
    // reads: inside the group their boxes would hold the save, and their commit would be the
    // group's, given up unseen when another program reads the file. A hub the save did not give
    // judges and stores nothing: the game still holds the calendar, and the next hub stores it.
    if (ReadFromSave("hub", ShowHub)) {
        CheckBossMood();
        SaveGame();
    }
    return 0;
}

void ShowHeldHub() {
    sys::LogLine("SetUpScreen_Home");
    zel_SetScreen("screen_home", 1);
    ShowGadget(btn_Header_Options, true);
    ShowGadget(btn_Header_Quit, true);
    ShowGadget(prg_Title, true);
    // The track profile is browsed on the leaderboards screen, not from the hub.
    ShowGadget(btn_Track_Back, false);
    ShowGadget(btn_Track_Fwd, false);
    // Coming home from the casino leaves its ambience behind.
    if (chn_CasinoAmbience) {
        audio::PauseChannel(chn_CasinoAmbience);
    }
    SetUpPanel_Date();
}

void ShowHub() {
    ShowHeldHub();
    gViewTeam = 1;
    gViewTrack = HubTrackOfTheWeek(gDay, gWeek);
    // The title's read stands for the panels': while another program holds the save it waits for
    // the lock once, the panels' reads would be refused at once, and the panels keep what they
    // show rather than be drawn from nothing.
    TReadGroup read(db);
    UpdateProgressTitle();
    if (!read.Refused()) {
        SetUpPanel_TrackProfile();
        SetUpPanel_Results();
        SetUpPanel_Championship();
    }
}

int CheckBossMood() {
    if (gWeek < kFirstJudgedWeek) {
        return 0;
    }
    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    const TTeamRef team = me ? TTeam::GetById(me->team) : nullptr;
    if (!team || (team->driver1 != gMyDriverId && team->driver2 != gMyDriverId)) {
        // A seatless player has no boss to judge him.
        return 0;
    }
    const bool lead = team->driver1 == gMyDriverId;
    const char *verdict = nullptr;
    if (lead && gRelBoss <= kDemotedAtOrBelow) {
        verdict = "CMESSAGE_BOSSDEMOTION";
    } else if (!lead && gRelBoss >= kPromotedAtOrAbove) {
        verdict = "CMESSAGE_BOSSPROMOTION";
    }
    if (verdict != nullptr) {
        if (SwapSeats(*team)) {
            // Told once the swap is stored: inside a caller's transaction (a press, a session's
            // end) it may still be undone, and a box there would hold the save's lock.
            db.AfterTransaction([verdict] { GetCareerHooks().doMessage(verdict, 0, "", "", "", "", 0); });
        } else {
            sys::LogLine("CheckBossMood: the seats of team " + std::to_string(team->id) + " could not be swapped");
        }
    }
    // Each driver's seat is worked out from the team rows, so the teams come first.
    TTeam::SelectAll();
    TDriver::SelectAll();
    return 0;
}

int QuitGame() {
    if (GetCareerHooks().doMessage("CMESSAGE_QUIT", 1, "", "", "", "", 0) == 0) {
        return 0;
    }
    SaveGame();
    db.Close();
    GetHubHooks().showStartScreen();
    return 0;
}

int SetUpPanel_Date() {
    if (lbl_Date_Week) {
        lbl_Date_Week->SetText(GetLocaleText("Week") + " " + std::to_string(gWeek));
    }
    if (lbl_Date_Day) {
        lbl_Date_Day->SetText(GetStringDayOfTheWeek(gDay));
    }
    return 0;
}

std::string GetStringDayOfTheWeek(int day) {
    static const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    if (day < 1 || day > 7) {
        return {};
    }
    return GetLocaleText(kDays[day - 1]);
}

int UpdateProgressTitle() {
    if (prg_Title) {
        TReadGroup read(db);
        const int cash = GetCash();
        // A cash the save refused to give is not the player's: the title keeps the last one shown.
        if (read.Refused()) {
            return 0;
        }
        prg_Title->SetText(TCurrency::GetString(OpCurrency, static_cast<float>(cash)));
        prg_Title->SetValue(0);
    }
    return 0;
}
