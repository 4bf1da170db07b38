/*
 * Converts text between UTF-8 and Latin-1, cleans received fields and percent-encodes bytes,
 * keeping no state between calls. Bytes are handled as unsigned char, because a negative char
 * would spoil the range tests, shifts and table indexes. CleanField filters while the text is
 * still Latin-1 and converts last; PercentEncode takes its bytes as they are, so any conversion
 * must come first.
 */
#include "platform/wire_text.h"

namespace wire {

std::string ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        unsigned code = length == 1 ? c : length == 2 ? c & 0x1Fu : length == 3 ? c & 0x0Fu : c & 0x07u;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xE9, a
            // single Latin-1 byte.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Only one byte is consumed, so a broken sequence cannot swallow the valid text after it.
        if (!valid) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        out += code < 0x100 ? static_cast<char>(code) : '?';
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // The reverse split: 0xE9 gives C3 from its top two bits and A9 from the lower six.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string CleanField(std::string_view field, std::size_t maxBytes) {
    std::string kept;
    for (char ch : field) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            continue;
        // Dropped characters do not count towards the limit, and the UTF-8 answer can be up to
        // twice maxBytes long.
        if (kept.size() == maxBytes)
            break;
        kept += ch;
    }
    return FromLatin1(kept);
}

std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace wire
