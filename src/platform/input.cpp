// Polled input over SDL. Every device event lands in one state block that the game reads by
// virtual-key number; the test feed writes into the same block, so tests exercise the very
// code the game reads through. Nothing here allocates while polling.
#include "platform/input.h"
#include "platform/keys.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/graphics.h"

namespace input {
namespace {

constexpr int kMouseButtons = 4; // 1 left, 2 right, 3 middle; 0 unused
constexpr size_t kCharQueueSize = 256;

struct Button {
    bool down = false;
    int hits = 0;
};

// A key or mouse button pressed and let go between two polls (a quick click, a touchpad tap,
// a key tapped on a menu row) still reads as held for the frame after that poll, then as
// released at the next one, so that code reading the held state once a frame sees every press.
struct HeldButton : Button {
    bool pressedSincePoll = false; // a press arrived since the last poll began
    bool latched = false;          // read as held until the next poll
};

void Press(Button &b) {
    // A press only counts when the button was up, so a button held across polls (or an
    // auto-repeating key) is one hit.
    if (!b.down) {
        b.down = true;
        ++b.hits;
    }
}

void PressHeld(HeldButton &b) {
    Press(b);
    b.pressedSincePoll = true;
}

bool Held(const HeldButton &b) {
    return b.down || b.latched;
}

int TakeHits(Button &b) {
    int hits = b.hits;
    b.hits = 0;
    return hits;
}

struct JoyState {
    int count = 0;
    bool hasZ = false;
    std::array<Button, kJoyButtons> buttons{};
    float x = 0, y = 0, z = 0;
    int hat = -1;
};

struct State {
    std::array<HeldButton, kKeyCount> keys{};
    std::array<HeldButton, kMouseButtons> mouse{};
    int mouseX = 0, mouseY = 0; // display coordinates
    int mouseZ = 0;
    JoyState joy;
    std::array<char16_t, kCharQueueSize> chars{};
    size_t charHead = 0;
    size_t charCount = 0;
    bool terminate = false;
    bool suspended = false;
};

State gState;

// At the end of each poll: presses that arrived since the previous one hold the key or button
// for one frame.
void LatchPresses() {
    auto latch = [](auto &buttons) {
        for (HeldButton &b : buttons) {
            b.latched = b.pressedSincePoll;
            b.pressedSincePoll = false;
        }
    };
    latch(gState.keys);
    latch(gState.mouse);
}

bool gFeedOn = false;
Feed gFeed;
bool gTextInputStarted = false;
bool gJoySubsystemFailed = false;

struct JoystickCloser {
    void operator()(SDL_Joystick *j) const {
        // SDL_Quit closes every joystick itself; closing again would touch freed memory.
        if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
            SDL_JoystickClose(j);
        }
    }
};
std::unique_ptr<SDL_Joystick, JoystickCloser> gJoystick;
SDL_JoystickID gJoystickId = -1;

bool ValidKey(int key) {
    return key >= 0 && key < kKeyCount;
}
bool ValidMouseButton(int button) {
    return button >= 1 && button < kMouseButtons;
}
bool ValidJoyButton(int button, int port) {
    return port == 0 && button >= 0 && button < kJoyButtons;
}

void SetKey(int vk, bool down) {
    // 0 is what a key without a row in the key map reports: it presses nothing, or a control
    // captured from Caps Lock would bind 0, show no name and answer every other unmapped key.
    if (vk == 0 || !ValidKey(vk)) {
        return;
    }
    if (down) {
        PressHeld(gState.keys[vk]);
    } else {
        gState.keys[vk].down = false;
    }
}

void QueueUnit(char16_t unit) {
    if (gState.charCount == kCharQueueSize) {
        return; // nobody is reading; dropping beats growing
    }
    gState.chars[(gState.charHead + gState.charCount) % kCharQueueSize] = unit;
    ++gState.charCount;
}

void QueueCodePoint(uint32_t cp) {
    if (cp < 0x10000) {
        QueueUnit(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        QueueUnit(static_cast<char16_t>(0xD800 + (cp >> 10)));
        QueueUnit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Malformed sequences are skipped rather than guessed at; what follows still gets through.
void QueueUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i++]);
        uint32_t cp;
        int extra;
        if (lead < 0x80) {
            cp = lead;
            extra = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            continue;
        }
        bool complete = true;
        for (int k = 0; k < extra; ++k) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
        }
        if (!complete || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            continue;
        }
        QueueCodePoint(cp);
    }
}

int ToVirtual(int v, int virtualSize, int displaySize) {
    if (virtualSize <= 0 || displaySize <= 0) {
        return v;
    }
    return static_cast<int>(static_cast<int64_t>(v) * virtualSize / displaySize);
}

// Rounds up so that mapping back lands on the coordinate asked for.
int ToDisplay(int v, int virtualSize, int displaySize) {
    if (virtualSize <= 0 || displaySize <= 0) {
        return v;
    }
    int64_t scaled = static_cast<int64_t>(v) * displaySize;
    if (scaled > 0) {
        scaled += virtualSize - 1;
    }
    return static_cast<int>(scaled / virtualSize);
}

void ClearJoyButtons() {
    for (Button &b : gState.joy.buttons) {
        b = Button{};
    }
}

bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool EnsureJoystickSubsystem() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
        return true;
    }
    // Whatever joystick we held went away with the subsystem.
    (void)gJoystick.release();
    gJoystickId = -1;
    if (gJoySubsystemFailed) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        gJoySubsystemFailed = true;
        return false;
    }
    return true;
}

void OpenFirstJoystick() {
    if (gJoystick) {
        return;
    }
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (SDL_Joystick *j = SDL_JoystickOpen(i)) {
            gJoystick.reset(j);
            gJoystickId = SDL_JoystickInstanceID(j);
            gState.joy.hasZ = SDL_JoystickNumAxes(j) >= 3;
            return;
        }
    }
}

void CloseJoystick() {
    gJoystick.reset();
    gJoystickId = -1;
    gState.joy = JoyState{};
}

float AxisValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

int HatValue(Uint8 hat) {
    // Diagonals read as their vertical part.
    if (hat & SDL_HAT_UP) {
        return 0;
    }
    if (hat & SDL_HAT_DOWN) {
        return 2;
    }
    if (hat & SDL_HAT_RIGHT) {
        return 1;
    }
    if (hat & SDL_HAT_LEFT) {
        return 3;
    }
    return -1;
}

// Held buttons and axes are read live, so a button still down after a flush is held again
// at once (but not hit again).
void ReadJoystickLive() {
    SDL_Joystick *j = gJoystick.get();
    if (!j) {
        return;
    }
    JoyState &joy = gState.joy;
    joy.count = SDL_NumJoysticks();
    int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < kJoyButtons; ++b) {
        joy.buttons[b].down = b < buttons && SDL_JoystickGetButton(j, b) != 0;
    }
    joy.x = SDL_JoystickNumAxes(j) > 0 ? AxisValue(SDL_JoystickGetAxis(j, 0)) : 0.0f;
    joy.y = SDL_JoystickNumAxes(j) > 1 ? AxisValue(SDL_JoystickGetAxis(j, 1)) : 0.0f;
    joy.z = joy.hasZ ? AxisValue(SDL_JoystickGetAxis(j, 2)) : 0.0f;
    joy.hat = SDL_JoystickNumHats(j) > 0 ? HatValue(SDL_JoystickGetHat(j, 0)) : -1;
}

int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

void HandleWindowEvent(const SDL_WindowEvent &e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        gState.terminate = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        gState.suspended = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        gState.suspended = false;
        break;
    default:
        break;
    }
}

void HandleEvent(const SDL_Event &e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!e.key.repeat) {
            SetKey(VirtualKeyFromScancode(e.key.keysym.scancode), true);
        }
        break;
    case SDL_KEYUP:
        SetKey(VirtualKeyFromScancode(e.key.keysym.scancode), false);
        break;
    case SDL_TEXTINPUT:
        QueueUtf8(std::string_view(e.text.text));
        break;
    case SDL_MOUSEMOTION:
        gState.mouseX = e.motion.x;
        gState.mouseY = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        gState.mouseX = e.button.x;
        gState.mouseY = e.button.y;
        if (int b = MouseButtonFromSdl(e.button.button)) {
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                PressHeld(gState.mouse[b]);
            } else {
                gState.mouse[b].down = false;
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        gState.mouseZ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
    case SDL_QUIT:
        gState.terminate = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    case SDL_JOYDEVICEADDED:
        OpenFirstJoystick();
        break;
    case SDL_JOYDEVICEREMOVED:
        if (gJoystick && e.jdevice.which == gJoystickId) {
            CloseJoystick();
            OpenFirstJoystick();
        }
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (gJoystick && e.jbutton.which == gJoystickId && e.jbutton.button < kJoyButtons) {
            Button &b = gState.joy.buttons[e.jbutton.button];
            if (e.type == SDL_JOYBUTTONDOWN) {
                Press(b);
            } else {
                b.down = false;
            }
        }
        break;
    default:
        break;
    }
}

} // namespace

void PollSystem() {
    bool video = VideoUp();
    if (!video && !SDL_WasInit(SDL_INIT_JOYSTICK)) {
        LatchPresses();
        return;
    }
    if (gFeedOn) {
        // Keep the window responsive, but the feed alone speaks for the devices.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        LatchPresses();
        return;
    }
    if (video && !gTextInputStarted) {
        SDL_StartTextInput();
        gTextInputStarted = true;
    }
    if (EnsureJoystickSubsystem()) {
        OpenFirstJoystick();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
    }
    LatchPresses();
    ReadJoystickLive();
}

// ---- Keyboard ---------------------------------------------------------------------------

bool KeyDown(int key) {
    return ValidKey(key) && Held(gState.keys[key]);
}

int KeyHit(int key) {
    return ValidKey(key) ? TakeHits(gState.keys[key]) : 0;
}

void FlushKeys() {
    for (HeldButton &b : gState.keys) {
        b = HeldButton{};
    }
    gState.charHead = 0;
    gState.charCount = 0;
}

int GetChar() {
    if (gState.charCount == 0) {
        return 0;
    }
    char16_t unit = gState.chars[gState.charHead];
    gState.charHead = (gState.charHead + 1) % kCharQueueSize;
    --gState.charCount;
    return unit;
}

// ---- Mouse ------------------------------------------------------------------------------

int MouseX() {
    return ToVirtual(gState.mouseX, gfx::VirtualWidth(), gfx::DisplayWidth());
}

int MouseY() {
    return ToVirtual(gState.mouseY, gfx::VirtualHeight(), gfx::DisplayHeight());
}

int MouseZ() {
    return gState.mouseZ;
}

bool MouseDown(int button) {
    return ValidMouseButton(button) && Held(gState.mouse[button]);
}

int MouseHit(int button) {
    return ValidMouseButton(button) ? TakeHits(gState.mouse[button]) : 0;
}

void FlushMouse() {
    for (HeldButton &b : gState.mouse) {
        b = HeldButton{};
    }
    gState.mouseZ = 0;
}

void ShowMouse() {
    if (VideoUp()) {
        SDL_ShowCursor(SDL_ENABLE);
    }
}

void HideMouse() {
    if (VideoUp()) {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

void MoveMouse(int x, int y) {
    gState.mouseX = ToDisplay(x, gfx::VirtualWidth(), gfx::DisplayWidth());
    gState.mouseY = ToDisplay(y, gfx::VirtualHeight(), gfx::DisplayHeight());
    if (gFeedOn || !VideoUp()) {
        return;
    }
    SDL_Window *window = SDL_GL_GetCurrentWindow();
    if (!window) {
        window = SDL_GetMouseFocus();
    }
    if (window) {
        SDL_WarpMouseInWindow(window, gState.mouseX, gState.mouseY);
    }
}

// ---- Joystick ---------------------------------------------------------------------------

int JoyCount() {
    if (gFeedOn) {
        return gState.joy.count;
    }
    if (!EnsureJoystickSubsystem()) {
        return 0;
    }
    OpenFirstJoystick();
    return SDL_NumJoysticks();
}

bool JoyDown(int button, int port) {
    return ValidJoyButton(button, port) && gState.joy.buttons[button].down;
}

int JoyHit(int button, int port) {
    return ValidJoyButton(button, port) ? TakeHits(gState.joy.buttons[button]) : 0;
}

float JoyX(int port) {
    return port == 0 ? gState.joy.x : 0.0f;
}

float JoyY(int port) {
    return port == 0 ? gState.joy.y : 0.0f;
}

float JoyZ(int port) {
    return port == 0 && gState.joy.hasZ ? gState.joy.z : 0.0f;
}

bool JoyHasZ(int port) {
    return port == 0 && gState.joy.hasZ;
}

int JoyHat(int port) {
    return port == 0 ? gState.joy.hat : -1;
}

void FlushJoy() {
    ClearJoyButtons();
}

// ---- Window -----------------------------------------------------------------------------

bool AppTerminate() {
    return gState.terminate;
}

void ClearAppTerminate() {
    gState.terminate = false;
}

bool AppSuspended() {
    return gState.suspended;
}

// ---- Test feed --------------------------------------------------------------------------

void Feed::KeyPress(int key) {
    SetKey(key, true);
}

void Feed::KeyRelease(int key) {
    SetKey(key, false);
}

void Feed::Type(const std::u16string &text) {
    for (char16_t unit : text) {
        QueueUnit(unit);
    }
}

void Feed::TypeUtf8(std::string_view text) {
    QueueUtf8(text);
}

void Feed::MouseMove(int x, int y) {
    gState.mouseX = x;
    gState.mouseY = y;
}

void Feed::MousePress(int button) {
    if (ValidMouseButton(button)) {
        PressHeld(gState.mouse[button]);
    }
}

void Feed::MouseRelease(int button) {
    if (ValidMouseButton(button)) {
        gState.mouse[button].down = false;
    }
}

void Feed::Wheel(int delta) {
    gState.mouseZ += delta;
}

void Feed::SetJoystick(int count, bool hasZ) {
    gState.joy = JoyState{};
    if (count > 0) {
        gState.joy.count = count;
        gState.joy.hasZ = hasZ;
    }
}

void Feed::JoyPress(int button) {
    if (gState.joy.count > 0 && ValidJoyButton(button, 0)) {
        Press(gState.joy.buttons[button]);
    }
}

void Feed::JoyRelease(int button) {
    if (ValidJoyButton(button, 0)) {
        gState.joy.buttons[button].down = false;
    }
}

void Feed::JoyAxes(float x, float y, float z) {
    if (gState.joy.count > 0) {
        gState.joy.x = x;
        gState.joy.y = y;
        gState.joy.z = z;
    }
}

void Feed::JoyHatTo(int hat) {
    if (gState.joy.count > 0) {
        gState.joy.hat = hat >= 0 && hat <= 3 ? hat : -1;
    }
}

void Feed::Close() {
    gState.terminate = true;
}

void Feed::Suspend(bool suspended) {
    gState.suspended = suspended;
}

void UseFeed(bool on) {
    gFeedOn = on;
    gState = State{};
    if (!on && gJoystick) {
        gState.joy.hasZ = SDL_JoystickNumAxes(gJoystick.get()) >= 3;
    }
}

Feed &TestFeed() {
    return gFeed;
}

} // namespace input
