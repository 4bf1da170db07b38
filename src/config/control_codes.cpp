#include "config/control_codes.h"

#include <string_view>

#include "config/config_reader.h"
#include "locale/locale.h"
#include "platform/input.h"

std::array<int, 7> OpControls = kDefaultControls;
std::array<std::string, kKeyNameCount> keystring;
int gJoyCount = 0;

namespace {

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
    return code >= 0 && code < input::kKeyCount;
}

// The button of a button code, or -1 for any other code.
int ButtonOf(int code) {
    const int button = -code - 1;
    return button >= 0 && button <= kLastBindableButton ? button : -1;
}

bool AxisHeld(int code) {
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
            return GetLocaleText("tla_JoyAxis") + std::string(kAxes[(-100 - code) / 2]);
        }
        if (code >= -113) {
            return GetLocaleText("tla_JoyHat") + " " + GetLocaleText(kHat[-110 - code]);
        }
        return {};
    }
    if (code < 0) {
        return ButtonOf(code) >= 0 ? GetLocaleText("tla_JoyButton") + " " + std::to_string(-code) : std::string();
    }
    return IsKey(code) ? keystring[static_cast<size_t>(code)] : std::string();
}

int MyFlushJoy(int mouse) {
    if (gJoyCount != 0) {
        for (int button = 0; button <= kLastHitButton; ++button) {
            input::JoyHit(button, 0);
        }
        input::FlushJoy();
    }
    input::FlushKeys();
    if (mouse != 0) {
        input::FlushMouse();
    }
    return 0;
}

void SetUpKeyNames() {
    static const std::pair<int, const char *> kNamed[] = {
        {1, "key_LeftMouseButton"},
        {2, "key_RightMouseButton"},
        {4, "key_MiddleMouseButton"},
        {8, "key_Backspace"},
        {9, "key_Tab"},
        {12, "key_Clear"},
        {13, "key_Enter"},
        {16, "key_Shift"},
        {17, "key_Control"},
        {18, "key_Alt"},
        {19, "key_Pause"},
        {20, "key_CapsLock"},
        {27, "key_Escape"},
        {32, "key_Space"},
        {33, "key_PageUp"},
        {34, "key_PageDown"},
        {35, "key_End"},
        {36, "key_Home"},
        {37, "key_CursorLeft"},
        {38, "key_CursorUp"},
        {39, "key_CursorRight"},
        {40, "key_CursorDown"},
        {41, "key_Select"},
        {42, "key_Print"},
        {43, "key_Execute"},
        {44, "key_Screen"},
        {45, "key_Insert"},
        {46, "key_Delete"},
        {47, "key_Help"},
        {91, "key_SyskeyLeft"},
        {92, "key_SyskeyRight"},
        {106, "key_Numpad*"},
        {107, "key_Numpad+"},
        {108, "key_Numpad/"},
        {109, "key_Numpad-"},
        {110, "key_Numpad."},
        {111, "key_Numpad/"},
        {144, "key_NumLock"},
        {145, "key_ScrollLock"},
        {160, "key_ShiftLeft"},
        {161, "key_ShiftRight"},
        {162, "key_ControlLeft"},
        {163, "key_ControlRight"},
        {164, "key_AltKeyLeft"},
        {165, "key_AltKeyRight"},
        {186, "key_Semi-Colon"},
        {187, "key_Equals"},
        {188, "key_Comma"},
        {189, "key_Minus"},
        {190, "key_Period"},
        {191, "key_Slash"},
        {192, "key_Tilde"},
        {219, "key_BracketOpen"},
        {221, "key_BracketClose"},
        {222, "key_Quote"},
        {226, "key_Backslash"},
    };
    keystring.fill(std::string());
    for (const auto &[code, tag] : kNamed) {
        keystring[static_cast<size_t>(code)] = GetLocaleText(tag);
    }
    for (int i = 0; i <= 9; ++i) {
        keystring[static_cast<size_t>(48 + i)] = GetLocaleText("key_" + std::to_string(i));
        keystring[static_cast<size_t>(96 + i)] = GetLocaleText("key_Numpad" + std::to_string(i));
    }
    for (int i = 0; i < 26; ++i) {
        keystring[static_cast<size_t>(65 + i)] = GetLocaleText(std::string("key_") + static_cast<char>('A' + i));
    }
    for (int i = 1; i <= 12; ++i) {
        keystring[static_cast<size_t>(111 + i)] = GetLocaleText("key_F" + std::to_string(i));
    }
}
