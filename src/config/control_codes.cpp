/*
 * Turns the control code bound to an action into held state, a fresh hit or a label for the
 * player. One int covers all devices: 0 and up is a key, -1 to -32 are joystick buttons 0 to 31,
 * and codes from -100 down are axes and hat directions. The functions look the code up in
 * OpControls on every call, so a new binding counts at once. Key labels come from keystring, which
 * SetUpKeyNames must have filled.
 */
#include "config/control_codes.h"

#include <string_view>

#include "config/config_reader.h"
#include "locale/locale.h"
#include "platform/input.h"
#include "platform/keys.h"

std::array<int, 7> OpControls = kDefaultControls;
std::array<std::string, kKeyNameCount> keystring;
int gJoyCount = 0;

namespace {

// The stick must pass 0.4 of its travel in either direction, so small movements around the centre
// do not count as held.
constexpr float kAxisThreshold = 0.4f;
constexpr int kLastBindableButton = 31;
constexpr int kLastHitButton = 15;

int CodeOf(int action) {
    if (action < 0 || action >= static_cast<int>(OpControls.size())) {
        return kKeyNameCount; // reads as an unbound key: never held, no label
    }
    return OpControls[static_cast<size_t>(action)];
}

bool IsKey(int code) {
    // Callers test this before using the code as a key number.
    return code >= 0 && code < input::kKeyCount;
}

// The button of a button code, or -1 for any other code.
int ButtonOf(int code) {
    // Shifted by one because 0 is already a key code: -1 is button 0, -32 is button 31, and -33
    // gives 32, which is refused.
    const int button = -code - 1;
    return button >= 0 && button <= kLastBindableButton ? button : -1;
}

bool AxisHeld(int code) {
    // Codes come in pairs, the even one for the negative direction of an axis and the odd one for
    // the positive.
    switch (code) {
    case -100:
        return input::JoyX(0) < -kAxisThreshold;
    case -101:
        return input::JoyX(0) > kAxisThreshold;
    case -102:
        return input::JoyY(0) < -kAxisThreshold;
    case -103:
        return input::JoyY(0) > kAxisThreshold;
    default:
        break;
    }
    if (code != -104 && code != -105) {
        return false;
    }
    const float z = input::JoyZ(0);
    // A device without a Z axis may report it pinned at -1 or as not a number.
    if (!input::JoyHasZ(0) || !(z > -1.1f)) {
        return false;
    }
    return code == -104 ? z < -kAxisThreshold : z > kAxisThreshold;
}

} // namespace

int ButtonDown(int action) {
    const int code = CodeOf(action);
    // Must come before the test for negative codes, which would otherwise treat an axis as a
    // button and find none. Codes -33 to -99 belong to neither and read as not held.
    if (code <= -100) {
        return AxisHeld(code) ? 1 : 0;
    }
    if (code < 0) {
        const int button = ButtonOf(code);
        return button >= 0 && input::JoyDown(button, 0) ? 1 : 0;
    }
    return IsKey(code) && input::KeyDown(code) ? 1 : 0;
}

int ButtonHit(int action) {
    const int code = CodeOf(action);
    if (code < 0) {
        int button = ButtonOf(code);
        // Axis codes end here too: they can be held, but they never report a hit.
        if (button < 0) {
            return 0;
        }
        ValidateMinMax(button, 0, kLastHitButton);
        return input::JoyHit(button, 0) != 0 ? 1 : 0;
    }
    return IsKey(code) && input::KeyHit(code) != 0 ? 1 : 0;
}

std::string GetButtonLabel(int action) {
    const int code = CodeOf(action);
    if (code <= -100) {
        static constexpr std::string_view kAxes[] = {" X", " Y", " Z", " R", " U"};
        static constexpr std::string_view kHat[] = {"Up", "Right", "Down", "Left"};
        if (code >= -109) {
            // Two codes share an axis name, hence the division: -100 and -101 give index 0, " X",
            // and -104 gives 4 / 2 = 2, " Z". The label does not show the direction.
            return GetLocaleText("tla_JoyAxis") + std::string(kAxes[(-100 - code) / 2]);
        }
        if (code >= -113) {
            // -110 gives index 0, "Up", and -113 gives 3, "Left"; lower codes have no label.
            return GetLocaleText("tla_JoyHat") + " " + GetLocaleText(kHat[-110 - code]);
        }
        return {};
    }
    if (code < 0) {
        // Buttons are shown counting from 1, so code -1, button 0, is labelled 1.
        return ButtonOf(code) >= 0 ? GetLocaleText("tla_JoyButton") + " " + std::to_string(-code) : std::string();
    }
    return IsKey(code) ? keystring[static_cast<size_t>(code)] : std::string();
}

int MyFlushJoy(int mouse) {
    if (gJoyCount != 0) {
        for (int button = 0; button <= kLastHitButton; ++button) {
            // The result is dropped; the call is made for its effect on the button's pending hit.
            input::JoyHit(button, 0);
        }
        input::FlushJoy();
    }
    // Keys are flushed on every call, the joystick only when one is counted and the mouse only on
    // request. The return value is always 0.
    input::FlushKeys();
    if (mouse != 0) {
        input::FlushMouse();
    }
    return 0;
}

// Stores finished texts, not tags, so the locale must be loaded first and this must run again
// after a change of language.
void SetUpKeyNames() {
    static const std::pair<int, const char *> kNamed[] = {
        {VKEY_LBUTTON, "key_LeftMouseButton"},
        {VKEY_RBUTTON, "key_RightMouseButton"},
        {VKEY_MBUTTON, "key_MiddleMouseButton"},
        {VKEY_BACK, "key_Backspace"},
        {VKEY_TAB, "key_Tab"},
        {VKEY_CLEAR, "key_Clear"},
        {VKEY_RETURN, "key_Enter"},
        {VKEY_SHIFT, "key_Shift"},
        {VKEY_CONTROL, "key_Control"},
        {VKEY_MENU, "key_Alt"},
        {VKEY_PAUSE, "key_Pause"},
        {VKEY_CAPITAL, "key_CapsLock"},
        {VKEY_ESCAPE, "key_Escape"},
        {VKEY_SPACE, "key_Space"},
        {VKEY_PRIOR, "key_PageUp"},
        {VKEY_NEXT, "key_PageDown"},
        {VKEY_END, "key_End"},
        {VKEY_HOME, "key_Home"},
        {VKEY_LEFT, "key_CursorLeft"},
        {VKEY_UP, "key_CursorUp"},
        {VKEY_RIGHT, "key_CursorRight"},
        {VKEY_DOWN, "key_CursorDown"},
        {VKEY_SELECT, "key_Select"},
        {VKEY_PRINT, "key_Print"},
        {VKEY_EXECUTE, "key_Execute"},
        {VKEY_SNAPSHOT, "key_Screen"},
        {VKEY_INSERT, "key_Insert"},
        {VKEY_DELETE, "key_Delete"},
        {VKEY_HELP, "key_Help"},
        {VKEY_LWIN, "key_SyskeyLeft"},
        {VKEY_RWIN, "key_SyskeyRight"},
        {VKEY_MULTIPLY, "key_Numpad*"},
        {VKEY_ADD, "key_Numpad+"},
        {VKEY_SEPARATOR, "key_Numpad/"},
        {VKEY_SUBTRACT, "key_Numpad-"},
        {VKEY_DECIMAL, "key_Numpad."},
        {VKEY_DIVIDE, "key_Numpad/"},
        {VKEY_NUMLOCK, "key_NumLock"},
        {VKEY_SCROLL, "key_ScrollLock"},
        {VKEY_LSHIFT, "key_ShiftLeft"},
        {VKEY_RSHIFT, "key_ShiftRight"},
        {VKEY_LCONTROL, "key_ControlLeft"},
        {VKEY_RCONTROL, "key_ControlRight"},
        {VKEY_LMENU, "key_AltKeyLeft"},
        {VKEY_RMENU, "key_AltKeyRight"},
        {VKEY_OEM_1, "key_Semi-Colon"},
        {VKEY_OEM_PLUS, "key_Equals"},
        {VKEY_OEM_COMMA, "key_Comma"},
        {VKEY_OEM_MINUS, "key_Minus"},
        {VKEY_OEM_PERIOD, "key_Period"},
        {VKEY_OEM_2, "key_Slash"},
        {VKEY_OEM_3, "key_Tilde"},
        {VKEY_OEM_4, "key_BracketOpen"},
        {VKEY_OEM_6, "key_BracketClose"},
        {VKEY_OEM_7, "key_Quote"},
        {VKEY_BACKSLASH, "key_Backslash"},
    };
    // Clears old names first, so a code that gets no name below has an empty label.
    keystring.fill(std::string());
    for (const auto &[code, tag] : kNamed) {
        // The index is not checked: every code in the table must be below kKeyNameCount.
        keystring[static_cast<size_t>(code)] = GetLocaleText(tag);
    }
    for (int i = 0; i <= 9; ++i) {
        // Relies on the digit codes, and likewise the numpad codes, following one another without
        // gaps.
        keystring[static_cast<size_t>(VKEY_0 + i)] = GetLocaleText("key_" + std::to_string(i));
        keystring[static_cast<size_t>(VKEY_NUMPAD0 + i)] = GetLocaleText("key_Numpad" + std::to_string(i));
    }
    for (int i = 0; i < 26; ++i) {
        // Letter codes run on from VKEY_A, so i = 2 stores the text of "key_C".
        keystring[static_cast<size_t>(VKEY_A + i)] = GetLocaleText(std::string("key_") + static_cast<char>('A' + i));
    }
    for (int i = 1; i <= 12; ++i) {
        // i starts at 1 to match the tag, hence the -1: i = 1 is F1 and i = 12 is F12.
        keystring[static_cast<size_t>(VKEY_F1 - 1 + i)] = GetLocaleText("key_F" + std::to_string(i));
    }
}
