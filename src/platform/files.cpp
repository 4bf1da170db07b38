/*
 * Turns loosely written paths into ones that exist on disk and does the file work on top of that.
 * ResolvePath is the centre: it repairs separators and letter case, and the functions that take a
 * path to the disk pass it through there first. Copying and whole-file writing go to an atomic
 * file that replaces the target only on commit. The name-splitting helpers work on text alone. The
 * last part finds the executable and the user's documents folder.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/resources.h"
#include "platform/stream.h"

namespace io {

namespace {

// lstat does not follow links, so a link whose target is gone still counts as an entry.
bool EntryExists(const std::string &path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Folds only ASCII letters, so the result does not depend on the locale, and the bytes of other
// UTF-8 letters must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::string Join(const std::string &dir, std::string_view name) {
    if (dir.empty()) {
        return std::string(name);
    }
    std::string out = dir;
    if (out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

size_t LastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

// A lone "/" is kept, since stripping it would turn the root into an empty path.
std::string StripTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::string NormalisePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string ResolvePath(std::string_view path) {
    const std::string norm = NormalisePath(path);
    if (norm.empty() || EntryExists(norm)) {
        return norm;
    }
    // The views point into norm, which must stay alive and unchanged while they are used. Empty
    // parts from doubled slashes are left out.
    std::vector<std::string_view> parts;
    std::string_view rest = norm;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    std::string current = norm.front() == '/' ? "/" : "";
    bool changed = false;
    // Walks down one component at a time, with current as the path found so far. For
    // "Data/Maps/a.txt" on a disk holding "data/maps/A.txt", "Data" is missing, so the working
    // folder is listed and "data" taken; "data/Maps" then becomes "data/maps", and the last step
    // gives "data/maps/A.txt". ListDir calls ResolvePath in turn, but for a folder that was
    // already found this returns at once.
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string exact = Join(current, parts[i]);
        if (parts[i] == "." || parts[i] == ".." || EntryExists(exact)) {
            current = exact;
            continue;
        }
        // Several names may match; taking the first in byte order keeps the choice stable.
        std::string match;
        for (const std::string &entry : ListDir(current.empty() ? "." : current)) {
            if (SameIgnoringCase(entry, parts[i])) {
                match = entry;
                break;
            }
        }
        // Nothing matches this part, so it and the rest are appended as written. A new file still
        // lands in the existing folder: "DATA/new.txt" becomes "data/new.txt" when only "data" is
        // there.
        if (match.empty()) {
            for (size_t j = i; j < parts.size(); ++j) {
                current = Join(current, parts[j]);
            }
            break;
        }
        current = Join(current, match);
        changed = true;
    }
    // With no part replaced the normalised input goes back as it was, doubled slashes included.
    if (!changed) {
        return norm;
    }
    if (norm.back() == '/' && current.back() != '/') {
        current += '/';
    }
    return current;
}

// stat follows links, so a link counts as what it points to. Pipes, devices and other kinds give
// FILETYPE_NONE, the same as a missing path.
int FileType(std::string_view path) {
    struct stat st {};
    if (path.empty() || stat(ResolvePath(path).c_str(), &st) != 0) {
        return FILETYPE_NONE;
    }
    if (S_ISREG(st.st_mode)) {
        return FILETYPE_FILE;
    }
    if (S_ISDIR(st.st_mode)) {
        return FILETYPE_DIR;
    }
    return FILETYPE_NONE;
}

// -1 means that stat failed; 0 is either an empty file or something that is not a regular file.
int64_t FileSize(std::string_view path) {
    struct stat st {};
    if (path.empty() || stat(ResolvePath(path).c_str(), &st) != 0) {
        return -1;
    }
    return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

// The answer comes from looking at the disk afterwards, not from mkdir, so a folder that already
// exists is a success and a file in its place a failure.
bool CreateDir(std::string_view path, bool recurse) {
    const std::string target = StripTrailingSeparators(ResolvePath(path));
    if (target.empty()) {
        return false;
    }
    if (!recurse) {
        mkdir(target.c_str(), 0777);
        return FileType(target) == FILETYPE_DIR;
    }
    // Makes the parents from the top down: for "a/b/c" the prefixes are "a" and "a/b", and the
    // mkdir after the loop makes the last folder. Starting at 1 skips the leading slash of an
    // absolute path.
    for (size_t pos = target.find('/', 1); pos != std::string::npos; pos = target.find('/', pos + 1)) {
        const std::string prefix = target.substr(0, pos);
        if (FileType(prefix) != FILETYPE_DIR) {
            mkdir(prefix.c_str(), 0777);
        }
    }
    mkdir(target.c_str(), 0777);
    return FileType(target) == FILETYPE_DIR;
}

// lstat looks at the link itself, so a link to a folder can be removed without touching the
// folder, while real folders are refused.
bool DeleteFile(std::string_view path) {
    const std::string target = ResolvePath(path);
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return false;
    }
    return unlink(target.c_str()) == 0;
}

// The new name is resolved too, so an existing file that differs only in case is the one replaced.
// rename() cannot move a file to another file system.
bool RenameFile(std::string_view from, std::string_view to) {
    return rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, int64_t maxBytes) {
    // Only a regular file of a sane size: a folder or a pipe would fail late or block, and a huge
    // sparse file would be written out whole, freezing the game while it fills the disk. Built-in
    // resources are ours and of known size.
    if (!from.starts_with(kIncbinPrefix)) {
        struct stat st {};
        if (stat(ResolvePath(from).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
            return false;
        }
    }
    StreamPtr source = OpenStream(from, OpenMode::Read);
    if (!source) {
        return false;
    }
    AtomicFile target(ResolvePath(to));
    if (!target.Ok()) {
        return false;
    }
    unsigned char buffer[64 * 1024];
    int64_t copied = 0;
    for (;;) {
        const size_t n = source->ReadBytes(buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        // A file that grows while it is copied is held to the same bound.
        copied += static_cast<int64_t>(n);
        if (copied > maxBytes || !target.WriteAll(buffer, n)) {
            return false;
        }
    }
    return target.Commit();
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
    std::string problem;
    return WriteFileAtomic(path, bytes, problem);
}

// Each step runs only if the one before it succeeded. After a failure problem is never empty, so
// it can be shown as it is.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string &problem) {
    AtomicFile target(ResolvePath(path));
    if (target.Ok() && target.WriteAll(bytes.data(), bytes.size()) && target.Commit()) {
        problem.clear();
        return true;
    }
    problem = target.Problem();
    if (problem.empty()) {
        problem = "unknown error";
    }
    return false;
}

// An empty path lists the working folder. A folder that cannot be opened gives an empty list, just
// like an empty one.
std::vector<std::string> ListDir(std::string_view path) {
    std::vector<std::string> names;
    const std::string dir = path.empty() ? std::string(".") : ResolvePath(path);
    DIR *d = opendir(dir.c_str());
    if (!d) {
        return names;
    }
    while (const dirent *entry = readdir(d)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    closedir(d);
    // readdir promises no order. In byte order capitals come first, so ResolvePath takes "A.txt"
    // before "a.txt" when both match.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExtractDir(std::string_view path) {
    const size_t sep = LastSeparator(path);
    if (sep == std::string_view::npos) {
        return {};
    }
    if (sep == 0) {
        return std::string(path.substr(0, 1));
    }
    return std::string(path.substr(0, sep));
}

std::string StripDir(std::string_view path) {
    const size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtractExt(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    const size_t sep = LastSeparator(path);
    // A dot before the last separator belongs to a folder name: "a.b/c" has no extension. Only the
    // last dot counts, so "a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) {
        return {};
    }
    return std::string(path.substr(dot + 1));
}

std::string StripExt(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    const size_t sep = LastSeparator(path);
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) {
        return std::string(path);
    }
    return std::string(path.substr(0, dot));
}

std::string ExecutablePath() {
    std::string buffer(PATH_MAX, '\0');
    // This link leads to the running program. readlink adds no terminating zero and returns the
    // length, so the buffer is cut to it below.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) {
        return {};
    }
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

std::string ExecutableDir() {
    return ExtractDir(ExecutablePath());
}

namespace {

std::string HomeFolder() {
    if (const char *home = std::getenv("HOME"); home && *home) {
        return StripTrailingSeparators(home);
    }
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        return StripTrailingSeparators(pw->pw_dir);
    }
    return {};
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted text that is either
// "$HOME/..." or an absolute path, with backslash escapes. Empty when there is no usable line.
std::string DocumentsFromUserDirs(const std::string &file, const std::string &home) {
    std::ifstream in(file);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') {
            continue;
        }
        constexpr std::string_view key = "XDG_DOCUMENTS_DIR";
        if (line.compare(i, key.size(), key) != 0) {
            continue;
        }
        i = line.find_first_not_of(" \t", i + key.size());
        // Asking for "=" after the key also rejects longer names that merely begin with it.
        if (i == std::string::npos || line[i] != '=') {
            continue;
        }
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line[i] != '"') {
            continue;
        }
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            // The backslash is dropped and the next character taken as it is, so an escaped quote
            // does not end the value.
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed) {
            continue;
        }
        constexpr std::string_view homeVar = "$HOME";
        // "$HOME" must be a whole path component, so "$HOMEX/a" is rejected. With home "/home/u",
        // "$HOME/Docs" becomes "/home/u/Docs"; with home "/" only the tail "/Docs" is kept, which
        // avoids "//Docs".
        if (value.compare(0, homeVar.size(), homeVar) == 0 &&
            (value.size() == homeVar.size() || value[homeVar.size()] == '/')) {
            if (home.empty()) {
                continue;
            }
            value = home == "/" ? value.substr(homeVar.size()) : home + value.substr(homeVar.size());
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        // The last valid line wins, as in the shell that sources this file.
        found = StripTrailingSeparators(value);
    }
    return found;
}

} // namespace

std::string DocumentsFolder() {
    const std::string home = HomeFolder();
    std::string config;
    // A relative value is ignored and the folder under the home is used instead.
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = StripTrailingSeparators(xdg);
    } else if (!home.empty()) {
        config = Join(home, ".config");
    }
    if (!config.empty()) {
        std::string documents = DocumentsFromUserDirs(config + "/user-dirs.dirs", home);
        if (!documents.empty()) {
            return documents;
        }
    }
    if (home.empty()) {
        return {};
    }
    return Join(home, "Documents");
}

} // namespace io
