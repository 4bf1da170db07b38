/*
 * Builds one file of each awkward kind through plain system calls, recording its label, path and
 * listability as it goes. The names must not exist yet, since making the pipe or the link fails on
 * a taken name. Failures throw, so a test never runs on a partial set.
 */
#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace kvtest {

namespace fs = std::filesystem;

std::vector<HostileFile> MakeHostileFiles(const std::string &folder, const std::string &extension) {
    fs::create_directories(folder);
    std::vector<HostileFile> files;
    // Records the entry first and returns its path, so "Folder" with ".rep" becomes
    // "<folder>/Folder.rep". The reference points into the vector and holds only until the next
    // add, which may move the entries.
    const auto add = [&](const std::string &label, const std::string &stem, bool listable) -> const std::string & {
        files.push_back({label, stem, folder + "/" + stem + extension, listable});
        return files.back().path;
    };
    fs::create_directory(add("a folder", "Folder", false));
    {
        const std::string &path = add("an empty file", "Empty", true);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            throw std::runtime_error("cannot make " + path);
        close(fd);
    }
    if (mkfifo(add("a named pipe", "Pipe", false).c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a named pipe");
    {
        const std::string &path = add("a 64 GiB sparse file", "Sparse", true);
        // Extending with ftruncate sets the length without writing data. The off_t operand keeps
        // the shift out of 32-bit int: 64 << 30 is 68,719,476,736 bytes.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ftruncate(fd, off_t{64} << 30) != 0)
            throw std::runtime_error("cannot make " + path);
        close(fd);
    }
    fs::create_symlink("/dev/zero", add("a link to /dev/zero", "Zero", false));
    {
        // Empty too, so whoever may read it anyway (root may) still finds nothing to load.
        const std::string &path = add("a file nobody may read", "Unreadable", true);
        // Mode 0000 governs later opens; the descriptor from this creating call still works.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0000);
        if (fd < 0)
            throw std::runtime_error("cannot make " + path);
        close(fd);
    }
    {
        const std::string &path = add("a name with a line break", "Two\nLines", false);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, "no", 2) != 2)
            throw std::runtime_error("cannot make a file with a line break in its name");
        close(fd);
    }
    return files;
}

} // namespace kvtest
