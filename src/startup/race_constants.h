#pragma once
// Values read from the tuning file behind the loading screen and kept for the whole run.
#include "career/game_mode.h"
#include "config/run_values.h"

// 1: every car's look-ahead circles are drawn; 1: the race camera stays inside the track.
extern int gShowCollCircles;
extern int gLimitScroll;
// 1: cars show a blinking rear light on a wet track.
extern int gRainLight;
