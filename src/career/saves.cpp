#include "career/saves.h"

#include <charconv>

#include "config/folders.h"
#include "config/key_value_file.h"
#include "platform/files.h"

namespace {

constexpr size_t kMaxSaveNameBytes = 100;

} // namespace

std::string SavePath(std::string_view name) {
    return gSaveloc + "Save/" + std::string(name) + ".db";
}

std::string TemplateDatabasePath() {
    return (gModLoc.empty() ? gSaveloc : gModLoc) + "Database/KRVN.db";
}

std::vector<std::string> SaveNamesAmong(const std::vector<std::string> &entries) {
    std::vector<std::string> names;
    for (const std::string &entry : entries) {
        if (entry.size() >= 3 && entry.ends_with(".db") && entry.find("QuickRace") == std::string::npos) {
            names.push_back(entry.substr(0, entry.size() - 3));
        }
    }
    return names;
}

std::vector<std::string> ListSaves() {
    const std::string folder = gSaveloc + "Save/";
    std::vector<std::string> files;
    for (const std::string &entry : io::ListDir(folder)) {
        if (io::FileType(folder + entry) == io::FILETYPE_FILE) {
            files.push_back(entry);
        }
    }
    return SaveNamesAmong(files);
}

float SaveVersionNumber(std::string_view label) {
    std::string text;
    for (const char c : label) {
        if (c != 'v') {
            text += c;
        }
    }
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    // from_chars takes no "+" and reads "." the same in every locale.
    if (at < text.size() && text[at] == '+') {
        ++at;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0f;
}

bool SaveVersionLoads(float version) {
    return version > 1.17f;
}

void DeleteSaveFiles(std::string_view name) {
    const std::string db = SavePath(name);
    io::DeleteFile(db);
    io::DeleteFile(db + "-journal");
    io::DeleteFile(gSaveloc + "Save/" + std::string(name) + ".bak");
}

bool SaveNameAllowed(std::string_view name) {
    if (name.empty() || name.size() > kMaxSaveNameBytes || name.front() == '.') {
        return false;
    }
    if (name.find_first_not_of(" \t") == std::string_view::npos) {
        return false;
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            return false;
        }
    }
    // The saves list hides every file with "QuickRace" in its name (the quick-race databases,
    // "QuickRace_<mod>.db" among them): a career so named could never be loaded again, and might
    // replace a mod's quick-race database. Refused in any case, as some file systems ignore it.
    return kv::Lower(name).find("quickrace") == std::string::npos;
}
