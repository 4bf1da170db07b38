#pragma once
// One game message as a little-endian byte stream with one read/write position. Writing past
// the end grows the buffer to the end of what was written, so a packet written from position 0
// holds exactly the bytes written. Received packets are outside input: a read past the end gives
// zero and marks the packet short, and the reader drops the message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TPacket {
public:
    TPacket() = default;
    // A packet holding these bytes, positioned at 0.
    explicit TPacket(std::string_view bytes);

    void WriteByte(int value);
    void WriteShort(int value);
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    // One byte per character (the text is Latin-1 already), then CR LF.
    void WriteLine(std::string_view latin1);
    void WriteBytes(const uint8_t *data, size_t size);

    int ReadByte();
    int ReadShort();
    int32_t ReadInt();
    float ReadFloat();
    // The bytes up to a LF, a zero byte or the end, the terminator consumed, CR skipped; at most
    // maxChars characters are kept (the rest of the line is still consumed).
    std::string ReadLine(size_t maxChars = SIZE_MAX);

    void Seek(size_t position) { pos_ = position < bytes_.size() ? position : bytes_.size(); }
    size_t Position() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    const uint8_t *Data() const { return bytes_.data(); }
    // True once a fixed-width read went past the end.
    bool Short() const { return short_; }
    // Empties the packet for reuse, keeping its memory.
    void Clear();
    // Room for this many bytes without growing again.
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

private:
    bool Take(size_t count);
    void Put(const uint8_t *data, size_t count);

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool short_ = false;
};
