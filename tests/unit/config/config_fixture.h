#pragma once
// A sandbox for the configuration tests: the install, user and mod roots point into a fresh
// temporary folder, and the log is switched on (into that folder) so tests can read its lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/game_folders.h"
#include "support/temp_folder.h"

namespace kvtest {

class ConfigSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        folders_.emplace(dir_);
        dir_.MakeDir("app/Settings");
        dir_.MakeDir("user/Settings");
    }
    void TearDown() override { folders_.reset(); }
    std::string TakeLog() { return ScopedGameFolders::TakeLog(); }

    TempFolder dir_;

private:
    std::optional<ScopedGameFolders> folders_;
};

} // namespace kvtest
