#pragma once
// Sequential byte streams over files, built-in resources, memory and HTTP bodies.
// Numbers are little-endian; text lines are read up to LF with CR dropped and written
// as 8-bit characters followed by CR LF. Reading past the end yields zeros and sets a
// sticky failure flag instead of throwing, so callers that must reject short files check it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace io {

class Stream {
public:
    virtual ~Stream() = default;
    // Raw transfer: the number of bytes actually moved.
    virtual size_t ReadBytes(void *dst, size_t n) = 0;
    virtual size_t WriteBytes(const void *src, size_t n) = 0;
    virtual bool Eof() const = 0;
    virtual int64_t Pos() const = 0;
    // -1 when the size is unknown.
    virtual int64_t Size() const = 0;
    virtual bool Seek(int64_t pos) = 0;
    virtual void Flush() {}

    int ReadByte();  // 0..255
    int ReadShort(); // 0..65535
    int32_t ReadInt();
    int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString(size_t n);
    std::string ReadLine();
    std::vector<unsigned char> ReadAll();

    void WriteByte(int v);
    void WriteShort(int v);
    void WriteInt(int32_t v);
    void WriteLong(int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(std::string_view s);
    void WriteLine(std::string_view s);

    // Set once a read came up short or a write failed.
    bool Failed() const { return failed_; }
    void ClearFailed() { failed_ = false; }

protected:
    bool failed_ = false;

private:
    bool ReadExact(void *dst, size_t n);
    void WriteExact(const void *src, size_t n);
};

using StreamPtr = std::unique_ptr<Stream>;

enum class OpenMode { Read, Write, ReadWrite };

// Opens "incbin::Inc/..." (read only; exact case), or a file path ("\" and "/" both
// separate folders; a missing exact path falls back to a case-insensitive match on read).
// Write truncates or creates; ReadWrite opens an existing file without truncating.
// Returns null when nothing could be opened.
StreamPtr OpenStream(std::string_view url, OpenMode mode = OpenMode::Read);
inline StreamPtr ReadStream(std::string_view url) {
    return OpenStream(url, OpenMode::Read);
}
inline StreamPtr WriteStream(std::string_view url) {
    return OpenStream(url, OpenMode::Write);
}

// Whole-content helpers; LoadBytes gives found=false when the source cannot be opened.
bool LoadBytes(std::string_view url, std::vector<unsigned char> &out);
bool LoadText(std::string_view url, std::string &out);

// A stream over bytes in memory (owned copy) or over a read-only view of bytes that outlive it.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> bytes) : data_(std::move(bytes)) {}
    static std::unique_ptr<MemoryStream> View(const unsigned char *begin, size_t size);

    size_t ReadBytes(void *dst, size_t n) override;
    size_t WriteBytes(const void *src, size_t n) override;
    bool Eof() const override;
    int64_t Pos() const override { return static_cast<int64_t>(pos_); }
    int64_t Size() const override;
    bool Seek(int64_t pos) override;

    const std::vector<unsigned char> &Bytes() const { return data_; }

private:
    std::vector<unsigned char> data_;
    const unsigned char *view_ = nullptr;
    size_t viewSize_ = 0;
    size_t pos_ = 0;
};

} // namespace io
