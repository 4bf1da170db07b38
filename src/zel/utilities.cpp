/*
 * Small helpers for colours, text and integer lists that keep no state between calls. Colour text
 * goes through zel_HexColour, which the two setters share before handing three numbers to the
 * graphics layer. The list helpers edit the caller's vector in place, and the removing ones do not
 * preserve its order. Failure is reported through the return value, and its form differs by
 * function: 0, -1, -1000 or the list size, so check each one before using a result as an index.
 */
#include "zel/utilities.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/graphics.h"
#include "platform/random.h"

namespace {

// Returns 0 to 15 for either letter case, or -1 so that HexPair can tell a bad character from the
// digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads up to two hex digits, stopping at the first character that is not one.
int HexPair(char a, char b) {
    // "4G" gives 4, because a lone first digit counts as the whole value, while "G4" gives 0 since
    // reading stops at once.
    int hi = HexDigit(a);
    if (hi < 0)
        return 0;
    int lo = HexDigit(b);
    return lo < 0 ? hi : hi * 16 + lo;
}

} // namespace

// "FF8000" gives 255, 128, 0. Any other length leaves the outputs as they were, so callers must
// set them beforehand.
void zel_HexColour(const std::string &text, int &red, int &green, int &blue) {
    if (text.size() != 6)
        return;
    red = HexPair(text[0], text[1]);
    green = HexPair(text[2], text[3]);
    blue = HexPair(text[4], text[5]);
}

std::string zel_ColourToHex(const std::array<int, 3> &colour) {
    char buffer[8];
    // The mask keeps each part to two digits, so 256 prints as 00 and -1 as FF. Six digits and the
    // ending zero take 7 of the 8 bytes.
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", colour[0] & 255, colour[1] & 255, colour[2] & 255);
    return buffer;
}

void zel_SetHexColour(const std::string &text) {
    // These zeros are what gets set when the text does not have six characters, so such a text
    // selects black.
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    gfx::SetColour(r, g, b);
}

void zel_SetHexClsColour(const std::string &text) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    gfx::SetClsColour(r, g, b);
}

// The last piece is always the open one: each separator closes it and adds a new empty piece.
// "a,b," gives "a", "b" and "", and an empty text gives one empty piece.
std::vector<std::string> zel_SplitString(const std::string &text, char separator) {
    std::vector<std::string> pieces(1);
    std::string rest = text;
    while (!rest.empty()) {
        size_t at = rest.find(separator);
        if (at == std::string::npos) {
            pieces.back() = rest;
            break;
        }
        pieces.back() = rest.substr(0, at);
        rest = rest.substr(at + 1);
        pieces.emplace_back();
    }
    return pieces;
}

// The last element moves into the gap, so nothing is shifted but the order changes: removing index
// 0 from 5, 6, 7 returns 5 and leaves 7, 6. A bad index returns 0, which looks the same as a
// removed 0.
int RemoveArrayElement(std::vector<int> &array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return 0;
    int removed = array[static_cast<size_t>(index)];
    array[static_cast<size_t>(index)] = array.back();
    array.pop_back();
    return removed;
}

// Fills the gap with the last text just as RemoveArrayElement does, so indexes held by the caller
// may then point at another entry.
void RemoveArrayElementStr(std::vector<std::string> &array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        return;
    array[static_cast<size_t>(index)] = array.back();
    array.pop_back();
}

int RemoveRandomElement(std::vector<int> &array) {
    // Without this test the upper bound of the draw would be -1.
    if (array.empty())
        return 0;
    return RemoveArrayElement(array, sys::Rand(0, static_cast<int>(array.size()) - 1));
}

// Picks an index with a chance in proportion to its weight by walking the running sum up to the
// drawn number. With weights 2, 3, 5 and total 10, a draw of 4 passes sum 2 and stops at sum 5,
// giving index 1. The total should equal the sum of the weights: if it is larger, the walk can run
// out and return the list size, which is not a valid index.
int zel_RandomElement(const std::vector<int> &weights, int total) {
    if (weights.empty())
        return -1;
    if (total < 1)
        return static_cast<int>(weights.size());
    int r = sys::Rand(1, total);
    long sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r)
            return static_cast<int>(i);
    }
    return static_cast<int>(weights.size());
}

// Finds where two segments cross; s and t are the fractions along the first and second segment.
// For (0,0)-(4,4) and (0,4)-(4,0), m is -1, den is 8, s and t are both 0.5, and the point is
// (2,2). The outputs ix and iy are written only when 1 is returned.
int zel_LineIntersection(float &ix, float &iy, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4) {
    float dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
    if (dx2 == 0)
        return 0;
    float m = dy2 / dx2;
    float den = dy1 - dx1 * m;
    // A zero here means the segments are parallel or the first one is a single point, so s could
    // not be computed.
    if (den == 0)
        return 0;
    float s = ((y3 - y1) + (x1 - x3) * m) / den;
    if (!std::isfinite(s) || s < 0 || s > 1)
        return 0;
    float t = (x1 + s * dx1 - x3) / dx2;
    if (!std::isfinite(t) || t < 0 || t > 1)
        return 0;
    ix = x1 + s * dx1;
    iy = y1 + s * dy1;
    return 1;
}

// The search does not stop at a hit, so the last of several matching names wins. -1000 means none
// matched.
int zel_SelectString(const std::vector<std::string> &array, const std::string &text) {
    int found = -1000;
    for (size_t i = 0; i < array.size(); ++i)
        if (zel_SameName(array[i], text))
            found = static_cast<int>(i);
    return found;
}

// Returns the index of the first match, so a hit can be 0; compare the result with -1 instead of
// testing it as true or false.
int zel_ArrayContainsInt(const std::vector<int> &array, int value) {
    for (size_t i = 0; i < array.size(); ++i)
        if (array[i] == value)
            return static_cast<int>(i);
    return -1;
}

void zel_SwapInts(int &a, int &b) {
    int t = a;
    a = b;
    b = t;
}

// Cuts digits off and does not round: 2.75 with one digit gives "2.7". With zero or negative
// digits the point itself stays, as in "2.".
std::string zel_Format_Float(float value, int digits) {
    char buffer[64];
    // The # flag keeps the point and trailing zeros, so 3.5 becomes "3.50000000" and there are
    // digits to cut from. Infinity and NaN have no point and take the branch below.
    std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
    std::string text = buffer;
    size_t keep = digits < 0 ? 0 : static_cast<size_t>(digits);
    size_t point = text.find('.');
    if (point == std::string::npos)
        return text.substr(0, keep);
    return text.substr(0, point + 1 + keep);
}

void zel_AddElement(std::vector<int> &array, int value) {
    array.push_back(value);
}

// The two lists must be different vectors, because a vector may not insert a range of its own
// elements.
void zel_AddArray(std::vector<int> &array, const std::vector<int> &other) {
    array.insert(array.end(), other.begin(), other.end());
}

std::string zel_Lower(const std::string &text) {
    std::string out = text;
    // The cast to unsigned char is required: bytes of non-ASCII characters can be negative as
    // char, and std::tolower is undefined for those.
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Compares byte by byte without building lower-case copies; the length test first keeps b[i]
// within range.
bool zel_SameName(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
