/*
 * Finds values by key in text and turns them into floats. LookUpKey first asks the texts held for
 * unwritten files, by exact path, and only then loads the file; both routes end in LookUpKeyIn, so
 * the same matching rules apply. The held texts sit in one map shared by the whole program, so
 * holding or releasing a path changes what later lookups of it return.
 */
#include "config/key_value_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/stream.h"

namespace kv {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

KeyLookup LookUpKeyIn(std::string_view content, std::string_view key) {
    KeyLookup result;
    result.opened = true;
    const std::string wanted = Lower(key);
    std::string line;
    const auto finishLine = [&] {
        // The character after the key is skipped without a check, so "laps=5" and "laps 5" both
        // give "5". A longer key with the same beginning matches too, so no key should be the
        // start of another. A bare "laps" counts as found with an empty value.
        if (line.size() >= wanted.size() && Lower(std::string_view(line).substr(0, wanted.size())) == wanted) {
            result.found = true;
            result.value = line.size() > wanted.size() + 1 ? line.substr(wanted.size() + 1) : std::string();
        }
        line.clear();
    };
    // True once the current line has had a byte, so a last line without a line end is still
    // examined, while text ending in LF gets no extra empty line.
    bool pending = false;
    for (char c : content) {
        if (c == '\n' || c == '\0') {
            finishLine();
            pending = false;
        } else if (c != '\r') {
            line += c;
            pending = true;
        } else {
            pending = true;
        }
    }
    if (pending) {
        finishLine();
    }
    return result;
}

namespace {

std::map<std::string, std::string, std::less<>> &Unwritten() {
    // Built on first use, so it is ready whenever it is first asked for. The transparent
    // comparison lets find take a string_view without making a string.
    static std::map<std::string, std::string, std::less<>> held;
    return held;
}

} // namespace

void HoldUnwritten(std::string_view path, std::string text) {
    Unwritten().insert_or_assign(std::string(path), std::move(text));
}

void ReleaseUnwritten(std::string_view path) {
    if (auto it = Unwritten().find(path); it != Unwritten().end()) {
        Unwritten().erase(it);
    }
}

void ForgetUnwritten() {
    Unwritten().clear();
}

bool IsHeldUnwritten(std::string_view path) {
    return Unwritten().find(path) != Unwritten().end();
}

KeyLookup LookUpKey(std::string_view path, std::string_view key) {
    // Held text counts as opened even when no such file exists on disk.
    if (auto it = Unwritten().find(path); it != Unwritten().end()) {
        return LookUpKeyIn(it->second, key);
    }
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes(path, bytes)) {
        return {};
    }
    return LookUpKeyIn(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()), key);
}

// Marks out the number by hand, then converts just that span: " -2.5e1kg" gives "2.5e1", read as
// 25 and negated to -25. Blanks and a plus sign have to be skipped first because from_chars
// accepts neither.
float ParseNumber(std::string_view text) {
    size_t i = 0;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0f;
    }
    // An exponent counts only when digits follow it ("5e" reads as 5).
    bool shrinking = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool minus = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            // Kept because from_chars reports a result out of range without saying which way:
            // 1e999 has to become infinity and 1e-999 zero.
            shrinking = minus;
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    double value = 0.0;
    const char *first = text.data() + start;
    const auto [end, ec] = std::from_chars(first, text.data() + i, value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero; the caller's range clamps either.
        value = shrinking ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0.0f;
    }
    if (negative) {
        value = -value;
    }
    // A value such as 1e39 fits a double but not a float, and casting it would be undefined.
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -std::numeric_limits<float>::max()) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

} // namespace kv
