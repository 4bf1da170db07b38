#pragma once
// The team panel of the team screen: the team's picture with its rating stars, flag, name,
// principal, drivers, titles and statistics, browsed team by team. Filling it also presents the
// team to the shared team picture and star rows, and fills both driver panels.

// Fills the team panel and both driver panels for the team with that id; an id without a row
// leaves them empty. Answers 0.
int SetUpPanel_TeamProfile(int teamId);

// The previous or next team in the order of their ids, wrapping round at both ends; ids that
// no row has are passed over. While the save cannot be read, the profile stays on the team it
// shows and the player is told once. Both answer 0.
int TeamProfileBack();
int TeamProfileFwd();

// The team id that browsing one step from `from` shows (-1 back, +1 forward); `from` itself
// when the career has no teams.
int BrowsedTeamId(int from, int step);
