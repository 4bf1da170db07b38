#pragma once
// Text on the wire to outside servers and peers is one byte per character, Latin-1; the game's
// own text is UTF-8. Every conversion goes through these, so a signature and the URL that
// carries the signed values always see the same bytes.
#include <string>
#include <string_view>

namespace wire {

// UTF-8 to Latin-1; a character past U+00FF becomes "?". Bytes that are not UTF-8 are taken as
// Latin-1 already.
std::string ToLatin1(std::string_view utf8);
// Latin-1 bytes to UTF-8.
std::string FromLatin1(std::string_view latin1);
// A Latin-1 field from a server as shown: control characters (C0, DEL and C1) dropped, cut to
// maxBytes, in UTF-8.
std::string CleanField(std::string_view field, std::size_t maxBytes);
// Percent-encodes bytes for a URL query value: letters, digits, "-", ".", "_" and "~" stay, a
// space is "%20", every other byte "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view bytes);

} // namespace wire
