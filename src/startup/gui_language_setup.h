#pragma once
// The alpha of every GUI panel, read from the tuning file behind the splash; the race HUD's
// panels use it too.
#include <string>

extern float OpPanelAlpha;

// Reads the panel, gadget, text and pointer colours and the panel alpha from the tuning file at
// the path and tints the built GUI with them; the pop-ups' backdrop is darkened apart.
void ApplyGuiColours(const std::string &tuning);

// Switches the diagnostic log on or off for the run. The log goes beside the executable, or to
// the user folder when the executable's folder cannot be written (an installed game).
void SwitchLog(bool on);
