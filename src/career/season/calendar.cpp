#include "career/season/calendar.h"

#include <array>
#include <string>
#include <string_view>

#include "career/career_hooks.h"
#include "career/cash.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/championship.h"
#include "career/season/contract_offers.h"
#include "career/season/home_screen.h"
#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "career/season/season_store.h"
#include "career/store_step.h"
#include "career/team.h"
#include "config/display.h"
#include "config/folders.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/hud/screen_message.h"
#include "race/session/starters.h"
#include "zel/gadgets/button.h"

namespace {

// Set once the friends have asked this week, accepted or not; only a new week clears it.
int gInvitedThisWeek = 0;

constexpr std::array<const char *, 6> kSponsorKinds = {"sponsor_clothing",  "sponsor_sportsdrink", "sponsor_cellphone",
                                                       "sponsor_sportscar", "sponsor_wristwatch",  "sponsor_jewelry"};

int Ask(const char *key, int kind, const std::string &item, const std::string &amount) {
    return GetCareerHooks().doMessage(key, kind, item, "", "", amount, 0);
}

// Day, week and year are one write: a new year must never be stored with the old week.
bool StoreCalendar() {
    return StoreTogether("calendar", [] {
        if (UpdateDatabaseInt("gamedata", "day", gDay, 1) == SQLITE_OK &&
            UpdateDatabaseInt("gamedata", "week", gWeek, 1) == SQLITE_OK) {
            UpdateDatabaseInt("gamedata", "year", gYear, 1);
        }
    });
}

// The day after the season's last race, on which its end is closed.
bool SeasonsEndDay() {
    return gWeek > gNoofWeeks && gDay == 1;
}

// The season's last race is stored with the day after it, and the season's end in the press that
// follows; between the two, the save marks the end as still to close. A press from that day finds
// it there whatever came between (the end refused, the game closed) and closes the season rather
// than move on; a season closed already (or one an older save closed, unmarked) moves on.
constexpr std::string_view kSeasonEndColumn = "seasonend";

bool SeasonEndToClose() {
    return SeasonsEndDay() && GetDatabaseInt(kSeasonEndColumn, "gamedata", 1) == 1;
}

void NextDay() {
    gDay += 1;
    if (gDay > 7) {
        gDay = 1;
        gWeek += 1;
        gInvitedThisWeek = 0;
    }
}

void SetActivityAlpha(float alpha) {
    for (zel_TButton *button :
         {btn_NavBar_Practice, btn_NavBar_Casino, btn_Relations_PitCrewCasino, btn_Relations_FriendsCasino}) {
        if (button) {
            button->gAlpha = alpha;
        }
    }
}

void SponsorOffer() {
    if (gRelFans <= 50 || sys::Rand(1, 4) != 1) {
        return;
    }
    const std::string kind = GetLocaleText(kSponsorKinds[static_cast<size_t>(sys::Rand(1, 6) - 1)], "");
    const int amount = gRelFans * 1000;
    // Told once the press is stored: a box inside its transaction would hold the save's lock.
    db.AfterTransaction([kind, amount] {
        Ask("CMESSAGE_NEWSPONSOR", 0, kind, TCurrency::GetString(OpCurrency, static_cast<float>(amount)));
    });
    StoreTogether("sponsorship", [amount] {
        UpdateCash(amount, 1);
        UpdateDatabaseInt("gamedata", "sponsormoney", GetDatabaseInt("sponsormoney", "gamedata", 1) + amount, 1);
    });
}

// The friends' question, and the answer stored on its own under the lock taken first; refused,
// the game keeps what it held and the player is told.
void AnswerInvitation() {
    const bool accepted = Ask("CMESSAGE_FRIENDINVITE", 1, "", "") == 1;
    TStoreStep answer("invitation");
    if (answer.Ok()) {
        UpdateRelationship(kRelFriends, accepted ? 2.5f : -10.0f, 1);
        if (accepted) {
            SpendTime();
        }
    }
    answer.Finish();
}

void FriendsInvitation() {
    if (sys::Rand(1, 4) != 1 || gInvitedThisWeek != 0) {
        return;
    }
    gInvitedThisWeek = 1;
    // Asked once the press is stored: the question may stay up as long as the player likes, and
    // inside the press's transaction the save's lock would stay with it.
    db.AfterTransaction(AnswerInvitation);
}

WeekendSessions RealSessions() {
    return {[] { Qualify(); }, [] { Race(""); }};
}

void RemoveDayNames() {
    if (TScreenMessage::list) {
        TScreenMessage::list->remove_if([](const auto &message) { return message->y == screenH / 2; });
    }
}

// Everything one press stores apart from a weekend session: the day's move, the season's
// change, a sponsor, an invitation and the hub's own saves, all inside the press's transaction.
void PressDay(bool sessionRan) {
    if (!sessionRan) {
        SetUpScreen_Home();
        if (gYear > gNoofSeasons) {
            db.AfterTransaction([] { Ask("CMESSAGE_GAMEOVER", 0, "", ""); });
            return;
        }
        if (!SeasonEndToClose()) {
            NextDay();
            if (!StoreCalendar()) {
                return;
            }
        }
    }
    // Only the newest day name: the ones still waiting from quick presses go.
    RemoveDayNames();
    TScreenMessage::Create(0, screenH / 2, GetStringDayOfTheWeek(gDay), nullptr, 2000, 2, 1);
    SetUpPanel_Date();
    UpdatePracticeButton();

    if (gWeek > gNoofWeeks) {
        if (gDay == 1) {
            EndChampionship();
            UpdateDatabaseInt("gamedata", kSeasonEndColumn, 0, 1);
            return;
        }
        if (gDay == 2) {
            gDay = 1;
            gWeek = 1;
            gYear += 1;
            if (!StoreCalendar()) {
                return;
            }
            if (gYear > gNoofSeasons) {
                EndCareer();
            } else {
                SetUpScreen_NewContract();
            }
            return;
        }
    }
    switch (gDay) {
    case 1:
        break; // the race's news stays
    case 2:
        SponsorOffer();
        SetUpScreen_Home();
        break;
    case 3:
    case 4:
    case 5:
        FriendsInvitation();
        SetUpScreen_Home();
        break;
    default:
        SetUpScreen_Home();
        break;
    }
}

// Nothing of a press given up reached the file, and the store step has put back what the game
// held before it (the day's buttons with it): the hub shows that day again, without the day names
// the press put up.
void ShowTheSavedDay() {
    RemoveDayNames();
    ShowHub();
}

WeekendSessions gSessions = RealSessions();

} // namespace

bool MoveDayAfterSession() {
    NextDay();
    TWriteGroup calendar(db);
    const bool moved = calendar.Check(UpdateDatabaseInt("gamedata", "day", gDay, 1)) &&
                       calendar.Check(UpdateDatabaseInt("gamedata", "week", gWeek, 1)) &&
                       calendar.Check(UpdateDatabaseInt("gamedata", "year", gYear, 1));
    if (moved && SeasonsEndDay()) {
        calendar.Check(UpdateDatabaseInt("gamedata", kSeasonEndColumn, 1, 1));
    }
    return calendar.Finish() == SQLITE_OK;
}

WeekendSessions &GetWeekendSessions() {
    return gSessions;
}

int Play() {
    const int day = gDay;
    const int week = gWeek;
    const bool session = (day == 6 || day == 7) && gYear <= gNoofSeasons;
    if (session) {
        // The hub's own save before the weekend's session is part of the press: refused, the
        // press ends there, told once that the session did not start, and the session is not
        // started on a save that would not take its results.
        TStoreStep hub(day == 6 ? "qualifying" : "race");
        hub.TellAsNotStarted();
        // Refused the lock, nothing was changed or read: the hub goes on showing its day.
        if (hub.Ok()) {
            hub.Keep(ShowTheSavedDay);
            SetUpScreen_Home();
        }
        if (hub.Finish() != SQLITE_OK) {
            return 0;
        }
        day == 6 ? gSessions.qualify() : gSessions.race();
        // The session's end moved the day in the transaction of its results. Where it did not
        // (they could not be stored, or the window closed) the save still holds this day, and
        // so does the hub.
        if (gDay == day && gWeek == week) {
            return 0;
        }
    }
    // One press is one transaction and at most one message: stored in parts, a refusal could be
    // told while a later part still moved the day on. A press from the hub takes the save's write
    // lock before it reads anything: while another program writes the file even reads are kept
    // out, and refused the lock the press ends at once, told once, with the hub as it is. After a
    // session the screens are the session's: a refusal goes back to the hub as below.
    TStoreStep press("calendar", !session);
    if (press.Ok() || session) {
        press.Keep(ShowTheSavedDay);
    }
    if (press.Ok()) {
        PressDay(session);
    }
    press.Finish();
    return 0;
}

int UpdatePracticeButton() {
    if (gDay == 1) {
        if (gWeek != 1) {
            SpendTime();
        }
    } else if (gDay >= 2 && gDay <= 5) {
        SetActivityAlpha(1.0f);
    } else {
        SpendTime();
    }
    if (btn_NavBar_Practice) {
        SetActivityAlpha(btn_NavBar_Practice->gAlpha);
    }
    struct PlayLook {
        const char *picture;
        const char *tip;
    };
    const PlayLook look = gDay == 6   ? PlayLook{"Play_Qualify.png", "btn_NavBar_PlayQualify"}
                          : gDay == 7 ? PlayLook{"Play_Race.png", "btn_NavBar_PlayRace"}
                                      : PlayLook{"Play.png", "btn_NavBar_Play"};
    // Days 2 to 5 keep the day-1 look; a career loaded on one of them gets it too, rather than
    // the look of whatever day another career was left on.
    if (btn_NavBar_Play) {
        btn_NavBar_Play->LoadImage(ButtonPicture(look.picture));
        btn_NavBar_Play->gTip = GetLocaleText(look.tip, "");
    }
    return 0;
}

std::function<void()> KeepDayState() {
    const int invited = gInvitedThisWeek;
    const float activity = btn_NavBar_Practice ? btn_NavBar_Practice->gAlpha : 1.0f;
    return [invited, activity] {
        gInvitedThisWeek = invited;
        UpdatePracticeButton();
        SetActivityAlpha(activity);
    };
}

int SpendTime() {
    SetActivityAlpha(0.5f);
    return 0;
}

int StartCareerFirstDay() {
    SetActivityAlpha(1.0f);
    return 0;
}

bool PracticeAvailable() {
    return !btn_NavBar_Practice || btn_NavBar_Practice->gAlpha == 1.0f;
}

int ResumeCareerDay() {
    UpdatePracticeButton();
    if (ContractPending()) {
        SetUpScreen_NewContract(0);
    }
    return 0;
}

void ResetCalendarState() {
    gInvitedThisWeek = 0;
    gSessions = RealSessions();
}
