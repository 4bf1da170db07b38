#pragma once
// Where a session finds its track file, and the season names of the stock copies.
#include <string>
#include <vector>

// The 20 season names, index 0 = week 1 ("01_Bahrain") .. index 19 = week 20 ("20_India").
const std::vector<std::string> &SeasonTrackNames();
// The season id of a name (exact, case included), 0 when it is none of them.
int SeasonIdOfName(const std::string &name);
// The places tried for a track, in order, for the current career state and mod.
std::vector<std::string> TrackSearchPaths(const std::string &name, int quickRace, const std::string &modLoc);
// The first of those places that opens, "" when none does.
std::string FindTrackFile(const std::string &name, int quickRace, const std::string &modLoc);
// The longest season the tuning file may set, in weeks.
inline constexpr int kLongestSeasonWeeks = 100;
