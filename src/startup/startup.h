#pragma once
// The program body: from the built-in resources through the launcher, the game window and the
// loading screen to the front-end loop.
#include <functional>
#include <vector>

// Runs the body on its first call and answers the process's exit status; every later call
// returns 0 at once without doing anything.
int ProgramBody();
// The body itself, without the once-only guard: tests start the game several times in one
// process (resetting what a start leaves behind in between).
int RunStartupBody();

// Seams for the tests that drive the body. None is set in the game.
// Called once per launcher frame, after the frame is drawn and before it is shown, so the back
// buffer holds the frame; input fed here is read by the same pass.
void SetLauncherFrameHook(std::function<void(int pass)> hook);
// Called after each loading mark has been shown.
void SetLoadingMarkHook(std::function<void(int step)> hook);
// When set, the body returns 0 where it would enter the front-end loop.
void SetStopBeforeFrontEnd(bool stop);

// The loading marks of the current (or last) start, in the order they were shown.
const std::vector<int> &LoadingMarks();
