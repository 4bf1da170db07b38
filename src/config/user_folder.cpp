/*
 * Fills and repairs the user folder from the resources built into the program. CopyTracks passes
 * the built-in table to CopyTracksFrom, which has CopyStockFiles do the work and then logs the
 * lines it returns. RestoreStockFile and WriteNewIni each replace one file, and the two problem
 * functions put a failure into words afterwards. Every path is gSaveloc with a relative name
 * appended directly, so gSaveloc must be set, with its closing slash, before anything here is
 * called.
 */
#include "config/user_folder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/user_file.h"

// The first entry is the database and the other 20 are tracks. The target names carry two-digit
// numbers, so sorting them by name keeps this order, which "Track_10" and "Track_2" would not.
const std::array<StockFile, 21> kStockFiles = {{
    {"Inc/KRVN.db", "Database/KRVN.db"},
    {"Inc/Track_1.trk", "Tracks/01_Bahrain.trk"},
    {"Inc/Track_2.trk", "Tracks/02_Australia.trk"},
    {"Inc/Track_3.trk", "Tracks/03_Malaysia.trk"},
    {"Inc/Track_4.trk", "Tracks/04_China.trk"},
    {"Inc/Track_5.trk", "Tracks/05_Spain.trk"},
    {"Inc/Track_6.trk", "Tracks/06_Monaco.trk"},
    {"Inc/Track_7.trk", "Tracks/07_Turkey.trk"},
    {"Inc/Track_8.trk", "Tracks/08_Canada.trk"},
    {"Inc/Track_9.trk", "Tracks/09_Europe.trk"},
    {"Inc/Track_10.trk", "Tracks/10_Britain.trk"},
    {"Inc/Track_11.trk", "Tracks/11_Germany.trk"},
    {"Inc/Track_12.trk", "Tracks/12_Hungary.trk"},
    {"Inc/Track_13.trk", "Tracks/13_Belgium.trk"},
    {"Inc/Track_14.trk", "Tracks/14_Italy.trk"},
    {"Inc/Track_15.trk", "Tracks/15_Singapore.trk"},
    {"Inc/Track_16.trk", "Tracks/16_Japan.trk"},
    {"Inc/Track_17.trk", "Tracks/17_Korea.trk"},
    {"Inc/Track_18.trk", "Tracks/18_Brasil.trk"},
    {"Inc/Track_19.trk", "Tracks/19_Abu Dhabi.trk"},
    {"Inc/Track_20.trk", "Tracks/20_India.trk"},
}};

namespace {

constexpr std::string_view kDefaultSettings = "Inc/Settings/Settings.ini";

// The view shares the memory of the bytes and copies nothing, so it must not outlive them.
std::string_view AsText(std::span<const unsigned char> bytes) {
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// Whether the file holds exactly these bytes; the size is compared first, so a big file is not
// read for nothing.
bool SameContent(const std::string &path, std::string_view bytes) {
    if (io::FileSize(path) != static_cast<int64_t>(bytes.size())) {
        return false;
    }
    std::ifstream in(io::ResolvePath(path), std::ios::binary);
    std::string held(bytes.size(), '\0');
    // A file that cannot be opened or ends early counts as different, so the caller treats it as
    // changed rather than as a stock copy.
    return in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes;
}

} // namespace

int CopyTracks(int force) {
    return CopyTracksFrom(io::kEmbeddedResources, force);
}

int CopyTracksFrom(const io::EmbeddedResource *table, int force) {
    // The log lines appear only after all the copying is done, because the whole list is built
    // first.
    for (const std::string &line : CopyStockFiles(table, force)) {
        sys::LogLine(line);
    }
    return 0;
}

std::vector<std::string> CopyStockFiles(const io::EmbeddedResource *table, int force) {
    std::vector<std::string> lines;
    for (const StockFile &stock : kStockFiles) {
        const std::string target = gSaveloc + stock.target;
        // Without force an existing file is left alone whatever it holds, so an edited track
        // survives. A folder of that name does not pass this test and is dealt with below.
        if (force == 0 && io::FileType(target) == io::FILETYPE_FILE) {
            continue;
        }
        const io::ResourceBytes source = io::FindResourceIn(table, stock.resource);
        // This is checked before the target is touched, so nothing is moved aside when there is no
        // stock file to take its place.
        if (!source.found) {
            lines.push_back(std::string("Stock file not built in: ") + stock.resource);
            continue;
        }
        // Anything but a file in the way (a folder of that name) is set aside whole, so the stock
        // file can take its place: the track must not vanish from every list while the career
        // still races there.
        if (const int kind = io::FileType(target); kind != io::FILETYPE_NONE && kind != io::FILETYPE_FILE) {
            const std::string aside = target + ".bad";
            // An existing ".bad" entry is never replaced. When the name is taken or the rename
            // fails, the obstacle stays and only this stock file is skipped.
            if (io::FileType(aside) == io::FILETYPE_NONE && io::RenameFile(target, aside)) {
                lines.push_back("Set aside " + target + ", which was no file, as " + aside);
            } else {
                lines.push_back("Could not set aside " + target + ", which is no file, as " + aside);
                continue;
            }
        }
        // A copy the player has changed (an edited track) is kept beside the stock one.
        if (io::FileType(target) == io::FILETYPE_FILE && !SameContent(target, AsText(source.bytes))) {
            const std::string kept = target + ".bak";
            lines.push_back(io::CopyFile(target, kept) ? "Kept the changed " + target + " as " + kept
                                                       : "Could not keep the changed " + target + " as " + kept);
        }
        // A failed write adds its reason to the list and the loop goes on, so one bad target does
        // not hold up the others.
        if (std::string why; !io::WriteFileAtomic(target, AsText(source.bytes), why)) {
            lines.push_back("Could not copy " + std::string(stock.resource) + " to " + target + ": " + why);
        }
    }
    return lines;
}

std::string RestoreStockFile(std::string_view target) {
    for (const StockFile &stock : kStockFiles) {
        // The whole relative path must match: "Tracks/06_Monaco.trk" is found, while
        // "06_Monaco.trk" alone ends in the message at the bottom.
        if (target != stock.target) {
            continue;
        }
        const io::ResourceBytes source = io::FindResource(stock.resource);
        if (!source.found) {
            return std::string("the stock file is not built in: ") + stock.resource;
        }
        std::string why;
        return io::WriteFileAtomic(gSaveloc + stock.target, AsText(source.bytes), why) ? std::string() : why;
    }
    return "no stock file is made for " + std::string(target);
}

std::vector<std::string> RemoveLeftoverTempFiles() {
    std::vector<std::string> lines = io::RemoveLeftoverTempFiles(gSaveloc);
    for (const char *sub : kUserSubFolders) {
        // The returned list lives until this inner loop ends, so its lines can be moved out
        // instead of copied.
        for (std::string &line : io::RemoveLeftoverTempFiles(gSaveloc + sub)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string SettingsIniPath() {
    return gSaveloc + "Settings/Settings.ini";
}

int WriteNewIni() {
    const io::ResourceBytes defaults = io::FindResource(kDefaultSettings);
    if (!defaults.found) {
        sys::LogLine("Default settings not built in: " + std::string(kDefaultSettings));
        return 0;
    }
    // A failure is only logged and the result is 0 either way. A caller that needs to know asks
    // UserFolderProblem, which looks for the file itself.
    if (!io::WriteFileAtomic(SettingsIniPath(), AsText(defaults.bytes))) {
        sys::LogLine("Could not write " + SettingsIniPath());
    }
    return 0;
}

std::string FolderWriteProblem(const std::string &folder) {
    std::error_code error;
    // With the error code passed in, a failure is reported there instead of thrown, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    // A folder that exists may still refuse new files (read-only, full, another owner).
    std::string probe = folder + "/.korvane-write-XXXXXX";
    // mkstemp creates the file and writes the name it chose over the X characters in probe, which
    // is why probe is not const and why unlink below finds the right file. The name is new, so no
    // existing file is touched.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        // errno is read before any other call can change it.
        return std::generic_category().message(errno);
    }
    close(fd);
    unlink(probe.c_str());
    return {};
}

std::string UserFolderProblem() {
    const std::string settings = SettingsIniPath();
    const int type = io::FileType(settings);
    if (type == io::FILETYPE_FILE) {
        return {};
    }
    // This needs its own message: the Settings folder may well accept new files, so the write test
    // below would find nothing wrong.
    if (type == io::FILETYPE_DIR) {
        return "The settings file " + settings +
               " is a folder, so no setting can be kept. Please move or rename that folder.";
    }
    // Asking for the reason also creates the Settings folder when it is missing.
    std::string reason = FolderWriteProblem(gSaveloc + "Settings");
    // The folder accepts files and yet the settings file is not there, so what is left to report
    // is the writing of that file.
    if (reason.empty()) {
        reason = "the settings file could not be written";
    }
    return "Unable to create save folder " + gSaveloc + " (" + reason + ").";
}
