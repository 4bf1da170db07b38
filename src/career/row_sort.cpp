/*
 * Orders UTF-8 texts as UTF-16 by converting both in full, one code point at a time, before
 * comparing them. This can differ from byte order: U+1F600 becomes 0xD83D 0xDE00 and sorts before
 * U+FF01, though its UTF-8 bytes sort after.
 */
#include "career/row_sort.h"

#include <cstdint>
#include <string>

namespace {

// Decodes the next UTF-8 sequence; malformed bytes stand for themselves.
uint32_t NextCodePoint(std::string_view s, size_t &i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = c;
    if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else if (c >= 0xE0) {
        extra = c <= 0xEF ? 2 : 0;
        // Lead bytes above 0xEF that reach this branch (0xF5 and up) get no extra bytes and are
        // returned whole below.
        cp = c & 0x0F;
    } else if (c >= 0xC2) {
        extra = 1;
        cp = c & 0x1F;
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is used up, so the next call starts at the byte that broke the
            // sequence: E2 41 gives U+00E2, then "A".
            ++i;
            return c;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void AppendUnits(uint32_t cp, std::u16string &out) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        AppendUnits(NextCodePoint(s, i), out);
    }
    return out;
}

} // namespace

int CompareTextUtf16(std::string_view a, std::string_view b) {
    const std::u16string ua = ToUtf16(a);
    const std::u16string ub = ToUtf16(b);
    const int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
