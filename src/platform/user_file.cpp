/*
 * Reads, lists and cleans up files in folders whose contents the program does not control. A read
 * runs in a fixed order: open without blocking, check kind and size on the open descriptor, switch
 * back to blocking, then read to the end under the byte limit. A failed read comes back as text,
 * and an empty answer means success. MakeTempFileBeside creates names of the very form
 * IsLeftoverTempName recognises, and RemoveLeftoverTempFiles deletes by that test, so the form has
 * to change in both places together.
 */
#include "platform/user_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace io {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // Two owners would close the same number twice, and the second close could hit a file opened
    // in between.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Called only after S_ISREG has failed, so the last answer covers whatever kind is left.
std::string KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

// The buffer starts at the measured size and gains one byte whenever it is full, until read
// answers 0. With size and maxBytes both 10, the eleventh byte of room stays empty and the result
// is cut back to 10; if an eleventh byte does arrive, the buffer is full at maxBytes + 1 and the
// file is refused.
std::string ReadAllOf(int fd, int64_t size, int64_t maxBytes, std::vector<unsigned char> &out) {
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    for (;;) {
        // One byte past the stated size tells a file that grew since it was measured.
        if (done == out.size()) {
            if (static_cast<int64_t>(out.size()) >= maxBytes + 1) {
                out.clear();
                return "grew past " + std::to_string(maxBytes) + " bytes while it was read";
            }
            out.resize(out.size() + 1);
        }
        const ssize_t got = read(fd, out.data() + done, out.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                // A signal broke in before any byte was delivered, so trying again loses nothing.
                continue;
            }
            const int error = errno;
            out.clear();
            return "cannot be read: " + ErrnoText(error);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    // Drops the unused probe byte, and also the tail when the file shrank after it was measured.
    out.resize(done);
    return {};
}

} // namespace

std::string ReadUserFile(std::string_view path, int64_t maxBytes, std::vector<unsigned char> &out) {
    out.clear();
    const std::string resolved = ResolvePath(path);
    if (resolved.empty()) {
        return "has no name";
    }
    // Not blocking: opening a named pipe would otherwise wait for a writer that never comes.
    Descriptor fd(open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // Saved now, because the stat below can overwrite errno.
        const int error = errno;
        struct stat st {};
        if (error == ENOENT) {
            return "does not exist";
        }
        // Opening can fail because of the kind of file, as it does for a socket; naming the kind
        // says more than the system's error text.
        if (stat(resolved.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return KindProblem(st.st_mode);
        }
        return "cannot be opened: " + ErrnoText(error);
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the checks and the read concern the same file even if
    // the path is replaced meanwhile.
    if (fstat(fd.Get(), &st) != 0) {
        return "cannot be examined: " + ErrnoText(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return KindProblem(st.st_mode);
    }
    // Refused before ReadAllOf allocates the whole stated size at once.
    if (st.st_size > maxBytes) {
        return "is " + std::to_string(static_cast<long long>(st.st_size)) + " bytes, more than the " +
               std::to_string(maxBytes) + " it can hold";
    }
    // Plain blocking reads from here: it is a regular file.
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) {
        fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    try {
        return ReadAllOf(fd.Get(), static_cast<int64_t>(st.st_size), maxBytes, out);
    } catch (const std::bad_alloc &) {
        out.clear();
        // Clearing alone keeps the capacity; this asks for the memory back as well.
        out.shrink_to_fit();
        return "does not fit in memory (" + std::to_string(static_cast<long long>(st.st_size)) + " bytes)";
    }
}

bool IsListableFile(std::string_view folder, std::string_view name) {
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // UTF-8 name with such bytes would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> ListFiles(std::string_view folder) {
    const std::string resolved = folder.empty() ? std::string(".") : ResolvePath(folder);
    std::vector<std::string> names = ListDir(resolved);
    std::erase_if(names, [&](const std::string &name) { return !IsListableFile(resolved, name); });
    return names;
}

bool IsLeftoverTempName(std::string_view name) {
    constexpr std::string_view kJournal = "-journal";
    if (name.ends_with(kJournal)) {
        name.remove_suffix(kJournal.size());
    }
    constexpr std::string_view kMark = ".tmp-";
    constexpr size_t kRandomPart = 6;
    // The shortest name that passes has 1 + 1 + 5 + 6 = 13 characters, such as ".a.tmp-Ab12Cd",
    // where the mark starts at 13 - 6 - 5 = 2. The length test also keeps that subtraction from
    // wrapping below zero.
    if (name.size() < 1 + 1 + kMark.size() + kRandomPart || name.front() != '.') {
        return false;
    }
    const size_t mark = name.size() - kRandomPart - kMark.size();
    if (name.substr(mark, kMark.size()) != kMark) {
        return false;
    }
    for (const char c : name.substr(name.size() - kRandomPart)) {
        const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

std::string MakeTempFileBeside(std::string_view target) {
    const std::string resolved = NormalisePath(target);
    const std::string dir = ExtractDir(resolved);
    std::string pattern = dir.empty() ? std::string() : dir + "/";
    pattern += "." + StripDir(resolved) + ".tmp-XXXXXX";
    // mkostemp creates the file and writes the chosen characters over the six X's in place, so
    // pattern then holds the real path. Staying in the target's folder lets a later rename replace
    // the target without crossing file systems.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    close(fd);
    return pattern;
}

std::vector<std::string> RemoveLeftoverTempFiles(std::string_view folder) {
    std::vector<std::string> lines;
    std::string root(folder);
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    for (const std::string &name : ListDir(root)) {
        if (!IsLeftoverTempName(name)) {
            continue;
        }
        const std::string path = root + name;
        struct stat st {};
        // Never follow a link or touch anything but a plain file: only our own leftovers go.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        if (unlink(path.c_str()) == 0) {
            lines.push_back("Removed the leftover temporary file " + path);
        } else {
            lines.push_back("Cannot remove the leftover temporary file " + path + ": " + ErrnoText(errno));
        }
    }
    return lines;
}

} // namespace io
