/*
 * Works by overwriting process-wide globals, so nested objects must go in reverse order of
 * creation for the first values to come back.
 */
#include "support/game_folders.h"

#include "config/folders.h"
#include "platform/log.h"

namespace kvtest {

ScopedGameFolders::ScopedGameFolders(const TempFolder &dir)
    : savedApp_(gAppLoc), savedSave_(gSaveloc), savedMod_(gModLoc), savedLogPath_(sys::LogPath()) {
    // Both roots end in a slash; an empty mod root stands for no mod.
    gAppLoc = dir.Root() + "/app/";
    gSaveloc = dir.Root() + "/user/";
    gModLoc.clear();
    sys::SetLogPath(dir.Path("test.log"));
    sys::SetLogging(true);
}

ScopedGameFolders::~ScopedGameFolders() {
    sys::SetLogging(false);
    sys::SetLogPath(savedLogPath_);
    gAppLoc = savedApp_;
    gSaveloc = savedSave_;
    gModLoc = savedMod_;
}

std::string ScopedGameFolders::TakeLog() {
    std::string lines = sys::LogCapture();
    sys::SetLogging(true);
    return lines;
}

} // namespace kvtest
