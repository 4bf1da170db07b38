#pragma once
// A file written under a temporary name beside its target and renamed over the target only
// when everything was written, so a crash, a full disk or a failed write never leaves a
// truncated file where a good one was.
#include <string>

namespace io {

class AtomicFile {
public:
    // Creates the temporary file in the target's folder; Ok() tells whether that worked.
    explicit AtomicFile(std::string target);
    // Removes the temporary file unless Commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool Ok() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string &Target() const { return target_; }
    // Writes everything or reports failure (interrupted and partial writes are retried).
    bool WriteAll(const void *data, size_t size);
    // Syncs, closes and renames the temporary file over the target.
    bool Commit();
    // Closes and removes the temporary file; the target is left as it was.
    void Discard();
    // The system's words for the first call that failed ("No space left on device"), or "".
    std::string Problem() const;

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
};

} // namespace io
