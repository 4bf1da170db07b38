/*
 * Turns the result of a career race into money, changed relationships and a news page. JudgeRace
 * ranks the teams, derives the verdict and the prize from the player's place, and stores both;
 * ShowRaceNews only fills gadgets and stores nothing. The rules themselves, RaceNewsVerdict and
 * RacePrize, depend on nothing but their arguments. The news gadgets may be absent, and each is
 * tested before use.
 */
#include "career/season/race_news.h"

#include <algorithm>
#include <array>

#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "career/season/season_store.h"
#include "career/team.h"
#include "locale/locale.h"
#include "platform/log.h"
#include "platform/random.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// One headline of ten about the winner, each as likely as the others.
constexpr std::array<const char *, 10> kHeadlines = {
    "CMESSAGE_HEADLINE_RACEWINNER_1", "CMESSAGE_HEADLINE_RACEWINNER_2", "CMESSAGE_HEADLINE_RACEWINNER_3",
    "CMESSAGE_HEADLINE_RACEWINNER_4", "CMESSAGE_HEADLINE_RACEWINNER_5", "CMESSAGE_HEADLINE_RACEWINNER_6",
    "CMESSAGE_HEADLINE_RACEWINNER_7", "CMESSAGE_HEADLINE_RACEWINNER_8", "CMESSAGE_HEADLINE_RACEWINNER_9",
    "CMESSAGE_HEADLINE_RACEWINNER_10"};

} // namespace

void ReplaceMark(std::string &text, const std::string &mark, const std::string &value) {
    // The search goes on behind the inserted value, so a name that itself contains the mark is not
    // replaced again. The mark must not be empty, since an empty one is found at every position.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

void ShowNewsRow(int row) {
    // Rows above the player's that stay on show with it.
    constexpr int kRowsAbove = 6;
    if (tbl_News_Results && row >= 0) {
        tbl_News_Results->SelectItem(row);
        // Row 9 brings row 3 into view as well; rows 0 to 6 ask for the top of the table.
        tbl_News_Results->ShowItem(std::max(0, row - kRowsAbove));
    }
}

void SetNewsThirdHeading(const char *key) {
    if (tbl_News_Results) {
        tbl_News_Results->SetColumnHeading(2, GetLocaleText(key, ""));
    }
}

// The tests run in order and the first that fits decides. For a team ranked 5, places 2 to 6 give
// +5 to both, 7 to 9 change nothing, and 10 or worse costs 5 with the boss and 10 with the fans.
RaceVerdict RaceNewsVerdict(int place, int teamRank) {
    if (place == 1) {
        return {10, 10};
    }
    // Only exactly 20th: the places behind it are judged by the car like any other.
    if (place == 20) {
        return {-10, -20};
    }
    if (place <= teamRank + 1) {
        return {5, 5};
    }
    if (place < 2 * teamRank) {
        return {0, 0};
    }
    return {-5, -10};
}

int RacePrize(int place, bool leadDriver, bool finished) {
    static constexpr std::array<int, 10> kPrizes = {0, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000};
    // Entry 0 is a filler that lets the place serve as the index. Third earns 8000, or 16000 for
    // the lead driver; tenth and worse earn 1000 before doubling.
    int prize = place >= 1 && place <= 9 ? kPrizes[static_cast<size_t>(place)] : 1000;
    if (leadDriver) {
        prize *= 2;
    }
    return finished ? prize : 0;
}

void SetUpScreen_News(const std::string &winner, const std::string &track) {
    sys::LogLine("SetUpScreen_News");
    zel_SetScreen("screen_news", 1);
    if (pan_News) {
        pan_News->SetAlpha(0.0f);
    }
    // The draw counts from 1, hence the one taken off for the index.
    const int drawn = sys::Rand(1, static_cast<int>(kHeadlines.size()));
    std::string headline = GetLocaleText(kHeadlines[static_cast<size_t>(drawn - 1)], "");
    ReplaceMark(headline, "$item1", winner);
    ReplaceMark(headline, "$item2", track);
    if (lbl_News_Headline) {
        lbl_News_Headline->SetTextColour(255, 255, 255);
        lbl_News_Headline->SetText(headline);
    }
}

void JudgeRace(int place) {
    // The ranks must be fresh before statorder is read below, because the verdict measures the
    // place against them.
    TTeam::UpdateStatOrderAll();
    const TTeamRef team = TTeam::GetTeamByDriverId(gMyDriverId);
    // A player without a seat is judged as the car of the last-ranked team, and is no lead driver.
    const int teamRank = team ? team->statorder : (TTeam::list ? static_cast<int>(TTeam::list->size()) : 0);
    const RaceVerdict verdict = RaceNewsVerdict(place, teamRank);
    UpdateRelationship(kRelBoss, static_cast<float>(verdict.boss), 1);
    UpdateRelationship(kRelFans, static_cast<float>(verdict.fans), 1);

    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    const bool lead = team && team->driver1 == gMyDriverId;
    // A last race time of 0 counts as no finish, and so does a missing driver row: the prize is
    // then 0.
    PayPrize(RacePrize(place, lead, me && me->lastracetime != 0));
}

void ShowRaceNews(const std::string &winner, const std::string &track, int place,
                  const std::vector<ResultCells> &rows) {
    if (tbl_News_Results) {
        tbl_News_Results->ClearItems();
        for (const ResultCells &row : rows) {
            tbl_News_Results->AddItem({row[0], row[1], row[2], row[3]});
        }
    }
    SetNewsThirdHeading("Skin_Team");
    // Rows stand in finishing order, so place 1 is row 0. A place outside the table selects
    // nothing.
    if (place >= 1 && place <= static_cast<int>(rows.size())) {
        ShowNewsRow(place - 1);
    }
    SetUpScreen_News(winner, track);
}
