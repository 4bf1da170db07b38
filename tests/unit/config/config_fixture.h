#pragma once
// A sandbox for the configuration tests: the install, user and mod roots point into a fresh
// temporary folder, and the log is switched on (into that folder) so tests can read its lines.
#include <gtest/gtest.h>

#include <string>

#include "config/folders.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace kvtest {

class ConfigSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        savedApp_ = gAppLoc;
        savedSave_ = gSaveloc;
        savedMod_ = gModLoc;
        gAppLoc = dir_.Root() + "/app/";
        gSaveloc = dir_.Root() + "/user/";
        gModLoc.clear();
        dir_.MakeDir("app/Settings");
        dir_.MakeDir("user/Settings");
        savedLogPath_ = sys::LogPath();
        sys::SetLogPath(dir_.Path("test.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath(savedLogPath_);
        gAppLoc = savedApp_;
        gSaveloc = savedSave_;
        gModLoc = savedMod_;
    }
    // Log lines written since the last call.
    std::string TakeLog() {
        std::string lines = sys::LogCapture();
        sys::SetLogging(true);
        return lines;
    }

    TempFolder dir_;

private:
    std::string savedApp_, savedSave_, savedMod_, savedLogPath_;
};

} // namespace kvtest
