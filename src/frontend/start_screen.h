#pragma once
// The start screen: the version label, seven main buttons and three side panels beside them
// (saved careers, quick race, replays), at most one shown at a time. While a panel is shown,
// the six other main buttons are dimmed; dimmed buttons still work.
class zel_TButton;
class zel_TPanel;

// Back to the start screen in quick-race mode: the quick-race options loaded, driver 1, the
// version label, no panel shown and every main button at full alpha. It neither opens nor
// closes db. Returns 0.
int SetUpScreen_Start();

// The panel buttons: each closes db, refills its panel, hides the other two panels and then
// shows its own (dimming the other main buttons) or hides it (undimming them). The quick-race
// panel leaves the quick-race database open. Each returns 0.
int ButtonLoadGamePanel();
int ButtonQuickRacePanel();
// What the three panel buttons share once their panel is refilled.
void ToggleStartPanel(zel_TPanel *panel, zel_TButton *own);
