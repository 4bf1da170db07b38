/*
 * Encodes and decodes message fields at one shared position. Writes go through Put and fixed-width
 * reads through Take, so growth and bounds are each handled in one place. The short mark lasts
 * until Clear, so a reader can take several fields and test Short once at the end.
 */
#include "online/packet.h"

#include <cstring>

TPacket::TPacket(std::string_view bytes) : bytes_(bytes.begin(), bytes.end()) {}

void TPacket::Clear() {
    bytes_.clear();
    pos_ = 0;
    short_ = false;
}

// Bytes already at the position are overwritten and only the excess grows the buffer: 4 bytes put
// at 8 in a 10-byte packet make it 12.
void TPacket::Put(const uint8_t *data, size_t count) {
    if (count == 0) {
        return;
    }
    if (pos_ + count > bytes_.size()) {
        bytes_.resize(pos_ + count);
    }
    std::memcpy(bytes_.data() + pos_, data, count);
    pos_ += count;
}

// Success leaves the position for the caller to advance. Failure moves it to the end, so after a
// failed ReadInt with 3 bytes left, ReadByte gives 0, not a leftover byte.
bool TPacket::Take(size_t count) {
    if (pos_ + count > bytes_.size()) {
        pos_ = bytes_.size();
        short_ = true;
        return false;
    }
    return true;
}

void TPacket::WriteByte(int value) {
    const uint8_t byte = static_cast<uint8_t>(value & 0xff);
    Put(&byte, 1);
}

// 300 goes out as 44, 1 and reads back as 44 + 256. The sign is not restored: -1 reads back as
// 65535.
void TPacket::WriteShort(int value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xff), static_cast<uint8_t>((value >> 8) & 0xff)};
    Put(bytes, 2);
}

void TPacket::WriteInt(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Put(bytes, 4);
}

void TPacket::WriteFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    WriteInt(static_cast<int32_t>(bits));
}

void TPacket::WriteLine(std::string_view latin1) {
    Put(reinterpret_cast<const uint8_t *>(latin1.data()), latin1.size());
    const uint8_t end[2] = {13, 10};
    Put(end, 2);
}

void TPacket::WriteBytes(const uint8_t *data, size_t size) {
    Put(data, size);
}

int TPacket::ReadByte() {
    if (!Take(1)) {
        return 0;
    }
    return bytes_[pos_++];
}

int TPacket::ReadShort() {
    if (!Take(2)) {
        return 0;
    }
    const int value = bytes_[pos_] | (bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return value;
}

int32_t TPacket::ReadInt() {
    if (!Take(4)) {
        return 0;
    }
    // Widened to unsigned first, so the top byte's shift cannot run into an int's sign bit.
    const uint32_t bits = static_cast<uint32_t>(bytes_[pos_]) | (static_cast<uint32_t>(bytes_[pos_ + 1]) << 8) |
                          (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16) |
                          (static_cast<uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return static_cast<int32_t>(bits);
}

float TPacket::ReadFloat() {
    // Any bit pattern passes, NaN included, so testing for finite values falls to the caller.
    const uint32_t bits = static_cast<uint32_t>(ReadInt());
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Running out of bytes ends the line without setting the short mark.
std::string TPacket::ReadLine(size_t maxChars) {
    std::string line;
    while (pos_ < bytes_.size()) {
        const uint8_t byte = bytes_[pos_++];
        if (byte == 10 || byte == 0) {
            break;
        }
        if (byte != 13 && line.size() < maxChars) {
            line.push_back(static_cast<char>(byte));
        }
    }
    return line;
}
