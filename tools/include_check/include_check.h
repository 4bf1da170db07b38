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
    // Rows that name a folder the map does not have, and folders that reach themselves.
    std::vector<std::string> errors;
};

// Reads the rows "| `folder` | subsystem | `a`, `b` |" of the map; "—" or "-" means nothing.
FolderMap ReadFolderMap(const std::string &markdown);

// The listed folder a path (relative to src/) belongs to: the longest listed prefix, or "".
std::string OwningFolder(const FolderMap &map, const std::string &path);

// Every folder a folder reaches through the rows, itself included.
std::set<std::string> Reachable(const FolderMap &map, const std::string &folder);

// One line per quoted include under srcRoot into a folder its own row does not name, one per
// folder a row names that none of the row's files includes, and one per file in a folder the
// map does not list.
std::vector<std::string> CheckTree(const FolderMap &map, const std::string &srcRoot);

} // namespace include_check
