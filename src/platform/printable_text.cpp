/*
 * Rewrites outside text character by character into a string fit to show, leaving good UTF-8
 * untouched. Both public functions go through Clean and differ only in the character limit. Clean
 * asks CharLength how far the next character reaches and Control whether it may be shown.
 */
#include "platform/printable_text.h"

#include <cstdint>
#include <limits>

namespace sys {

namespace {

// The length of the well-formed UTF-8 character at text[at], or 0 when there is none there:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t CharLength(std::string_view text, std::size_t at, char32_t &code) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // The caller keeps at below text.size(), so this subtraction cannot wrap.
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The smallest code that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool Control(char32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

std::string Clean(std::string_view text, std::size_t maxChars) {
    std::string out;
    out.reserve(text.size() < 256 ? text.size() : 256);
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Tested only while text remains, so with a limit of 3 "abc" stays whole and "abcd"
        // becomes "abc...". The dots come on top of the limit.
        if (chars == maxChars) {
            out += "...";
            break;
        }
        char32_t code = 0;
        const std::size_t length = CharLength(text, at, code);
        if (length == 0 || Control(code)) {
            out += '?';
            at += length == 0 ? 1 : length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
        ++chars;
    }
    return out;
}

} // namespace

std::string PrintableText(std::string_view text, std::size_t maxChars) {
    return Clean(text, maxChars);
}

std::string PrintableLine(std::string_view text) {
    return Clean(text, std::numeric_limits<std::size_t>::max());
}

} // namespace sys
