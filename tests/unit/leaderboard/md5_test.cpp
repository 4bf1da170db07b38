// The game's own MD5: the standard digests, Latin-1 bytes as OpenSSL digests them, and the
// 16-bit character load.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "leaderboard/md5.h"

namespace md5_test {

std::string OpenSslMd5(const std::string &bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

TEST(Md5, StandardVectorsAcrossTheBlockBoundary) {
    const struct {
        std::string text;
        const char *digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"}, // the last that fits one block
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"}, // the length moves to a second
    };
    for (const auto &c : cases)
        EXPECT_EQ(md5(std::string_view(c.text)), c.digest) << c.text.size() << " characters";
}

TEST(Md5, Latin1BytesDigestAsOpenSslDigestsThem) {
    const std::string cases[] = {
        "Jos\xE9",
        "\xC5ngstr\xF6m \xDF\xFF\x80",
        "Ann383456SpainRed4.54.03.5abcdefghij",
        std::string(63, '\xE9'),
        std::string(64, '\xA0'),
        std::string(119, 'q') + "\xFC",
        std::string(1000, '\xB5'),
    };
    for (const std::string &bytes : cases) {
        const std::string digest = md5(std::string_view(bytes));
        EXPECT_EQ(digest, OpenSslMd5(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST(Md5, ACodePast255SpillsItsHighByteIntoTheNextPosition) {
    // U+0141 then "b" is digested as the bytes 0x41 and 0x63 (0x62 with the spilled 0x01).
    EXPECT_EQ(md5(std::u16string_view(u"\u0141b")), OpenSslMd5("\x41\x63"));
    // At the last position of a word the high byte falls outside it.
    EXPECT_EQ(md5(std::u16string_view(u"abc\u0164")), OpenSslMd5("abc\x64"));
}

} // namespace md5_test
