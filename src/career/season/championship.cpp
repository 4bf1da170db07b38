/*
 * Closes a season and a career on the news screen, both along the same path: the screen is
 * cleared, teams and drivers are read again from the save and sorted, drivers with a team are
 * numbered from 1 as table rows, and the headline's marks are filled in. The season's close also
 * writes the titles, the fans' change and the prize, so a second run for one season would count
 * them twice; the calendar clears its season-end mark right after the call. Both run inside the
 * transaction of a calendar press, so their messages wait in db.AfterTransaction.
 */
#include "career/season/championship.h"

#include <array>

#include "career/career_hooks.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_store.h"
#include "career/team.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "race/hud/screen_message.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// Has to run before AddRow and Headline: it empties the table, so rows added earlier would be
// lost. A gadget that is missing is passed over.
void NewsScreen(const char *thirdHeading) {
    zel_SetScreen("screen_news", 1);
    if (pan_News) {
        pan_News->SetAlpha(0.0f);
    }
    if (lbl_News_Headline) {
        lbl_News_Headline->SetTextColour(255, 255, 255);
    }
    if (tbl_News_Results) {
        tbl_News_Results->ClearItems();
    }
    SetNewsThirdHeading(thirdHeading);
}

void Headline(const std::string &text, const char *font) {
    if (lbl_News_Headline) {
        lbl_News_Headline->SetText(text);
        lbl_News_Headline->SetFont(font);
    }
}

void AddRow(const std::string &place, const std::string &name, const std::string &third, int points) {
    if (tbl_News_Results) {
        tbl_News_Results->AddItem({place, name, third, std::to_string(points)});
    }
}

// Reloaded from the save: teams first, so every driver takes his seat from the stored rows.
void ReloadRows() {
    TTeam::SelectAll();
    TDriver::SelectAll();
}

} // namespace

// Place 3 reads row 2: 25 fans and 250000. A place outside the table is pulled to its nearer end,
// so 0 counts as first and 23 as twentieth (-45 fans, 1000). The fans' change is 0 for places 8 to
// 11 and negative from 12 down.
SeasonReward ChampionshipReward(int place) {
    struct Row {
        int fans, prize;
    };
    static constexpr std::array<Row, 20> kRows = {
        {{50, 1000000}, {30, 500000}, {25, 250000}, {20, 100000}, {15, 50000}, {10, 40000}, {5, 30000},
         {0, 20000},    {0, 10000},   {0, 9000},    {0, 8000},    {-5, 7000},  {-10, 6000}, {-15, 5000},
         {-20, 4000},   {-25, 3000},  {-30, 2000},  {-35, 1000},  {-40, 1000}, {-45, 1000}}};
    const size_t index = place < 1 ? 0 : (place > 20 ? 19 : static_cast<size_t>(place - 1));
    return {kRows[index].fans, kRows[index].prize};
}

// Needs the finished season's points still on the drivers and teams; they are reset later, when
// the next contract is accepted.
void EndChampionship() {
    sys::LogLine("SetUpScreen_News_Championship");
    NewsScreen("Skin_Team");
    ReloadRows();
    TDriver::sortby = 2;
    TDriver::SortList();

    int place = 1;
    int myPlace = 0;
    int myRow = -1;
    TDriverRef champion;
    for (const TDriverRef &driver : TDriver::list ? *TDriver::list : std::vector<TDriverRef>{}) {
        const TTeamRef team = TTeam::GetTeamByDriverId(driver->id);
        // Drivers without a team get neither a row nor a number, so the places run without gaps,
        // and the first driver past this check is the champion.
        if (!team || team->id <= 0) {
            continue;
        }
        if (!champion) {
            champion = driver;
        }
        AddRow(std::to_string(place), driver->name, team->name, driver->seasonpts);
        if (driver->id == gMyDriverId) {
            myPlace = place;
            // Table rows count from 0 and places from 1: fourth place is row 3. Without a seat the
            // row stays -1.
            myRow = place - 1;
        }
        ++place;
    }
    // A player without a seat finishes behind every seated driver.
    if (myPlace == 0) {
        // The loop leaves place one past the last seated driver: with 20 seated it is 21, which
        // ChampionshipReward treats as twentieth.
        myPlace = place;
    }
    ShowNewsRow(myRow);

    std::string headline = GetLocaleText("CMESSAGE_CHAMPIONSHIP", "");
    if (champion) {
        ReplaceMark(headline, "$item1", champion->name);
        champion->championships += 1;
        champion->UpdateDb();
        if (const TTeamRef team = TTeam::GetTeamByDriverId(champion->id)) {
            team->championships += 1;
            team->UpdateDb();
        }
    }
    TTeam::SelectAll();
    // The headline names the team at the top of the team standings, which need not be the
    // champion's own.
    TTeam::sortby = 2;
    TTeam::SortList();
    if (TTeam::list && !TTeam::list->empty()) {
        ReplaceMark(headline, "$item2", TTeam::list->front()->name);
    }
    Headline(headline, "Large");

    const SeasonReward reward = ChampionshipReward(myPlace);
    UpdateRelationship(kRelFans, static_cast<float>(reward.fans), 1);
    if (myPlace == 1) {
        // Rises once the season's end is stored, as the mood and the prize do.
        db.AfterTransaction(
            [] { TScreenMessage::Create(0, 0, GetLocaleText("Congratulations!", ""), imgSmiley_1, 5000, 2, 1); });
    }
    PayPrize(reward.prize);
    // Told once the season's end is stored: a box inside its transaction would hold the save's lock.
    db.AfterTransaction([myPlace, prize = reward.prize] {
        // Place and prize are captured by value, since this can run after EndChampionship has
        // returned.
        GetCareerHooks().doMessage(myPlace == 1 ? "CMESSAGE_CHAMPIONSHIPWINNINGS1" : "CMESSAGE_CHAMPIONSHIPWINNINGS2",
                                   0, TCurrency::GetString(OpCurrency, static_cast<float>(prize)), "", "", "", 0);
    });
}

// Changes no driver or team row, unlike the season's close: it shows career points and fills the
// headline from the player's stored career figures.
void EndCareer() {
    sys::LogLine("SetUpScreen_News_EndCareer");
    NewsScreen("Skin_Nation");
    ReloadRows();
    TDriver::sortby = 7;
    TDriver::SortList();

    int place = 1;
    int myRow = -1;
    TDriverRef me;
    for (const TDriverRef &driver : TDriver::list ? *TDriver::list : std::vector<TDriverRef>{}) {
        const TTeamRef team = TTeam::GetTeamByDriverId(driver->id);
        // Looked up ahead of the team check, so a player without a seat still has his figures in
        // the headline, though no row in the table.
        if (driver->id == gMyDriverId) {
            me = driver;
        }
        if (!team || team->id <= 0) {
            continue;
        }
        AddRow(std::to_string(place), driver->name, GetDatabaseString("name", "nation", driver->nationality),
               driver->careerpts);
        if (driver->id == gMyDriverId) {
            myRow = place - 1;
        }
        ++place;
    }
    ShowNewsRow(myRow);

    std::string headline = GetLocaleText("CMESSAGE_RETIREMENT", "");
    // Stands in when the player's row is not found, so the marks below can still be filled; it has
    // to live as long as the reference to it.
    const TDriver none;
    const TDriver &player = me ? *me : none;
    ReplaceMark(headline, "$item1", player.name);
    // The number of seasons, not gYear: the calendar has already moved the year one past the last
    // season.
    ReplaceMark(headline, "$numseasons", std::to_string(gNoofSeasons));
    ReplaceMark(headline, "$championships", std::to_string(player.championships));
    ReplaceMark(headline, "$wins", std::to_string(player.careerwins));
    ReplaceMark(headline, "$poles", std::to_string(player.careerpoles));
    ReplaceMark(headline, "$podiums", std::to_string(player.careerpodiums));
    ReplaceMark(headline, "$points", std::to_string(player.careerpts));
    Headline(headline, "Medium");
    db.AfterTransaction([] {
        TScreenMessage::Create(0, 0, GetLocaleText("Congratulations on a wonderful career!", ""), imgSmiley_1, 5000, 2,
                               1);
    });
}
