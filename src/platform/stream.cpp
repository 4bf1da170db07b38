/*
 * Builds typed reads and writes on a stream's raw ReadBytes and WriteBytes, and supplies the
 * in-memory stream and the opening of streams by url. Numbers pass through ReadExact or
 * WriteExact, which set the failure flag on a short transfer; ReadLine and ReadAll read raw and
 * leave the flag alone. OpenStream picks a view of built-in bytes or a file, and LoadBytes and
 * LoadText read such a stream to its end.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/file_stream.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace io {

namespace {

uint64_t ReadLittleEndian(const unsigned char *b, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        // The bytes 0x34, 0x12 give 0x1234. Widening comes before the shift because an int cannot
        // be shifted by the 32 or more bits that the upper bytes of a long need.
        v |= static_cast<uint64_t>(b[i]) << (8 * i);
    }
    return v;
}

void PutLittleEndian(unsigned char *b, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

} // namespace

// Zeroes what the source could not fill, so the number readers decode defined bytes: with only
// 0x01, 0x02 left, ReadInt gives 0x0201 and the stream is marked failed.
bool Stream::ReadExact(void *dst, size_t n) {
    const size_t got = ReadBytes(dst, n);
    if (got < n) {
        std::memset(static_cast<unsigned char *>(dst) + got, 0, n - got);
        failed_ = true;
        return false;
    }
    return true;
}

void Stream::WriteExact(const void *src, size_t n) {
    // Writing nothing is no failure, but a partial write is one.
    if (WriteBytes(src, n) < n) {
        failed_ = true;
    }
}

int Stream::ReadByte() {
    unsigned char b[1];
    ReadExact(b, 1);
    return b[0];
}

int Stream::ReadShort() {
    unsigned char b[2];
    ReadExact(b, 2);
    // Not sign-extended: the bytes 0xFF, 0xFF read as 65535, not -1.
    return static_cast<int>(ReadLittleEndian(b, 2));
}

int32_t Stream::ReadInt() {
    unsigned char b[4];
    ReadExact(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(b, 4)));
}

int64_t Stream::ReadLong() {
    unsigned char b[8];
    ReadExact(b, 8);
    return static_cast<int64_t>(ReadLittleEndian(b, 8));
}

float Stream::ReadFloat() {
    const uint32_t bits = static_cast<uint32_t>(ReadInt());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double Stream::ReadDouble() {
    const uint64_t bits = static_cast<uint64_t>(ReadLong());
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A short read is cut to what arrived, not padded with zeros as the numbers are.
std::string Stream::ReadString(size_t n) {
    std::string s(n, '\0');
    const size_t got = ReadBytes(s.data(), n);
    if (got < n) {
        failed_ = true;
        s.resize(got);
    }
    return s;
}

// Gives an empty string both for a blank line and at the end of the stream, so callers need Eof to
// tell them apart. A last line without LF is still returned, and CR is dropped anywhere in the
// line.
std::string Stream::ReadLine() {
    std::string line;
    char c;
    while (ReadBytes(&c, 1) == 1) {
        if (c == '\n') {
            break;
        }
        if (c != '\r') {
            line += c;
        }
    }
    return line;
}

std::vector<unsigned char> Stream::ReadAll() {
    std::vector<unsigned char> out;
    const int64_t size = Size();
    const int64_t pos = Pos();
    // Only a hint that saves regrowing; an unknown size of -1 skips it, and the loop below still
    // reads until nothing comes.
    if (size > pos && pos >= 0) {
        out.reserve(static_cast<size_t>(size - pos));
    }
    unsigned char buffer[16 * 1024];
    for (;;) {
        const size_t n = ReadBytes(buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

void Stream::WriteByte(int v) {
    const unsigned char b = static_cast<unsigned char>(v);
    WriteExact(&b, 1);
}

void Stream::WriteShort(int v) {
    unsigned char b[2];
    // Keeps the low 16 bits: -1 is written as 0xFF, 0xFF and reads back as 65535.
    PutLittleEndian(b, static_cast<uint64_t>(static_cast<uint16_t>(v)), 2);
    WriteExact(b, 2);
}

void Stream::WriteInt(int32_t v) {
    unsigned char b[4];
    PutLittleEndian(b, static_cast<uint32_t>(v), 4);
    WriteExact(b, 4);
}

void Stream::WriteLong(int64_t v) {
    unsigned char b[8];
    PutLittleEndian(b, static_cast<uint64_t>(v), 8);
    WriteExact(b, 8);
}

void Stream::WriteFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteInt(static_cast<int32_t>(bits));
}

void Stream::WriteDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteLong(static_cast<int64_t>(bits));
}

void Stream::WriteString(std::string_view s) {
    WriteExact(s.data(), s.size());
}

void Stream::WriteLine(std::string_view s) {
    WriteString(s);
    WriteExact("\r\n", 2);
}

std::unique_ptr<MemoryStream> MemoryStream::View(const unsigned char *begin, size_t size) {
    auto stream = std::make_unique<MemoryStream>();
    // A non-null pointer marks the stream as a view even when the viewed block is empty.
    static const unsigned char kEmpty[1] = {0};
    stream->view_ = begin ? begin : kEmpty;
    stream->viewSize_ = begin ? size : 0;
    return stream;
}

size_t MemoryStream::ReadBytes(void *dst, size_t n) {
    const unsigned char *data = view_ ? view_ : data_.data();
    const size_t size = view_ ? viewSize_ : data_.size();
    if (pos_ >= size || n == 0) {
        return 0;
    }
    const size_t count = std::min(n, size - pos_);
    std::memcpy(dst, data + pos_, count);
    pos_ += count;
    return count;
}

size_t MemoryStream::WriteBytes(const void *src, size_t n) {
    // Views refuse writing, which WriteExact then records as a failure.
    if (view_ || n == 0) {
        return 0;
    }
    // Grows only past the end: 5 bytes written at position 2 of a 4-byte stream make it 7 long,
    // while a write inside it keeps the tail.
    if (pos_ + n > data_.size()) {
        data_.resize(pos_ + n);
    }
    std::memcpy(data_.data() + pos_, src, n);
    pos_ += n;
    return n;
}

bool MemoryStream::Eof() const {
    return pos_ >= static_cast<size_t>(Size());
}

int64_t MemoryStream::Size() const {
    return static_cast<int64_t>(view_ ? viewSize_ : data_.size());
}

bool MemoryStream::Seek(int64_t pos) {
    // The end itself is allowed, for appending; anything beyond is refused, so a write never
    // leaves a gap.
    if (pos < 0 || pos > Size()) {
        return false;
    }
    pos_ = static_cast<size_t>(pos);
    return true;
}

StreamPtr OpenStream(std::string_view url, OpenMode mode) {
    if (url.empty()) {
        return nullptr;
    }
    if (url.substr(0, kIncbinPrefix.size()) == kIncbinPrefix) {
        if (mode != OpenMode::Read) {
            return nullptr;
        }
        const ResourceBytes resource = FindResource(IncbinName(url));
        if (!resource.found) {
            return nullptr;
        }
        return MemoryStream::View(resource.bytes.data(), resource.bytes.size());
    }
    return OpenFileStream(url, mode);
}

// Empties out first, so a false return leaves no bytes there from before or from a read cut short.
bool LoadBytes(std::string_view url, std::vector<unsigned char> &out) {
    out.clear();
    StreamPtr stream = ReadStream(url);
    if (!stream) {
        return false;
    }
    // No picture, sound, font, layout or setting comes near this; a larger file (a sparse one,
    // say) is damage and is not read, rather than running the game out of memory.
    constexpr int64_t kMaxLoadBytes = int64_t{1} << 30;
    // An unknown size of -1 passes this test.
    if (stream->Size() > kMaxLoadBytes) {
        sys::LogLine("Not loaded, " + std::to_string(stream->Size()) + " bytes is too large: " + std::string(url));
        return false;
    }
    try {
        out = stream->ReadAll();
    } catch (const std::bad_alloc &) {
        out = {};
        sys::LogLine("Not loaded, it does not fit in memory: " + std::string(url));
        return false;
    }
    return true;
}

bool LoadText(std::string_view url, std::string &out) {
    out.clear();
    std::vector<unsigned char> bytes;
    if (!LoadBytes(url, bytes)) {
        return false;
    }
    // The bytes are taken unchanged, with no conversion of line ends or encoding.
    out.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace io
