#pragma once
// What a player's folder can hold under a name a reader expects, made on the real file system
// of a temporary folder: a folder, an empty file, a named pipe, a 64 GiB sparse file, a link to
// /dev/zero, a file nobody may read and a name with a line break in it.
//
//   for (const kvtest::HostileFile &f : kvtest::MakeHostileFiles(dir.Path("Replays"), ".rep")) ...
#include <string>
#include <vector>

namespace kvtest {

struct HostileFile {
    std::string label; // what it is, for the test's messages
    std::string stem;  // the name without the extension
    std::string path;  // the whole path
    // Whether a list of the player's files may still show it: only the file nobody may read
    // is a plain file with a plain name (it is refused when read, not when listed).
    bool listable = false;
};

// Every kind once in `folder` (made when missing), each named "<kind><extension>".
std::vector<HostileFile> MakeHostileFiles(const std::string &folder, const std::string &extension);

} // namespace kvtest
