#pragma once
// The folder map of docs/ARCHITECTURE.md as data, and the check that every quoted include in
// src/ stays inside what its folder may use. Kept apart from the command so a test can run it
// on a small tree of its own.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace include_check {

struct FolderMap {
    // folder (relative to src/, "/"-separated, or a file such as "main.cpp") -> folders it may
    // use directly; what those may use is allowed too.
    std::map<std::string, std::vector<std::string>> mayUse;
    std::vector<std::string> errors; // rows that name a folder the map does not have
};

// Reads the rows "| `folder` | subsystem | `a`, `b` |" of the map; "—" or "-" means nothing.
FolderMap ReadFolderMap(const std::string &markdown);

// The listed folder a path (relative to src/) belongs to: the longest listed prefix, or "".
std::string OwningFolder(const FolderMap &map, const std::string &path);

// Every folder a folder may reach, itself included.
std::set<std::string> Reachable(const FolderMap &map, const std::string &folder);

// One line per quoted include under srcRoot that crosses into a folder its own may not use, and
// one per file in a folder the map does not list.
std::vector<std::string> CheckTree(const FolderMap &map, const std::string &srcRoot);

} // namespace include_check
