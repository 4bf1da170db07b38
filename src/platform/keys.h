#pragma once
// Names of the Windows virtual-key numbers that the input layer reports and the game's key
// bindings store. The numbers are part of the saved options, so they never change; the VKEY_
// prefix keeps clear of the VK_ macros of the Windows headers and the KEY_ macros of Linux's.

// Mouse buttons have numbers too, though the input layer reports them apart from the keys.
inline constexpr int VKEY_LBUTTON = 1;
inline constexpr int VKEY_RBUTTON = 2;
inline constexpr int VKEY_MBUTTON = 4;
inline constexpr int VKEY_BACK = 8;
inline constexpr int VKEY_TAB = 9;
inline constexpr int VKEY_CLEAR = 12;
inline constexpr int VKEY_RETURN = 13;
// The keyboard reports Shift, Control and Alt by side (160..165) and nothing under Clear (12)
// or 16..20 below, so these numbers stand only in bindings read back from stored options.
inline constexpr int VKEY_SHIFT = 16;
inline constexpr int VKEY_CONTROL = 17;
inline constexpr int VKEY_MENU = 18;
inline constexpr int VKEY_PAUSE = 19;
inline constexpr int VKEY_CAPITAL = 20;
inline constexpr int VKEY_ESCAPE = 27;
inline constexpr int VKEY_SPACE = 32;
inline constexpr int VKEY_PRIOR = 33; // Page Up
inline constexpr int VKEY_NEXT = 34;  // Page Down
inline constexpr int VKEY_END = 35;
inline constexpr int VKEY_HOME = 36;
inline constexpr int VKEY_LEFT = 37;
inline constexpr int VKEY_UP = 38;
inline constexpr int VKEY_RIGHT = 39;
inline constexpr int VKEY_DOWN = 40;
inline constexpr int VKEY_SELECT = 41;
inline constexpr int VKEY_PRINT = 42;
inline constexpr int VKEY_EXECUTE = 43;
inline constexpr int VKEY_SNAPSHOT = 44; // Print Screen
inline constexpr int VKEY_INSERT = 45;
inline constexpr int VKEY_DELETE = 46;
inline constexpr int VKEY_HELP = 47;
// The digit row: VKEY_0 + n for digit n ('0'..'9').
inline constexpr int VKEY_0 = 48;
inline constexpr int VKEY_1 = 49;
inline constexpr int VKEY_9 = 57;
// Letters are their capitals: VKEY_A + n ('A'..'Z').
inline constexpr int VKEY_A = 65;
inline constexpr int VKEY_Z = 90;
inline constexpr int VKEY_LWIN = 91;
inline constexpr int VKEY_RWIN = 92;
inline constexpr int VKEY_APPS = 93;
// The keypad digits: VKEY_NUMPAD0 + n.
inline constexpr int VKEY_NUMPAD0 = 96;
inline constexpr int VKEY_MULTIPLY = 106;
inline constexpr int VKEY_ADD = 107;
inline constexpr int VKEY_SEPARATOR = 108;
inline constexpr int VKEY_SUBTRACT = 109;
inline constexpr int VKEY_DECIMAL = 110;
inline constexpr int VKEY_DIVIDE = 111;
// Function keys: VKEY_F1 + n - 1 for Fn, up to F24.
inline constexpr int VKEY_F1 = 112;
inline constexpr int VKEY_F13 = 124;
inline constexpr int VKEY_NUMLOCK = 144;
inline constexpr int VKEY_SCROLL = 145;
inline constexpr int VKEY_LSHIFT = 160;
inline constexpr int VKEY_RSHIFT = 161;
inline constexpr int VKEY_LCONTROL = 162;
inline constexpr int VKEY_RCONTROL = 163;
inline constexpr int VKEY_LMENU = 164; // left Alt
inline constexpr int VKEY_RMENU = 165; // right Alt
// Punctuation at its US position.
inline constexpr int VKEY_OEM_1 = 186;      // ; :
inline constexpr int VKEY_OEM_PLUS = 187;   // = +
inline constexpr int VKEY_OEM_COMMA = 188;  // , <
inline constexpr int VKEY_OEM_MINUS = 189;  // - _
inline constexpr int VKEY_OEM_PERIOD = 190; // . >
inline constexpr int VKEY_OEM_2 = 191;      // / ?
inline constexpr int VKEY_OEM_3 = 192;      // ` ~
inline constexpr int VKEY_OEM_4 = 219;      // [ {
inline constexpr int VKEY_OEM_6 = 221;      // ] }
inline constexpr int VKEY_OEM_7 = 222;      // ' "
// Saved bindings hold 226 for the backslash key; no key is reported under 220.
inline constexpr int VKEY_BACKSLASH = 226; // \ |
