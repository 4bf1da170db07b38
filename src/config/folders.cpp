/*
 * Keeps the folder roots as shared strings and builds paths from them by plain joining, which is
 * why a root needs its trailing slash. The roots start empty: gAppLoc must be set before paths are
 * rooted, and gSaveloc before CreateUserFolders runs.
 */
#include "config/folders.h"

#include "config/key_value_file.h"
#include "platform/files.h"
#include "platform/log.h"

std::string gAppLoc;
std::string gSaveloc;
std::string gModLoc;

namespace {

bool Contains(std::string_view path, const std::string &root) {
    // Searching for an empty string succeeds at position 0, so without the first test an unset
    // gModLoc would make every path look rooted.
    return !root.empty() && path.find(root) != std::string_view::npos;
}

std::string Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0;
    size_t e = s.size();
    while (b < e && blank(s[b])) {
        ++b;
    }
    while (e > b && blank(s[e - 1])) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

} // namespace

std::string DefaultAppLoc() {
    return io::ExecutableDir() + "/data/";
}

std::string FindSaveloc() {
    const std::string path = gAppLoc + "Settings/Engine.ini";
    sys::LogLine("Load variable: saveloc");
    // Read raw rather than through LoadVariableString: Linux paths are case-sensitive, so the
    // folder keeps the case the player wrote it in.
    const kv::KeyLookup found = kv::LookUpKey(path, "saveloc");
    if (!found.opened) {
        sys::LogLine("Could not open file: " + path + ": saveloc");
    } else if (!found.found) {
        sys::LogLine("Could not load variable: saveloc");
    }
    std::string value = Trim(found.value);
    // Measured after trimming: "/a/" falls back to the default, while "/srv" is accepted and
    // becomes "/srv/".
    if (value.size() < 4) {
        return io::DocumentsFolder() + "/Korvane/";
    }
    if (value.back() != '/' && value.back() != '\\') {
        value += '/';
    }
    return value;
}

void CreateUserFolders() {
    // The root comes first because the sub-folders lie inside it.
    io::CreateDir(gSaveloc, true);
    for (const char *sub : kUserSubFolders) {
        io::CreateDir(gSaveloc + sub);
    }
}

bool IsBuiltInPath(std::string_view path) {
    return path.find("incbin") != std::string_view::npos;
}

bool HasFolderRoot(std::string_view path) {
    return Contains(path, gAppLoc) || Contains(path, gSaveloc) || Contains(path, gModLoc);
}

std::string RootPath(std::string_view path) {
    // Makes rooting repeatable: with gAppLoc "/g/data/", "Skin/a.png" becomes
    // "/g/data/Skin/a.png", and passing that in again changes nothing.
    if (IsBuiltInPath(path) || HasFolderRoot(path)) {
        return std::string(path);
    }
    return gAppLoc + std::string(path);
}

std::string ButtonPicture(const std::string &name) {
    return gAppLoc + "Skin/Graphics/Buttons/" + name;
}
