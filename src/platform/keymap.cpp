// The one table from SDL scancodes to the Windows virtual-key numbers the game is written
// against. Scancodes name physical keys, so a binding stays on the same key whatever the
// keyboard layout says; punctuation follows the US positions. Keys without a row report
// nothing: Pause and Caps Lock among them, and the ISO key left of Z, whose usual number 226
// is the backslash key's here.
#include <SDL_scancode.h>

#include <array>

#include "platform/input.h"
#include "platform/keys.h"

namespace input {
namespace {

struct KeyPair {
    SDL_Scancode scancode;
    int vk;
};

constexpr KeyPair kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VKEY_BACK},
    {SDL_SCANCODE_TAB, VKEY_TAB},
    {SDL_SCANCODE_RETURN, VKEY_RETURN},
    {SDL_SCANCODE_KP_ENTER, VKEY_RETURN},
    {SDL_SCANCODE_ESCAPE, VKEY_ESCAPE},
    {SDL_SCANCODE_SPACE, VKEY_SPACE},
    {SDL_SCANCODE_PAGEUP, VKEY_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VKEY_NEXT},
    {SDL_SCANCODE_END, VKEY_END},
    {SDL_SCANCODE_HOME, VKEY_HOME},
    {SDL_SCANCODE_LEFT, VKEY_LEFT},
    {SDL_SCANCODE_UP, VKEY_UP},
    {SDL_SCANCODE_RIGHT, VKEY_RIGHT},
    {SDL_SCANCODE_DOWN, VKEY_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VKEY_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VKEY_INSERT},
    {SDL_SCANCODE_DELETE, VKEY_DELETE},
    {SDL_SCANCODE_LGUI, VKEY_LWIN},
    {SDL_SCANCODE_RGUI, VKEY_RWIN},
    {SDL_SCANCODE_APPLICATION, VKEY_APPS},
    {SDL_SCANCODE_KP_MULTIPLY, VKEY_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VKEY_ADD},
    {SDL_SCANCODE_KP_MINUS, VKEY_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VKEY_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VKEY_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VKEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VKEY_SCROLL},
    {SDL_SCANCODE_LSHIFT, VKEY_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VKEY_RSHIFT},
    {SDL_SCANCODE_LCTRL, VKEY_LCONTROL},
    {SDL_SCANCODE_RCTRL, VKEY_RCONTROL},
    {SDL_SCANCODE_LALT, VKEY_LMENU},
    {SDL_SCANCODE_RALT, VKEY_RMENU},
    {SDL_SCANCODE_SEMICOLON, VKEY_OEM_1},
    {SDL_SCANCODE_EQUALS, VKEY_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VKEY_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VKEY_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VKEY_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VKEY_OEM_2},
    {SDL_SCANCODE_GRAVE, VKEY_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VKEY_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VKEY_BACKSLASH},
    // ISO boards report the key beside Enter here; it is the US backslash position.
    {SDL_SCANCODE_NONUSHASH, VKEY_BACKSLASH},
    {SDL_SCANCODE_RIGHTBRACKET, VKEY_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VKEY_OEM_7},
};

constexpr std::array<unsigned char, SDL_NUM_SCANCODES> BuildTable() {
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (const KeyPair &pair : kNamedKeys) {
        table[pair.scancode] = static_cast<unsigned char>(pair.vk);
    }
    for (int i = 0; i < 26; ++i) {
        table[SDL_SCANCODE_A + i] = static_cast<unsigned char>(VKEY_A + i);
    }
    // SDL orders the digit row 1..9 then 0; the keypad likewise.
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(VKEY_1 + i);
        table[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(VKEY_NUMPAD0 + 1 + i);
    }
    table[SDL_SCANCODE_0] = VKEY_0;
    table[SDL_SCANCODE_KP_0] = VKEY_NUMPAD0;
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(VKEY_F1 + i);
        table[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(VKEY_F13 + i);
    }
    return table;
}

constexpr auto kScancodeToVk = BuildTable();

} // namespace

int VirtualKeyFromScancode(int sdlScancode) {
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return kScancodeToVk[static_cast<size_t>(sdlScancode)];
}

} // namespace input
