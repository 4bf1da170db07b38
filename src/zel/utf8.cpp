/*
 * Counts, cuts and builds UTF-8 text by character instead of by byte. It relies on continuation
 * bytes having the top bits 10, and does not check that the text is well formed.
 */
#include "zel/utf8.h"

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

size_t zel_Utf8Length(const std::string &text) {
    size_t count = 0;
    for (unsigned char c : text)
        if (!IsContinuation(c))
            ++count;
    return count;
}

// Steps over one lead byte and its continuation bytes per character, so the offset never splits
// one. An n beyond the end gives text.size(), which lets zel_Utf8Prefix return the whole text.
size_t zel_Utf8Offset(const std::string &text, size_t n) {
    size_t i = 0;
    while (i < text.size() && n > 0) {
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i])))
            ++i;
        --n;
    }
    return i;
}

std::string zel_Utf8Prefix(const std::string &text, size_t n) {
    return text.substr(0, zel_Utf8Offset(text, n));
}

void zel_AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC: the top 4 bits, then two groups of 6. Codes from
        // 0x110000 up append nothing.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
