#include "config/hex_colour.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Read from the left, stopping at the first character that is not a hexadecimal digit.
int HexPair(char first, char second) {
    const int high = HexDigit(first);
    if (high < 0) {
        return 0;
    }
    const int low = HexDigit(second);
    return low < 0 ? high : high * 16 + low;
}

} // namespace

int HexColour(std::string_view text, int &red, int &green, int &blue) {
    if (text.size() != 6) {
        return 0;
    }
    red = HexPair(text[0], text[1]);
    green = HexPair(text[2], text[3]);
    blue = HexPair(text[4], text[5]);
    return 0;
}
