#pragma once
// Drives the program body the way a player would, in one process: HOME in a temporary folder,
// the input feed, a clock that moves a little at every reading (so the splash's hold and the
// launcher's joystick probe pass without real waiting), and everything a start leaves behind
// put back before the next one.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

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

// What a start leaves in other subsystems' globals, back to program start.
void ResetAfterStart();

} // namespace kvtest
