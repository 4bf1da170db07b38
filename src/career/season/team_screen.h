#pragma once
// The team screen of the career hub: one team's profile and its two drivers', opened on the
// player's team from the navigation bar or on the team on show after a rename.
#include "career/season/hub_views.h"

// Opens the team screen on the team of that id, 0 for the player's own team, after a fresh
// count of the lap records. While another program holds the save the screen is not opened: the
// player stays where he was, told once (by the recount, when the file refused it). Answers 0.
int SetUpScreen_Team(int teamId);

// Counts every driver's and team's track lap records afresh from the tracks' holders and stores
// the counts: a team holds those of its present drivers. The count and the write-back of teams
// and drivers are one transaction under the save's write lock, kept whole or not at all: when the
// save refuses any of it, the rows in memory keep their counts, the player is told once that the
// lap records could not be read, and the answer is the failure's code; else SQLITE_OK.
int RecountLapRecords();
