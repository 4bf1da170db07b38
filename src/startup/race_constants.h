#pragma once
// Values read from the tuning file behind the loading screen and kept for the whole run.
#include <array>
#include <string>

// Championship points of finishing positions 1..24; entry 0 stays 0.
extern std::array<int, 25> pointsaward;
// Race weeks in a season and seasons in a career.
extern int gNoofWeeks;
extern int gNoofSeasons;
// 1: every car's look-ahead circles are drawn; 1: the race camera stays inside the track.
extern int gShowCollCircles;
extern int gLimitScroll;
// 1: cars show a blinking rear light on a wet track.
extern int gRainLight;
// The web probe's port and proxy (more than three characters means a proxy).
extern int gPort;
extern std::string gProxy;
