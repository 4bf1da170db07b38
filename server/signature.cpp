/*
 * Recomputes the hex digest of the signed text with the salt appended and compares it with the
 * claimed one; a digest that fails comes back empty and matches nothing.
 */
#include "signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace server {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so byte 0x3f becomes "3f".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

bool SignatureMatches(std::string_view signedText, std::string_view salt, std::string_view claimed) {
    std::string text(signedText);
    text += salt;
    const std::string expected = Md5Hex(text);
    // Without the first test an empty claim would equal a failed digest; equal sizes keep the
    // comparison below inside both buffers.
    if (expected.empty() || claimed.size() != expected.size())
        return false;
    std::string lower(claimed);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return CRYPTO_memcmp(lower.data(), expected.data(), expected.size()) == 0;
}

bool IsSaltWord(std::string_view salt) {
    if (salt.size() != 10)
        return false;
    for (char c : salt)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

} // namespace server
