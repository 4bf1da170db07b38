#pragma once
// The career calendar and the player's four relationships (boss, pit crew, fans, friends), the
// one way every part of the game changes a relationship, and the save of both into row 1 of the
// career's `gamedata`.
#include <array>

// Day 1..7 of the week, week of the season, season of the career.
extern int gDay;
extern int gWeek;
extern int gYear;
// 0..100 each.
extern int gRelBoss;
extern int gRelPitCrew;
extern int gRelFans;
extern int gRelFriends;

// Ids of UpdateRelationship.
inline constexpr int kRelBoss = 1;
inline constexpr int kRelPitCrew = 2;
inline constexpr int kRelFans = 3;
inline constexpr int kRelFriends = 4;

// The relationship's new value: old + change, cut toward zero, then held in 0..100.
int ChangedRelationship(int old, float change);
// Changes relationship `id` (1..4; others are ignored) as above, shows its name with a smiley of
// the change's sign, and saves the career at once when `save` is not 0. Returns 0.
int UpdateRelationship(int id, float change, int save);
// Writes the calendar and the relationships to row 1 of `gamedata` in one transaction. Returns
// 0 when stored; otherwise nothing of it is kept, the player has been told, and the answer is 1.
int SaveGame();
// The calendar and the relationships as row 1 of the open save holds them; while the save
// refuses the read (another program holds it), they stay as the game holds them.
void LoadCalendar();

// The calendar and the relationships as the game holds them, in the order of row 1's columns
// (day, week, year, boss, pit crew, fans, friends), and the game holding them so.
using CalendarValues = std::array<int, 7>;
CalendarValues HeldCalendar();
void HoldCalendar(const CalendarValues &values);

// The calendar and relationships back to 0.
void ResetCareerCalendar();
