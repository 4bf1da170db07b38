/*
 * Turns the launcher's choices and a few run-wide flags into the settings text and replaces the
 * file with it as a whole. A key that is not added here is therefore gone after the next write.
 * When writing fails, the text is held for this run and the player is told once for that path.
 */
#include "startup/launcher/launcher.h"

#include <set>
#include <string>

#include "config/config_reader.h"
#include "config/key_value_file.h"
#include "config/user_folder.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/log.h"
#include "startup/launcher/launcher_lists.h"

namespace {

std::string Line(const std::string &key, int value) {
    return key + "=" + std::to_string(value) + "\r\n";
}

// The settings files the player has been told about; each is told once, not at every write.
std::set<std::string> &Told() {
    static std::set<std::string> told;
    return told;
}

void TellUnwritableOnce(const std::string &path) {
    // The insert reports false for a path already in the set, which makes the test and the marking
    // one step.
    if (!Told().insert(path).second) {
        return;
    }
    const std::string reason = io::FileType(path) == io::FILETYPE_DIR ? std::string("it is a folder")
                                                                      : FolderWriteProblem(io::ExtractDir(path));
    sys::Notify("Your settings could not be saved to " + path + (reason.empty() ? "" : " (" + reason + ")") +
                    ". They stay in force until the game closes.",
                false);
}

} // namespace

void ForgetToldSettingsFiles() {
    Told().clear();
}

int WriteIniWith(const LauncherChoices &choices) {
    int width = 0;
    int height = 0;
    const auto &modes = TMyGfxModes::list;
    // With five modes, 4 takes the last one; -1 and 5 both fall through to the saved size.
    if (choices.resolution >= 0 && choices.resolution < static_cast<int>(modes.size())) {
        width = modes[static_cast<size_t>(choices.resolution)]->w;
        height = modes[static_cast<size_t>(choices.resolution)]->h;
    } else {
        // Keep the size the player had; the settings reader answers 800 x 600 when there is none.
        width = static_cast<int>(LoadVariable(SettingsIniPath(), "screenw", 800, 999999));
        height = static_cast<int>(LoadVariable(SettingsIniPath(), "screenh", 600, 999999));
    }
    std::string text = Line("screenw", width) + Line("screenh", height);
    text += Line("fullscreen", choices.screen);
    text += "language=" + GetLanguageName(choices.language) + "\r\n";
    // The launcher has no list for this flag, freesound or saveracereport, so they must have been
    // read from the settings before this write, or their saved values are replaced.
    text += Line("debug", gDebugMode);
    text += Line("lowdetail", choices.detail);
    text += Line("freesound", gFreeSound);
    text += Line("saveracereport", gSaveRaceReport);
    const std::string path = SettingsIniPath();
    if (io::WriteFileAtomic(path, text)) {
        // The file now holds the newest text, so a copy held after an earlier failure must not
        // outlive it.
        kv::ReleaseUnwritten(path);
    } else {
        sys::LogLine("Could not write " + path);
        kv::HoldUnwritten(path, text);
        TellUnwritableOnce(path);
    }
    return 0;
}
