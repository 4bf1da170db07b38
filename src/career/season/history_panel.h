#pragma once
// The history panel: the stored result of track gViewTrack in season gViewHistory, in finishing
// order with the player's row selected, and the two arrows that step through the seasons
// played (while the save cannot be read, the panel stays on the season it shows and the player
// is told once). Each returns 0.

int SetUpPanel_History();
int HistoryBack();
int HistoryFwd();
