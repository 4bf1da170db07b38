#pragma once
// The alpha of every GUI panel, read from the tuning file behind the splash; the race HUD's
// panels use it too.
extern float OpPanelAlpha;

// Switches the diagnostic log on or off for the run. The log goes beside the executable, or to
// the user folder when the executable's folder cannot be written (an installed game).
void SwitchLog(bool on);
