#pragma once
// The history panel: the stored result of track gViewTrack in season gViewHistory, in finishing
// order with the player's row selected, and the two arrows that step through the seasons
// played. Each returns 0.

int SetUpPanel_History();
int HistoryBack();
int HistoryFwd();
