#pragma once
// Binding a control: waits for the player's next key, joystick button or stick direction and
// answers its control code (control_codes.h).
#include <functional>

// Where the first joystick's axes rest when a capture starts. A direction counts once its axis
// is past the threshold (0.4) that way, unless the axis already stood past it that way here,
// so a trigger resting at -1 (or a stick held over from the click) never binds itself.
struct AxisRest {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The axes as they read now.
AxisRest ReadAxisRest();

// The code of the first input held now, in the order that breaks ties: keys 0..255, then
// (with a joystick) buttons 0..31, X, Y and Z, each axis's negative direction first. Z counts
// only on a device that has one. Answers kNoNewControl when nothing is held.
inline constexpr int kNoNewControl = -1000;
int FindNewControl(const AxisRest &rest);

// Flushes the input, then polls about every 5 ms until an input arrives and answers its code.
// Escape binds like any key. A close request ends the wait with oldCode, so the loop that
// asked sees the request and the binding stays as it was.
int GetNewControl(int oldCode);

// Called at every pass of a capture's wait, before the input is read, as a player's hands act
// while the game waits; tests set it, and an empty function removes it.
void SetCapturePassHook(std::function<void(int pass)> hook);
