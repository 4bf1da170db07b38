/*
 * Opens disk files as buffered streams for reading, editing in place or replacing. Opening
 * resolves the path, picks the access mode and builds one stream that holds either a plain
 * descriptor or an atomic file. Reads and writes share a buffer, and a state says which direction
 * its bytes belong to. Written bytes wait there until the buffer would overflow, the direction
 * changes, or the stream is sought, flushed or destroyed; a replaced target is committed only on
 * destruction.
 */
#include "platform/file_stream.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/log.h"

namespace io {

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// One buffer serves reads and writes; switching direction empties it first, so the file
// offset and the logical position never disagree for longer than one call.
class FileStream : public Stream {
public:
    FileStream(int fd, int64_t size, bool readable, bool writable)
        : fd_(fd), size_(size), readable_(readable), writable_(writable) {}
    // The descriptor is read before the pointer is moved away: members initialise in declaration
    // order, and fd_ comes before atomic_. The atomic file keeps owning it, so the destructor
    // closes fd_ only when there is no atomic file.
    explicit FileStream(std::unique_ptr<AtomicFile> file)
        : fd_(file->Fd()), size_(0), readable_(false), writable_(true), atomic_(std::move(file)) {}

    // Pending bytes go out first, because that last write can still fail and so decides between
    // Discard and Commit.
    ~FileStream() override {
        FlushWrites();
        if (atomic_) {
            if (failed_) {
                sys::LogLine("Cannot write file: " + atomic_->Target());
                atomic_->Discard();
            } else if (!atomic_->Commit()) {
                sys::LogLine("Cannot replace file: " + atomic_->Target());
            }
        } else if (fd_ >= 0) {
            close(fd_);
        }
    }

    size_t ReadBytes(void *dst, size_t n) override {
        if (!readable_ || n == 0) {
            return 0;
        }
        if (state_ == State::Writing && !FlushWrites()) {
            return 0;
        }
        state_ = State::Reading;
        unsigned char *out = static_cast<unsigned char *>(dst);
        size_t done = 0;
        // With 100 bytes buffered and 70000 wanted, 100 are copied and the other 69900, being at
        // least 65536, are read straight into the caller's memory. An error or the end of the file
        // stops the loop, and what was gathered so far is returned.
        while (done < n) {
            if (bufPos_ < bufLen_) {
                const size_t count = std::min(n - done, bufLen_ - bufPos_);
                std::memcpy(out + done, buffer_.data() + bufPos_, count);
                bufPos_ += count;
                done += count;
                continue;
            }
            const size_t want = n - done;
            if (want >= kBufferSize) {
                const ssize_t got = ReadRaw(out + done, want);
                if (got <= 0) {
                    break;
                }
                done += static_cast<size_t>(got);
                continue;
            }
            buffer_.resize(kBufferSize);
            const ssize_t got = ReadRaw(buffer_.data(), kBufferSize);
            bufPos_ = 0;
            bufLen_ = got > 0 ? static_cast<size_t>(got) : 0;
            if (bufLen_ == 0) {
                break;
            }
        }
        pos_ += static_cast<int64_t>(done);
        return done;
    }

    size_t WriteBytes(const void *src, size_t n) override {
        if (!writable_ || n == 0) {
            return 0;
        }
        if (state_ == State::Reading) {
            DropReadBuffer();
        }
        state_ = State::Writing;
        // With 60000 bytes held, 6000 more would make 66000, over 65536, so the buffer is emptied
        // first. A request of 65536 or more therefore finds an empty buffer below and cannot
        // overtake older bytes.
        if (bufLen_ + n > kBufferSize && !FlushWrites()) {
            return 0;
        }
        if (n >= kBufferSize) {
            if (!WriteRaw(src, n)) {
                failed_ = true;
                return 0;
            }
        } else {
            buffer_.resize(kBufferSize);
            std::memcpy(buffer_.data() + bufLen_, src, n);
            bufLen_ += n;
        }
        pos_ += static_cast<int64_t>(n);
        size_ = std::max(size_, pos_);
        return n;
    }

    bool Eof() const override { return pos_ >= size_; }
    int64_t Pos() const override { return pos_; }
    int64_t Size() const override { return size_; }

    // Positions run from 0 to size_ inclusive, so seeking cannot leave a gap past the end.
    // Buffered writes go out at the old offset before lseek moves it; buffered reads are dropped.
    bool Seek(int64_t pos) override {
        if (pos < 0 || pos > size_ || !FlushWrites()) {
            return false;
        }
        if (lseek(fd_, pos, SEEK_SET) < 0) {
            return false;
        }
        bufPos_ = bufLen_ = 0;
        state_ = State::Idle;
        pos_ = pos;
        return true;
    }

    void Flush() override { FlushWrites(); }

private:
    enum class State { Idle, Reading, Writing };

    ssize_t ReadRaw(void *dst, size_t n) {
        for (;;) {
            const ssize_t got = read(fd_, dst, n);
            // A signal can interrupt the call before any byte has moved; that is not an error, so
            // it is repeated.
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }

    bool WriteRaw(const void *src, size_t n) {
        const char *p = static_cast<const char *>(src);
        while (n > 0) {
            const ssize_t put = write(fd_, p, n);
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            p += put;
            n -= static_cast<size_t>(put);
        }
        return true;
    }

    // The buffer is emptied even when writing fails, and failed_ stays set, so a replacement that
    // lost bytes is not committed.
    bool FlushWrites() {
        if (state_ != State::Writing || bufLen_ == 0) {
            return true;
        }
        const bool ok = WriteRaw(buffer_.data(), bufLen_);
        bufLen_ = 0;
        if (!ok) {
            failed_ = true;
        }
        return ok;
    }

    // Reading ahead leaves the file offset beyond pos_. When 10 bytes of a 100-byte fill were
    // used, the offset is 100 but the next write belongs at 10, so it is moved back.
    void DropReadBuffer() {
        if (bufPos_ < bufLen_) {
            lseek(fd_, pos_, SEEK_SET);
        }
        bufPos_ = bufLen_ = 0;
    }

    int fd_;
    int64_t size_;
    int64_t pos_ = 0;
    bool readable_;
    bool writable_;
    std::unique_ptr<AtomicFile> atomic_;
    std::vector<unsigned char> buffer_;
    size_t bufPos_ = 0;
    size_t bufLen_ = 0;
    State state_ = State::Idle;
};

std::optional<int64_t> RegularFileSize(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(st.st_size);
}

} // namespace

namespace {
std::atomic<long> gStreamsOpened{0};
} // namespace

long FileStreamsOpened() {
    return gStreamsOpened.load(std::memory_order_relaxed);
}

StreamPtr OpenFileStream(std::string_view path, OpenMode mode) {
    // Counted before the path is looked at, so failed opens count too.
    gStreamsOpened.fetch_add(1, std::memory_order_relaxed);
    const std::string resolved = ResolvePath(path);
    if (resolved.empty()) {
        return nullptr;
    }
    if (mode == OpenMode::Write) {
        if (FileType(resolved) == FILETYPE_DIR) {
            return nullptr;
        }
        auto file = std::make_unique<AtomicFile>(resolved);
        if (file->Ok()) {
            return std::make_unique<FileStream>(std::move(file));
        }
        // A folder we may not create files in can still hold a file we may overwrite.
        const int fd = open(resolved.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            return nullptr;
        }
        return std::make_unique<FileStream>(fd, 0, false, true);
    }
    // Neither remaining mode creates a file, so a missing one gives null.
    const bool write = mode == OpenMode::ReadWrite;
    // Not blocking: a named pipe where a file should be would otherwise stall the game in open().
    const int fd = open(resolved.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // The question goes to the open descriptor, not the path, so the answer is about the very file
    // that will be read. A folder can be opened for reading and is turned away here.
    const std::optional<int64_t> size = RegularFileSize(fd);
    if (!size) {
        close(fd);
        return nullptr;
    }
    // Only open() needed the flag; it is cleared once the file is known to be regular.
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return std::make_unique<FileStream>(fd, *size, true, write);
}

} // namespace io
