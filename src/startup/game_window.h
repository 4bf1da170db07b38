#pragma once
// The values the start-up fixes when the game display opens, kept for the whole run.
#include <string>

// The language chosen in the launcher, in lower case (the help pages are found under it).
extern std::string gLanguageStr;
// Simulation steps per second, and the length of one step in ms.
extern int ups;
extern int update_time;
// The clock when the game clock started counting.
extern int gStartTime;
// 1: low detail in the track drawing, the rain and the car update.
extern int gLowDetail;

// How far a layout of layoutSize pixels is moved to sit in the middle of displaySize pixels.
int CentringOffset(int displaySize, int layoutSize);
