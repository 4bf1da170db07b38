#pragma once
// Files a player can put anywhere in the user folder: replays, tracks, saves, settings. A
// folder, a named pipe, a device behind a link or a huge sparse file may sit where a reader
// expects its file, so every such reader opens without blocking, takes only a regular file of
// at most its format's size, and reads it without letting an allocation failure escape.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace io {

// Reads the whole file when it is a regular file of at most maxBytes. Answers "" when the
// bytes were read, else why not, in words for the log ("is a folder", "is not a regular
// file", "is 68719476736 bytes, more than 1000 allowed", "cannot be opened: ...").
std::string ReadUserFile(std::string_view path, int64_t maxBytes, std::vector<unsigned char> &out);

// Only what a list of a player's files may show: a regular file (links followed) whose name
// holds no control character (it could be neither shown nor typed back).
bool IsListableFile(std::string_view folder, std::string_view name);
// The names of a folder's listable files, sorted by byte order.
std::vector<std::string> ListFiles(std::string_view folder);

// Whether the name is one of the temporary files the game's replacing writes leave behind
// when they are cut short: "." + target name + ".tmp-" + six letters or digits, or the SQLite
// journal of one ("-journal" after it: a database built under such a name).
bool IsLeftoverTempName(std::string_view name);
// Makes a new empty file beside the target under a temporary name of that form, for a file that
// is built whole (a database with its journal) before it is renamed over the target; a build cut
// short is then removed at start like any replacing write's. Answers its path, "" when none
// could be made.
std::string MakeTempFileBeside(std::string_view target);
// Removes the leftover temporary files (regular files only) of one folder; answers one log
// line per file removed or that could not be removed.
std::vector<std::string> RemoveLeftoverTempFiles(std::string_view folder);

} // namespace io
