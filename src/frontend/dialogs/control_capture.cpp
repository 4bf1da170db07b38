/*
 * Blocks until a new input arrives. GetNewControl refreshes gJoyCount and records the resting axes
 * once, then alternates system polls with FindNewControl scans until one yields a code or the
 * application is closing. FindNewControl skips the joystick according to gJoyCount, so a direct
 * call goes by the count stored last.
 */
#include "frontend/dialogs/control_capture.h"

#include "config/control_codes.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

constexpr float kThreshold = 0.4f;
constexpr int kPassMs = 5;

std::function<void(int)> &PassHook() {
    static std::function<void(int)> hook;
    return hook;
}

// -1: past the threshold on the negative side, 1: on the positive side, 0: neither. A side
// the axis already stood past when the capture began does not count.
int Direction(float value, float rest) {
    // With a rest of -1, a reading of -1 answers 0 while 0.5 answers 1. The rest value is not
    // updated during a capture, so letting go and returning to -1 still answers 0.
    if (value < -kThreshold && rest >= -kThreshold) {
        return -1;
    }
    if (value > kThreshold && rest <= kThreshold) {
        return 1;
    }
    return 0;
}

} // namespace

AxisRest ReadAxisRest() {
    if (input::JoyCount() == 0) {
        return {};
    }
    return {input::JoyX(0), input::JoyY(0), input::JoyZ(0)};
}

int FindNewControl(const AxisRest &rest) {
    for (int key = 0; key < input::kKeyCount; ++key) {
        if (input::KeyDown(key)) {
            return key;
        }
    }
    if (gJoyCount == 0) {
        return kNoNewControl;
    }
    for (int button = 0; button < input::kJoyButtons; ++button) {
        if (input::JoyDown(button, 0)) {
            // Button 0 becomes -1, since 0 is already a key code.
            return -(button + 1);
        }
    }
    if (const int x = Direction(input::JoyX(0), rest.x); x != 0) {
        return x < 0 ? -100 : -101;
    }
    if (const int y = Direction(input::JoyY(0), rest.y); y != 0) {
        return y < 0 ? -102 : -103;
    }
    const float z = input::JoyZ(0);
    if (input::JoyHasZ(0) && z > -1.1f) {
        if (const int dz = Direction(z, rest.z); dz != 0) {
            return dz < 0 ? -104 : -105;
        }
    }
    return kNoNewControl;
}

int GetNewControl(int oldCode) {
    MyFlushJoy(1);
    gJoyCount = input::JoyCount();
    const AxisRest rest = ReadAxisRest();
    for (int pass = 1;; ++pass) {
        if (PassHook()) {
            PassHook()(pass);
        }
        input::PollSystem();
        // Tested before the scan, so a close request wins over an input held in the same pass.
        if (input::AppTerminate()) {
            return oldCode;
        }
        if (const int code = FindNewControl(rest); code != kNoNewControl) {
            return code;
        }
        sys::Delay(kPassMs);
    }
}

void SetCapturePassHook(std::function<void(int pass)> hook) {
    PassHook() = std::move(hook);
}
