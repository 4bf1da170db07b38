#pragma once
// The folder map of docs/ARCHITECTURE.md as data, and the check that the quoted includes of src/
// are exactly what the map lists: each folder includes its own headers and those of the folders
// its row names, every folder its row names is really included, and no folder reaches itself
// through the others. Kept apart from the command so a test can run it on a small tree of its own.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace include_check {

struct FolderMap {
    // folder (relative to src/, "/"-separated, or a file such as "main.cpp") -> the folders it
    // includes directly; what those include is not allowed through them.
    std::map<std::string, std::vector<std::string>> mayUse;
    // Parts of a folder with a row of their own (`platform/media`): part -> its files, each a path
    // relative to src/ with or without its extension (without: the header and the source).
    std::map<std::string, std::set<std::string>> partFiles;
    // part -> the system headers that are its own: a name, or the start of names ("SDL", "GL/").
    std::map<std::string, std::vector<std::string>> partSystemHeaders;
    // Rows that name a folder the map does not have, and folders that reach themselves.
    std::vector<std::string> errors;
};

// Reads the rows "| `folder` | subsystem | `a`, `b` |" of the map; "—" or "-" means nothing. Rows
// below a header "| part | files | system headers |" name a folder's part instead.
FolderMap ReadFolderMap(const std::string &markdown);

// The listed folder a path (relative to src/) belongs to: the part that lists the file, else the
// longest listed prefix, or "".
std::string OwningFolder(const FolderMap &map, const std::string &path);

// The part a system header (the name between < >) belongs to, or "" for one no part claims.
std::string SystemHeaderOwner(const FolderMap &map, const std::string &name);

// Every folder a folder reaches through the rows, itself included.
std::set<std::string> Reachable(const FolderMap &map, const std::string &folder);

// One line per quoted include under srcRoot into a folder its own row does not name, one per
// folder a row names that none of the row's files includes, and one per file in a folder the
// map does not list.
std::vector<std::string> CheckTree(const FolderMap &map, const std::string &srcRoot);

// The check one library's build runs before it compiles: each of its files (relative to srcRoot)
// includes only what its own row lists. A model library (`model`) reaches no part of the media
// (`mediaPart`), not even through a header of its own folder whose row may: the model must build
// and run without a display, input or sound.
std::vector<std::string> CheckLibrary(const FolderMap &map, const std::string &srcRoot,
                                      const std::vector<std::string> &files, bool model,
                                      const std::string &mediaPart = "platform/media");

} // namespace include_check
