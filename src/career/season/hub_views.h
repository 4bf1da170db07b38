#pragma once
// What the hub's panels have on view: the track of the track profile and history, the team of
// the team profile and the season of the history. The hub sets the first two each time it is
// built; the browse buttons move all three.

// The track (its week) shown by the track profile and the history panel, 1..gNoofWeeks.
extern int gViewTrack;
// The team id shown by the team profile.
extern int gViewTeam;
// The season shown by the history panel, held in 1..gYear whenever the panel fills.
extern int gViewHistory;

// All three back to 1: at program start and whenever a career is opened, so that one career's
// browsing never carries over into another's.
void ResetHubViews();
