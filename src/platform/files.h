#pragma once
// File-system helpers. Paths may use "\" or "/" to separate folders. Reads fall back to a
// case-insensitive match when the exact path is missing, since data paths are written with
// different case in different places.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace io {

enum FileKind { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

// "\" -> "/".
std::string NormalisePath(std::string_view path);
// The path as it exists on disk: exact when present, else a case-insensitive match of each
// component, else the normalised path unchanged.
std::string ResolvePath(std::string_view path);

int FileType(std::string_view path);
int64_t FileSize(std::string_view path);
bool CreateDir(std::string_view path, bool recurse = false);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
// The most CopyFile copies unless told otherwise: far above any file the game copies.
inline constexpr int64_t kMaxCopyBytes = 256LL * 1024 * 1024;
// Copies a regular file of at most maxBytes through a temporary file renamed over the target,
// so a failed copy never leaves a truncated file behind. Anything else (a folder, a pipe, a
// bigger file) is refused and the target left as it was.
bool CopyFile(std::string_view from, std::string_view to, int64_t maxBytes = kMaxCopyBytes);
// Writes the whole content through a temporary file and a rename.
bool WriteFileAtomic(std::string_view path, std::string_view bytes);
// The same, giving the system's reason for a failure in `problem`.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string &problem);
// Names of the entries of a folder (no "." or ".."), sorted by byte order.
std::vector<std::string> ListDir(std::string_view path);

std::string ExtractDir(std::string_view path); // "a/b/c.txt" -> "a/b"
std::string StripDir(std::string_view path);   // "a/b/c.txt" -> "c.txt"
std::string ExtractExt(std::string_view path); // "a/b/c.txt" -> "txt"
std::string StripExt(std::string_view path);   // "a/b/c.txt" -> "a/b/c"

std::string ExecutablePath();
std::string ExecutableDir();
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs) XDG_DOCUMENTS_DIR when it
// names one, else $HOME/Documents.
std::string DocumentsFolder();

} // namespace io
