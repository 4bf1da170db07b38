#pragma once
// The options screen: laps, view, volumes, difficulty, the race aids, full screen and the seven
// control bindings. Every change is live in the option globals at once; Proceed stores them,
// Cancel brings back the ones the screen opened with, and both return to the screen the options
// opened over. A Proceed the career's save refuses brings those back too and stays open on them.
#include <string>

class zel_TCheckBox;
class zel_TSlider;

// Opens the options over the current screen, starting from the stored values. Returns 0.
int SetUpScreen_Options();
// Fills every gadget from the option globals, turns the channels to the volumes and, over a
// paused race, fits the race to a changed lap count. Returns 0.
int SetUpPanel_Options();
// "Very Low" .. "Very High" for a view of 1..5, any other view as its number.
std::string GetStringView();
int OptionsCancel();
int OptionsProceed();

// What the options screen's gadgets do, as the pump's rows call them. Each refresh of the panel
// empties the GUI event queue, so the slider changes it posts are never dispatched again.
// A difficulty of 1..4 chosen.
int OptionsChooseDifficulty(int level);
// The control in slot 0..6 bound to the next key, button or axis the player moves.
int OptionsBindControl(int slot);
// A race check box's tick kept in its option.
int OptionsTicked(const zel_TCheckBox *box, int &option);
// The display reopened at once in the ticked mode.
int OptionsFullScreenTicked();
// A slider's value kept in its option, or as tenths in a volume.
int OptionsSlid(const zel_TSlider *slider, int &option);
int OptionsVolumeSlid(const zel_TSlider *slider, float &volume);

// The screen to return to and the welcome shown once per run, back to program start.
void ResetOptionsScreenState();
