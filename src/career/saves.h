#pragma once
// The career saves in the user folder's Save/: one SQLite file per career, "<name>.db". The list
// leaves out the quick-race databases and every other file; a save loads only when the version
// label stored in it is newer than 1.17.
#include <string>
#include <string_view>
#include <vector>

// gSaveloc + "Save/" + name + ".db".
std::string SavePath(std::string_view name);
// The template new careers and the quick-race database are made from: the chosen mod's own
// "Database/KRVN.db" (no fallback), else the user folder's copy.
std::string TemplateDatabasePath();

// The save names among these folder entries, in their order: names ending in ".db" (with that
// case) that do not contain "QuickRace", without the ".db".
std::vector<std::string> SaveNamesAmong(const std::vector<std::string> &entries);
// The saves of the user folder: the regular files among the entries of Save/ that pass the
// rule above.
std::vector<std::string> ListSaves();

// The number in a stored version label: every "v" removed, then the leading decimal number
// (blanks skipped); 0 when there is none. "v1.34" is 1.34, "V1.34" 0, "v1.100" 1.1.
float SaveVersionNumber(std::string_view label);
// Only saves made by version 1.18 or later can be loaded.
bool SaveVersionLoads(float version);

// Removes the save's ".db", its "-journal" and its ".bak"; a missing file is passed over.
void DeleteSaveFiles(std::string_view name);

// Whether a save name typed for a new career can name its file. Refused: empty or blank, "/",
// "\", "..", a leading ".", control characters, "QuickRace" anywhere in it in any case (the list
// would hide the save), more than 100 bytes.
bool SaveNameAllowed(std::string_view name);
