#pragma once
// The three folder roots every file path of the game hangs from, and the rooting rule that
// turns a relative data path into one under the install folder.
#include <array>
#include <string>
#include <string_view>

// The install data folder, ending in "/".
extern std::string gAppLoc;
// The user folder, ending in "/": documents folder + "/Korvane/" unless the install tuning
// file's `saveloc` names another folder.
extern std::string gSaveloc;
// The chosen mod's folder (gSaveloc + "Mods/" + name + "/"), or empty when no mod is chosen.
extern std::string gModLoc;

// The sub-folders of the user folder, created at every start.
inline constexpr std::array<const char *, 7> kUserSubFolders = {"Settings/", "Save/",    "Tracks/",     "Mods/",
                                                                "Database/", "Replays/", "Screenshots/"};

// io::ExecutableDir() + "/data/".
std::string DefaultAppLoc();
// The user folder that the install tuning file asks for: its `saveloc` value, trimmed, when it
// has at least four characters (kept in its own case, with a trailing "/" added when missing),
// else the documents folder + "/Korvane/". Reads gAppLoc, so set that first.
std::string FindSaveloc();
// Creates gSaveloc and its sub-folders; the outcome of each creation is not checked here
// (the settings file check of start-up catches a folder that could not be made).
void CreateUserFolders();

// True for "incbin::..." names of built-in resources.
bool IsBuiltInPath(std::string_view path);
// True when the path already names one of the roots (anywhere in the text, with case); an
// empty root never counts as contained.
bool HasFolderRoot(std::string_view path);
// The path unchanged when it is built in or already rooted, else gAppLoc + path.
std::string RootPath(std::string_view path);

// The path of a picture of the skin's button folder under the install folder.
std::string ButtonPicture(const std::string &name);
