/*
 * Reads a whole number from the front of a text in one pass: blanks, one sign, a base mark, then
 * digits gathered unsigned and given their sign at the end.
 */
#include "locale/int_text.h"

#include <cstdint>

int ParseIntText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic: an over-long number wraps like the 32-bit field it is stored in.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        // A digit too large for the base ends the number like a stranger does: "%102" reads as 2,
        // "12a" as 12.
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    if (negative) {
        // Negated while unsigned, so "-2147483648" does not overflow.
        value = 0u - value;
    }
    return static_cast<int32_t>(value);
}
