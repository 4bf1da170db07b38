#pragma once
// Keyboard, mouse, joystick and window events. Keys are Windows virtual-key numbers
// (8 Backspace, 13 Enter, 27 Escape, 37..40 arrows, 65..90 letters, 112.. F-keys, 160..165
// left/right Shift, Control, Alt ...). PollSystem() pumps the window's events once; gfx::Flip
// calls it, once per frame, and no frame should call it again, since a click shorter than a
// frame is held only from one poll to the next.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace input {

inline constexpr int kKeyCount = 256;
inline constexpr int kJoyButtons = 32;

void PollSystem();

// Keyboard. A key pressed since the previous poll reads as held until the next poll even when
// it was let go before this one, so a tap shorter than a frame counts.
bool KeyDown(int key);
// Presses since the last KeyHit for that key (a key held over many polls counts once).
int KeyHit(int key);
// Keys are reported by side: Shift, Control and Alt only under 160..165, never under the
// generic 16..18, so a binding made with left Shift is left Shift's alone.
void FlushKeys();
// Typed characters as UTF-16 units, oldest first; 0 when none is waiting.
int GetChar();
// The virtual key of an SDL scancode (0 when unmapped); one table serves all of input.
int VirtualKeyFromScancode(int sdlScancode);

// Mouse (display coordinates; with a virtual resolution, mapped into it).
int MouseX();
int MouseY();
// Wheel position, accumulating.
int MouseZ();
// 1 left, 2 right, 3 middle. A button pressed since the previous poll reads as held until the
// next poll even when it was let go before this one, so a click shorter than a frame counts.
bool MouseDown(int button);
int MouseHit(int button);
void FlushMouse();
void ShowMouse();
void HideMouse();
void MoveMouse(int x, int y);

// Joysticks: the first device is the one the game reads.
int JoyCount();
bool JoyDown(int button, int port = 0);
int JoyHit(int button, int port = 0);
float JoyX(int port = 0);
float JoyY(int port = 0);
float JoyZ(int port = 0);
bool JoyHasZ(int port = 0);
// Hat as -1 centred, else 0 up, 1 right, 2 down, 3 left (diagonals pick the vertical).
int JoyHat(int port = 0);
void FlushJoy();

// Window.
bool AppTerminate(); // a close request arrived (sticky until ClearAppTerminate)
void ClearAppTerminate();
bool AppSuspended(); // the window is in the background

// Test feed: events go into the same state the real devices change. A feed replaces the
// device polling until it is removed, so tests never depend on the machine's devices.
struct Feed {
    void KeyPress(int key);
    void KeyRelease(int key);
    void Type(const std::u16string &text);
    // As the window delivers typed text: UTF-8, broken sequences dropped.
    void TypeUtf8(std::string_view text);
    // Display coordinates, as the device reports them.
    void MouseMove(int x, int y);
    void MousePress(int button);
    void MouseRelease(int button);
    void Wheel(int delta);
    void SetJoystick(int count, bool hasZ = true);
    void JoyPress(int button);
    void JoyRelease(int button);
    void JoyAxes(float x, float y, float z);
    void JoyHatTo(int hat);
    void Close();
    void Suspend(bool suspended);
};
// Installs the feed (true) or returns to the devices (false); clears all state either way.
void UseFeed(bool on);
Feed &TestFeed();

} // namespace input
