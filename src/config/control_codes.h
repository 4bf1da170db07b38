#pragma once
// The player's seven bindable actions and the control codes they are bound to: a key (0..255),
// a joystick button (-1 - n for button n, 0..31) or a joystick axis direction (-100..-105:
// X-, X+, Y-, Y+, Z-, Z+). Only the first joystick is polled.
#include <array>
#include <string>

#include "platform/keys.h"

// Held in the options store; the options module loads and saves them. Defined here until that
// module exists.
extern std::array<int, 7> OpControls;
inline constexpr std::array<int, 7> kDefaultControls = {VKEY_LEFT,   VKEY_RIGHT, VKEY_UP,    VKEY_DOWN,
                                                        VKEY_ESCAPE, VKEY_SPACE, VKEY_LSHIFT};
// Key names by key code, filled once after the language file is loaded (SetUpKeyNames).
inline constexpr int kKeyNameCount = 300;
extern std::array<std::string, kKeyNameCount> keystring;
// Joystick devices found; 0 while none has been.
extern int gJoyCount;

// Action indices into OpControls.
enum ControlAction {
    CONTROL_LEFT = 0,
    CONTROL_RIGHT = 1,
    CONTROL_ACCELERATE = 2,
    CONTROL_BRAKE = 3,
    CONTROL_PAUSE = 4,
    CONTROL_INFO = 5,
    CONTROL_KERS = 6
};

// 1 while the bound control is held. Axis directions count beyond 0.4; the Z axis only on a
// device that has one. Codes that no binding produces answer 0.
int ButtonDown(int action);
// 1 when the bound key or button was pressed since it was last asked (asking clears it; buttons
// above 15 share button 15's hit). Axis directions and stray codes answer 0.
int ButtonHit(int action);
// The binding's name on screen, "" for codes that no binding produces.
std::string GetButtonLabel(int action);
// Throws away pending presses: joystick (when one was found), keyboard and, when mouse is not
// 0, the mouse buttons and wheel. Returns 0.
int MyFlushJoy(int mouse);

// Fills keystring from the language keys "key_..." in the current language.
void SetUpKeyNames();
