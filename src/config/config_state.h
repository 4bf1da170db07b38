#pragma once
// The configuration's run state back to program start: the hidden settings, the chosen mod,
// the display, controls and key names, the fonts, the splash and panel pictures and the
// credits, the tuning constants. The folder roots are left alone: the environment gives them,
// and whoever set them (the start, a test) puts them back.
void ResetConfigState();
