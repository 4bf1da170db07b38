#pragma once
// The rules every built-in track keeps, checked over the game's own track object and terrain
// lookup: a base tile in every cell, pieces whose road joins their neighbours' and stays on the
// map, a closed racing line on tarmac, checkpoint lines in
// driving order that neither the racing line nor the pit lane skips, a pit lane that reaches
// every team's bay, a six-tile starting grid before the first checkpoint line, and walls that
// enclose the circuit without crossing the racing line, the pit lane, the grid or the bays.
#include <string>
#include <vector>

class TTrack;

// Racing lines of 12,000 to 28,000 px are 3 to 7 km: the game's scale is 4 px per metre.
inline constexpr float kPixelsPerMetre = 4.0f;

struct TrackRuleOptions {
    bool builtInCounts = true; // also the element counts of the built-in tracks
};

// One line per broken rule; empty when the track keeps them all. Needs the track's tile set.
std::vector<std::string> CheckTrackRules(const TTrack &t, const TrackRuleOptions &options = {});
// Length of the closed racing line in px.
float RacingLineLength(const TTrack &t);
