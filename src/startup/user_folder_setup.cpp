#include "startup/user_folder_setup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "config/debug_trace.h"
#include "config/folders.h"
#include "config/user_folder.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "startup/startup_phases.h"

std::string appName;

namespace {

constexpr const char *kAppTitle = "Korvane";
constexpr const char *kSupportPage = "https://www.korvane.net/support";

std::string WorkingFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// The stock tracks and template database are first read after the launcher; on a first start
// their copies (each synced to disk, which stalls other file work meanwhile) would otherwise
// hold the launcher's first frame back, so they run while the player looks at it.
std::thread gStockCopy;
std::vector<std::string> gStockCopyProblems;

std::string UserFolderErrorText() {
    return "Error 1: " + UserFolderProblem() + " Please go to " + kSupportPage + " for assistance.";
}

} // namespace

int PrepareUserFolder() {
    sys::SetAppTitle(kAppTitle);
    gfx::SetWindowTitle(kAppTitle);
    appName = io::StripDir(io::ExecutablePath()) + ".app";
    DebugTrace("Dir:" + WorkingFolder());
    gAppLoc = DefaultAppLoc();
    gSaveloc = FindSaveloc();
    CreateUserFolders();
    if (io::FileType(SettingsIniPath()) != io::FILETYPE_FILE) {
        std::puts("Settings.ini doesn't exist. Writing new one. (1)");
        std::fflush(stdout);
        WriteNewIni();
        if (io::FileType(SettingsIniPath()) != io::FILETYPE_FILE) {
            // Nothing of the game can be kept without the user folder; a failure status tells
            // whoever started the game that it did not run.
            sys::Notify(UserFolderErrorText(), true);
            return 1;
        }
    }
    return kGoOn;
}

void StartStockCopies() {
    FinishStockCopies();
    gStockCopy = std::thread([] { gStockCopyProblems = CopyStockFiles(io::kEmbeddedResources, 0); });
}

void FinishStockCopies() {
    if (!gStockCopy.joinable()) {
        return;
    }
    gStockCopy.join();
    for (const std::string &line : gStockCopyProblems) {
        sys::LogLine(line);
    }
    gStockCopyProblems.clear();
}
