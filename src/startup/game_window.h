#pragma once
// The values the start-up fixes when the game display opens, kept for the whole run.
#include "config/run_values.h"
#include "race/session/game_clock.h"

// 1: low detail in the track drawing, the rain and the car update.
extern int gLowDetail;

// How far a layout of layoutSize pixels is moved to sit in the middle of displaySize pixels.
int CentringOffset(int displaySize, int layoutSize);
