#pragma once
// The home screen's panels: the viewed track's profile, the grid on race day or the last result
// on the Monday after it, and both championship standings. They only read the save database;
// each fill rebuilds its tables from freshly read rows. Each returns 0.
#include <string>

// The profile of track gViewTrack (flag, picture, name, week, length, lap record and holder),
// then the history panel for the same track.
int SetUpPanel_TrackProfile();
// The track on view one back or one on, wrapping within the season's weeks, with its
// leaderboard beside it. While the save cannot be read, the panels stay on the track they show
// and the player is told once.
int TrackProfileBack();
int TrackProfileFwd();
// The grid (Sunday), the last result (a Monday after week 1), else the relationships panel.
int SetUpPanel_Results();
// The drivers' standings (seated drivers only) and the teams' standings.
int SetUpPanel_Championship();

// The nation whose flag a track or driver shows: England, Scotland and Wales fly the flag of 0.
int FlagNation(int nation);
// "Media\Nations\NationIm_<n>.png" for the flag of that nation.
std::string FlagPicturePath(int nation);
