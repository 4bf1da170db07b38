#pragma once
// What the session starters and the end of a session ask of subsystems above them: the career
// calendar and its screens, the save and the online lobby. Start-up installs the real calls as
// their owners arrive; until then each stand-in does the least a session needs and notes in the
// log that it is not wired.
#include <array>
#include <string>
#include <vector>

#include "platform/hook.h"

// One row of the results screen's table, or of the race news's (whose four cells are position,
// driver, team and points).
using ResultCells = std::array<std::string, 5>;

// The results screen as a refresh leaves it.
struct RaceInfoTable {
    std::string title;
    std::string heading0; // the first column's heading
    std::string heading4; // the last column's heading
    std::vector<ResultCells> rows;
    int selected = -1; // row index, -1 for none
    float replayAlpha = 1.0f;
};

struct StarterHooks {
    StarterHooks();

    // gDay, gWeek and gYear of the career calendar; a quick race moves gWeek to 99.
    sys::Hook<int()> day;
    sys::Hook<int()> week;
    sys::Hook<int()> year;
    sys::Hook<void(int week)> setWeek;
    // btn_NavBar_Practice at full alpha: the day's free activity is still to be had.
    sys::Hook<bool()> practiceAvailable;
    // SpendTime, SaveGame.
    sys::Hook<void()> spendTime;
    sys::Hook<void()> saveGame;
    // The end of a career race or qualifying writes these inside the transaction of its results:
    // the boss's and the fans' verdict and the prize for the player's place (JudgeRace), and
    // the calendar's move to the next day (MoveDayAfterSession). When that transaction is given
    // up, the store step puts back what the game held (CareerHooks.keepSeasonState).
    sys::Hook<void(int position)> judgeRace;
    sys::Hook<void()> moveDay;
    // SetUpScreen_Home; the race news with its results rows (position, driver, team, points).
    sys::Hook<void()> showHome;
    // ShowHeldHub: the hub as a session's refused end put it back, with no read or write.
    sys::Hook<void()> showHeldHome;
    sys::Hook<void(const std::string &winner, const std::string &trackName, int position,
                   const std::vector<ResultCells> &rows)>
        showNews;
    // TOnline.SetUpOnlineLobby2.
    sys::Hook<void()> returnToLobby;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

StarterHooks &GetStarterHooks();
// Every hook back on its stand-in.
void ResetStarterHooks();
