#pragma once
// Drives the program body the way a player would, in one process: HOME in a temporary folder,
// the input feed, a clock that moves a little at every reading (so the splash's hold and the
// launcher's joystick probe pass without real waiting), and everything a start leaves behind
// put back before the next one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/recording_backend.h"
#include "support/temp_folder.h"

class zel_TGadget;

namespace kvtest {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user folder the body will choose, with a trailing "/".
    std::string UserFolder() const;
    // Writes the settings file before the start (folders made as needed).
    void WriteSettings(const std::string &text) const;
    std::string ReadUserFile(const std::string &relative) const;

    ScopedHome home_;
};

// A start on the real GL display, passed over where no X display is set.
class DisplayStartupTest : public StartupTest {
protected:
    void SetUp() override;
};

// A start drawn into a recording backend instead of a window, so its draw calls can be read back.
class RecordingStartupTest : public StartupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A backend of the test's own in place of the plain recorder.
    void UseBackend(std::unique_ptr<gfx::RecordingBackend> backend);

    gfx::RecordingBackend *recorder_ = nullptr;
};

// What a start leaves in other subsystems' globals, back to program start.
void ResetAfterStart();

// The settings of a small window in English, which most starts use.
inline constexpr const char *kWindowedSettings = "screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n";

// A key pressed and let go before the next reading of the input.
void Press(int key);
// A button chosen, as a click on it ends.
void Click(zel_TGadget *button);

// Runs the test's own frame in both of the game's loops, whose every frame draws: the menus'
// (through their background) and a session's (through its on-screen messages).
void OnEveryFrame(std::function<void()> menuFrame, std::function<void()> sessionFrame);
inline void OnEveryFrame(const std::function<void()> &frame) {
    OnEveryFrame(frame, frame);
}

} // namespace kvtest
