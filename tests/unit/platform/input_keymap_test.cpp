/*
 * Checks the table that turns SDL scancodes into Windows virtual-key codes, without a window, an
 * event queue or SDL start-up. ExpectedKeys builds the list of wanted pairs, irregular keys as
 * literal rows and the regular runs by arithmetic, and one test compares each pair with the
 * lookup. The other two guard the opposite side: scancodes that must give 0, and codes that no
 * scancode may produce.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"

namespace {

// One expected pair. The name only labels failures. Neither the pairs nor the table can be
// inverted: Return and keypad Enter share 13, and two scancodes share 226. Scancodes are held as
// plain int so that sums such as SDL_SCANCODE_A + i fit without a cast.
struct KeyCase {
    int scancode;
    int vk;
    std::string name;
};

// The numbers are written out on purpose: saved key bindings hold them, so neither the table
// nor the names it is written with may drift from the Windows numbering.
std::vector<KeyCase> ExpectedKeys() {
    std::vector<KeyCase> cases = {
        {SDL_SCANCODE_BACKSPACE, 8, "Backspace"},
        {SDL_SCANCODE_TAB, 9, "Tab"},
        {SDL_SCANCODE_RETURN, 13, "Enter"},
        {SDL_SCANCODE_KP_ENTER, 13, "keypad Enter"},
        {SDL_SCANCODE_ESCAPE, 27, "Escape"},
        {SDL_SCANCODE_SPACE, 32, "Space"},
        {SDL_SCANCODE_PAGEUP, 33, "Page Up"},
        {SDL_SCANCODE_PAGEDOWN, 34, "Page Down"},
        {SDL_SCANCODE_END, 35, "End"},
        {SDL_SCANCODE_HOME, 36, "Home"},
        {SDL_SCANCODE_LEFT, 37, "Left"},
        {SDL_SCANCODE_UP, 38, "Up"},
        {SDL_SCANCODE_RIGHT, 39, "Right"},
        {SDL_SCANCODE_DOWN, 40, "Down"},
        {SDL_SCANCODE_PRINTSCREEN, 44, "Print Screen"},
        {SDL_SCANCODE_INSERT, 45, "Insert"},
        {SDL_SCANCODE_DELETE, 46, "Delete"},
        {SDL_SCANCODE_LGUI, 91, "left GUI"},
        {SDL_SCANCODE_RGUI, 92, "right GUI"},
        {SDL_SCANCODE_APPLICATION, 93, "menu"},
        {SDL_SCANCODE_KP_MULTIPLY, 106, "keypad *"},
        {SDL_SCANCODE_KP_PLUS, 107, "keypad +"},
        {SDL_SCANCODE_KP_MINUS, 109, "keypad -"},
        {SDL_SCANCODE_KP_PERIOD, 110, "keypad ."},
        {SDL_SCANCODE_KP_DIVIDE, 111, "keypad /"},
        {SDL_SCANCODE_NUMLOCKCLEAR, 144, "Num Lock"},
        {SDL_SCANCODE_SCROLLLOCK, 145, "Scroll Lock"},
        {SDL_SCANCODE_LSHIFT, 160, "left Shift"},
        {SDL_SCANCODE_RSHIFT, 161, "right Shift"},
        {SDL_SCANCODE_LCTRL, 162, "left Control"},
        {SDL_SCANCODE_RCTRL, 163, "right Control"},
        {SDL_SCANCODE_LALT, 164, "left Alt"},
        {SDL_SCANCODE_RALT, 165, "right Alt"},
        {SDL_SCANCODE_SEMICOLON, 186, ";"},
        {SDL_SCANCODE_EQUALS, 187, "="},
        {SDL_SCANCODE_COMMA, 188, ","},
        {SDL_SCANCODE_MINUS, 189, "-"},
        {SDL_SCANCODE_PERIOD, 190, "."},
        {SDL_SCANCODE_SLASH, 191, "/"},
        {SDL_SCANCODE_GRAVE, 192, "`"},
        {SDL_SCANCODE_LEFTBRACKET, 219, "["},
        {SDL_SCANCODE_BACKSLASH, 226, "\\"},
        {SDL_SCANCODE_NONUSHASH, 226, "ISO key beside Enter, the backslash position"},
        {SDL_SCANCODE_RIGHTBRACKET, 221, "]"},
        {SDL_SCANCODE_APOSTROPHE, 222, "'"},
    };
    // SDL orders the digit row and the keypad 1..9 then 0, so spell each one out.
    const int digits[] = {SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                          SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9};
    // Index d must hold the key for digit d. Counting up from SDL_SCANCODE_KP_0 would land on the
    // keypad period at d = 1, since SDL places the zero after the nine.
    const int keypad[] = {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
                          SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
                          SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};
    for (int d = 0; d < 10; ++d) {
        // The digit row uses the ASCII codes and the keypad has its own range: digit 7 is 48 + 7 =
        // 55, keypad 7 is 96 + 7 = 103.
        cases.push_back({digits[d], 48 + d, "digit " + std::to_string(d)});
        cases.push_back({keypad[d], 96 + d, "keypad " + std::to_string(d)});
    }
    for (int i = 0; i < 26; ++i) {
        // SDL numbers the letters consecutively, so plain addition works here: C is i = 2, giving
        // 67.
        cases.push_back({SDL_SCANCODE_A + i, 65 + i, std::string("letter ") + char('A' + i)});
    }
    // SDL keeps F1 to F12 and F13 to F24 in two separate runs, so adding to F1 would reach Print
    // Screen after F12. The virtual keys have no such gap: F13 is i = 12, giving 124, and F24 is
    // 135.
    const int functionKeys[] = {
        SDL_SCANCODE_F1,  SDL_SCANCODE_F2,  SDL_SCANCODE_F3,  SDL_SCANCODE_F4,  SDL_SCANCODE_F5,  SDL_SCANCODE_F6,
        SDL_SCANCODE_F7,  SDL_SCANCODE_F8,  SDL_SCANCODE_F9,  SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12,
        SDL_SCANCODE_F13, SDL_SCANCODE_F14, SDL_SCANCODE_F15, SDL_SCANCODE_F16, SDL_SCANCODE_F17, SDL_SCANCODE_F18,
        SDL_SCANCODE_F19, SDL_SCANCODE_F20, SDL_SCANCODE_F21, SDL_SCANCODE_F22, SDL_SCANCODE_F23, SDL_SCANCODE_F24};
    for (int i = 0; i < 24; ++i) {
        cases.push_back({functionKeys[i], 112 + i, "F" + std::to_string(i + 1)});
    }
    return cases;
}

TEST(InputKeymap, EveryListedKeyMapsToItsVirtualKey) {
    for (const KeyCase &c : ExpectedKeys()) {
        EXPECT_EQ(input::VirtualKeyFromScancode(c.scancode), c.vk) << c.name;
    }
}

TEST(InputKeymap, UnmappedAndOutOfRangeScancodesGiveZero) {
    // Mixes real keys left without a code with the edges of the range. SDL_NUM_SCANCODES - 1 is
    // the last valid scancode; the three values after it must be turned away before they can index
    // a table.
    const int unmapped[] = {SDL_SCANCODE_UNKNOWN,
                            SDL_SCANCODE_PAUSE,
                            SDL_SCANCODE_CAPSLOCK,
                            SDL_SCANCODE_NONUSBACKSLASH,
                            SDL_SCANCODE_MUTE,
                            SDL_SCANCODE_KP_EQUALS,
                            SDL_SCANCODE_AUDIOPLAY,
                            SDL_NUM_SCANCODES - 1,
                            SDL_NUM_SCANCODES,
                            -1,
                            1 << 30};
    for (int scancode : unmapped) {
        // Zero means no key, and the event path relies on it: a scancode that maps to 0 presses
        // nothing and cannot be bound.
        EXPECT_EQ(input::VirtualKeyFromScancode(scancode), 0) << scancode;
    }
}

// Bindings store these numbers, so what no key reports can never be bound from the keyboard:
// Clear, the generic Shift, Control and Alt, Pause, Caps Lock and 220; and 226 is the backslash
// position's alone.
TEST(InputKeymap, NoKeyReportsTheGenericOrUnnamedCodes) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int vk = input::VirtualKeyFromScancode(scancode);
        // The range 16 to 20 covers the generic modifiers, Pause and Caps Lock in one test.
        // Unmapped scancodes give 0, which passes, as do 13 and 27 on either side.
        EXPECT_TRUE(vk != 12 && (vk < 16 || vk > 20) && vk != 220) << scancode << " reports " << vk;
        if (vk == 226) {
            // Two scancodes may share 226 because they stand for the same key position on
            // different keyboards. SDL_SCANCODE_NONUSBACKSLASH is a different key and must stay at
            // 0.
            EXPECT_TRUE(scancode == SDL_SCANCODE_BACKSLASH || scancode == SDL_SCANCODE_NONUSHASH) << scancode;
        }
    }
}

} // namespace
