/*
 * Looks up single keys in configuration files and decides where to look next when a file or key is
 * missing. A path is reduced to its part below the folder root, and that part is put behind
 * another root to find the install folder's file or the built-in copy. Numbers and texts share
 * these path helpers but differ in their fallbacks, so a change to one reader does not carry over
 * to the other.
 */
#include "config/config_reader.h"

#include <clocale>
#include <cstdio>

#include "config/debug_trace.h"
#include "config/folders.h"
#include "config/key_value_file.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

constexpr std::string_view kIncPrefix = "incbin::Inc/";
constexpr std::string_view kSettingsFile = "Settings/Settings.ini";

bool StartsWith(std::string_view s, std::string_view prefix) {
    // An empty prefix matches nothing. Without this an empty gModLoc, as ResetConfigState leaves
    // it, would claim every path for the mod folder.
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// The path below its folder root, which is also the built-in copy's name below "Inc/". The mod
// folder lies inside the user folder, so it is tried first.
std::string RelativeToRoot(std::string_view path, bool *underUserFolder = nullptr) {
    if (underUserFolder) {
        *underUserFolder = false;
    }
    if (StartsWith(path, kIncPrefix)) {
        return std::string(path.substr(kIncPrefix.size()));
    }
    if (StartsWith(path, gModLoc)) {
        return std::string(path.substr(gModLoc.size()));
    }
    if (StartsWith(path, gSaveloc)) {
        if (underUserFolder) {
            *underUserFolder = true;
        }
        return std::string(path.substr(gSaveloc.size()));
    }
    if (StartsWith(path, gAppLoc)) {
        return std::string(path.substr(gAppLoc.size()));
    }
    return std::string(path);
}

// The player's settings file: its built-in copy holds the defaults that WriteNewIni writes.
bool IsSettingsFile(std::string_view path) {
    bool underUserFolder = false;
    const std::string relative = io::NormalisePath(RelativeToRoot(path, &underUserFolder));
    // Compared in lower case, and only below the user folder: a mod's own Settings/Settings.ini is
    // not the player's file.
    return underUserFolder && kv::Lower(relative) == kv::Lower(kSettingsFile);
}

std::string BuiltInCopy(std::string_view path) {
    return std::string(kIncPrefix) + io::NormalisePath(RelativeToRoot(path));
}

// A mod replaces only the files it brings: one it lacks reads as the install folder's.
bool InModFolder(std::string_view path) {
    // The second test stops endless recursion: if the install folder lay inside the mod folder,
    // the install copy would count as a mod file again and the readers would keep calling
    // themselves.
    return StartsWith(path, gModLoc) && !StartsWith(gAppLoc, gModLoc);
}

std::string InstallCopy(std::string_view path) {
    return gAppLoc + RelativeToRoot(path);
}

} // namespace

std::string FloatToText(double value) {
    char buffer[64];
    // The "#" keeps the point and trailing zeros: 0.5 gives "0.500000000" and 1 gives
    // "1.00000000".
    std::snprintf(buffer, sizeof buffer, "%#.9g", value);
    std::string text = buffer;
    // The files and SQL the text goes into are read back in any locale: the point is always ".".
    const std::string_view point = std::localeconv()->decimal_point;
    if (!point.empty() && point != ".") {
        const size_t at = text.find(point);
        // Infinity and NaN are written without a point, so there may be nothing to replace.
        if (at != std::string::npos) {
            text.replace(at, point.size(), ".");
        }
    }
    return text;
}

float LoadVariable(std::string_view file, std::string_view key, float min, float max) {
    const std::string path = RootPath(file);
    const std::string lowKey = kv::Lower(key);
    sys::LogLine("Load variable: " + lowKey);
    DebugTrace("Load variable: " + path + "/" + lowKey);

    float value = 0.0f;
    const kv::KeyLookup own = kv::LookUpKey(path, lowKey);
    bool found = own.found;
    if (found) {
        value = kv::ParseNumber(own.value);
    }
    // An unopened file is handled by kind: a mod's file restarts with the install copy, another
    // ordinary file gives the middle of the range (5 for 0 to 10), and the settings file goes on
    // to its built-in copy.
    if (!own.opened) {
        sys::LogLine("Could not open file: " + path + ": " + lowKey);
        if (InModFolder(path)) {
            return LoadVariable(InstallCopy(path), lowKey, min, max);
        }
        if (!IsSettingsFile(path)) {
            return min + (max - min) / 2;
        }
    } else if (!found) {
        sys::LogLine("Could not find " + lowKey + " trying incbin...");
    }
    if (!found) {
        const kv::KeyLookup builtIn = kv::LookUpKey(BuiltInCopy(path), lowKey);
        // This also covers a file that opened without the key: if no built-in copy opens either,
        // the result is the middle of the range, not a clamped 0.
        if (!builtIn.opened) {
            sys::LogLine("Could not open file from incbin:" + path + ": " + lowKey);
            return min + (max - min) / 2;
        }
        if (builtIn.found) {
            found = true;
            value = kv::ParseNumber(builtIn.value);
        }
    }
    if (!found) {
        sys::LogLine("Could not load variable: " + lowKey);
    }
    // A key found nowhere is still 0 here, so a range of 2 to 8 gives 2. Values read from a file
    // are clamped the same way.
    ValidateMinMaxFloat(value, min, max);
    DebugTrace("Load variable: " + path + "/" + lowKey + " = " + FloatToText(value));
    return value;
}

std::string LoadVariableString(std::string_view file, std::string_view key) {
    const std::string path = RootPath(file);
    const std::string lowKey = kv::Lower(key);
    sys::LogLine("Load variable: " + lowKey);

    // Read-only: a tuning file that the player may not write must still give its texts.
    kv::KeyLookup lookup = kv::LookUpKey(path, lowKey);
    if (!lookup.opened) {
        sys::LogLine("Could not open file: " + path + ": " + lowKey);
        if (InModFolder(path)) {
            return LoadVariableString(InstallCopy(path), lowKey);
        }
        if (!IsSettingsFile(path)) {
            return {};
        }
    } else if (!lookup.found) {
        sys::LogLine("Could not load variable: " + lowKey);
    }
    // Unlike LoadVariable, a key missing from an ordinary file that opened is not looked up in the
    // built-in copy; that is done for the settings file alone.
    if (!lookup.found && IsSettingsFile(path)) {
        lookup = kv::LookUpKey(BuiltInCopy(path), lowKey);
    }
    // The value is lowered as well as the key, so callers must compare with lower-case text.
    return lookup.found ? kv::Lower(lookup.value) : std::string();
}

void ValidateMinMax(int &value, int min, int max) {
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
}

void ValidateMinMaxFloat(float &value, float min, float max) {
    // Written as a negated comparison because every comparison with NaN is false: value < min
    // would let a NaN through.
    if (!(value >= min)) {
        value = min;
    }
    if (!(value <= max)) {
        value = max;
    }
}
