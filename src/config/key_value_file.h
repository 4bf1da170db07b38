#pragma once
// The key=value file format shared by the tuning and settings files: lines end at LF or a zero
// byte, CR is dropped anywhere, a line belongs to a key when it begins with it (case-blind),
// the value starts one character after the key and the last matching line wins.
#include <string>
#include <string_view>

namespace kv {

// ASCII lower case; other bytes are kept.
std::string Lower(std::string_view s);

struct KeyLookup {
    bool opened = false; // the file could be opened for reading
    bool found = false;  // some line matched the key
    std::string value;   // the last matching line's value, as written
};
// Opens the file (or "incbin::" resource) read-only and scans every line for the key.
KeyLookup LookUpKey(std::string_view path, std::string_view key);
// The same scan over text already in memory.
KeyLookup LookUpKeyIn(std::string_view content, std::string_view key);

// A file that could not be written reads, for the rest of the run, as the text the game meant
// to write there, so a choice the player made still counts. Writing it later lets go of that.
void HoldUnwritten(std::string_view path, std::string text);
void ReleaseUnwritten(std::string_view path);
bool IsHeldUnwritten(std::string_view path);
// Lets go of every held text, as at program start.
void ForgetUnwritten();

// A decimal number at the start of the text (blanks skipped, optional sign, digits, point,
// fraction, exponent), 0 when there is none. Never reads hexadecimal, "inf" or "nan".
float ParseNumber(std::string_view text);

} // namespace kv
