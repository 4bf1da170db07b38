#pragma once
// The stock files of the user folder (the template database and the 20 season tracks) and the
// settings file with its defaults.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

struct StockFile {
    const char *resource; // name among the built-in resources
    const char *target;   // below the user folder
};
// In the order they are copied. "Inc/Track_0.trk", the free-drive test track, is never copied.
extern const std::array<StockFile, 21> kStockFiles;

// force 0 copies only targets that are not regular files; any other value copies all 21, over
// whatever the targets hold, after keeping each target that differs from the stock file as
// "<target>.bak" (logged). Every copy goes through a temporary file and a rename, so an
// interrupted copy leaves the target as it was. Returns 0.
int CopyTracks(int force);
// The same from any resource table closed by a null name.
int CopyTracksFrom(const io::EmbeddedResource *table, int force);
// The copying alone, for a caller that runs it off the main thread: the lines to log, in
// order, are returned instead of logged (the log is not shared between threads).
std::vector<std::string> CopyStockFiles(const io::EmbeddedResource *table, int force);

// Writes the built-in stock file of this target (a kStockFiles target, "Database/KRVN.db") over
// whatever is there, through a temporary file. Answers "" when written, else why not.
std::string RestoreStockFile(std::string_view target);

// Removes what the game's replacing writes left behind when they were cut short (a crash, a
// kill): their temporary files in the user folder and its sub-folders, and nothing else.
// Answers one line for the log per file.
std::vector<std::string> RemoveLeftoverTempFiles();

// gSaveloc + "Settings/Settings.ini".
std::string SettingsIniPath();
// Writes the settings file with its eight default lines (the built-in "Inc/Settings/Settings.ini"),
// replacing it through a temporary file. Returns 0, also when it could not be written.
int WriteNewIni();

// Why the user folder cannot keep the settings file, in words for the player: the folder or
// file with the system's reason. Empty when the settings file is there.
std::string UserFolderProblem();
// The system's reason why no new file can be made in the folder (made first when missing);
// empty when one can.
std::string FolderWriteProblem(const std::string &folder);
