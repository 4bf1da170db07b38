#include "startup/user_folder_setup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "config/debug_trace.h"
#include "config/folders.h"
#include "config/user_folder.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/graphics.h"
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
    CopyTracks(0);
    return kGoOn;
}
