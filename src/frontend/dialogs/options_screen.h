#pragma once
// The options screen: laps, view, volumes, difficulty, the race aids, full screen and the seven
// control bindings. Every change is live in the option globals at once; Proceed stores them,
// Cancel brings the stored ones back, and both return to the screen the options opened over.
#include <string>

class zel_TGadget;

// Opens the options over the current screen, starting from the stored values. Returns 0.
int SetUpScreen_Options();
// Fills every gadget from the option globals, turns the channels to the volumes and, over a
// paused race, fits the race to a changed lap count. Returns 0.
int SetUpPanel_Options();
// "Very Low" .. "Very High" for a view of 1..5, any other view as its number.
std::string GetStringView();
int OptionsCancel();
int OptionsProceed();

// The options screen's answer to one GUI event, its ways in included: true when the event was
// one of its own (then nothing else may read it, since a refresh empties the queue).
bool OptionsScreenEvent(int id, zel_TGadget *source);

// The screen to return to and the welcome shown once per run, back to program start.
void ResetOptionsScreenState();
