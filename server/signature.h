#pragma once
// The leaderboard's signature check: OpenSSL's MD5 of the submitted values as they arrived
// (Latin-1 bytes) followed by the server's salt, compared in constant time.
#include <string>
#include <string_view>

namespace server {

// Lower-case hexadecimal MD5 of the bytes.
std::string Md5Hex(std::string_view bytes);
// True when `claimed` (any case) is the digest of `signedText` + `salt`.
bool SignatureMatches(std::string_view signedText, std::string_view salt, std::string_view claimed);
// Ten lower-case ASCII letters, the form the game accepts too.
bool IsSaltWord(std::string_view salt);

} // namespace server
