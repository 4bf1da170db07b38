#pragma once
// The MD5 digest (RFC 1321) that signs lap submissions, as 32 lower-case hexadecimal digits.
#include <string>
#include <string_view>

// Characters are 16-bit codes loaded one byte position each: for codes below 256 this is the
// standard digest of the text's Latin-1 bytes. A code of 256 or more spills its high byte into
// the next byte position of its word (lost at the last); the game converts its texts to
// Latin-1 first, so only outside callers could meet that.
std::string md5(std::u16string_view text);
// The standard digest of the bytes (each byte one character).
std::string md5(std::string_view bytes);
