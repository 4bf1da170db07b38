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
// Lines of the first start-up steps, which run before the settings say whether to log.
std::vector<std::string> gHeldLogLines;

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
    // The log is not open yet: what was cleared is told once it is.
    for (std::string &line : RemoveLeftoverTempFiles()) {
        gHeldLogLines.push_back(std::move(line));
    }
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
    for (std::string &line : gStockCopyProblems) {
        gHeldLogLines.push_back(std::move(line));
    }
    gStockCopyProblems.clear();
    // Past the launcher the log may already be open (a restart); then nothing waits for it.
    if (sys::LoggingOn()) {
        LogHeldStartupLines();
    }
}

void LogHeldStartupLines() {
    for (const std::string &line : gHeldLogLines) {
        sys::LogLine(line);
    }
    gHeldLogLines.clear();
}
