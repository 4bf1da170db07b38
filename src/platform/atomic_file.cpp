/*
 * Replaces a file in one step: the constructor opens a temporary file beside the target, WriteAll
 * fills it, and Commit syncs, closes and renames it over the target. fd_ and temp_ hold the state,
 * and both are emptied once the file is committed or discarded. Commit judges only its own three
 * steps, so call it only after every WriteAll returned true.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace io {

namespace {

mode_t NewFileMode(const std::string &target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Keeps the permission, set-id and sticky bits and drops the file type bits.
        return st.st_mode & 07777;
    }
    // mkstemp makes 0600 files; a new file should get what open() would have given it.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    // Replacing a symbolic link would cut it; the file it points at is the one to replace.
    struct stat st {};
    if (lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char *real = realpath(target_.c_str(), nullptr)) {
            target_ = real;
            free(real);
        }
    }
    std::string dir = ExtractDir(target_);
    std::string pattern = dir.empty() ? std::string() : dir + "/";
    pattern += "." + StripDir(target_) + ".tmp-XXXXXX";
    // mkostemp writes the chosen name into pattern itself, which is why temp_ is copied from it
    // afterwards.
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    temp_ = pattern;
    fchmod(fd_, NewFileMode(target_));
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::WriteAll(const void *data, size_t size) {
    if (fd_ < 0) {
        return false;
    }
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (error_ == 0) {
                error_ = errno;
            }
            return false;
        }
        // A write may take only part: of 10000 bytes with 4096 taken, 5904 remain for the next
        // round.
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) {
        return false;
    }
    // Syncing before the rename keeps the target's name from pointing at data that has not reached
    // the disk.
    const bool synced = fsync(fd_) == 0;
    if (!synced && error_ == 0) {
        error_ = errno;
    }
    const bool closed = close(fd_) == 0;
    if (!closed && error_ == 0) {
        error_ = errno;
    }
    fd_ = -1;
    const bool renamed = synced && closed && rename(temp_.c_str(), target_.c_str()) == 0;
    if (synced && closed && !renamed && error_ == 0) {
        error_ = errno;
    }
    if (!renamed) {
        unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    // With temp_ empty and fd_ at -1, the destructor's Discard has nothing left to do.
    temp_.clear();
    return true;
}

std::string AtomicFile::Problem() const {
    return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

} // namespace io
