#pragma once
// Points the game's install, user and mod roots into a temporary folder ("app/" and "user/",
// no mod) and captures the debug log there, restoring everything when it goes.
#include <string>

#include "support/temp_folder.h"

namespace kvtest {

class ScopedGameFolders {
public:
    explicit ScopedGameFolders(const TempFolder &dir);
    ~ScopedGameFolders();
    ScopedGameFolders(const ScopedGameFolders &) = delete;
    ScopedGameFolders &operator=(const ScopedGameFolders &) = delete;

    // Log lines written since the last call.
    static std::string TakeLog();

private:
    std::string savedApp_, savedSave_, savedMod_, savedLogPath_;
};

} // namespace kvtest
