#pragma once
// The sessions of a race weekend: practice on the week's track, qualifying on day 6, the race
// on day 7 and every quick race. Each prepares its session (rows, cars, mode, track, laps or
// time limit), runs the race loop and returns once the end of the session has shown the next
// screen. All three return 0.
#include <string>

int Practice();
int Qualify();
// trackName: a track file's name without folder and extension; empty loads the week's track.
int Race(const std::string &trackName);

// A quick race as the start screen offers it before its own quick-race screens exist: the
// first season track with the default settings, driven by the first driver of the open
// database.
const std::string &DefaultQuickRaceTrack();
