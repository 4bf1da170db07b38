#pragma once
// The race news after every career race: a newspaper headline on the winner, the result table,
// the boss's and the fans' verdict on the player's place against his car, and the race prize.
#include <string>
#include <vector>

#include "race/session/starter_hooks.h"

// The boss's and the fans' change for finishing `place` in a car whose team ranks `teamRank`
// by its ratings (1 best).
struct RaceVerdict {
    int boss;
    int fans;
};
RaceVerdict RaceNewsVerdict(int place, int teamRank);
// The race prize for `place`: doubled for the team's lead driver, nothing without a finish.
int RacePrize(int place, bool leadDriver, bool finished);

// Every "$mark" in the text replaced by the value.
void ReplaceMark(std::string &text, const std::string &mark, const std::string &value);

// The news table's player row selected and brought into view with the rows above it, so that
// the top of a short table stays in sight; and the heading of its third column (team or nation).
void ShowNewsRow(int row);
void SetNewsThirdHeading(const char *key);

// The boss's and the fans' verdict on the player's `place` applied and the race prize paid: the
// end of the race writes them in the one transaction of its results.
void JudgeRace(int place);
// The news screen with its headline. The result table is filled before (ShowRaceNews).
void SetUpScreen_News(const std::string &winner, const std::string &track);
// What the end of a career race shows: its result rows in the news table, the player's
// (`place`) selected, then the news.
void ShowRaceNews(const std::string &winner, const std::string &track, int place, const std::vector<ResultCells> &rows);
